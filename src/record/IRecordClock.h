#pragma once

#include "record/RunRecord.h"

#include <cstdint>

// The clocks of the record: the wall clock for a run's start and end, and a
// fine monotonic clock for the intervals between frames. Tests pass fakes.
class IRecordClock {
public:
    virtual ~IRecordClock() = default;
    virtual WallTime Now() const = 0;
    virtual int64_t MonotonicMicroseconds() const = 0;
};

// The system's clocks: local time with the zone's offset then, and the
// steady clock.
class SystemRecordClock : public IRecordClock {
public:
    WallTime Now() const override;
    int64_t MonotonicMicroseconds() const override;
};
