/*
 * Deletes the day files and index sections of days before a given date. run() marks the index,
 * then passes each section name through sectionDate(), skipping names without a date and days from
 * today on. For the rest, acceptedFileName() decides whether the File value may lead to a deletion
 * in the program folder. Sections to drop are gathered in the loop and removed together once the
 * files have been dealt with.
 */
#include "planner/purge.h"

#include "planner/planner_dates.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"

#include <QFile>
#include <QFileInfo>

using platform::CivilDate;
using platform::Trim;

namespace planner {

namespace {

// The month of an English name, full ("July") or its first three letters ("Jul"); 0 for none.
int monthOf(QStringView name) {
    // Nothing between the two spellings matches, so "Sept" gives 0.
    for (int m = 1; m <= 12; ++m) {
        const QString full = platform::englishMonthName(m);
        if (name.compare(full, Qt::CaseInsensitive) == 0 ||
            name.compare(QStringView(full).left(3), Qt::CaseInsensitive) == 0)
            return m;
    }
    return 0;
}

// A run of 1 to `most` ASCII digits; -1 when the text is not one.
int digitsValue(QStringView text, int most) {
    // The length limit also rules out overflow: callers pass 2 and 4, so 9999 is the largest
    // result. A sign or an inner blank gives -1, which stays distinct from a real 0.
    if (text.isEmpty() || text.size() > most)
        return -1;
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

std::optional<CivilDate> Purge::sectionDate(const QString& sectionName) {
    const qsizetype comma = sectionName.indexOf(u',');
    // In "Wednesday, July 05, 1995" the comma is at 9, so the text from 11 on is kept: "July 05,
    // 1995", with space at 4 and dayEnd at 7.
    const QString text = Trim(comma < 0 ? sectionName.mid(1) : sectionName.mid(comma + 2));
    // "July 05, 1995": month name, blank, day, ",", blank(s), year.
    const qsizetype space = text.indexOf(u' ');
    const qsizetype dayEnd = text.indexOf(u',');
    if (space <= 0 || dayEnd <= space)
        return std::nullopt;
    const int month = monthOf(QStringView(text).left(space));
    const int day = digitsValue(Trim(text.mid(space + 1, dayEnd - space - 1)), 2);
    const int year = digitsValue(Trim(text.mid(dayEnd + 1)), 4);
    if (month == 0 || day < 0 || year < 0)
        return std::nullopt;
    const CivilDate date{year, month, day};
    // Catches what the digit checks let through, such as "February 30, 1995".
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString Purge::acceptedFileName(const QString& value, const CivilDate& date) {
    const QString path = Trim(value);
    // For "C:\PLANNER\JL051995.dat" this is 10 and the name starts at 11; without a separator it
    // is -1 and the whole value is the name.
    const qsizetype slash = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    const QString name = path.mid(slash + 1);
    const QString expected = dayFileName(date);
    if (expected.isEmpty() || name.compare(expected, Qt::CaseInsensitive) != 0)
        return QString();
    // Keeps the spelling of the index, which may differ in case from dayFileName().
    return name;
}

PurgeResult Purge::run(platform::ProfileStore& store, const platform::Folders& folders,
                       const CivilDate& today,
                       const std::function<void(int done, int total)>& progress) {
    PurgeResult result;
    const QString index = calendarFilePath(folders);
    // A failure here ends the run before any day file is deleted.
    if (!store.writeString(index, QStringLiteral("Start"), QStringLiteral("Text1"),
                           QStringLiteral("Start"))) {
        result.error = store.lastError();
        return result;
    }
    const QStringList sections = store.sections(index);
    // An empty list counts as a failure only together with an error text.
    if (!store.lastError().isEmpty() && sections.isEmpty()) {
        result.error = store.lastError();
        return result;
    }

    QStringList purged;
    const int total = int(sections.size());
    for (int i = 0; i < total; ++i) {
        // With 250 sections the calls report 0, 100 and 200, then 250 after the loop.
        if (progress && (i % 100 == 0))
            progress(i, total);
        const QString& name = sections.at(i);
        const std::optional<CivilDate> date = sectionDate(name);
        // Today's page and later ones stay.
        if (!date || !(*date < today))
            continue;
        const QString value = store.readString(index, name, QStringLiteral("File"), QString());
        const QString file = acceptedFileName(value, *date);
        if (!file.isEmpty()) {
            const QString path = folders.programFile(file);
            const QFileInfo info(path);
            // exists() follows links, so isSymLink() is needed to catch a link whose target is
            // gone.
            if ((info.exists() || info.isSymLink()) && !QFile::remove(path)) {
                // Kept in the index, so that a later purge tries again.
                result.filesNotDeleted << info.fileName();
                continue;
            }
        }
        purged << Trim(name);
    }
    if (progress)
        progress(total, total);

    // If this write fails, the files are already deleted but their sections remain; a later run
    // finds the files missing and drops the sections then.
    if (!purged.isEmpty() &&
        !store.update(index, [&](platform::IniDocument& doc) { doc.removeSections(purged); })) {
        result.error = store.lastError();
        return result;
    }
    result.daysPurged = int(purged.size());
    result.finished = true;
    return result;
}

} // namespace planner
