// The engine: the run's state (stimuli, background, pursuit target) advanced frame by frame, and the scene drawn from it.
#pragma once

#include "engine/FrameLists.h"
#include "engine/TAlertnessState.h"
#include "engine/TSpriteObj.h"

#include <cstdint>
#include <memory>
#include <vector>

class IStopwatch;
class IRandom;
class ICanvasSize;
class ILiveSettings;
class ICursor;
class IEngineHooks;
class IBackgrounds;

// The everything-the-outside-gives bundle of the engine. All pointers are
// borrowed and must outlive the engine.
struct EngineSeams {
    IStopwatch* Stopwatch = nullptr;
    IRandom* Rng = nullptr;
    ICanvasSize* Canvas = nullptr;
    ILiveSettings* Settings = nullptr;
    ICursor* Cursor = nullptr;
    IEngineHooks* Hooks = nullptr;
};

// The run state of the presentation and the per-frame work on it: sprite
// population, motion update and the frame-loop pass. Owned by the main
// window. Positions in canvas pixels, times in seconds, speeds in px/s,
// stopwatch readings in whole milliseconds. Updating never draws.
class StimulusEngine {
public:
    explicit StimulusEngine(const EngineSeams& seams);
    ~StimulusEngine();

    StimulusEngine(const StimulusEngine&) = delete;
    StimulusEngine& operator=(const StimulusEngine&) = delete;

    // --- run state -------------------------------------------------------
    bool IsRunning = false;
    double BaseSpeedFactor = 5.0;   // speed setting 1..20
    int32_t MoveDirection = -1;     // -1 right to left, +1 left to right
    int32_t CurrentBackgroundIndex = 0;
    int32_t CurrentSpriteType = 0;
    double BackOffset = 0;          // background scroll offset, 0..BgW after each update
    std::vector<std::unique_ptr<TSpriteObj>> ActiveSprites;
    std::unique_ptr<TSpriteObj> VerfolgerObj;
    double FVerfolgerRespawnTimer = 0;
    int64_t LastTick = 0;
    bool FCursorIsHidden = false;
    double FCursorIdleTime = 0;
    int64_t FSessionStartTick = 0;  // stopwatch reading at run start (time overlay)

    // Sequence playback's timer, advanced by the update.
    bool FPlaylistActive = false;
    double FPlaylistTimer = 0;

    TAlertnessState AlertnessVars;

    // The pictures; filled once at start-up, read-only afterwards.
    FrameLists Frames;

    // Where the background pictures come from: borrowed, must outlive the
    // engine. Left empty, `Frames.BackgroundImages` serves as they are.
    IBackgrounds* BackgroundSource = nullptr;
    IBackgrounds& Backgrounds() const;

    // --- population ------------------------------------------------------
    int32_t GetMaxFramesForCurrentSprite() const;
    std::unique_ptr<TSpriteObj> CreateOneSprite();
    void SpawnSprites();
    void AdjustSpriteCount();
    void RecalculateSpeeds();

    // --- motion and frame loop ------------------------------------------
    void UpdateLogic(double DeltaTime);
    void ResetBackgroundOffset();
    // One idle pass; returns the `Done` flag (true: nothing to do, sleep).
    bool GameLoop();
    // Mouse movement over the window or the panel.
    void FormMouseMove();

    // The stopwatch reading now, in milliseconds.
    int64_t ElapsedMilliseconds() const;
    const EngineSeams& Seams() const { return m_seams; }

private:
    EngineSeams m_seams;
    std::unique_ptr<IBackgrounds> m_listBackgrounds;  // over Frames.BackgroundImages
};
