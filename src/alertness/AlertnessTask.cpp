#include "alertness/AlertnessTask.h"

#include "alertness/IAlertnessObserver.h"
#include "alertness/ISoundCues.h"
#include "engine/ICanvasSize.h"
#include "engine/IRandom.h"
#include "engine/StimulusEngine.h"

#include <QString>

namespace {

constexpr int32_t kMaxSteps = 10;             // staircase positions
constexpr int32_t kSideReserve = 400;         // px of the client width the staircase never spans
constexpr int32_t kMinWorkingWidth = 100;     // px
constexpr int32_t kEdgeMargin = 50;           // px between the figure and the screen edge
constexpr int32_t kFallbackSpriteSize = 150;  // px, when the figure has no first frame to measure
constexpr double kFrameStep = 0.05;           // s per animation step, at least
constexpr int32_t kPassesBeforeMiss = 5;      // complete animation passes that make a miss
constexpr int32_t kMissesPerStepBack = 2;
constexpr double kFirstPause = 1.0;           // s before the first figure of a run
constexpr double kSwitchOnPause = 2.0;        // s before the first figure after key A
constexpr int32_t kMinPause = 2;              // s; pauses after a hit or miss are 2, 3 or 4 s
constexpr int32_t kPauseChoices = 3;

bool isOn(int32_t mode)
{
    return mode >= 1 && mode <= 3;
}

// One and a half times `width`, halves to the even neighbour (101 -> 152,
// 103 -> 154). Whole-number arithmetic, so no floating-point rounding mode
// is involved.
int32_t oneAndAHalfRounded(int32_t width)
{
    const int64_t triple = int64_t(width) * 3;
    int64_t half = triple / 2;
    if (triple % 2 != 0 && half % 2 != 0)
        half += triple > 0 ? 1 : -1;
    return static_cast<int32_t>(half);
}

// The frame list of `mode`: star for 1, kite for 2, smiley otherwise.
const ImageList& figureFrames(const FrameLists& f, int32_t mode)
{
    switch (mode) {
    case 1:
        return f.AlertnessSternFrames;
    case 2:
        return f.AlertnessDracheFrames;
    default:
        return f.AlertnessSmileyFrames;
    }
}

}  // namespace

AlertnessTask::AlertnessTask(StimulusEngine& engine, ISoundCues& sound) : m_engine(engine), m_sound(sound) {}

void AlertnessTask::InitAlertness(int32_t chosenMode)
{
    TAlertnessState& a = m_engine.AlertnessVars;
    a.ActiveMode = chosenMode;
    a.MaxSteps = kMaxSteps;
    a.CurrentStep = 0;
    a.MissCounter = 0;
    a.TotalHits = 0;
    a.TotalMisses = 0;
    a.TotalFalseAlarms = 0;

    int32_t workingWidth = m_engine.Seams().Canvas->ClientWidth() - kSideReserve;
    if (workingWidth < kMinWorkingWidth)
        workingWidth = kMinWorkingWidth;
    a.StepWidth = workingWidth / (a.MaxSteps - 1);

    a.IsVisible = false;
    a.FrameIndex = 0;
    a.FrameTime = 0;
    a.LoopCount = 0;
    a.Timer = kFirstPause;
    if (isOn(chosenMode))
        m_sound.Prepare();
}

void AlertnessTask::UpdateAlertness(double DeltaTime)
{
    TAlertnessState& a = m_engine.AlertnessVars;
    if (!isOn(a.ActiveMode))
        return;
    // A figure shown in this tick starts its animation with the next tick.
    if (!a.IsVisible) {
        a.Timer -= DeltaTime;
        if (a.Timer <= 0)
            ShowFigure();
    } else {
        AdvanceAnimation(DeltaTime);
    }
}

void AlertnessTask::HandleAlertnessReaction()
{
    TAlertnessState& a = m_engine.AlertnessVars;
    if (!a.IsVisible)
        return;
    a.IsVisible = false;
    if (m_observer)
        m_observer->Hit();
    ++a.TotalHits;
    m_sound.PlaySoundEffect(QStringLiteral("welldone.mp3"));
    a.MissCounter = 0;
    if (a.CurrentStep < a.MaxSteps - 1)
        ++a.CurrentStep;
    StartPause();
}

void AlertnessTask::SpaceBar()
{
    TAlertnessState& a = m_engine.AlertnessVars;
    if (!isOn(a.ActiveMode))
        return;
    if (a.IsVisible) {
        HandleAlertnessReaction();
        return;
    }
    ++a.TotalFalseAlarms;
    if (m_observer)
        m_observer->FalseAlarm();
    m_sound.PlaySoundEffect(QStringLiteral("error.mp3"));
}

void AlertnessTask::SwitchByKey(int32_t newIndex)
{
    TAlertnessState& a = m_engine.AlertnessVars;
    a.ActiveMode = newIndex;
    if (isOn(newIndex)) {
        a.IsVisible = false;
        a.Timer = kSwitchOnPause;
        m_sound.Prepare();
    }
}

void AlertnessTask::SetMode(int32_t newIndex)
{
    m_engine.AlertnessVars.ActiveMode = newIndex;
}

void AlertnessTask::ShowFigure()
{
    TAlertnessState& a = m_engine.AlertnessVars;
    const ImageList& frames = figureFrames(m_engine.Frames, a.ActiveMode);
    int32_t spriteSize = kFallbackSpriteSize;
    if (!frames.empty() && frames.front())
        spriteSize = oneAndAHalfRounded(frames.front()->width());

    a.IsVisible = true;
    a.FrameIndex = 0;
    a.FrameTime = 0;
    a.LoopCount = 0;

    const int32_t w = m_engine.Seams().Canvas->ClientWidth();
    const int32_t farLimit = w - spriteSize - kEdgeMargin;
    const int32_t offset = a.CurrentStep * a.StepWidth;
    int32_t x = 0;
    if (m_engine.MoveDirection == -1) {
        x = farLimit - offset;
        if (x < kEdgeMargin)
            x = kEdgeMargin;
    } else {
        x = kEdgeMargin + offset;
        if (x > farLimit)
            x = farLimit;
    }
    a.X = x;
    a.Y = m_engine.Seams().Canvas->ClientHeight() / 2 - spriteSize / 2;
    if (m_observer)
        m_observer->FigureShown(a.CurrentStep + 1);
}

void AlertnessTask::AdvanceAnimation(double DeltaTime)
{
    TAlertnessState& a = m_engine.AlertnessVars;
    a.FrameTime += DeltaTime;
    if (a.FrameTime < kFrameStep)
        return;
    a.FrameTime = 0;
    ++a.FrameIndex;
    const int32_t frameCount = static_cast<int32_t>(figureFrames(m_engine.Frames, a.ActiveMode).size());
    if (a.FrameIndex < frameCount)
        return;

    ++a.LoopCount;
    if (a.LoopCount < kPassesBeforeMiss) {
        a.FrameIndex = 0;
        return;
    }
    a.IsVisible = false;
    if (m_observer)
        m_observer->Miss();
    ++a.MissCounter;
    ++a.TotalMisses;
    if (a.MissCounter >= kMissesPerStepBack) {
        if (a.CurrentStep > 0)
            --a.CurrentStep;
        a.MissCounter = 0;
    }
    StartPause();
}

void AlertnessTask::StartPause()
{
    TAlertnessState& a = m_engine.AlertnessVars;
    a.SpawnInterval = kMinPause + m_engine.Seams().Rng->Random(kPauseChoices);
    a.Timer = a.SpawnInterval;
}
