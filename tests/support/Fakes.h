#pragma once

// Test stand-ins for the engine's seams: a clock the test sets, a canvas of
// fixed size, settings the test changes, a cursor that counts hides and shows,
// and hooks that record their calls.

#include "engine/ICanvasSize.h"
#include "engine/ICursor.h"
#include "engine/IEngineHooks.h"
#include "engine/ILiveSettings.h"
#include "engine/IRandom.h"
#include "engine/IStopwatch.h"
#include "engine/StimulusEngine.h"

#include <cstdint>
#include <deque>
#include <vector>

class FakeStopwatch : public IStopwatch {
public:
    int64_t ElapsedMilliseconds() const override { return now; }
    int64_t now = 0;
};

class FixedCanvas : public ICanvasSize {
public:
    FixedCanvas(int w = 1920, int h = 1080) : width(w), height(h) {}
    int ClientWidth() const override { return width; }
    int ClientHeight() const override { return height; }
    int width;
    int height;
};

class FakeSettings : public ILiveSettings {
public:
    int SameSpeedIndex() const override { return sameSpeedIndex; }
    int NumberOfSprites() const override { return numberOfSprites; }
    bool VerfolgerChecked() const override { return verfolger; }
    int sameSpeedIndex = 0;
    int numberOfSprites = 40;
    bool verfolger = false;
};

class CountingCursor : public ICursor {
public:
    void ShowCursor(bool show) override { (show ? shows : hides)++; }
    bool Hidden() const { return hides > shows; }
    int hides = 0;
    int shows = 0;
};

class RecordingHooks : public IEngineHooks {
public:
    void PlayNextPlaylistItem() override { ++playlistCalls; }
    void UpdateAlertness(double dt) override { alertnessSteps.push_back(dt); }
    void Redraw() override { ++redraws; }
    int playlistCalls = 0;
    std::vector<double> alertnessSteps;
    int redraws = 0;
};

// A generator that returns queued values (0 once the queue is empty) and
// records the range of every draw, so tests can check which draws are made
// and in which order.
class ScriptedRandom : public IRandom {
public:
    int32_t Random(int32_t N) override
    {
        ranges.push_back(N);
        if (values.empty())
            return 0;
        const int32_t v = values.front();
        values.pop_front();
        return v;
    }
    std::deque<int32_t> values;
    std::vector<int32_t> ranges;
};

// Every stand-in but the generator, and the engine's seams made of them with
// the generator a test picks.
struct FakeWorld {
    explicit FakeWorld(int canvasW = 1920, int canvasH = 1080) : canvas(canvasW, canvasH) {}

    EngineSeams SeamsWith(IRandom& rng) { return {&clock, &rng, &canvas, &settings, &cursor, &hooks}; }

    FakeStopwatch clock;
    FixedCanvas canvas;
    FakeSettings settings;
    CountingCursor cursor;
    RecordingHooks hooks;
};
