/*
 * Supplies the local date and time through one replaceable clock shared by the whole process.
 */
#include "platform/clock.h"

#include <QDateTime>

namespace platform {

CivilDateTime SystemClock::now() const {
    // Read once, so that date and time belong to the same instant even around midnight.
    const QDateTime local = QDateTime::currentDateTime();
    const QDate d = local.date();
    const QTime t = local.time();
    return CivilDateTime{CivilDate{d.year(), d.month(), d.day()}, t.hour(), t.minute(), t.second()};
}

namespace {
std::shared_ptr<const Clock>& installed() {
    static std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>();
    return clock;
}
} // namespace

// The reference lasts only while the installed clock does; setClock() may destroy it.
const Clock& clock() {
    return *installed();
}

void setClock(std::shared_ptr<const Clock> clock) {
    installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

} // namespace platform
