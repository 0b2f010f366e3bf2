#pragma once

// The alarm timer Timer3: every 25 seconds it names today's day file in the index, looks at
// the day file and rings every alarm whose time has passed, one message box after the other in
// file order, deleting each alarm when its box is closed.
//
// A tick never runs inside another (the message box lets the timer fire again): each tick runs
// as a job of the program's job table (core/job_table.h), and a second tick while a box is open
// does nothing, so no second box for the same alarm appears. An alarm that
// cannot be deleted (a read-only file) rings once in this run, not at every tick. A write that
// fails is said once (failed()), and again only after the writes have worked in between.

#include "core/job_table.h"
#include "planner/alarms.h"

#include <QObject>
#include <QSet>

#include <functional>

class QTimer;

namespace platform {
class Clock;
}

namespace planner {

class AlarmTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int interval = 25000; // milliseconds

    struct Hooks {
        std::function<void()> yield;                   // pending events run
        std::function<void()> beep;                    // before the alarm's box
        std::function<void(const QString&)> showAlarm; // the box; returns when it is closed
    };

    // `clock` null: the program's clock. The hooks' defaults: the message loop runs, the
    // desktop's beep, a message box with the OK button and the exclamation icon.
    AlarmTimer(platform::ProfileStore& store, platform::Folders folders,
               const platform::Clock* clock = nullptr, QObject* parent = nullptr);

    void setHooks(Hooks hooks);
    QTimer* timer() const { return Timer3; }
    void start();

    // One tick of the timer.
    void tick();
    bool ticking() const { return bool(tick_); }

signals:
    // A write or read of the alarm files failed; said once until they work again.
    void failed(const QString& text);

private:
    platform::CivilDateTime now() const;

    AlarmFile file_;
    const platform::Clock* clock_;
    Hooks hooks_;
    QTimer* Timer3 = nullptr;
    core::JobHandle tick_; // while a tick runs
    bool told_ = false;
    // Alarms that rang but could not be deleted, by day file and time: they ring once per run.
    QSet<QString> rung_;
};

} // namespace planner
