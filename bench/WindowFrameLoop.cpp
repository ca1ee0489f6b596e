// Whole frames of a running presentation in the shown main window: one pass
// of the frame loop (update plus synchronous repaint) with the OpenGL canvas
// host, and as the baseline in the same run with the raster host. Run under
// an X display (xvfb-run); pictures come from the program folder (the
// default set after a build with generated assets). Prints the median frame
// time of both and their ratio.

#include "app/ICanvasHost.h"
#include "app/TForm1.h"
#include "engine/StimulusEngine.h"

#include <QApplication>
#include <QSlider>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Counts the paint events the canvas receives, to show that every pass
// really painted.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

std::map<std::string, double> g_medianMs;
std::map<std::string, bool> g_isOpenGL;

void RunFrames(benchmark::State& state, const char* name, CanvasHostKind kind)
{
    TForm1Seams seams;
    seams.Host = kind;
    TForm1 form(seams);
    form.show();
    for (int i = 0; i < 100 && !(form.windowHandle() && form.windowHandle()->isExposed()); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
    PaintCounter counter;
    form.CanvasHost()->Widget()->installEventFilter(&counter);
    form.TrackBarNumberOfSprites->setValue(int(state.range(0)));
    form.btnStartStopClick();
    form.FrameLoopTimer->stop();  // the passes are driven here
    for (int i = 0; i < 10; ++i)  // warm-up: caches, textures, glyphs
        form.GameLoopPass();

    const int paintsBefore = counter.paints;
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        form.GameLoopPass();
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    state.counters["paints_per_frame"] = double(counter.paints - paintsBefore) / double(ms.size());
    form.StopSimulation();
    std::sort(ms.begin(), ms.end());
    const double median = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["canvas_w"] = form.width();
    state.counters["canvas_h"] = form.height();
    const std::string key = std::string(name) + " " + std::to_string(state.range(0));
    g_medianMs[key] = median;
    g_isOpenGL[key] = form.CanvasHost()->IsOpenGL();
}

void BM_RasterHost(benchmark::State& state)
{
    RunFrames(state, "raster", CanvasHostKind::Raster);
}

void BM_OpenGlHost(benchmark::State& state)
{
    RunFrames(state, "opengl", CanvasHostKind::OpenGL);
}

BENCHMARK(BM_RasterHost)->Arg(40)->Arg(100)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGlHost)->Arg(40)->Arg(100)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%-8s %12s %12s %8s\n", "sprites", "raster ms", "opengl ms", "ratio");
    for (int sprites : {40, 100}) {
        const std::string n = std::to_string(sprites);
        const auto raster = g_medianMs.find("raster " + n);
        const auto gl = g_medianMs.find("opengl " + n);
        if (raster == g_medianMs.end() || gl == g_medianMs.end() || raster->second <= 0)
            continue;
        std::printf("%-8d %12.3f %12.3f %7.2fx%s\n", sprites, raster->second, gl->second, gl->second / raster->second,
                    g_isOpenGL["opengl " + n] ? "" : "  (no OpenGL here: raster host both times)");
    }
    return 0;
}
