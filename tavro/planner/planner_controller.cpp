/*
 * Ties the page in Text1 to a day file and lets the calendar choose the day. The window's captions
 * are the state here: Yr and Mnth are read back as numbers, and TextMonth, Label1 and Yr name the
 * day file. A command therefore writes its captions first and calls ShowPlannerDay last, or the
 * page would be read from and stored under the wrong day. Edits in the box come in through
 * text1Changed, pages set by code through setPlannerText, and both end in storePage. page_ and
 * shownText_ hold the same text with different line ends and must change together.
 */
#include "planner/planner_controller.h"

#include "planner/day_file.h"
#include "planner/month_calendar.h"
#include "platform/civil_date.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"
#include "shell/window_context.h"

#include <QAbstractButton>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <cmath>

using planner::DayFile;
using planner::MonthCalendar;

namespace {

// ShowPlannerDay compares pages with these texts, so stored pages that hold an earlier wording of
// 18 or more characters would no longer count as empty.
const QString eventsOfTheDay = QStringLiteral("Events of the Day:");
const QString todaysEvents = QStringLiteral("Today's Events:");

// The whole number at the start of a caption; 0 when there is none or it is out of range.
int wholeValue(const QString& caption) {
    const double v = platform::Val(caption);
    // The range is tested before rounding so that the result fits an int; " 1995" gives 1995.
    return std::isfinite(v) && std::fabs(v) < 1e9 ? static_cast<int>(std::lround(v)) : 0;
}

// The text box keeps LF lines; the page is CR LF text.
QString toWidgetText(const QString& page) {
    QString text = page;
    // The pairs go first; otherwise each CR LF would become two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// The box's text as it holds it: toPlainText() would turn no-break spaces into blanks.
QString widgetText(const QPlainTextEdit* box) {
    // The raw text marks paragraphs and line breaks with Unicode separators, which are turned into
    // LF here.
    QString text = box->document()->toRawText();
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text;
}

// Expects text with LF line ends only, as widgetText gives it; a CR already there would be
// doubled.
QString fromWidgetText(const QString& text) {
    QString page = text;
    page.replace(u'\n', QStringLiteral("\r\n"));
    return page;
}

} // namespace

// The window's controls must exist before this runs, because they are looked up by name. The
// captions, Text1 and the 42 day buttons are required; month and command buttons that are not
// found are left out.
PlannerController::PlannerController(WindowContext& context, QObject* parent)
    : QObject(parent), context_(context) {
    Text1 = context_.control<QPlainTextEdit>(QStringLiteral("Text1"));
    Label1 = context_.control<QLabel>(QStringLiteral("Label1"));
    Label3 = context_.control<QLabel>(QStringLiteral("Label3"));
    TextMonth = context_.control<QLabel>(QStringLiteral("TextMonth"));
    Yr = context_.control<QLabel>(QStringLiteral("Yr"));
    Mnth = context_.control<QLabel>(QStringLiteral("Mnth"));
    Q_ASSERT(Text1 && Label1 && Label3 && TextMonth && Yr && Mnth);

    // Both copies are taken before the signal is connected, so the first edit is compared with
    // what the box held at the start.
    shownText_ = widgetText(Text1);
    page_ = fromWidgetText(shownText_);
    connect(Text1, &QPlainTextEdit::textChanged, this, &PlannerController::text1Changed);

    for (int i = 0; i < MonthCalendar::buttonCount; ++i) {
        DAYs[i] = context_.control<QAbstractButton>(QStringLiteral("DAYs_%1").arg(i));
        Q_ASSERT(DAYs[i]);
        connect(DAYs[i], &QAbstractButton::clicked, this, [this, i] { clickDay(i); });
    }
    for (int m = 0; m < 12; ++m) {
        if (auto* b = context_.control<QAbstractButton>(QStringLiteral("Command3_%1").arg(m)))
            connect(b, &QAbstractButton::clicked, this, [this, m] { clickMonth(m); });
    }
    const std::pair<const char*, void (PlannerController::*)()> commands[] = {
        {"Command1", &PlannerController::showToday},
        {"Command4", &PlannerController::advanceMonth},
        {"Command5", &PlannerController::backMonth},
        {"Command6", &PlannerController::advanceYear},
        {"Command7", &PlannerController::backYear}};
    for (const auto& [name, command] : commands) {
        if (auto* b = context_.control<QAbstractButton>(QString::fromLatin1(name)))
            connect(b, &QAbstractButton::clicked, this, command);
    }
}

// ---- The page and its day file

void PlannerController::setPlannerText(const QString& page) {
    // An equal page writes nothing. A different one is stored at once, even when it was just read
    // for another day, so showing a day without a file can create one holding the heading. The
    // captions must already name the new day.
    if (page == page_)
        return;
    page_ = page;
    shownText_ = toWidgetText(page);
    // setPlainText reports its change before it returns. The flag makes text1Changed ignore that
    // report, so page_ stays exactly as given and is not rebuilt from the box.
    assigning_ = true;
    Text1->setPlainText(shownText_);
    assigning_ = false;
    storePage();
}

void PlannerController::text1Changed() {
    if (assigning_)
        return;
    // The text box reports a change for every assignment, even of the same text.
    const QString text = widgetText(Text1);
    if (text == shownText_)
        return;
    shownText_ = text;
    page_ = fromWidgetText(text);
    storePage();
}

void PlannerController::storePage() {
    // An emptied page is stored empty too: keeping its last character would bring back text
    // the user deleted.
    QString error;
    // When writing fails, the text stays in the box and in page_, and the next change tries again.
    if (!DayFile::write(context_.store, DayFilePath(), context_.state.calendarFile(),
                        Label1->text(), page_, &error)) {
        platform::messageBox(QStringLiteral("The planner page could not be saved.\r%1").arg(error),
                             platform::Buttons::Ok, platform::Icon::Exclamation, QString(),
                             context_.window);
    }
}

QString PlannerController::DayFilePath() const {
    // Worked out afresh from the captions at each call, so the path changes as soon as one of them
    // is rewritten.
    return context_.state.folders.programFile(
        DayFile::fileName(TextMonth->text(), Label1->text(), Yr->text()));
}

void PlannerController::loadTodaysPage() {
    setPlannerText(DayFile::read(context_.store, DayFilePath()).value_or(todaysEvents));
}

void PlannerController::ShowPlannerDay() {
    setPlannerText(DayFile::read(context_.store, DayFilePath()).value_or(eventsOfTheDay));

    // An empty page gets the time slots when the settings say so.
    if (page_ == eventsOfTheDay || page_.size() < 18 || page_ == todaysEvents) {
        // The length test counts short pages as empty too: "Events of the Day:" has 18 characters,
        // so a page of 17 or fewer gets here whatever it says. Without the setting, "0" is used.
        const QString always =
            context_.store.readString(context_.state.settingsFile(), QStringLiteral("Time"),
                                      QStringLiteral("Always"), QStringLiteral("0"));
        if (platform::Val(always) == 1)
            InsertTimes();
    }
}

void PlannerController::InsertTimes() {
    // The time slots come with the quick entries.
}

// ---- The month calendar

int PlannerController::shownYear() const {
    return wholeValue(Yr->text());
}

int PlannerController::shownMonth() const {
    return wholeValue(Mnth->text());
}

// Yr is written before Label3, which takes its last two year digits from Yr's text. FillMonthGrid
// later replaces the short month name with the full one.
void PlannerController::SetCalendarMonth() {
    const platform::CivilDate today = platform::clock().today();
    Yr->setText(platform::Str(today.year));
    Mnth->setText(platform::Str(today.month));
    TextMonth->setText(MonthCalendar::monthAbbreviation(today.month));
    Label3->setText(MonthCalendar::shortDate(today.month, QString::number(today.day), Yr->text()));
}

// Keeps no copy of the grid: the buttons' captions and enabled states are the record that
// focusDay, clickDay and dropOnDay read.
void PlannerController::FillMonthGrid() {
    const int year = shownYear();
    const int month = shownMonth();
    if (const QString name = MonthCalendar::monthName(month); !name.isEmpty())
        TextMonth->setText(name);
    const auto days = MonthCalendar::grid(year, month);
    for (int i = 0; i < MonthCalendar::buttonCount; ++i) {
        DAYs[i]->setText(days[i] ? platform::Str(days[i]) : QString());
        DAYs[i]->setEnabled(days[i] != 0);
    }
}

void PlannerController::focusDay(int day) {
    for (QAbstractButton* button : DAYs) {
        if (button->isEnabled() && wholeValue(button->text()) == day) {
            button->setFocus();
            return;
        }
    }
}

void PlannerController::showToday() {
    context_.showView(0);
    SetCalendarMonth();
    FillMonthGrid();
    const platform::CivilDate today = platform::clock().today();
    focusDay(today.day);
    context_.state.CurrentDay = today.day;
    // Written before ShowPlannerDay because it is part of the day file's name; it takes the same
    // form as longDate, such as "Sunday, April 30, 1995".
    Label1->setText(platform::Format(today, QStringLiteral("dddd, mmmm dd, yyyy")));
    ShowPlannerDay();
}

// Takes the day from the button's caption and the rest from Yr and Mnth. An invalid date returns
// before the view, CurrentDay or the page changes.
void PlannerController::clickDay(int index) {
    if (index < 0 || index >= MonthCalendar::buttonCount)
        return;
    QAbstractButton* button = DAYs[index];
    const int year = shownYear(), month = shownMonth(), day = wholeValue(button->text());
    // An empty button names no day.
    if (!platform::CivilDate{year, month, day}.isValid())
        return;
    context_.showView(0);
    context_.state.CurrentDay = day;
    button->setFocus();
    // The button's caption has a leading blank, which gives " 4/ 30/95"; showToday passes the bare
    // number and gets " 4/30/95".
    Label3->setText(MonthCalendar::shortDate(month, button->text(), Yr->text()));
    Label1->setText(MonthCalendar::longDate(year, month, day));
    ShowPlannerDay();
}

void PlannerController::dropOnDay(int index, const QString& sourceName) {
    if (index < 0 || index >= MonthCalendar::buttonCount || !DAYs[index]->isEnabled())
        return;
    const QWidget* list = context_.control(QStringLiteral("List1"));
    const bool entryList = sourceName == QStringLiteral("List1");
    // isVisibleTo asks whether the list itself is shown within the window, even if the window is
    // hidden at the moment.
    const bool handle =
        sourceName == QStringLiteral("Image4") && list && list->isVisibleTo(context_.window);
    if (!entryList && !handle)
        return;
    // The day is chosen before the menu opens, so the menu comes up over the page of the day
    // dropped on. popup returns without waiting for a choice.
    clickDay(index);
    if (auto* menu = context_.control<QMenu>(QStringLiteral("Chmenu")))
        menu->popup(QCursor::pos());
}

void PlannerController::clickMonth(int index) {
    if (index < 0 || index > 11)
        return;
    context_.showView(0);
    // Mnth must be written first, since showKeptDay reads the month from it.
    Mnth->setText(platform::Str(index + 1));
    showKeptDay();
}

void PlannerController::advanceMonth() {
    // Both captions are read before either is written, so December 1995 moves to January 1996 as
    // one step.
    const auto next = MonthCalendar::nextMonth({shownYear(), shownMonth()});
    Mnth->setText(platform::Str(next.month));
    Yr->setText(platform::Str(next.year));
    showKeptDay();
}

void PlannerController::backMonth() {
    const auto previous = MonthCalendar::previousMonth({shownYear(), shownMonth()});
    Mnth->setText(platform::Str(previous.month));
    Yr->setText(platform::Str(previous.year));
    showKeptDay();
}

void PlannerController::advanceYear() {
    // From 8999 this writes "9000" without a blank; shownYear reads either form as the same
    // number.
    Yr->setText(MonthCalendar::nextYearCaption(shownYear()));
    showKeptDay();
}

void PlannerController::backYear() {
    Yr->setText(MonthCalendar::previousYearCaption(shownYear()));
    showKeptDay();
}

// CurrentDay keeps the shortened day, so 31 January 1995 moved to February becomes the 28th and
// stays the 28th in March. Label1 is rewritten before ShowPlannerDay, which needs it to find the
// file.
void PlannerController::showKeptDay() {
    FillMonthGrid();
    const int year = shownYear(), month = shownMonth();
    // When the captions form no date, the buttons are redrawn but the day and its page stay.
    if (!platform::CivilDate{year, month, 1}.isValid())
        return;
    // The day stays where the month has it, else the month's last day.
    const int day = MonthCalendar::keptDay(year, month, context_.state.CurrentDay);
    context_.state.CurrentDay = day;
    focusDay(day);
    Label1->setText(MonthCalendar::longDate(year, month, day));
    Label3->setText(MonthCalendar::shortDate(month, platform::Str(day), Yr->text()));
    ShowPlannerDay();
}

void PlannerController::showEventsForToday() {}
