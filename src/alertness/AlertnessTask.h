// Alertness: the figure shown at random times, the Space answer, the staircase and its result, and the sound cues.
#pragma once

#include <cstdint>

class IAlertnessObserver;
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
    // Once per frame, the last step of the motion update, `DeltaTime` in
    // seconds. While no figure is shown it counts `Timer` down and shows the
    // figure when it reaches 0; a shown figure animates from the next tick on.
    void UpdateAlertness(double DeltaTime);
    // A hit; nothing when no figure is shown.
    void HandleAlertnessReaction();
    // The space bar during a run: a hit while the figure is shown, a false
    // alarm (counted, "error.mp3") while it is not; nothing with the task off.
    void SpaceBar();
    // Key A: the chooser has just been set to `newIndex`. Switching on hides
    // the figure and shows the next one 2 s later; counts and staircase stay.
    void SwitchByKey(int32_t newIndex);
    // A profile sets the chooser; only the mode follows.
    void SetMode(int32_t newIndex);
    // Who is told of figures, hits, misses and false alarms; null: nobody.
    // Borrowed.
    void SetObserver(IAlertnessObserver* observer) { m_observer = observer; }

private:
    // Shows the figure at the staircase position, centred vertically.
    void ShowFigure();
    // One tick of a shown figure's animation; the fifth complete pass is a miss.
    void AdvanceAnimation(double DeltaTime);
    // The pause of 2, 3 or 4 s after a hit or miss.
    void StartPause();

    StimulusEngine& m_engine;
    ISoundCues& m_sound;
    IAlertnessObserver* m_observer = nullptr;
};
