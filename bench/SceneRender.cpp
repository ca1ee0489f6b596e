// The full scene painted into a QImage by the renderer and, as baselines in
// the same run, by plain QPainter calls (a white clear, the background and
// every picture stretched with smooth filtering while drawing, blended) and
// by one memcpy of the whole canvas. Prints the median frame time of each at
// 1920 x 1080 and 3840 x 2160 and the renderer's ratio to both; with
// repetitions, the median over the runs.

#include "engine/SceneRenderer.h"
#include "engine/SkCanvas.h"
#include "engine/SkImage.h"
#include "engine/SpriteTypeTable.h"
#include "engine/StdRandom.h"
#include "engine/StimulusEngine.h"
#include "support/Fakes.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// NaivePaint draws these plus the target and the alertness figure, so 102 pictures over the
// background.
constexpr int kSprites = 100;

// A w x h figure: a gradient ellipse on a transparent ground, edges soft.
QImage Figure(int w, int h, QColor a, QColor b)
{
    QImage img(w, h, QImage::Format_ARGB32);
    // A new QImage holds uninitialised memory, so the ground is cleared before the ellipse is
    // blended onto it.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, w, h);
    a.setAlpha(255);
    // The fill fades to a partly transparent colour, so the inside of the figure needs real
    // blending too, not just its edges.
    b.setAlpha(160);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(w * 0.05, h * 0.1, w * 0.9, h * 0.8));
    return img;
}

QImage Background(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(90, 160, 230));
    sky.setColorAt(1, QColor(20, 80, 40));
    p.fillRect(img.rect(), sky);
    // Beyond its radius the gradient goes on with its last stop, alpha 0, so filling the whole
    // picture leaves the sky unchanged there. At 1920 x 1080 the centre is (1344, 216) and the
    // radius 162.
    QRadialGradient sun(w * 0.7, h * 0.2, h * 0.15);
    sun.setColorAt(0, QColor(255, 250, 200));
    sun.setColorAt(1, QColor(255, 250, 200, 0));
    p.fillRect(img.rect(), sun);
    return img;
}

// Each frame is a picture of its own, a little lighter than the one before: with six frames the
// factor runs from 100 (colour unchanged) to 140.
ImageList Frames(int count, int w, int h, QColor a, QColor b)
{
    ImageList list;
    for (int i = 0; i < count; ++i)
        list.push_back(SkImage::Make(Figure(w, h, a.lighter(100 + 8 * i), b), true));
    return list;
}

// One engine with a full scene on a w x h canvas.
struct Scene {
    explicit Scene(int w, int h) : canvas(w, h), engine(Seams())
    {
        FrameLists& f = engine.Frames;
        f.BackgroundImages = {SkImage::Make(Background(1920, 1080), true)};
        f.FischFrames_L = Frames(6, 300, 200, QColor(240, 140, 20), QColor(250, 220, 60));
        f.FischFrames_Red_L = Frames(6, 300, 200, QColor(220, 30, 30), QColor(250, 120, 120));
        f.FischFrames_Blue_L = Frames(6, 300, 200, QColor(30, 60, 220), QColor(120, 160, 250));
        f.FischFrames_R = f.FischFrames_L;
        f.FischFrames_Red_R = f.FischFrames_Red_L;
        f.FischFrames_Blue_R = f.FischFrames_Blue_L;
        f.VerfolgerFrames = Frames(4, 200, 200, QColor(200, 0, 200), QColor(255, 255, 255));
        f.AlertnessSternFrames = Frames(4, 128, 128, QColor(255, 230, 0), QColor(255, 140, 0));

        engine.IsRunning = true;
        engine.CurrentBackgroundIndex = 0;
        engine.CurrentSpriteType = 1;  // "Fisch"
        engine.MoveDirection = -1;
        // The fixed seed gives every Scene of one size the same sprites, so both painting paths
        // get the same work.
        StdRandom rng(12345u);
        for (int i = 0; i < kSprites; ++i) {
            // Positions are drawn in hundredths of a pixel, e.g. 12345 becomes 123.45, so most
            // sprites start between whole pixels.
            const double x = rng.Random(w * 100) / 100.0;
            const double y = rng.Random((h - 100) * 100) / 100.0;
            const int r = rng.Random(4);
            // A draw of 0 or 1 gives variant 0, 2 gives 1 and 3 gives 2, so about half the sprites
            // have the first colour. This call holds a single draw, which keeps the random
            // sequence independent of the order in which arguments are evaluated.
            auto s = std::make_unique<TSpriteObj>(x, y, 200 + rng.Random(100), 0.5, r < 2 ? 0 : r - 1);
            s->FrameIndex = rng.Random(6);
            engine.ActiveSprites.push_back(std::move(s));
        }
        engine.VerfolgerObj = std::make_unique<TSpriteObj>(w * 0.4, h * 0.5, 200, 1.5, 0);
        engine.AlertnessVars.ActiveMode = 1;
        engine.AlertnessVars.IsVisible = true;
        engine.AlertnessVars.X = w * 0.6;
        engine.AlertnessVars.Y = h * 0.3;
        // With the session starting at tick 0 the clock's value is also the elapsed time, which is
        // what NaivePaint prints.
        engine.FSessionStartTick = 0;
    }

