/*
 * Reads the system's wall clock for times of day and its steady clock for intervals that setting
 * the time does not disturb.
 */
#include "record/IRecordClock.h"

#include <chrono>
#include <ctime>

WallTime SystemRecordClock::Now() const
{
    const auto now = std::chrono::system_clock::now();
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    // Also fills tm_gmtoff with the offset in force at that second, summer time included.
    localtime_r(&seconds, &local);
    return {ms, static_cast<int32_t>(local.tm_gmtoff)};
}

int64_t SystemRecordClock::MonotonicMicroseconds() const
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
