// Switching the background during a run with the arrow keys, in the shown
// main window on the raster host: frames back to back, a right-arrow key
// every `range(0)` frames, the window's events handled between frames as the
// frame loop's zero timer does. Pictures come from the program folder (the
// default set after a build with generated assets). Reports the median frame,
// the longest frame, the longest frame right after a key, their ratios to the
// median, the median of the frames right after a key, and how often a frame
// had to wait for a background picture (a key faster than a decode). Run
// under an X display (xvfb-run); pin it (taskset -c 0,1) to see it on two
// cores.

#include "app/ICanvasHost.h"
#include "app/TForm1.h"
#include "assets/BackgroundStore.h"
#include "engine/StimulusEngine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

bool ShowExposed(QWidget& form)
{
    form.show();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
        QApplication::processEvents();
        QThread::msleep(5);
        if (form.windowHandle() && form.windowHandle()->isExposed() && waited.elapsed() >= 300)
            return true;
    }
    return false;
}

void BM_ArrowKeySwitch(benchmark::State& state)
{
    const int framesPerKey = static_cast<int>(state.range(0));
    TForm1Seams seams;
    seams.Host = CanvasHostKind::Raster;
    TForm1 form(seams);
    if (!ShowExposed(form)) {
        state.SkipWithError("the window was not exposed within 10 s");
        return;
    }
    form.btnStartStopClick();
    form.FrameLoopTimer->stop();  // the passes are driven here
    for (int i = 0; i < 20; ++i) {
        form.GameLoopPass();
        QApplication::processEvents();
    }
    form.Backgrounds().WaitUntilIdle();
    const int waitsBefore = form.Backgrounds().FrameWaits();

    std::vector<double> all, afterKey;
    int frame = 0;
    for (auto _ : state) {
        const bool key = framesPerKey > 0 && frame % framesPerKey == 0;
        if (key) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
            QApplication::sendEvent(&form, &press);
        }
        const auto t0 = std::chrono::steady_clock::now();
        form.GameLoopPass();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        all.push_back(ms);
        if (key)
            afterKey.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        QApplication::processEvents();  // between frames, as the zero timer lets the event loop run
        ++frame;
    }
    form.StopSimulation();

    std::vector<double> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    const double longest = sorted.empty() ? 0 : sorted.back();
    const double longestAfterKey = afterKey.empty() ? 0 : *std::max_element(afterKey.begin(), afterKey.end());
    state.counters["median_ms"] = median;
    state.counters["max_ms"] = longest;
    state.counters["max_after_key_ms"] = longestAfterKey;
    state.counters["max_over_median"] = median > 0 ? longest / median : 0;
    state.counters["after_key_over_median"] = median > 0 ? longestAfterKey / median : 0;
    std::sort(afterKey.begin(), afterKey.end());
    state.counters["median_after_key_ms"] = afterKey.empty() ? 0 : afterKey[afterKey.size() / 2];
    state.counters["p99_ms"] = sorted.empty() ? 0 : sorted[sorted.size() * 99 / 100];
    state.counters["keys"] = static_cast<double>(afterKey.size());
    state.counters["frames_waited"] = form.Backgrounds().FrameWaits() - waitsBefore;
    state.counters["canvas_h"] = form.ClientHeight();
}

// No key (the frames' own spread, the baseline), a key every 30 frames
// (about twice a second at 60 frames per second), and one every 5 frames (a
// held-down key's repeat).
BENCHMARK(BM_ArrowKeySwitch)->Arg(0)->Arg(30)->Arg(5)->Iterations(1500)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
