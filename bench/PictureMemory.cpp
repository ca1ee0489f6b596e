// The memory the picture loading takes for oversized files, as the growth of
// the process's peak resident size (VmHWM, reset before each case through
// /proc/self/clear_refs) over its size before the case:
//  - a background whose header declares 24000 x 24000 (progressive) in a
//    small file, and a real progressive background at the limit, 8192 x
//    8192: the chooser's preview and a run's pictures (the chosen slot and
//    its neighbours) on a 1920 x 1080 canvas;
//  - six stimulus frames of one colour-set kind (each file makes six
//    pictures with their half-size levels), real PNG files 5600 x 5600,
//    2048 x 2048 and 1024 x 1024 (the limit).
// The counters "peak_MiB" are the figures; the time is of no interest.

#include "assets/BackgroundStore.h"
#include "assets/ResourceLoader.h"

#include "folders/DataFolders.h"
#include "support/CraftedPictures.h"
#include "support/Fakes.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

// A value of /proc/self/status in KiB ("VmRSS", "VmHWM").
double statusKiB(const std::string& key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::stod(line.substr(key.size() + 1));
    return 0;
}

// How far `work` raises the peak resident size above the size before it, in MiB.
double peakGrowthMiB(const std::function<void()>& work)
{
    malloc_trim(0);  // memory freed before goes back, so that the case's own is counted
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from now
    const double before = statusKiB("VmRSS");
    work();
    return (statusKiB("VmHWM") - before) / 1024.0;
}

// A picture with detail everywhere, so that its file is of a camera's size.
QImage detailed(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, side, side);
    gradient.setColorAt(0, Qt::darkGreen);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(image.rect(), gradient);
    for (int k = 0; k < side; k += 37)
        painter.fillRect(k, (k * 7) % side, 30, side / 3, QColor::fromHsv(k % 360, 200, 200));
    return image;
}

// A program folder per case, made once.
const QTemporaryDir& folderFor(const std::string& name, const std::function<void(const QDir&)>& fill)
{
    static std::map<std::string, std::unique_ptr<QTemporaryDir>> folders;
    auto& folder = folders[name];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        QDir(folder->path()).mkpath("Grafik/Fisch");
        fill(QDir(folder->path()));
    }
    return *folder;
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

void measureBackground(benchmark::State& state, const QTemporaryDir& folder)
{
    FixedCanvas canvas{1920, 1080};
    for (auto _ : state) {
        state.counters["peak_MiB"] = peakGrowthMiB([&] {
            BackgroundStore store(DataFolders::Portable(folder.path()), canvas, 2);
            benchmark::DoNotOptimize(store.Preview(0, {305, 217}));
            store.Choose(0, true);
            store.WaitUntilIdle();
            benchmark::DoNotOptimize(store.Drawn(0, {1920, 1080}));
        });
    }
}

void BM_BackgroundDeclaring24000(benchmark::State& state)
{
    measureBackground(state, folderFor("declaring", [](const QDir& dir) {
        write(dir.filePath("Grafik/hgr01.jpg"), CraftedPictures::JpegDeclaring(24000, 24000, 0xC2));
    }));
}

void BM_ProgressiveBackground8192(benchmark::State& state)
{
    measureBackground(state, folderFor("progressive", [](const QDir& dir) {
        QImageWriter writer(dir.filePath("Grafik/hgr01.jpg"), "jpeg");
        writer.setProgressiveScanWrite(true);
        writer.setQuality(90);
        writer.write(detailed(8192));
    }));
}

void BM_SixFrames(benchmark::State& state)
{
    const int side = int(state.range(0));
    const QTemporaryDir& folder = folderFor("frames" + std::to_string(side), [side](const QDir& dir) {
        const QByteArray png = CraftedPictures::Encoded(detailed(side), "PNG");
        for (int n = 1; n <= 6; ++n)
            write(dir.filePath(QStringLiteral("Grafik/Fisch/%1.png").arg(n)), png);
    });
    for (auto _ : state) {
        state.counters["peak_MiB"] = peakGrowthMiB([&] {
            FrameLists lists;
            ResourceLoader::LoadFrames(DataFolders::Portable(folder.path()), lists, 2);
            state.counters["frames"] = double(lists.FischFrames_L.size());
        });
    }
}

}  // namespace

BENCHMARK(BM_BackgroundDeclaring24000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgressiveBackground8192)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SixFrames)->Arg(5600)->Arg(2048)->Arg(1024)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
