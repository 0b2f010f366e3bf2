/*
 * Reads seven consecutive day pages into plain values and prints such a set. The caller keeps the
 * array that days returns and hands it to print, which reads no files, so a printout can show just
 * what was read for the screen.
 */
#include "planner/week_view.h"

#include "planner/day_file.h"
#include "planner/planner_dates.h"
#include "planner/print_surface.h"
#include "platform/vb_strings.h"

#include <QStringList>

namespace planner {

WeekView::Day WeekView::day(platform::ProfileStore& store, const platform::Folders& folders,
                            const platform::CivilDate& date) {
    Day d;
    d.date = date;
    // Set before any check, so an invalid date, a failed read and an empty page all end with this
    // text; a read error is not reported.
    d.text = emptyDayText;
    if (!date.isValid())
        return d;
    d.caption = mediumDate(date);
    d.weekday = platform::englishWeekdayName(date.weekday());
    if (auto page = DayFile::read(store, dayFilePath(folders, date)); page && !page->isEmpty())
        d.text = *page;
    return d;
}

WeekView::Days WeekView::days(platform::ProfileStore& store, const platform::Folders& folders,
                              const platform::CivilDate& first) {
    Days week;
    // Each date is counted from the first one, and addDays is not called on an invalid start,
    // which gives seven undated days instead.
    for (int k = 0; k < dayCount; ++k) {
        // Past the calendar's last year the days stay without a date.
        const platform::CivilDate date =
            first.isValid() ? first.addDays(k) : platform::CivilDate{-1, 1, 1};
        week[k] = day(store, folders, date);
    }
    return week;
}

void WeekView::print(const Days& days, PrintSize size, PrintSurface& surface) {
    // The family of the date captions on the screen.
    const QString family = QStringLiteral("Arial");
    const bool small = size == PrintSize::Small;
    const double titleSize = small ? 11 : 14.5;
    const double bodySize = small ? 8 : 11;
    constexpr double ruleLength = 7.9;
    constexpr double ruleGap = 0.05;

    LinePrinter out(surface);
    out.setFont({family, titleSize, false});
    out.printLine(QStringLiteral("Week at a Glance"));
    out.printLine();
    out.printLine();

    out.setFont({family, bodySize, false});
    for (const Day& day : days) {
        out.setFont({family, bodySize, true});
        out.printLine(day.weekday + QStringLiteral("    ") + day.caption);
        out.setFont({family, bodySize, false});
        out.printLine();
        for (const QString& line : day.text.split(QStringLiteral("\r\n")))
            out.printLine(line);
        // After the last line y is where the next would begin, so the rule falls just below the
        // text. Drawing it does not move the printer; the two blank lines do.
        const double rule = out.y() + ruleGap;
        surface.drawLine(0, rule, ruleLength, rule);
        out.printLine();
        out.printLine();
    }
}

} // namespace planner
