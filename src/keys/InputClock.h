#pragma once

#include "engine/IStopwatch.h"

#include <cstdint>

// When an input event happened, on the window's stopwatch: its time stamp
// (QInputEvent::timestamp(), milliseconds of the window system's input
// clock, 0 for an event the program made itself) converted. Tests pass a
// clock that gives exact times.
class IInputClock {
public:
    virtual ~IInputClock() = default;
    // The stopwatch reading, in milliseconds, at which an event stamped
    // `timestamp` happened; never later than now.
    virtual int64_t StopwatchTimeOf(uint64_t timestamp) = 0;
};

// The input clock and the stopwatch both run steadily in milliseconds, only
// from different origins: their difference is taken as the smallest seen so
// far between an event's stamp and the stopwatch when it arrives (the event
// delivered with the least delay), and learnt anew when the stamps start
// over. An event with no stamp happened now.
class InputClock : public IInputClock {
public:
    explicit InputClock(const IStopwatch& stopwatch) : m_stopwatch(stopwatch) {}
    int64_t StopwatchTimeOf(uint64_t timestamp) override;

private:
    const IStopwatch& m_stopwatch;
    bool m_known = false;
    int64_t m_offset = 0;  // stopwatch minus input clock
    uint64_t m_last = 0;
};
