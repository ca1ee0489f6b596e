#pragma once

#include <cstdint>

// The record of the alertness task. The task's logic fills it during a run;
// the renderer reads the figure's place and frame, the end of a run reads the
// counters for the result message. Times in seconds, places in canvas pixels.
struct TAlertnessState {
    int32_t ActiveMode = 0;      // 0 off, 1 star, 2 paper kite, 3 smiley
    bool IsVisible = false;      // a figure is on screen and waits for a reaction
    double Timer = 0;            // seconds left until the next figure
    double SpawnInterval = 0;    // pause drawn at the last hit or miss
    double X = 0;                // left edge of the figure
    double Y = 0;                // top edge of the figure
    int32_t FrameIndex = 0;
    double FrameTime = 0;
    int32_t LoopCount = 0;
    int32_t CurrentStep = 0;     // staircase position, 0 to MaxSteps - 1
    int32_t MissCounter = 0;
    int32_t MaxSteps = 10;
    int32_t StepWidth = 0;       // pixels between two staircase positions
    int32_t TotalHits = 0;
    int32_t TotalMisses = 0;
    int32_t TotalFalseAlarms = 0;
};
