/*
 * Rings the current day's alarms from a repeating timer. A tick first claims its job and does
 * nothing when refused; then it notes the day in the planner files and rings one due alarm at a
 * time, removing it and scanning again until none is left. The hooks stand for the message loop,
 * the beep and the message box, and can be replaced.
 */
#include "planner/alarm_timer.h"

#include "platform/clock.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QTimer>

namespace planner {

AlarmTimer::AlarmTimer(platform::ProfileStore& store, platform::Folders folders,
                       const platform::Clock* clock, QObject* parent)
    : QObject(parent), file_(store, std::move(folders)), clock_(clock) {
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(interval);
    connect(Timer3, &QTimer::timeout, this, &AlarmTimer::tick);
    // Fills in the defaults, so tick() can call the hooks without testing them.
    setHooks({});
}

void AlarmTimer::setHooks(Hooks hooks) {
    if (!hooks.yield)
        hooks.yield = [] { QCoreApplication::processEvents(); };
    if (!hooks.beep)
        hooks.beep = [] { QApplication::beep(); };
    if (!hooks.showAlarm)
        hooks.showAlarm = [](const QString& message) {
            platform::messageBox(message, platform::Buttons::Ok, platform::Icon::Exclamation);
        };
    hooks_ = std::move(hooks);
}

void AlarmTimer::start() {
    Timer3->start();
}

platform::CivilDateTime AlarmTimer::now() const {
    return clock_ ? clock_->now() : platform::clock().now();
}

void AlarmTimer::tick() {
    core::JobHandle tick = core::jobs().start(core::Job::AlarmTick, QStringLiteral("the alarms"));
    if (!tick)
        return;
    tick_ = std::move(tick);
    QString problem;
    auto note = [&problem](const platform::Status& s) {
        // Keeps the first failure; later ones in the same tick are dropped.
        if (!s && problem.isEmpty())
            problem = s.error();
    };

    bool rescan = true;
    while (rescan) {
        rescan = false;
        hooks_.yield();
        // Read again for each scan, as a message box may have stood open past midnight.
        const platform::CivilDate today = now().date;
        note(file_.writeIndexEntry(today));
        hooks_.yield();
        note(file_.markStart(today));
        const platform::Result<QStringList> alarms = file_.alarms(today);
        if (!alarms) {
            note(platform::Status::of(alarms));
            break;
        }
        const QString dayFile = file_.dayFile(today);
        for (const QString& name : *alarms) {
            // The day file is part of the key, so the same time on another day still rings.
            const QString key = dayFile + u'|' + name;
            if (rung_.contains(key) || !AlarmFile::isDue(name, now()))
                continue;
            const QString message = file_.message(today, name);
            hooks_.yield();
            hooks_.beep();
            hooks_.showAlarm(message);
            const platform::Status removed = file_.remove(today, name);
            if (!removed) {
                // Still in the file and still due, it would otherwise ring again on the next scan,
                // without end.
                rung_.insert(key);
                note(removed);
            }
            hooks_.yield();
            // Other code may have changed the alarms while the message was up, so the list in hand
            // is dropped and read anew.
            rescan = true;
            break;
        }
    }

    tick_.end();
    if (problem.isEmpty()) {
        told_ = false;
    } else if (!told_) {
        // A lasting failure is reported once; a tick without one resets this.
        told_ = true;
        emit failed(problem);
    }
}

} // namespace planner
