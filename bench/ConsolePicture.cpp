// What the console's live picture costs a run and how far it lags. A canvas
// of 1920 x 1080 shows a scene of a full-screen background and 40 stimuli;
// its frames are timed with the console shown and fed (its live picture
// taken from every frame that offers one, its state brought up to date) and
// without it, in alternating rounds of the same run, for the raster host and
// for the OpenGL host (Mesa's llvmpipe under xvfb-run). A frame is one
// synchronous repaint plus the events that come between frames, where the
// console's own work runs. The lag: each frame draws its number in a corner
// as a row of black and white blocks; the console's picture is read back as
// it is shown, and its age is the time since that frame was painted.
//
//   xvfb-run -a -s "-screen 0 3200x1080x24" env LIBGL_ALWAYS_SOFTWARE=1 bench_ConsolePicture

#include "canvas/GlCanvasHost.h"
#include "canvas/RasterCanvasHost.h"
#include "console/ConsoleWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QThread>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kBits = 16;
constexpr int kBlock = 48;  // a block of the frame number, canvas pixels

std::map<std::string, double> g_figures;

class StubRun : public IConsoleRun {
public:
    ConsoleRunState RunState() const override
    {
        ConsoleRunState s;
        s.Running = true;
        s.AlertnessMode = 1;
        s.AlertnessModeName = "Stern";
        return s;
    }
    void ConsoleKey(uint16_t, std::optional<uint64_t>) override {}
    void ConsoleNote(const QString&) override {}
};

// The scene: a background picture and 40 stimuli moving, the frame's number
// in the top-left corner.
class Scene {
public:
    Scene()
        : m_background(1920, 1080, QImage::Format_RGB32), m_sprite(128, 96, QImage::Format_ARGB32_Premultiplied)
    {
        QPainter p(&m_background);
        QLinearGradient g(0, 0, 1920, 1080);
        g.setColorAt(0, QColor(30, 120, 60));
        g.setColorAt(1, QColor(200, 220, 250));
        p.fillRect(m_background.rect(), g);
        m_sprite.fill(Qt::transparent);
        QPainter s(&m_sprite);
        s.setBrush(QColor(230, 90, 20));
        s.drawEllipse(m_sprite.rect().adjusted(4, 4, -4, -4));
    }
    void Paint(QPainter& p, QSize size)
    {
        p.drawImage(0, 0, m_background);
        for (int i = 0; i < 40; ++i)
            p.drawImage((i * 97 + number * 7) % size.width(), (i * 53) % (size.height() - 96), m_sprite);
        for (int b = 0; b < kBits; ++b)
            p.fillRect(b * kBlock, 0, kBlock, kBlock, (number >> b) & 1 ? Qt::white : Qt::black);
    }
    int number = 0;

private:
    QImage m_background;
    QImage m_sprite;
};

// The number a picture `scale` of the canvas's size shows in its corner; -1
// when a block is neither black nor white.
int NumberIn(const QImage& picture, double scale)
{
    int n = 0;
    for (int b = 0; b < kBits; ++b) {
        const QColor c = picture.pixelColor(int((b * kBlock + kBlock / 2) * scale), int(kBlock / 2 * scale));
        if (c.lightness() > 200)
            n |= 1 << b;
        else if (c.lightness() > 55)
            return -1;
    }
    return n;
}

bool ShowExposed(QWidget& w)
{
    w.show();
    QElapsedTimer t;
    t.start();
    while (!(w.windowHandle() && w.windowHandle()->isExposed()) && t.elapsed() < 10000) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    return w.windowHandle() && w.windowHandle()->isExposed();
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Measure(benchmark::State& state, bool openGl)
{
    const char* name = openGl ? "opengl" : "raster";
    Scene scene;
    QWidget window;
    window.setGeometry(0, 0, 1920, 1080);
    auto paint = [&scene](QPainter& p, QSize s) { scene.Paint(p, s); };
    ICanvasHost* host = openGl ? static_cast<ICanvasHost*>(new GlCanvasHost(paint, &window))
                               : static_cast<ICanvasHost*>(new RasterCanvasHost(paint, &window));
    host->Widget()->setGeometry(window.rect());
    StubRun run;
    ConsoleWindow console(run, nullptr);
    console.setGeometry(1920, 0, 1280, 720);
    if (!ShowExposed(window) || !ShowExposed(console)) {
        state.SkipWithError("no window exposed");
        return;
    }
    console.RunStarts();
    constexpr int kRounds = 9;
    constexpr int64_t kRoundMs = 1000;
    double shownMs = 0;  // wall time of the rounds with the console
    std::vector<double> with, without;
    std::vector<double> ages;     // of each picture when shown, ms
    std::vector<int64_t> paintedAt(1 << kBits, 0);
    QElapsedTimer clock;
    clock.start();
    const double scale = double(ConsoleWindow::kPictureWidth) / 1920.0;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            for (bool shown : {false, true}) {
                host->SetFrameTap(shown ? console.Tap() : FrameTap{});
                int64_t seen = console.PicturesShown();
                QElapsedTimer t;
                t.start();
                int frames = 0;
                for (; t.elapsed() < kRoundMs; ++frames) {
                    scene.number = (scene.number + 1) % (1 << kBits);
                    paintedAt[size_t(scene.number)] = clock.elapsed();
                    host->Redraw();
                    QApplication::processEvents();
                    if (shown && console.PicturesShown() != seen) {
                        seen = console.PicturesShown();
                        const int n = NumberIn(console.Picture->pixmap().toImage(), scale);
                        if (n >= 0)
                            ages.push_back(double(clock.elapsed() - paintedAt[size_t(n)]));
                    }
                }
                const double ms = double(t.nsecsElapsed()) / 1e6;
                (shown ? with : without).push_back(ms / frames);
                if (shown)
                    shownMs += ms;
                // The last picture on its way is delivered before the other round.
                for (int i = 0; i < 20; ++i) {
                    QApplication::processEvents();
                    QThread::msleep(1);
                }
            }
        }
    }
    const double a = Median(without), b = Median(with);
    state.counters["without_ms"] = a;
    state.counters["with_ms"] = b;
    g_figures[std::string(name) + " without"] = a;
    g_figures[std::string(name) + " with"] = b;
    g_figures[std::string(name) + " age median"] = Median(ages);
    g_figures[std::string(name) + " age max"] = ages.empty() ? -1 : *std::max_element(ages.begin(), ages.end());
    g_figures[std::string(name) + " pictures"] = double(ages.size());
    g_figures[std::string(name) + " seconds shown"] = shownMs / 1000.0;
}

void BM_RasterHost(benchmark::State& state)
{
    Measure(state, false);
}
void BM_OpenGlHost(benchmark::State& state)
{
    Measure(state, true);
}

BENCHMARK(BM_RasterHost)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGlHost)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%-8s %14s %14s %8s %12s %12s %14s\n", "host", "without ms", "console ms", "ratio", "age median",
                "age max", "pictures/s");
    for (const char* host : {"raster", "opengl"}) {
        const std::string h = host;
        if (!g_figures.count(h + " without"))
            continue;
        const double a = g_figures[h + " without"], b = g_figures[h + " with"];
        std::printf("%-8s %14.3f %14.3f %7.3fx %10.0f ms %10.0f ms %14.1f\n", host, a, b, a > 0 ? b / a : 0,
                    g_figures[h + " age median"], g_figures[h + " age max"],
                    g_figures[h + " pictures"] / std::max(0.001, g_figures[h + " seconds shown"]));
    }
    return 0;
}
