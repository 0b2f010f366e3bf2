#pragma once

// Today and now, from one clock that tests can replace (to start the program on
// 1 January, or at an alarm's minute).

#include "platform/civil_date.h"

#include <memory>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual CivilDateTime now() const = 0;
    CivilDate today() const { return now().date; }
};

// The local wall clock.
class SystemClock : public Clock {
public:
    CivilDateTime now() const override;
};

// A clock that shows a set time until it is set again.
class FixedClock : public Clock {
public:
    explicit FixedClock(CivilDateTime when) : when_(when) {}
    CivilDateTime now() const override { return when_; }
    void set(CivilDateTime when) { when_ = when; }

private:
    CivilDateTime when_;
};

// The program's clock; the system clock unless a test installed another.
const Clock& clock();
// Installs a clock (nullptr restores the system clock).
void setClock(std::shared_ptr<const Clock> clock);

} // namespace platform
