#pragma once

#include "engine/IStopwatch.h"

#include <chrono>

// The program's stopwatch: monotonic, started when it is made, never reset.
class SteadyStopwatch : public IStopwatch {
public:
    SteadyStopwatch() : m_start(std::chrono::steady_clock::now()) {}
    int64_t ElapsedMilliseconds() const override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start)
            .count();
    }

private:
    std::chrono::steady_clock::time_point m_start;
};
