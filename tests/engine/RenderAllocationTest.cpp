// Counts heap allocations made while a full scene is painted into a QImage,
// to show that a frame allocates nothing once its pictures are prepared.
// malloc itself is counted, so Qt's own containers (which bypass operator
// new) and operator new (which ends in malloc) are both seen.

#include "SceneRendererRig.h"

#include "engine/SkCanvas.h"

#include <QPainter>

#include <atomic>
#include <cstdlib>

#if !defined(__SANITIZE_ADDRESS__)
#define SIRAVEL_COUNT_MALLOC 1
#endif

#ifdef SIRAVEL_COUNT_MALLOC
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void __libc_free(void* p);
}

namespace {
std::atomic<bool> g_countMalloc{false};
std::atomic<long> g_mallocs{0};

void countOne()
{
    if (g_countMalloc.load(std::memory_order_relaxed))
        g_mallocs.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

extern "C" {
void* malloc(size_t size)
{
    countOne();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size)
{
    countOne();
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size)
{
    countOne();
    return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
}
#endif

using namespace scenetest;

namespace {

// A w x h figure with soft edges on a transparent ground.
ISkImage Figure(int w, int h, QRgb color)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor::fromRgba(color));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(w * 0.05, h * 0.1, w * 0.9, h * 0.8));
    p.end();
    return SkImage::Make(img, true);
}

ImageList Figures(int count, int w, int h, QRgb color)
{
    ImageList list;
    for (int i = 0; i < count; ++i)
        list.push_back(Figure(w, h, color + 0x10 * i));
    return list;
}

class RenderAllocation : public RendererRig {};

TEST_F(RenderAllocation, SteadyFramesAllocateNothing)
{
#ifndef SIRAVEL_COUNT_MALLOC
    GTEST_SKIP() << "allocation counting is off under the address sanitizer";
#endif
    // Kinds whose frames are drawn from a level ("Fisch", 0.5) and from
    // prepared copies ("Vogel", 0.8); the background at an own-size tile width
    // and at a fractional one; sprites partly outside the canvas.
    struct Case {
        const char* what;
        int32_t kind;
        int canvasHeight;
    };
    const Case cases[] = {
        {"Fisch, 1440 px tiles", 1, 1080},
        {"Vogel, 1333.33 px tiles", 6, 1000},
    };
    FrameLists& f = engine.Frames;
    QImage bg(800, 600, QImage::Format_RGB32);
    bg.fill(QColor(40, 120, 200));
    f.BackgroundImages = {SkImage::Make(bg, true)};
    f.FischFrames_L = Figures(6, 300, 200, 0xFFE08020);
    f.FischFrames_Red_L = Figures(6, 300, 200, 0xFFE02020);
    f.FischFrames_Blue_L = Figures(6, 300, 200, 0xFF2040E0);
    f.VogelFrames_L = Figures(6, 210, 170, 0xFF806040);
    f.VerfolgerFrames = Figures(4, 200, 200, 0xFFC000C0);
    f.AlertnessSternFrames = Figures(4, 128, 128, 0xFFFFE000);
    engine.CurrentBackgroundIndex = 0;
    engine.AlertnessVars.ActiveMode = 1;
    engine.AlertnessVars.IsVisible = true;
    engine.AlertnessVars.X = 1100.4;
    engine.AlertnessVars.Y = 300.6;
    engine.FSessionStartTick = 0;
    clock.now = 42000;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas.height = c.canvasHeight;
        engine.CurrentSpriteType = c.kind;
        engine.ActiveSprites.clear();
        for (int i = 0; i < 100; ++i)
            AddSprite(-100 + 20.37 * i, -50 + 11.13 * i, c.kind == 1 ? 0.5 : 0.8, i % 3, i % 6);
        engine.VerfolgerObj = std::make_unique<TSpriteObj>(700.25, 400.75, 0, 1.5, 0);

        QImage target(canvas.width, canvas.height, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&target);
        auto frame = [&](int step) {
            engine.BackOffset = 3.37 * step;
            for (auto& s : engine.ActiveSprites) {
                s->X -= 3.21;
                s->FrameIndex = (s->FrameIndex + 1) % 6;
            }
            engine.VerfolgerObj->X += 2.5;
            engine.VerfolgerObj->FrameIndex = step % 4;
            engine.AlertnessVars.FrameIndex = step % 4;
            SkCanvas skCanvas(painter);
            renderer->SkPaintBox1Draw(skCanvas, engine, true);
        };
        for (int step = 0; step < 6; ++step)  // every frame picture once
            frame(step);
        const size_t prepared = renderer->Prepared().Count();

#ifdef SIRAVEL_COUNT_MALLOC
        g_mallocs = 0;
        g_countMalloc = true;
#endif
        for (int step = 6; step < 18; ++step)
            frame(step);
#ifdef SIRAVEL_COUNT_MALLOC
        g_countMalloc = false;
        EXPECT_EQ(g_mallocs.load(), 0);
#endif
        EXPECT_EQ(renderer->Prepared().Count(), prepared) << "nothing prepared again";
        EXPECT_EQ(renderer->LastTimeStr(), QStringLiteral("00:42"));
    }
}

}  // namespace
