// The record: the CSV export of a database of 10 000 runs (made before the
// timing: one run written by the store, copied in SQL), with a few events
// per run (0) and with 300 alertness events per run (1); what recording
// adds to each frame in the window's thread (the recorder's FrameDone, on
// the real clocks); and the cost of one checkpoint there (a snapshot of an
// hour-long run handed to the writer, whose store takes it without writing).

#include "record/RecordSamples.h"

#include "window/RunRecorder.h"
#include "engine/SteadyStopwatch.h"
#include "engine/TAlertnessState.h"

#include "record/RecordCsv.h"
#include "record/RecordStore.h"
#include "record/RecordWriter.h"
#include "record/RunCollector.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <memory>
#include <string>

namespace {

constexpr int kRuns = 10000;

// A database of `runs` copies of one run with `events` alertness events.
bool MakeDatabase(const std::string& path, int runs, int events)
{
    {
        StoreReport report;
        auto store = RecordStore::Open(path, report);
        if (!store)
            return false;
        RunRecord run = SampleRun();
        for (int i = int(run.AlertnessEvents.size()); i < events; ++i)
            run.AlertnessEvents.push_back({AlertnessEventKind::Hit, 1000 + 4000 * i, 1 + i % 10, 300 + i % 200});
        if (!store->BeginRun(run))
            return false;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        return false;
    const std::string copies = "WITH RECURSIVE n(k) AS (SELECT 2 UNION ALL SELECT k + 1 FROM n WHERE k < " +
                               std::to_string(runs) + ") ";
    const std::string sql =
        "PRAGMA synchronous=OFF; BEGIN;"
        "CREATE TEMP TABLE one AS SELECT * FROM runs WHERE id = 1;"
        "ALTER TABLE temp.one DROP COLUMN id;" +  // every column but the run's number
        copies + "INSERT INTO runs SELECT n.k, one.* FROM n, temp.one one;" + copies +
        "INSERT INTO changes SELECT n.k, at_ms, kind, value, name FROM n, changes WHERE run = 1;" + copies +
        "INSERT INTO sequence_entries SELECT n.k, at_ms, file, duration_s FROM n, sequence_entries WHERE run = 1;" +
        copies +
        "INSERT INTO alertness_events SELECT n.k, kind, at_ms, position, reaction_ms FROM n, alertness_events "
        "WHERE run = 1;"
        "COMMIT;";
    char* error = nullptr;
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok)
        std::fprintf(stderr, "%s\n", error);
    sqlite3_free(error);
    sqlite3_close(db);
    return ok;
}

// Events per run of the row `state.range(0)`: a few (0) or 300 (1).
int EventsOfRow(const benchmark::State& state)
{
    return state.range(0) == 0 ? 4 : 300;
}

// The store over a database of kRuns runs in `dir`; null, the row skipped,
// when it could not be made.
std::unique_ptr<RecordStore> FilledStore(benchmark::State& state, const QTemporaryDir& dir)
{
    const std::string path = dir.filePath("Protokoll.sqlite").toStdString();
    StoreReport report;
    std::unique_ptr<RecordStore> store;
    if (MakeDatabase(path, kRuns, EventsOfRow(state)))
        store = RecordStore::Open(path, report);
    if (!store)
        state.SkipWithError("could not make the database");
    return store;
}

void BM_ExportCsv(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::unique_ptr<RecordStore> store = FilledStore(state, dir);
    if (!store)
        return;
    const std::string csv = dir.filePath("runs.csv").toStdString();
    int64_t runs = 0;
    for (auto _ : state) {
        std::string error;
        if (!RecordCsv::Export(*store, csv, runs, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["runs"] = double(runs);
    state.counters["events_per_run"] = EventsOfRow(state);
    state.counters["runs_MB"] = double(QFileInfo(QString::fromStdString(csv)).size()) / 1e6;
    state.counters["events_MB"] =
        double(QFileInfo(QString::fromStdString(RecordCsv::EventsCsvPath(csv))).size()) / 1e6;
}

// Reading alone: every run with its lists as the export reads them, the
// rows counted but not written (the export's share spent in the store).
void BM_ReadAllRuns(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::unique_ptr<RecordStore> store = FilledStore(state, dir);
    if (!store)
        return;
    int64_t rows = 0;
    for (auto _ : state) {
        rows = 0;
        if (!store->ForEachRun([&rows](const RunRecord& r) { rows += 1 + int64_t(r.AlertnessEvents.size()); })) {
            state.SkipWithError(store->LastError().c_str());
            return;
        }
    }
    state.counters["rows"] = double(rows);
    state.counters["events_per_run"] = EventsOfRow(state);
}

// A store that takes every write at once.
class NullStore : public IRunStore {
public:
    std::optional<int64_t> BeginRun(const RunRecord&) override { return 1; }
    bool SaveRun(int64_t, const RunRecord&) override { return true; }
    std::string LastError() const override { return {}; }
};

RecordWriter::Opener NullOpener()
{
    return [] {
        OpenedStore o;
        o.Store = std::make_unique<NullStore>();
        return o;
    };
}

void BM_Checkpoint(benchmark::State& state)
{
    RecordWriter writer(NullOpener(), nullptr);
    RunCollector c;
    c.Begin(SampleRun().Summary.Settings, {}, 0);
    // An hour: a figure every 4 s, a key every minute, an entry every 5 minutes.
    for (int64_t t = 0; t < 3600000; t += 4000) {
        c.FigureShown(1 + int(t / 4000) % 10);
        c.FrameDone(t, t * 1000);
        c.Hit(t + 350);
        if (t % 60000 == 0)
            c.Change(t, ChangeKind::Speed, int32_t(t / 60000) % 10);
        if (t % 300000 == 0)
            c.SequenceEntry(t, "Profil.json", 300);
    }
    const uint64_t run = writer.NewRun();
    AlertnessResult figures;
    figures.Text = "Ergebnis Alertness:";
    for (auto _ : state)
        writer.Submit(run, c.Snapshot(RunEnd::Open, {}, 3600000, figures));
    writer.Flush();
}

void BM_FrameDone(benchmark::State& state)
{
    RecordWriter writer(NullOpener(), nullptr);
    SteadyStopwatch stopwatch;
    TAlertnessState alertness;
    RunRecorderSeams seams;
    seams.Stopwatch = &stopwatch;
    seams.Alertness = &alertness;
    seams.Choices = [] { return SampleRun().Summary.Settings; };
    RunRecorder recorder(seams, &writer);
    recorder.RunStarted(stopwatch.ElapsedMilliseconds(), "Raster", 1920, 1080);
    for (auto _ : state)
        recorder.FrameDone();
    recorder.RunStopped();
}

BENCHMARK(BM_ExportCsv)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAllRuns)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDone)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_Checkpoint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
