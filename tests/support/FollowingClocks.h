#pragma once

#include "keys/InputClock.h"
#include "record/IRecordClock.h"
#include "support/Fakes.h"

// Clocks of a window's record that follow the test's stopwatch: the wall
// clock and the frame clock, and key events stamped with stopwatch times.
class FollowingClock : public IRecordClock {
public:
    explicit FollowingClock(const FakeStopwatch& stopwatch) : m_stopwatch(stopwatch) {}
    WallTime Now() const override { return {kEpochMs + m_stopwatch.now, 3600}; }
    int64_t MonotonicMicroseconds() const override { return m_stopwatch.now * 1000; }
    static constexpr int64_t kEpochMs = 1797844530000;  // 2026-12-21 10:15:30 +01:00

private:
    const FakeStopwatch& m_stopwatch;
};

class StampIsStopwatch : public IInputClock {
public:
    int64_t StopwatchTimeOf(uint64_t timestamp) override { return int64_t(timestamp); }
};
