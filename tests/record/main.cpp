// The record's tests. Started as `test_record --write-runs FILE` it is the
// helper of the kill test instead: it writes runs into FILE through the
// writer until it is killed. As `test_record --export-held FILE` it is an
// export caught in the middle: it writes part of FILE, says "held", and
// waits for a line on its input before it puts FILE in place.

#include "record/ExportFile.h"
#include "record/RecordWriter.h"
#include "record/RunCollector.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

namespace {

AlertnessResult Figures(int32_t hits)
{
    AlertnessResult a;
    a.Mode = 1;
    a.Hits = hits;
    a.Misses = hits / 2;
    a.Position = 1 + hits % 10;
    a.Text = "Reaktionen: " + std::to_string(hits);
    return a;
}

// Three whole runs, then a fourth that checkpoints without end: every
// checkpoint has one more hit, and "checkpointed" is printed after the first
// is written. Kill it meanwhile.
int WriteRuns(const char* path)
{
    RecordWriter writer(RecordWriter::DatabaseAt(path), [](const StoreReport& r) {
        std::fprintf(stderr, "report %d: %s\n", int(r.What), r.Error.c_str());
    });
    RunCollector collector;
    int64_t now = 0;
    for (int run = 0; run < 4; ++run) {
        RunSettings settings;
        settings.ProfileFile = "lauf" + std::to_string(run) + ".json";
        collector.Begin(settings, {1797844530000 + run * 3600000, 3600}, now);
        const uint64_t key = writer.NewRun();
        writer.Submit(key, collector.Snapshot(RunEnd::Open, {}, now, Figures(0)));
        for (int32_t hits = 1;; ++hits) {
            collector.FigureShown(1);
            now += 500;
            collector.FrameDone(now, now * 1000);
            collector.Hit(now += 300);
            const RunRecord snapshot = collector.Snapshot(RunEnd::Open, {}, now, Figures(hits));
            if (run < 3 && hits == 5) {
                writer.Submit(key, collector.End(RunEnd::Esc, {1797844530000 + run * 3600000 + now, 3600}, now,
                                                 Figures(hits)));
                break;
            }
            writer.Submit(key, snapshot);
            if (run == 3) {
                writer.Flush();
                if (hits == 1) {
                    std::fprintf(stdout, "checkpointed\n");
                    std::fflush(stdout);
                }
            }
        }
        writer.Flush();
    }
    return 0;
}

int ExportHeld(const char* path)
{
    ExportFile file(path);
    std::string error;
    if (!file.Open(error) || !file.Write("Lauf,Patientencode\r\n1,0042\r\n", error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::fprintf(stdout, "held\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    if (!file.Write("2,0043\r\n", error) || !file.Commit(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write-runs") == 0)
        return WriteRuns(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--export-held") == 0)
        return ExportHeld(argv[2]);
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
