#pragma once

#include <cstdint>

class ISoundCues;
class StimulusEngine;

// The alertness task over the engine's record `AlertnessVars`: placement,
// timing, hits, misses, false alarms and the staircase. Reads the engine's
// seams (random numbers, canvas size), its `MoveDirection` and the figure's
// frame lists; asks `sound` for the cues. Times in seconds, places in canvas
// pixels. A mode outside 0 to 3 counts as off.
class AlertnessTask {
public:
    AlertnessTask(StimulusEngine& engine, ISoundCues& sound);

    // At every run start: `chosenMode` is the alertness chooser's index.
    void InitAlertness(int32_t chosenMode);
    // Once per frame, the last step of the motion update.
    void UpdateAlertness(double DeltaTime);
    // A hit; nothing when no figure is shown.
    void HandleAlertnessReaction();
    // The space bar during a run: a hit while the figure is shown, a false
    // alarm (counted, "error.mp3") while it is not; nothing with the task off.
    void SpaceBar();
    // Key A: the chooser has just been set to `newIndex`.
    void SwitchByKey(int32_t newIndex);
    // A profile sets the chooser; only the mode follows.
    void SetMode(int32_t newIndex);

private:
    StimulusEngine& m_engine;
    ISoundCues& m_sound;
};
