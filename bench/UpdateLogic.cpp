// Cost of one motion update with a full population, against two baselines
// measured in the same run: an update with no sprites (the fixed part) and a
// bare loop that only moves 100 sprites along X (the least any update does).

#include "engine/SkImage.h"
#include "engine/StdRandom.h"
#include "engine/StimulusEngine.h"
#include "support/Fakes.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kSprites = 100;

class QuietHooks : public IEngineHooks {
public:
    void PlayNextPlaylistItem() override {}
    void UpdateAlertness(double) override {}
    void Redraw() override {}
};

ImageList Frames(int count, int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(0x80336699u);
    ImageList list;
    for (int i = 0; i < count; ++i)
        list.push_back(SkImage::Make(img));
    return list;
}

// A running presentation of fish at varied speeds with the pursuit target on.
struct Scene {
    explicit Scene(int sprites)
    {
        settings.numberOfSprites = sprites;
        settings.sameSpeedIndex = 1;
        settings.verfolger = true;
        engine = std::make_unique<StimulusEngine>(EngineSeams{&clock, &rng, &canvas, &settings, &cursor, &hooks});
        FrameLists& f = engine->Frames;
        f.BackgroundImages = Frames(1, 1600, 1200);
        f.FischFrames_L = f.FischFrames_R = Frames(8, 360, 240);
        f.FischFrames_Red_L = f.FischFrames_Red_R = Frames(8, 360, 240);
        f.FischFrames_Blue_L = f.FischFrames_Blue_R = Frames(8, 360, 240);
        f.VerfolgerFrames = Frames(6, 256, 256);
        engine->CurrentSpriteType = 1;
        engine->BaseSpeedFactor = 10;
        engine->IsRunning = true;
        engine->SpawnSprites();
        engine->UpdateLogic(kStep);  // makes the pursuit target outside the timing
    }

    FakeStopwatch clock;
    FixedCanvas canvas{1920, 1080};
    FakeSettings settings;
    CountingCursor cursor;
    QuietHooks hooks;
    StdRandom rng{12345u};
    std::unique_ptr<StimulusEngine> engine;
};

void perSprite(benchmark::State& state)
{
    state.counters["per_sprite"] =
        benchmark::Counter(kSprites, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_UpdateLogic100Fish(benchmark::State& state)
{
    Scene scene(kSprites);
    for (auto _ : state) {
        scene.engine->UpdateLogic(kStep);
        benchmark::ClobberMemory();
    }
    perSprite(state);
}
BENCHMARK(BM_UpdateLogic100Fish);

void BM_UpdateLogicNoSprites(benchmark::State& state)
{
    Scene scene(0);
    for (auto _ : state) {
        scene.engine->UpdateLogic(kStep);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UpdateLogicNoSprites);

// The X move alone over the same sprites, with the same wrap at the left edge.
void BM_BareMoveLoop100(benchmark::State& state)
{
    Scene scene(kSprites);
    auto& sprites = scene.engine->ActiveSprites;
    const int dir = scene.engine->MoveDirection;
    for (auto _ : state) {
        for (auto& s : sprites) {
            s->X += dir * s->SpeedPxPerSec * kStep;
            if (s->X < -200)
                s->X = 1920;
        }
        benchmark::ClobberMemory();
    }
    perSprite(state);
}
BENCHMARK(BM_BareMoveLoop100);

}  // namespace

BENCHMARK_MAIN();
