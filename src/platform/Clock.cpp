/*
 * Tells the local date and time through one process-wide clock; InstallClock destroys the clock it
 * replaces, so a reference from CurrentClock must not be kept across it.
 */
#include "platform/Clock.h"

#include <ctime>

namespace korvex {

bool SystemClock::Now(LocalDateTime& out) const
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr)
        return false;
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    out.year = local.tm_year + 1900;
    out.month = local.tm_mon + 1;
    out.day = local.tm_mday;
    out.hour = local.tm_hour;
    out.minute = local.tm_min;
    out.second = local.tm_sec;
    return true;
}

bool FixedClock::Now(LocalDateTime& out) const
{
    out = moment_;
    return true;
}

namespace {
std::unique_ptr<Clock>& InstalledClock()
{
    static std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
    return clock;
}
}  // namespace

const Clock& CurrentClock()
{
    return *InstalledClock();
}

void InstallClock(std::unique_ptr<Clock> clock)
{
    InstalledClock() = clock ? std::move(clock) : std::make_unique<SystemClock>();
}

}  // namespace korvex
