#pragma once

#include <cstdint>

// A process told apart from a later one that reuses its number: its id and
// its start time (clock ticks since boot, from /proc; 0 where there is none).
struct ProcessIdentity {
    int64_t Pid = 0;
    int64_t StartTicks = 0;

    static ProcessIdentity OfThisProcess();
    // The process still runs (a zombie does not).
    bool Alive() const;
};
