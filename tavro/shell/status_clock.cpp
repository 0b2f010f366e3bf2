/*
 * Turns the time and the figures of /proc/meminfo into two label texts and refreshes them from a
 * repeating 200 ms timer. Each tick fetches the time and the memory text through two replaceable
 * functions, passes them to the formatting functions here and writes a label only when its text
 * differs. The constructor makes the timer but leaves it stopped, so nothing is shown until
 * start() has run for one interval or tick() is called directly.
 */
#include "shell/status_clock.h"

#include "platform/clock.h"
#include "platform/vb_strings.h"

#include <QAction>
#include <QFile>
#include <QLabel>

QString clockText(const platform::CivilDateTime& now, bool twentyFourHour) {
    return platform::Format(now, twentyFourHour ? QStringLiteral("hh:nn")
                                                : QStringLiteral("hh:nn AM/PM"));
}

namespace {

// The number of kB on the line "<field>: <n> kB". The timer asks five times a second, so
// this stays a plain scan.
std::optional<qint64> memInfoField(QStringView meminfo, QLatin1StringView field) {
    qsizetype at = 0;
    while (at < meminfo.size()) {
        qsizetype end = meminfo.indexOf(u'\n', at);
        if (end < 0)
            end = meminfo.size();
        const QStringView line = meminfo.sliced(at, end - at);
        // The colon must follow the name at once, so a longer field name with the same beginning
        // does not match. The size is checked first because the index would otherwise run past the
        // line.
        if (line.startsWith(field) && line.size() > field.size() && line[field.size()] == u':') {
            bool ok = false;
            const qsizetype digits = field.size() + 1;
            QStringView number = line.sliced(digits).trimmed();
            const qsizetype blank = number.indexOf(u' ');
            if (blank >= 0)
                number = number.first(blank);
            const qint64 value = number.toLongLong(&ok);
            // The first matching line decides: a number that does not parse or is negative gives
            // nothing, and no later line is tried.
            return ok && value >= 0 ? std::optional<qint64>(value) : std::nullopt;
        }
        at = end + 1;
    }
    return std::nullopt;
}

} // namespace

std::optional<int> freeMemoryPercent(const QString& meminfo) {
    const auto total = memInfoField(meminfo, QLatin1StringView("MemTotal"));
    const auto available = memInfoField(meminfo, QLatin1StringView("MemAvailable"));
    if (!total || !available || *total <= 0)
        return std::nullopt;
    // Capping at the total keeps the share at 100 or below.
    const qint64 free = std::min(*available, *total);
    // Half the total is added so that the integer division rounds to the nearest percent: 736 of
    // 1000 gives (73600 + 500) / 1000 = 74, and 734 gives 73.
    return int((free * 100 + *total / 2) / *total);
}

QString resourcesText(int percent) {
    return QStringLiteral("Free Resources:") + QString::number(percent).rightJustified(2, u'0') +
           u'%';
}

QString readMemInfo() {
    // /proc files report a size of 0: read until the end.
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readAll());
}

StatusClock::StatusClock(QLabel* clockLabel, QLabel* resourcesLabel, QAction* clockFormat,
                         QObject* parent)
    : QObject(parent), Label8(clockLabel), Label20(resourcesLabel), twentyfourhr(clockFormat),
      now_([] { return platform::clock().now(); }), meminfo_(readMemInfo) {
    setTimers(systemTimers());
}

void StatusClock::setTimers(TimerSource& timers) {
    // The assignment below destroys the old timer, so whether it was running has to be read first.
    const bool running = Timer1 && Timer1->isActive();
    Timer1 = timers.makeTimer(TimerKind::Repeating, [this] { tick(); });
    Timer1->setInterval(200);
    if (running)
        Timer1->start();
}

void StatusClock::tick() {
    if (Label8) {
        // Once the action is destroyed its QPointer is null, and the clock falls back to the
        // 12-hour format.
        const QString text = clockText(now_(), twentyfourhr && twentyfourhr->isChecked());
        if (Label8->text() != text)
            Label8->setText(text);
    }
    if (Label20) {
        // Without the figures the label keeps what it shows.
        if (const auto percent = freeMemoryPercent(meminfo_())) {
            const QString text = resourcesText(*percent);
            if (Label20->text() != text)
                Label20->setText(text);
        }
    }
}