    // Runs in the constructor's initialiser list, before the engine exists, so it may use only the
    // clock and the canvas. The addresses point into this Scene, which therefore has to stay where
    // it is.
    EngineSeams Seams()
    {
        EngineSeams s;
        s.Stopwatch = &clock;
        s.Canvas = &canvas;
        return s;
    }

    // The same small change before every frame of either path: the clock,
    // the scroll, the sprites' places and frames move on.
    void Step()
    {
        // 16 ms matches the 0.016 s used for the sprites below: at 250 pixels per second a sprite
        // moves 4 pixels a frame.
        clock.now += 16;
        const double bgW = 1920.0 / 1080.0 * canvas.height;
        engine.BackOffset += 3.37;
        // bgW is the width of one background stretched to the canvas height, 1920 at 1080 rows.
        // Taking off exactly one width keeps the offset below it without a visible jump.
        if (engine.BackOffset >= bgW)
            engine.BackOffset -= bgW;
        for (auto& s : engine.ActiveSprites) {
            s->X -= s->SpeedPxPerSec * 0.016;
            // 150 is the width of a 300 pixel frame at scale 0.5, so a sprite wraps once it is
            // fully outside: from -151 it goes to 1919 on a 1920 canvas.
            if (s->X < -150)
                s->X += canvas.width + 150;
            // The divisor must equal the length of the fish lists, as the index is used unchecked
            // when painting; the same holds for the 4 below.
            s->FrameIndex = (s->FrameIndex + 1) % 6;
        }
        engine.VerfolgerObj->FrameIndex = (engine.VerfolgerObj->FrameIndex + 1) % 4;
        engine.AlertnessVars.FrameIndex = (engine.AlertnessVars.FrameIndex + 1) % 4;
    }

    // Members are built in this order, and the engine's seams need the clock and canvas, so the
    // engine stays last.
    FakeStopwatch clock;
    FixedCanvas canvas;
    StimulusEngine engine;
};

// The scene with plain QPainter calls: full-size pictures, smooth scaling,
// the background scaled every frame, the time text built every frame.
void NaivePaint(QPainter& p, const StimulusEngine& e, int w, int h, const QFont& font, int64_t now)
{
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.fillRect(0, 0, w, h, Qt::white);
    const QImage& bg = e.Frames.BackgroundImages[0]->image();
    const double bgW = double(bg.width()) / bg.height() * h;
    // The tiles start left of the canvas and repeat until it is covered: with an offset of 100 and
    // a width of 1920 they lie at -100 and 1820.
    for (double x = -e.BackOffset; x < w; x += bgW)
        p.drawImage(QRectF(x, 0, bgW, h), bg);
    for (const auto& s : e.ActiveSprites) {
        const ImageList* list = SpriteTypeTable::DrawList(e.Frames, e.CurrentSpriteType, e.MoveDirection,
                                                          s->ColorVariant);
        const QImage& img = (*list)[size_t(s->FrameIndex)]->image();
        p.drawImage(QRectF(s->X, s->Y, img.width() * s->Scale, img.height() * s->Scale), img);
    }
    const TSpriteObj& t = *e.VerfolgerObj;
    const QImage& target = e.Frames.VerfolgerFrames[size_t(t.FrameIndex)]->image();
    p.drawImage(QRectF(t.X, t.Y, target.width() * t.Scale, target.height() * t.Scale), target);
    const TAlertnessState& a = e.AlertnessVars;
    const QImage& fig = e.Frames.AlertnessSternFrames[size_t(a.FrameIndex)]->image();
    p.drawImage(QRectF(a.X, a.Y, fig.width() * 1.5, fig.height() * 1.5), fig);

    // Minutes and seconds get at least two digits each: 65000 ms gives 65 s, hence "01:05".
    const QString text = QString::asprintf("%.2lld:%.2lld", (long long)(now / 60000), (long long)(now / 1000 % 60));
    const double textW = QFontMetricsF(font).horizontalAdvance(text);
    // The box leaves 5 pixels on either side of the text, which starts at 20; the 40 below is the
    // baseline, not the top.
    p.fillRect(QRectF(15, 15, textW + 10, 34), Qt::white);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(20, 40), text);
}

// Median frame time of every run, per path and canvas.
std::map<std::string, std::vector<double>> g_medianMs;

