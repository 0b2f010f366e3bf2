#pragma once

// The timers of the main window's small helpers (the tool tips, the clock, the trash can's
// animation) come from a source: the program's runs on the event loop and the steady clock,
// and a test's moves only when the test moves it, so no test waits on the clock.

#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

enum class TimerKind { SingleShot, Repeating };

class Timer {
public:
    virtual ~Timer() = default;
    // Starts the timer, or starts it again from now: it fires `interval()` ms later (a
    // repeating one every `interval()` ms until stopped).
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    // Takes effect at the next start.
    virtual void setInterval(int milliseconds) = 0;
    virtual int interval() const = 0;
};

class TimerSource {
public:
    virtual ~TimerSource() = default;
    // A stopped timer that calls `timeout` each time it fires.
    virtual std::unique_ptr<Timer> makeTimer(TimerKind kind, std::function<void()> timeout) = 0;
    // Milliseconds on a steady clock since a fixed point of this source.
    virtual qint64 steadyMilliseconds() const = 0;
};

// The event loop's precise timers and the monotonic clock.
TimerSource& systemTimers();

// Time that stands still until a test moves it on.
class ManualTimers : public TimerSource {
public:
    ManualTimers();
    ~ManualTimers() override;
    ManualTimers(const ManualTimers&) = delete;
    ManualTimers& operator=(const ManualTimers&) = delete;

    std::unique_ptr<Timer> makeTimer(TimerKind kind, std::function<void()> timeout) override;
    qint64 steadyMilliseconds() const override { return now_; }

    // Moves the time on by `milliseconds` (0 fires what is due now), firing each timer as it
    // falls due, in the order of their due times (timers due together in the order they were
    // started); a repeating timer fires as often as it falls due on the way.
    void advance(qint64 milliseconds);

private:
    class ManualTimer;
    friend class ManualTimer;

    ManualTimer* nextDue(qint64 until) const;

    qint64 now_ = 0;
    quint64 starts_ = 0; // counts the starts, to keep timers due together in order
    std::vector<ManualTimer*> timers_;
};
