#pragma once

#include "record/RunRecord.h"

#include <cstdint>
#include <vector>

// The intervals between the frames of a run, counted into bins of 10 µs up
// to 200 ms and of 1 ms up to 10 s (longer ones into one more bin; the
// largest interval is kept exactly), so that a run of any length takes the
// same memory: 120 kB, taken once. Adding an interval is an increment;
// nothing allocates after construction.
class FrameIntervals {
public:
    FrameIntervals();

    // Forgets every interval.
    void Clear();
    // One frame, at `monotonicUs` microseconds of a monotonic clock; from the
    // second frame on, the interval since the one before is counted.
    void Frame(int64_t monotonicUs);

    // Count, median and 99th percentile (nearest rank, to the bin's lower
    // edge: below 200 ms at most 10 µs below the true value), largest exactly,
    // and the intervals over 50 and 100 ms. The canvas fields stay empty.
    FrameStats Stats() const;

private:
    std::vector<uint32_t> m_bins;  // the last one: 10 s and more
    int64_t m_frames = 0;
    int64_t m_lastUs = 0;
    int64_t m_maxUs = 0;
    int64_t m_over50 = 0;
    int64_t m_over100 = 0;
};