// Takes a copy because it sorts. An even count yields the upper of the two middle values, e.g.
// index 150 of 300; an empty list yields 0.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Key of a measurement: path and canvas, e.g. "naive 1920x1080".
std::string Key(const char* path, int w, int h)
{
    // main looks the results up by this text, so the path names passed in there must match those
    // the benchmarks store.
    return std::string(path) + " " + std::to_string(w) + "x" + std::to_string(h);
}

template <typename PaintFrame>
void RunFrames(benchmark::State& state, const char* path, Scene& scene, PaintFrame&& paintFrame)
{
    QImage target(scene.canvas.width, scene.canvas.height, QImage::Format_ARGB32_Premultiplied);
    paintFrame(target);  // warm-up: caches, glyphs
    std::vector<double> ms;
    for (auto _ : state) {
        // Outside the timed span, so median_ms covers painting alone, while the library's own time
        // column includes this step.
        scene.Step();
        const auto t0 = std::chrono::steady_clock::now();
        paintFrame(target);
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        benchmark::DoNotOptimize(target.constBits());
    }
    const double median = Median(ms);
    state.counters["median_ms"] = median;
    // Each repetition adds one median; main then takes the median of these.
    g_medianMs[Key(path, scene.canvas.width, scene.canvas.height)].push_back(median);
}

// One full-canvas copy of 32-bit pixels: the least a frame that sets every
// pixel can cost.
void BM_Memcpy(benchmark::State& state)
{
    const int w = int(state.range(0));
    const int h = int(state.range(1));
    QImage source(w, h, QImage::Format_ARGB32_Premultiplied);
    source.fill(0xFF336699);
    QImage target(w, h, QImage::Format_ARGB32_Premultiplied);
    // Writing both pictures beforehand brings their memory pages in, so the first timed copy does
    // not pay for that.
    target.fill(Qt::white);
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        std::memcpy(target.bits(), source.constBits(), size_t(target.sizeInBytes()));
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        benchmark::DoNotOptimize(target.constBits());
        // Makes the compiler treat the copied bytes as used, so it cannot drop the copy.
        benchmark::ClobberMemory();
    }
    const double median = Median(ms);
    state.counters["median_ms"] = median;
    g_medianMs[Key("memcpy", w, h)].push_back(median);
}

void BM_Naive(benchmark::State& state)
{
    Scene scene(int(state.range(0)), int(state.range(1)));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(24);
    // The painter is created and ended inside the timed call, as in BM_Renderer. The scene is
    // captured by reference, so each frame sees the clock that Step has just moved.
    RunFrames(state, "naive", scene, [&](QImage& target) {
        QPainter p(&target);
        NaivePaint(p, scene.engine, scene.canvas.width, scene.canvas.height, font, scene.clock.now);
    });
}

void BM_Renderer(benchmark::State& state)
{
    Scene scene(int(state.range(0)), int(state.range(1)));
    // One renderer serves all frames, so whatever it keeps from the warm-up is there for the timed
    // ones.
    SceneRenderer renderer;
    RunFrames(state, "renderer", scene, [&](QImage& target) {
        QPainter p(&target);
        SkCanvas canvas(p);
        renderer.SkPaintBox1Draw(canvas, scene.engine, true);
    });
}

// A fixed iteration count also makes the library call the function once per repetition; otherwise
// its trial runs would add medians of their own.
BENCHMARK(BM_Memcpy)->Args({1920, 1080})->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Naive)->Args({1920, 1080})->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Renderer)->Args({1920, 1080})->Iterations(300)->Unit(benchmark::kMillisecond);
// Four times the pixels with 80 iterations comes to about the work of 300 at the smaller size.
BENCHMARK(BM_Memcpy)->Args({3840, 2160})->Iterations(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Naive)->Args({3840, 2160})->Iterations(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Renderer)->Args({3840, 2160})->Iterations(80)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform plugin when constructed; a
    // value set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%-12s %10s %10s %12s %14s %14s\n", "canvas", "memcpy ms", "naive ms", "renderer ms",
                "renderer/copy", "naive/renderer");
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
        const auto copy = g_medianMs.find(Key("memcpy", w, h));
        const auto naive = g_medianMs.find(Key("naive", w, h));
        const auto ours = g_medianMs.find(Key("renderer", w, h));
        // A benchmark filter can leave a path out, and a row needs all three.
        if (copy == g_medianMs.end() || naive == g_medianMs.end() || ours == g_medianMs.end())
            continue;
        const double copyMs = Median(copy->second);
        const double naiveMs = Median(naive->second);
        const double oursMs = Median(ours->second);
        if (copyMs <= 0 || oursMs <= 0)
            continue;
        // With 2 ms for the copy, 30 for naive and 6 for the renderer, the ratios read 3.00x and
        // 5.00x.
        std::printf("%4dx%-7d %10.3f %10.3f %12.3f %13.2fx %13.2fx\n", w, h, copyMs, naiveMs, oursMs,
                    oursMs / copyMs, naiveMs / oursMs);
    }
    return 0;
}
