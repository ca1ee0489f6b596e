// Whole frames of a running presentation in the shown main window: one pass
// of the frame loop (update plus synchronous repaint) with the OpenGL canvas
// host, and as the baseline in the same run with the raster host. Run under
// an X display (xvfb-run, with or without a window manager); pictures come
// from the program folder (the default set after a build with generated
// assets). Every timed pass must paint the canvas once: the window is waited
// for until the window system has exposed it and its geometry has settled,
// and a row in which a pass painted nothing is reported as an error instead
// of a time. Prints the median frame time of both and their ratio. The
// raster host runs once more with the runs recorded (into a database in a
// temporary folder; the other rows record nothing), against its row without.

#include "canvas/ICanvasHost.h"
#include "window/TForm1.h"
#include "engine/StimulusEngine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSlider>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <time.h>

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

// Shows `form` and waits until it is exposed and a window manager, if one
// runs, has stopped moving and resizing it (maximising comes after mapping).
bool ShowSettled(QWidget& form)
{
    form.show();
    QElapsedTimer waited;
    waited.start();
    QRect last;
    QElapsedTimer stable;
    stable.start();
    while (waited.elapsed() < 10000) {
        QApplication::processEvents();
        QThread::msleep(5);
        if (form.geometry() != last) {
            last = form.geometry();
            stable.restart();
        }
        const bool exposed = form.windowHandle() && form.windowHandle()->isExposed();
        if (exposed && stable.elapsed() >= 300)
            return true;
    }
    return false;
}

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

std::map<std::string, double> g_medianMs;
std::map<std::string, bool> g_isOpenGL;

void RunFrames(benchmark::State& state, const char* name, CanvasHostKind kind, bool record = false)
{
    TForm1Seams seams;
    seams.Host = kind;
    QTemporaryDir recordFolder;
    seams.NoRecord = !record;
    if (record)
        seams.RecordFile = recordFolder.filePath(QStringLiteral("Protokoll.sqlite"));
    TForm1 form(seams);
    if (!ShowSettled(form)) {
        state.SkipWithError("the window was not exposed within 10 s");
        return;
    }
    PaintCounter counter;
    form.CanvasHost()->Widget()->installEventFilter(&counter);
    form.TrackBarNumberOfSprites->setValue(int(state.range(0)));
    form.btnStartStopClick();
    form.FrameLoopTimer->stop();  // the passes are driven here
    for (int i = 0; i < 10; ++i)  // warm-up: caches, textures, glyphs
        form.GameLoopPass();

    const int paintsBefore = counter.paints;
    int passesWithoutPaint = 0;
    std::vector<double> ms;
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state) {
        const int before = counter.paints;
        const auto t0 = std::chrono::steady_clock::now();
        form.GameLoopPass();
        const auto t1 = std::chrono::steady_clock::now();
        passesWithoutPaint += counter.paints == before;
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double cpu = ProcessCpuSeconds() - cpuStart;
    state.counters["paints_per_pass"] = double(counter.paints - paintsBefore) / double(ms.size());
    // Passes back to back as the frame loop runs them; CPU of every thread
    // of this process (a software OpenGL renders on many), in % of one core.
    state.counters["fps"] = wall > 0 ? double(ms.size()) / wall : 0;
    state.counters["cpu_percent"] = wall > 0 ? 100.0 * cpu / wall : 0;
    form.StopSimulation();
    if (passesWithoutPaint > 0) {
        state.SkipWithError((std::to_string(passesWithoutPaint) + " timed passes painted nothing").c_str());
        return;
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["canvas_w"] = form.ClientWidth();  // device pixels
    state.counters["canvas_h"] = form.ClientHeight();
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

void BM_RasterHostRecording(benchmark::State& state)
{
    RunFrames(state, "recording", CanvasHostKind::Raster, true);
}

BENCHMARK(BM_RasterHost)->Arg(40)->Arg(100)->Iterations(300)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGlHost)->Arg(40)->Arg(100)->Iterations(300)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RasterHostRecording)
    ->Arg(40)
    ->Arg(100)
    ->Iterations(300)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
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
    std::printf("\n%-8s %12s %12s %8s\n", "sprites", "raster ms", "recording ms", "ratio");
    for (int sprites : {40, 100}) {
        const std::string n = std::to_string(sprites);
        const auto raster = g_medianMs.find("raster " + n);
        const auto recording = g_medianMs.find("recording " + n);
        if (raster == g_medianMs.end() || recording == g_medianMs.end() || raster->second <= 0)
            continue;
        std::printf("%-8d %12.3f %12.3f %7.3fx\n", sprites, raster->second, recording->second,
                    recording->second / raster->second);
    }
    return 0;
}
