#pragma once

#include <cstdint>

// Monotonic clock read in whole milliseconds since it was started.
class IStopwatch {
public:
    virtual ~IStopwatch() = default;
    virtual int64_t ElapsedMilliseconds() const = 0;
};
