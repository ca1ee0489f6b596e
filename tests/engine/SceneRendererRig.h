/*
 * Renders single frames of a StimulusEngine and keeps the resulting draw calls for inspection. A
 * test sets the engine's state, calls Record and reads the calls back by kind with Of. The engine,
 * its seams and the renderer live as long as one test, so whatever the renderer caches carries
 * over from one Record to the next. Recorded pictures are plain pointers, valid only while the
 * frame lists or the renderer still hold them.
 */
#pragma once

// What the scene-renderer tests share: a QGuiApplication for the font, an
// engine wired to test stand-ins (1920 x 1080 canvas, clock the test sets),
// solid-colour pictures, and a canvas that records its calls.

#include "engine/ISkCanvas.h"
#include "engine/SceneRenderer.h"
#include "engine/SkFont.h"
#include "engine/SkImage.h"
#include "engine/SkPaint.h"
#include "engine/StdRandom.h"
#include "engine/StimulusEngine.h"
#include "support/Fakes.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace scenetest {

inline void EnsureGuiApp()
{
    // A process may have only one application object, so later suites reuse the first.
    if (QCoreApplication::instance())
        return;
    // Must be set before the constructor runs, which picks the platform plugin; "offscreen" needs
    // no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps references to argc and argv, so they must outlive the application.
    static int argc = 1;
    static char name[] = "test_engine";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

// A w x h picture of one colour (0xAARRGGBB).
inline ISkImage Solid(int w, int h, QRgb color, bool withLevels = false)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(QColor::fromRgba(color));
    return SkImage::Make(img, withLevels);
}

struct Op {
    enum Kind { Clear, Image, Rect, Text } kind;
    // Not owned; tests compare the address to tell a reused picture from a rebuilt one.
    const SkImage* image = nullptr;
    TRectF rect;
    TAlphaColor color = 0;
    QString text;
    float x = 0, y = 0;
};

class RecordingCanvas : public ISkCanvas {
public:
    void Clear(TAlphaColor color) override { ops.push_back({Op::Clear, nullptr, {}, color, {}, 0, 0}); }
    void DrawImageRect(const SkImage& image, const TRectF& dest) override
    {
        ops.push_back({Op::Image, &image, dest, 0, {}, 0, 0});
    }
    void DrawRect(const TRectF& rect, const SkPaint& paint) override
    {
        ops.push_back({Op::Rect, nullptr, rect, paint.GetColor(), {}, 0, 0});
    }
    void DrawSimpleText(const QString& text, float x, float y, const SkFont&, const SkPaint& paint) override
    {
        ops.push_back({Op::Text, nullptr, {}, paint.GetColor(), text, x, y});
    }

    // Returns copies, so the result of Record().Of(...) stays usable after the temporary canvas is
    // gone.
    std::vector<Op> Of(Op::Kind kind) const
    {
        std::vector<Op> out;
        for (const Op& op : ops)
            if (op.kind == kind)
                out.push_back(op);
        return out;
    }

    std::vector<Op> ops;
};

class RendererRig : public ::testing::Test, protected FakeWorld {
protected:
    static void SetUpTestSuite() { EnsureGuiApp(); }

    RendererRig() : engine(SeamsWith(rng))
    {
        engine.IsRunning = true;
        engine.CurrentBackgroundIndex = -1;
        engine.CurrentSpriteType = 1;  // "Fisch"
        renderer = std::make_unique<SceneRenderer>();
    }

    // `color` is the index of a colour variant, not an RGB value. The returned reference survives
    // further additions, since the list holds pointers.
    TSpriteObj& AddSprite(double x, double y, double scale = 1.0, int32_t color = 0, int32_t frame = 0)
    {
        engine.ActiveSprites.push_back(std::make_unique<TSpriteObj>(x, y, 0, scale, color));
        engine.ActiveSprites.back()->FrameIndex = frame;
        return *engine.ActiveSprites.back();
    }

    RecordingCanvas Record(bool zeit = false)
    {
        RecordingCanvas rec;
        renderer->SkPaintBox1Draw(rec, engine, zeit);
        return rec;
    }

    // Declared before engine because members are initialised in this order and the engine's seams
    // are made from it.
    StdRandom rng{7u};
    StimulusEngine engine;
    std::unique_ptr<SceneRenderer> renderer;
};

}  // namespace scenetest
