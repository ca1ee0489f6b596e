#pragma once

#include <cstdint>

// Told what the alertness task does, as it does it: for the record of a
// run. Called on the window's thread, from inside a frame for figures shown
// and misses, from the key's handling for hits and false alarms.
class IAlertnessObserver {
public:
    virtual ~IAlertnessObserver() = default;
    // A figure has been placed at staircase position `position` (from 1);
    // the frame under way shows it.
    virtual void FigureShown(int32_t position) = 0;
    virtual void Hit() = 0;
    virtual void Miss() = 0;
    virtual void FalseAlarm() = 0;
};
