// From a cue's request to its sound in the output, through SDL's disk driver
// (which writes what would be heard to a file, at the pace of real time).
// The cue is a WAV file that sounds from its first sample, so that the time
// measured is the player's and not the attack of a recorded sound.
//
// Rows: closed (0: the device is closed when the cue is asked for, so the
// worker opens it first, as for the first cue of a run without the alertness
// task's preparation; 1: prepared, the device already open). Each iteration
// makes a new player and times one cue (an open device is asked at another
// point of its period each time): the wall time from the request to
// the first sample of the cue in the output file (polled every 0.2 ms).
// Counters: median_ms and max_ms of the timed cues; first_ms is the very
// first cue in the process, which also loads the SDL libraries.

#include "alertness/SdlSoundCues.h"
#include "folders/DataFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "QtBenchmarkMain.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int Audible = 64;  // a sample above this magnitude is sound, not silence

// The first frame of `file` with a sample above Audible, or -1 so far.
long long FirstSound(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = f.readAll();
    const auto* samples = reinterpret_cast<const int16_t*>(data.constData());
    for (qsizetype i = 0; i < data.size() / 2; ++i)
        if (std::abs(int(samples[i])) > Audible)
            return i / 2;
    return -1;
}

// A 16-bit stereo WAV at 44.1 kHz: `seconds` of a 440 Hz square wave at half
// of full scale.
QByteArray SquareWav(double seconds)
{
    const int rate = 44100, frames = int(seconds * rate);
    QByteArray pcm;
    for (int i = 0; i < frames; ++i) {
        const int16_t v = (i * 440 * 2 / rate) % 2 ? 16000 : -16000;
        pcm.append(reinterpret_cast<const char*>(&v), 2).append(reinterpret_cast<const char*>(&v), 2);
    }
    QByteArray wav;
    const auto u32 = [&](uint32_t x) { wav.append(reinterpret_cast<const char*>(&x), 4); };
    const auto u16 = [&](uint16_t x) { wav.append(reinterpret_cast<const char*>(&x), 2); };
    wav.append("RIFF");
    u32(uint32_t(36 + pcm.size()));
    wav.append("WAVEfmt ");
    u32(16);
    u16(1);         // PCM
    u16(2);         // channels
    u32(rate);
    u32(rate * 4);  // bytes per second
    u16(4);         // bytes per frame
    u16(16);        // bits per sample
    wav.append("data");
    u32(uint32_t(pcm.size()));
    return wav + pcm;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_CueLatency(benchmark::State& state)
{
    const bool prepared = state.range(0) == 1;
    QTemporaryDir dir;
    const QString folder = dir.path();
    QDir().mkpath(folder + QStringLiteral("/Sound"));
    QFile cue(folder + QStringLiteral("/Sound/cue.wav"));
    if (!cue.open(QIODevice::WriteOnly) || cue.write(SquareWav(0.3)) <= 0) {
        state.SkipWithError("could not write the cue");
        return;
    }
    cue.close();
    const QString out = dir.path() + QStringLiteral("/out.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", QFile::encodeName(out).constData(), 1);
    unsetenv("SDL_DISKAUDIODELAY");
    static bool firstInProcess = true;
    std::vector<double> latencies;
    double first = 0;
    for (auto _ : state) {
        QFile::remove(out);
        SdlSoundCues cues(DataFolders::Portable(folder));
        if (prepared) {
            cues.Prepare();
            cues.WaitUntilIdle();
            // Requests at different points of the device's period (a buffer
            // of about 23 ms), so that the median is not that of one phase.
            std::this_thread::sleep_for(std::chrono::microseconds(2300 * (latencies.size() % 10)));
        }
        const auto t0 = Clock::now();
        cues.PlaySoundEffect(QStringLiteral("cue.wav"));
        while (FirstSound(out) < 0 && Clock::now() - t0 < 5s)
            std::this_thread::sleep_for(200us);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (FirstSound(out) < 0) {
            state.SkipWithError("the cue never reached the output");
            return;
        }
        state.SetIterationTime(ms / 1000);
        if (firstInProcess)
            first = ms;
        firstInProcess = false;
        latencies.push_back(ms);
    }
    state.counters["median_ms"] = Median(latencies);
    state.counters["max_ms"] = latencies.empty() ? 0 : *std::max_element(latencies.begin(), latencies.end());
    if (first > 0)
        state.counters["first_ms"] = first;
    state.SetLabel(prepared ? "device open" : "device opened by the cue");
}

BENCHMARK(BM_CueLatency)
    ->ArgName("prepared")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
