// Switches during a run in the shown main window on the raster host, frames
// back to back, the window's events handled between frames as the frame
// loop's zero timer does. Pictures come from the program folder (the default
// set after a build with generated assets). Run under an X display
// (xvfb-run; its screen size is the canvas size, 1920x1080 or 3840x2160);
// pin it (taskset -c 0,1) to see it on two cores. Under X a frame includes
// the wait for the server's copy of the one before (at 1080p more than half
// the frame, and most of its spread); on the offscreen platform with a screen of
// that size (QT_QPA_PLATFORM=offscreen:configfile=FILE) it is the program's
// own work alone.
//
// BM_ArrowKeySwitch: a right-arrow key every `range(0)` frames. Reports the
// median frame, the longest frame, the longest frame right after a key,
// their ratios to the median, the median of the frames right after a key,
// and how often a frame had to wait for a background picture (a key faster
// than a decode).
//
// BM_TimedSwitches: `range(1)` seconds of a run, with `range(0)` 1 a
// background key every 2 s, a stimulus-kind key every 3 s and a sequence
// whose entries (each with another background and kind) change every 5 s;
// with 0 the same run without any switch, the baseline. A frame here is the
// whole turn: the events handled before it (a key among them) and the pass.
// Reports the median, p99 and longest frame, the longest over the median,
// the frames longer than twice the median, the longest frame in the 50 ms
// after each kind of switch and the frames over twice the median there (in
// the baseline: after the moments the switches would have come), and the
// frames that waited for a background picture.

#include "canvas/ICanvasHost.h"
#include "dialogs/IDialogs.h"
#include "window/PanelProfiles.h"
#include "window/TForm1.h"
#include "assets/BackgroundStore.h"
#include "engine/StimulusEngine.h"
#include "folders/DataFolders.h"
#include "profiles/ProfileFormat.h"
#include "profiles/SequencePlayer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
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

// Messages are not shown: the sequence's "loaded" note would wait for a click.
class SilentDialogs : public IDialogs {
public:
    void ShowMessage(const QString&) override {}
    bool AskYesNo(const QString&) override { return false; }
    std::optional<QString> OpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> SaveFileName(const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
};

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A program folder of its own: the built pictures and sounds linked in, and
// a profile folder with four profiles of far-apart backgrounds and other
// kinds and a sequence that shows each for 5 s. Returns the sequence's path,
// empty when something could not be made.
QString MakeProgramFolder(const QTemporaryDir& dir)
{
    const QString built = QCoreApplication::applicationDirPath();
    for (const char* sub : {"Grafik", "Sound"})
        if (!QFile::link(built + "/" + sub, dir.filePath(sub)))
            return {};
    if (!QDir(dir.path()).mkpath("Profile"))
        return {};
    struct Entry {
        int background;
        int kind;
    };
    const Entry entries[] = {{20, 4}, {40, 7}, {55, 10}, {8, 12}};
    QByteArray playlist = "{\"playlist\":[";
    for (int i = 0; i < 4; ++i) {
        ProfileSettings p;
        p.background_index = entries[i].background;
        p.sprite_index = entries[i].kind;
        const QString name = QStringLiteral("p%1.json").arg(i);
        if (!WriteBytes(dir.filePath("Profile/" + name), QByteArray::fromStdString(ProfileFormat::Write(p))))
            return {};
        playlist += (i ? "," : "") + QByteArray("{\"file\":\"") + name.toUtf8() + "\",\"duration\":5}";
    }
    playlist += "]}";
    const QString sequence = dir.filePath("Profile/s.seq");
    return WriteBytes(sequence, playlist) ? sequence : QString();
}

// Median, p99, longest frame and the frames over twice the median; the
// same for the frames that began in the 50 ms after each switch of a kind
// (`switches`: kind and time in seconds), and the frames over twice the
// median among all of those.
struct Frame {
    double at;  // s since the start
    double ms;
};
struct Switch {
    const char* kind;
    double at;
};
void ReportFrames(benchmark::State& state, const std::vector<Frame>& frames, const std::vector<Switch>& switches)
{
    std::vector<double> ms;
    for (const Frame& f : frames)
        ms.push_back(f.ms);
    std::sort(ms.begin(), ms.end());
    const double median = ms.empty() ? 0 : ms[ms.size() / 2];
    const double longest = ms.empty() ? 0 : ms.back();
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = ms.empty() ? 0 : ms[ms.size() * 99 / 100];
    state.counters["max_ms"] = longest;
    state.counters["max_over_median"] = median > 0 ? longest / median : 0;
    state.counters["over_2x_median"] =
        static_cast<double>(ms.end() - std::upper_bound(ms.begin(), ms.end(), 2 * median));
    int overAfter = 0;
    for (const char* kind : {"background", "kind", "entry"}) {
        double worst = 0;
        for (const Switch& s : switches) {
            if (std::string(s.kind) != kind)
                continue;
            for (const Frame& f : frames) {
                if (f.at >= s.at && f.at < s.at + 0.05) {
                    worst = std::max(worst, f.ms);
                    overAfter += f.ms > 2 * median;
                }
            }
        }
        state.counters[std::string("max_after_") + kind + "_ms"] = worst;
    }
    state.counters["over_2x_after_switch"] = overAfter;
}

void PressKey(TForm1& form, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&form, &press);
}

