/*
 * Supplies timers in two forms: one backed by Qt's event loop, and one that moves only when a test
 * advances it. Code that takes a TimerSource makes its timers through makeTimer() and works with
 * either. The manual source keeps a list of its living timers and, in advance(), fires those that
 * fall due in time order while moving its own clock along.
 */
#include "shell/timer_source.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace {

class EventLoopTimer : public Timer {
public:
    EventLoopTimer(TimerKind kind, std::function<void()> timeout) {
        timer_.setSingleShot(kind == TimerKind::SingleShot);
        // Qt's default coarse timers may be off by up to 5% of the interval; precise ones aim at
        // the millisecond.
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, std::move(timeout));
    }
    void start() override { timer_.start(); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }
    void setInterval(int milliseconds) override { timer_.setInterval(milliseconds); }
    int interval() const override { return timer_.interval(); }

private:
    QTimer timer_;
};

class SystemTimers : public TimerSource {
public:
    // The steady time counts from the first call of systemTimers(), so differences between
    // readings are what carries meaning.
    SystemTimers() { steady_.start(); }
    std::unique_ptr<Timer> makeTimer(TimerKind kind, std::function<void()> timeout) override {
        return std::make_unique<EventLoopTimer>(kind, std::move(timeout));
    }
    qint64 steadyMilliseconds() const override { return steady_.elapsed(); }

private:
    QElapsedTimer steady_;
};

} // namespace

TimerSource& systemTimers() {
    static SystemTimers timers;
    return timers;
}

class ManualTimers::ManualTimer : public Timer {
public:
    ManualTimer(ManualTimers* source, TimerKind kind, std::function<void()> timeout)
        : source_(source), kind_(kind), timeout_(std::move(timeout)) {
        source_->timers_.push_back(this);
    }
    // A timer leaves the list as it dies, so nextDue() meets no dangling pointer.
    ~ManualTimer() override {
        if (source_)
            std::erase(source_->timers_, this);
    }
    void start() override {
        if (!source_)
            return;
        active_ = true;
        // Starting again counts the interval anew from the present moment. A later setInterval()
        // does not move a due time already set.
        due_ = source_->now_ + interval_;
        order_ = ++source_->starts_;
    }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }
    void setInterval(int milliseconds) override { interval_ = std::max(milliseconds, 0); }
    int interval() const override { return interval_; }

    ManualTimers* source_;
    TimerKind kind_;
    std::function<void()> timeout_;
    int interval_ = 0;
    bool active_ = false;
    qint64 due_ = 0;
    quint64 order_ = 0;
};

ManualTimers::ManualTimers() = default;

ManualTimers::~ManualTimers() {
    // Timers that outlive their source stay stopped.
    for (ManualTimer* t : timers_) {
        t->source_ = nullptr;
        t->active_ = false;
    }
}

std::unique_ptr<Timer> ManualTimers::makeTimer(TimerKind kind, std::function<void()> timeout) {
    return std::make_unique<ManualTimer>(this, kind, std::move(timeout));
}

// Picks the earliest due timer up to `until`; of those due at the same moment, the one started
// first wins. Null when none is due.
ManualTimers::ManualTimer* ManualTimers::nextDue(qint64 until) const {
    ManualTimer* next = nullptr;
    for (ManualTimer* t : timers_)
        if (t->active_ && t->due_ <= until &&
            (!next || t->due_ < next->due_ || (t->due_ == next->due_ && t->order_ < next->order_)))
            next = t;
    return next;
}

void ManualTimers::advance(qint64 milliseconds) {
    const qint64 until = now_ + std::max<qint64>(milliseconds, 0);
    while (ManualTimer* t = nextDue(until)) {
        // The clock stands at the due time while the handler runs, so a 50 ms timer started by a
        // handler at 200 is due at 250 and still fires within the same advance(300).
        now_ = t->due_;
        if (t->kind_ == TimerKind::SingleShot) {
            t->active_ = false;
        } else {
            // A repeating timer of no interval fires once for each moment it is due at.
            t->due_ = now_ + std::max(t->interval_, 1);
            // The new number puts this timer behind others already waiting for the same moment.
            t->order_ = ++starts_;
        }
        // The handler may stop, start or even destroy its own timer.
        const std::function<void()> timeout = t->timeout_;
        // `t` may be dangling after this call and is not used again; the loop searches afresh.
        timeout();
    }
    now_ = until;
}
