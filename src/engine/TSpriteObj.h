#pragma once

#include <cstdint>

// One moving stimulus, also used for the pursuit target.
// Positions in canvas pixels (top-left corner of the picture), speed in
// pixels per second (never negative; the sign comes from the run's direction).
class TSpriteObj {
public:
    TSpriteObj(double StartX, double StartY, double ASpeed, double AScale, int32_t AColor)
        : X(StartX), Y(StartY), SpeedPxPerSec(ASpeed), Scale(AScale), ColorVariant(AColor) {}

    double X = 0;
    double Y = 0;
    double SpeedPxPerSec = 0;
    int32_t FrameIndex = 0;
    double FrameTimeAccumulator = 0;  // seconds since the last animation step
    double Scale = 1.0;               // drawing factor applied to the frame's pixel size
    int32_t ColorVariant = 0;         // 0 base colours, 1 and 2 the colour variants
};