void BM_TimedSwitches(benchmark::State& state)
{
    const bool switches = state.range(0) != 0;
    const double seconds = static_cast<double>(state.range(1));
    QTemporaryDir dir;
    const QString sequence = dir.isValid() ? MakeProgramFolder(dir) : QString();
    if (sequence.isEmpty()) {
        state.SkipWithError("the program folder could not be made");
        return;
    }
    SilentDialogs dialogs;
    TForm1Seams seams;
    seams.Host = CanvasHostKind::Raster;
    seams.Folders = DataFolders::Portable(dir.path());
    seams.NoRecord = true;
    seams.Dialogs = &dialogs;
    TForm1 form(seams);
    if (!ShowExposed(form)) {
        state.SkipWithError("the window was not exposed within 10 s");
        return;
    }
    if (switches)
        form.Profiles().LoadPlaylistFromJSON(sequence);  // starts the run with its first entry
    else
        form.btnStartStopClick();
    form.FrameLoopTimer->stop();  // the passes are driven here
    if (!form.Engine().IsRunning || form.Engine().FPlaylistActive != switches) {
        state.SkipWithError("the run did not start as asked");
        return;
    }
    for (int i = 0; i < 20; ++i) {  // warm-up: caches, glyphs
        QApplication::processEvents();
        form.GameLoopPass();
    }
    form.Backgrounds().WaitUntilIdle();
    const int waitsBefore = form.Backgrounds().FrameWaits();

    // Without switches the same moments are noted, as the baseline of the
    // frames after a switch.
    std::vector<Frame> frames;
    std::vector<Switch> moments;
    int backgroundKeys = 0;
    int kindKeys = 0;
    int entries = 0;
    int entry = form.Profiles().Playlist().FPlaylistIndex;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            const auto t0 = std::chrono::steady_clock::now();
            const double at = std::chrono::duration<double>(t0 - start).count();
            if (at >= seconds)
                break;
            QApplication::processEvents();  // between frames, as the zero timer lets the event loop run
            if (at >= 2.0 * (backgroundKeys + 1)) {
                if (switches)
                    PressKey(form, Qt::Key_Right);
                moments.push_back({"background", at});
                ++backgroundKeys;
            }
            if (at >= 3.0 * (kindKeys + 1)) {
                if (switches)
                    PressKey(form, Qt::Key_Up);
                moments.push_back({"kind", at});
                ++kindKeys;
            }
            form.GameLoopPass();
            if (switches ? form.Profiles().Playlist().FPlaylistIndex != entry : at >= 5.0 * (entries + 1)) {
                moments.push_back({"entry", at});
                ++entries;
                entry = form.Profiles().Playlist().FPlaylistIndex;
            }
            frames.push_back({at, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count()});
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    form.StopSimulation();
    ReportFrames(state, frames, moments);
    state.counters["switches"] = switches ? static_cast<double>(moments.size()) : 0;
    state.counters["frames_waited"] = form.Backgrounds().FrameWaits() - waitsBefore;
    state.counters["canvas_h"] = form.ClientHeight();
}

// Without and with switches, 30 s each.
BENCHMARK(BM_TimedSwitches)
    ->Args({0, 30})
    ->Args({1, 30})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
