#pragma once

#include <memory>

namespace korvex {

// A local calendar date and time of day, as the system clock reports it.
struct LocalDateTime {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The source of "today" and "now" for the whole program. Production code reads
// the system clock; tests install a fixed clock so that dates do not drift.
class Clock {
public:
    virtual ~Clock() = default;
    // The current local date and time; false when the system cannot tell.
    virtual bool Now(LocalDateTime& out) const = 0;
};

class SystemClock final : public Clock {
public:
    bool Now(LocalDateTime& out) const override;
};

// A clock that always answers the same moment.
class FixedClock final : public Clock {
public:
    explicit FixedClock(const LocalDateTime& moment) : moment_(moment) {}
    bool Now(LocalDateTime& out) const override;
    void Set(const LocalDateTime& moment) { moment_ = moment; }

private:
    LocalDateTime moment_;
};

// The process-wide clock (the system clock until another is installed).
const Clock& CurrentClock();
// Installs a clock; a null pointer restores the system clock.
void InstallClock(std::unique_ptr<Clock> clock);

}  // namespace korvex
