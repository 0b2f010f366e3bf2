#include "planner/jubilora_events.h"

#include "planner/ini_key_text.h"
#include "platform/folders.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"

#include <cmath>

using platform::IniDocument;
using platform::Status;
using platform::Trim;

namespace planner {

namespace {

const QString eventsSection = QStringLiteral("Events");
const QString numberSection = QStringLiteral("Number");

// A count as stored: its leading digits; empty or missing is 0.
long long countValue(const QString& text) {
    const double v = platform::Val(text);
    return std::isfinite(v) && std::fabs(v) < 1e15 ? static_cast<long long>(v) : 0;
}

QString countText(long long n) {
    return platform::Str(n);
}

// The month number of a full English month name, without regard to case; 0 for none.
int monthOfName(const QString& name) {
    for (int m = 1; m <= 12; ++m) {
        if (name.compare(platform::englishMonthName(m), Qt::CaseInsensitive) == 0)
            return m;
    }
    return 0;
}

// A date key's month and day, as the editor and the announcement split it: the day is the
// last two characters, the month all before them.
struct SplitKey {
    QString month;
    QString day;
};
SplitKey split(const QString& key) {
    return {key.left(key.size() - 2), key.right(2)};
}

} // namespace

EventsFile::EventsFile(platform::ProfileStore& store, QString path)
    : store_(store), path_(std::move(path)) {}

QString EventsFile::pathIn(const platform::Folders& folders) {
    return folders.programFile(QStringLiteral("events.dat"));
}

QString EventsFile::dateKey(int month, int day) {
    const QString name = platform::englishMonthName(month);
    return name.isEmpty() ? QString() : name + dayText(day);
}

QString EventsFile::dayText(int day) {
    return QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
}

QString EventsFile::refusal(const QString& description) {
    return keyTextRefusal(description, QStringLiteral("An event description"), countKey);
}

bool EventsFile::readable(QString* error) {
    // An edit that changes nothing writes nothing; it fails only when the file cannot be read.
    if (store_.update(path_, [](IniDocument&) {}))
        return true;
    if (error)
        *error = store_.lastError();
    return false;
}

QStringList EventsFile::LoadEventKeys(const QString& section) {
    QStringList names = store_.keys(path_, section);
    // The date's count shares the section with its events; it is never one of them.
    names.removeIf([](const QString& name) { return name == countKey; });
    return names;
}

QStringList EventsFile::dateKeys() {
    return store_.keys(path_, eventsSection);
}

platform::Result<EventsFile::Listing> EventsFile::load() {
    QString error;
    if (!readable(&error))
        return platform::Result<Listing>::failure(error);
    Listing listing;
    for (const QString& key : dateKeys()) {
        const SplitKey parts = split(key);
        const QString month = Trim(parts.month), day = Trim(parts.day);
        for (const QString& description : LoadEventKeys(month + day))
            listing.events.push_back({month, day, description});
        ++listing.dateCount;
    }
    if (!store_.writeString(path_, numberSection, countKey, countText(listing.dateCount)))
        listing.counterError = store_.lastError();
    return listing;
}

Status EventsFile::add(const QString& month, const QString& day, const QString& description) {
    if (const QString why = refusal(description); !why.isEmpty())
        return Status::failure(why);
    const QString key = Trim(Trim(month) + Trim(day));
    const QString text = keyText(description);
    const bool written = store_.update(path_, [&](IniDocument& doc) {
        const long long counter = countValue(doc.value(numberSection, countKey, QString())) + 1;
        const long long dateCount = countValue(doc.value(key, countKey, QString())) + 1;
        doc.setValue(eventsSection, key, key);
        doc.setValue(key, text, text);
        doc.setValue(key, countKey, countText(dateCount));
        doc.setValue(numberSection, countKey, countText(counter));
    });
    return written ? Status() : Status::failure(store_.lastError());
}

Status EventsFile::remove(const QString& month, const QString& day, const QString& description) {
    const QString key = Trim(month) + Trim(day);
    const bool written = store_.update(path_, [&](IniDocument& doc) {
        const long long counter = countValue(doc.value(numberSection, countKey, QString())) - 1;
        doc.setValue(numberSection, countKey, countText(counter));
        const long long dateCount = countValue(doc.value(key, countKey, QString())) - 1;
        doc.setValue(key, countKey, countText(dateCount));
        if (dateCount < 1) {
            doc.removeSection(key);
            doc.removeKey(eventsSection, key);
        }
        doc.removeKey(key, Trim(description));
    });
    return written ? Status() : Status::failure(store_.lastError());
}

platform::Result<TodaysEvents> announceEvents(EventsFile& events, const platform::CivilDate& today,
                                              const QString& page) {
    QString error;
    if (!events.readable(&error))
        return platform::Result<TodaysEvents>::failure(error);

    TodaysEvents result;
    // New lines go in front, the last added first; kept apart from the page so that each
    // check for a line already there stays a search of the page and of the few new lines.
    QString added;
    auto announce = [&](const QString& line) {
        if (page.contains(line) || added.contains(line))
            return;
        added.prepend(line + QStringLiteral("\r\n"));
    };
    const QString todaysMonth = platform::englishMonthName(today.month);
    const QString todaysDay = EventsFile::dayText(today.day);

    for (const QString& key : events.dateKeys()) {
        if (key.size() < 3)
            continue; // no month in it
        const SplitKey parts = split(key);
        const QString month = Trim(parts.month), day = Trim(parts.day);
        bool digits = !day.isEmpty();
        for (QChar c : day)
            digits = digits && c >= u'0' && c <= u'9';
        const platform::CivilDate date{today.year, monthOfName(month), digits ? day.toInt() : 0};
        if (!date.isValid())
            continue; // February29 in another year, or not a date at all

        const long long days = date.toDays() - today.toDays();
        if (days >= 1 && days <= 3) {
            const QString n = QString::number(days);
            for (const QString& d : events.LoadEventKeys(month + day)) {
                const QString plural =
                    QStringLiteral("In ") + n + QStringLiteral(" days: ") + Trim(d);
                const QString singular =
                    QStringLiteral("In ") + n + QStringLiteral(" day: ") + Trim(d);
                if (page.contains(plural) || page.contains(singular) || added.contains(plural) ||
                    added.contains(singular))
                    continue;
                announce(days == 1 ? singular : plural);
            }
        }
        if (month.compare(todaysMonth, Qt::CaseInsensitive) == 0 && day == todaysDay) {
            for (const QString& d : events.LoadEventKeys(month + day)) {
                result.today.append(d);
                announce(QStringLiteral("Today: ") + Trim(d));
            }
        }
    }
    result.changed = !added.isEmpty();
    result.page = added + page;
    return result;
}

} // namespace planner
