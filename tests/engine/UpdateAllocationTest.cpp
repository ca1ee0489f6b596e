// Counts heap allocations made while a flag is set, to show that a motion
// update allocates nothing once the pursuit target exists.

#include "EngineRig.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* countedAlloc(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return countedAlloc(size); }
void* operator new[](std::size_t size) { return countedAlloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Hooks that record nothing, so the count is the engine's own.
class QuietHooks : public IEngineHooks {
public:
    void PlayNextPlaylistItem() override {}
    void UpdateAlertness(double) override {}
    void Redraw() override {}
};

TEST(UpdateAllocation, UpdatesAllocateOnlyWhenTheyMakeThePursuitTarget)
{
    FakeStopwatch clock;
    FixedCanvas canvas;
    FakeSettings settings;
    settings.numberOfSprites = 100;
    settings.sameSpeedIndex = 1;
    settings.verfolger = true;
    CountingCursor cursor;
    QuietHooks hooks;
    StdRandom rng(7);
    StimulusEngine engine({&clock, &rng, &canvas, &settings, &cursor, &hooks});
    engine.Frames.BackgroundImages = {Pic(1600, 1200)};
    engine.Frames.FischFrames_L = Pics(8, 300, 200);
    engine.Frames.VerfolgerFrames = Pics(4);
    engine.CurrentSpriteType = 1;
    engine.BaseSpeedFactor = 20;
    engine.IsRunning = true;
    engine.FPlaylistActive = true;
    engine.FPlaylistTimer = 1e9;
    engine.SpawnSprites();

    g_allocations = 0;
    g_counting = true;
    engine.UpdateLogic(0.1);  // makes the pursuit target
    const long making = g_allocations.exchange(0);
    // 30 s of updates: every sprite re-enters many times, the target leaves
    // and comes back, the cursor hides.
    bool targetPaused = false;
    for (int i = 0; i < 300; ++i) {
        clock.now += 100;
        engine.GameLoop();
        targetPaused = targetPaused || engine.FVerfolgerRespawnTimer > 0;
    }
    g_counting = false;

    EXPECT_GE(making, 1);
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_TRUE(engine.FCursorIsHidden);
    EXPECT_TRUE(targetPaused);
}

}  // namespace
