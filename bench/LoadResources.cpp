// Start-up picture loading: the whole picture set beside the program, decoded
// on every core against decoded on one thread, in the same run; and what
// start-up loads now: the frames, the backgrounds' headers and the first
// background's preview and run picture.
//
// The program folder is the folder of this executable; without a "Grafik"
// folder there the benchmark has nothing to measure and says so.

#include "assets/BackgroundStore.h"
#include "assets/ResourceLoader.h"

#include "support/Fakes.h"
#include "folders/DataFolders.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

QString g_programFolder;

// Bytes of pixels held by the loaded set, every picture and level counted
// once however many lists share it.
double loadedBytes(const FrameLists& lists)
{
    const ImageList FrameLists::* all[] = {
        &FrameLists::BackgroundImages, &FrameLists::HummelFrames_L, &FrameLists::HummelFrames_R,
        &FrameLists::FischFrames_L, &FrameLists::FischFrames_R, &FrameLists::FischFrames_Red_L,
        &FrameLists::FischFrames_Red_R, &FrameLists::FischFrames_Blue_L, &FrameLists::FischFrames_Blue_R,
        &FrameLists::SchmetterlingFrames_L, &FrameLists::SchmetterlingFrames_R, &FrameLists::Schmetterling2Frames_L,
        &FrameLists::Schmetterling2Frames_R, &FrameLists::Schmetterling2Frames_Red_L,
        &FrameLists::Schmetterling2Frames_Red_R, &FrameLists::Schmetterling2Frames_Green_L,
        &FrameLists::Schmetterling2Frames_Green_R, &FrameLists::AlphabetFrames_L, &FrameLists::AlphabetFrames_R,
        &FrameLists::ZiffernFrames_L, &FrameLists::ZiffernFrames_R, &FrameLists::VogelFrames_L,
        &FrameLists::VogelFrames_R, &FrameLists::SmileyFrames_L, &FrameLists::SmileyFrames_R,
        &FrameLists::AutoFrames_L, &FrameLists::AutoFrames_R, &FrameLists::FlugzeugFrames_L,
        &FrameLists::FlugzeugFrames_R, &FrameLists::BlasenFrames_L, &FrameLists::BlasenFrames_R,
        &FrameLists::BallonFrames_L, &FrameLists::BallonFrames_R, &FrameLists::HeissluftFrames_L,
        &FrameLists::HeissluftFrames_R, &FrameLists::RaketeFrames_L, &FrameLists::RaketeFrames_R,
        &FrameLists::SphereFrames_L, &FrameLists::SphereFrames_R, &FrameLists::VerfolgerFrames,
        &FrameLists::AlertnessSternFrames, &FrameLists::AlertnessDracheFrames, &FrameLists::AlertnessSmileyFrames,
    };
    std::set<const SkImage*> seen;
    double bytes = 0;
    for (auto list : all) {
        for (const ISkImage& image : lists.*list) {
            if (!image || !seen.insert(image.get()).second)
                continue;
            for (int l = 0; l < image->levelCount(); ++l)
                bytes += static_cast<double>(image->level(l).sizeInBytes());
        }
    }
    return bytes;
}

// Peak resident set of the process so far, in bytes.
double peakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) * 1024.0;  // reported in kB
    }
    return 0;
}

void BM_LoadResources(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        FrameLists lists;
        QStringList items;
        ResourceLoader::LoadResources(DataFolders::Portable(g_programFolder), lists, items, threads);
        benchmark::DoNotOptimize(lists);
        // Releasing the lists is timed too; it is small against decoding.
    }
    state.SetLabel(threads == 1 ? "one thread" : "all cores");
}
// Arg 1: one thread (the baseline); arg 0: every core.
BENCHMARK(BM_LoadResources)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The loading of start-up: every frame, the 72 headers, the preview of
// background 1 and its run picture for a 1920 x 1080 canvas, on every core.
void BM_StartUpLoading(benchmark::State& state)
{
    FixedCanvas canvas(1920, 1080);
    for (auto _ : state) {
        FrameLists lists;
        ResourceLoader::LoadFrames(DataFolders::Portable(g_programFolder), lists);
        BackgroundStore store(DataFolders::Portable(g_programFolder), canvas);
        benchmark::DoNotOptimize(store.Preview(0, QSize(543, 386)));
        store.Choose(0, false);
        store.WaitUntilIdle();
        benchmark::DoNotOptimize(lists);
    }
}
BENCHMARK(BM_StartUpLoading)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Its parts: the frames alone, and the 72 headers alone.
void BM_LoadFrames(benchmark::State& state)
{
    for (auto _ : state) {
        FrameLists lists;
        ResourceLoader::LoadFrames(DataFolders::Portable(g_programFolder), lists);
        benchmark::DoNotOptimize(lists);
    }
}
BENCHMARK(BM_LoadFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void BM_BackgroundHeaders(benchmark::State& state)
{
    FixedCanvas canvas(1920, 1080);
    for (auto _ : state) {
        BackgroundStore store(DataFolders::Portable(g_programFolder), canvas);
        benchmark::DoNotOptimize(store.PictureSize(71));
    }
}
BENCHMARK(BM_BackgroundHeaders)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// Remembers each run's time so that the ratio can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    g_programFolder = QString::fromStdString(exe.parent_path().string());
    if (!QFileInfo(g_programFolder + QStringLiteral("/Grafik")).isDir()) {
        std::printf("No picture set at %s/Grafik: nothing to measure (build with the picture generator on).\n",
                    qPrintable(g_programFolder));
        return 0;
    }
    std::printf("Picture set: %s/Grafik, %u cores\n", qPrintable(g_programFolder),
                std::thread::hardware_concurrency());

    // Memory of one load as the program makes it, before repeated loads in
    // the timed runs leave freed memory with the allocator.
    {
        FrameLists lists;
        QStringList items;
        ResourceLoader::LoadResources(DataFolders::Portable(g_programFolder), lists, items);
        const qsizetype found = items.size() - items.filter(QStringLiteral("(fehlt)")).size();
        std::printf("loaded: %lld of 72 backgrounds, %zu Sphere, %zu Hummel frames; pixels held %.1f MB; "
                    "peak resident set after one load %.1f MB\n",
                    static_cast<long long>(found), lists.SphereFrames_L.size(), lists.HummelFrames_L.size(),
                    loadedBytes(lists) / (1024.0 * 1024.0), peakResidentBytes() / (1024.0 * 1024.0));
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto timeOf = [&reporter](const std::string& prefix) {
        for (const auto& [name, ms] : reporter.times)
            if (name.rfind(prefix, 0) == 0)
                return ms;
        return 0.0;
    };
    const double one = timeOf("BM_LoadResources/1/");
    const double all = timeOf("BM_LoadResources/0/");
    if (one > 0 && all > 0) {
        std::printf("one thread: %.1f ms, all cores: %.1f ms, all cores / one thread = %.3f (%.2fx faster)\n", one,
                    all, all / one, one / all);
    }
    return 0;
}
