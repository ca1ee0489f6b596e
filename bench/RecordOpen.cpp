// Opening the record over a database of 10 000 runs of 300 alertness events
// each (about 120 MB): the first opening of a file in a process, which
// checks the whole file's integrity (the writer's, after the window has
// shown), against a later opening of the same file (the record window's),
// which skips the check, and the export's opening for reading only. The
// counter "ratio" is the later opening's time over the first's.

#include "record/RecordStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 10000;
constexpr int kEvents = 300;

// The database, made once per process in memory-backed storage where there is some.
const std::string& Database()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/recopen-XXXXXX")
                                                                       : QString());
    static const std::string path = [] {
        const std::string file = dir.filePath(QStringLiteral("Protokoll.sqlite")).toStdString();
        {
            StoreReport report;
            auto store = RecordStore::Open(file, report);
            RunRecord run;
            run.Summary.Start = {1797844530000, 3600};
            run.Summary.How = RunEnd::Esc;
            if (!store || !store->BeginRun(run))
                return std::string();
        }
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        const std::string n = std::to_string(kRuns), e = std::to_string(kEvents);
        const std::string sql =
            "PRAGMA synchronous=OFF; BEGIN;"
            "WITH RECURSIVE r(k) AS (SELECT 2 UNION ALL SELECT k + 1 FROM r WHERE k <= " + n + ") "
            "INSERT INTO runs(id, start_ms, start_offset_s, start_text, start_date, how, note) "
            "SELECT k, start_ms + k * 60000, start_offset_s, start_text, start_date, how, 'Notiz ' || k "
            "FROM r, runs WHERE id = 1;"
            "WITH RECURSIVE i(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM i WHERE j + 1 < " + e + ") "
            "INSERT INTO alertness_events SELECT runs.id, 'hit', 1000 + 4000 * j, 1 + j % 10, 300 + j % 200 "
            "FROM runs, i ORDER BY runs.id, j;"
            "COMMIT;";
        const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return ok ? file : std::string();
    }();
    return path;
}

double SecondsOf(const std::function<bool()>& open)
{
    const auto start = Clock::now();
    const bool ok = open();
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    return ok ? s : -1;
}

// A copy of the database under a new name: a file this process has not checked.
std::string FreshCopy(int n)
{
    const std::string copy = Database() + ".copy" + std::to_string(n);
    QFile::remove(QString::fromStdString(copy));
    QFile::copy(QString::fromStdString(Database()), QString::fromStdString(copy));
    return copy;
}

void BM_RecordOpen(benchmark::State& state)
{
    if (Database().empty()) {
        state.SkipWithError("the database could not be made");
        return;
    }
    double first = 0, later = 0, reading = 0;
    int n = 0;
    for (auto _ : state) {
        const std::string copy = FreshCopy(n++);
        StoreReport report;
        const double f = SecondsOf([&] { return RecordStore::Open(copy, report) != nullptr; });
        const double l = SecondsOf([&] { return RecordStore::Open(copy, report) != nullptr; });
        const double r = SecondsOf([&] { return RecordStore::OpenReadOnly(copy, report) != nullptr; });
        QFile::remove(QString::fromStdString(copy));
        if (f < 0 || l < 0 || r < 0) {
            state.SkipWithError("the record did not open");
            return;
        }
        first += f;
        later += l;
        reading += r;
        state.SetIterationTime(l);
    }
    state.counters["first_s"] = first / n;
    state.counters["later_s"] = later / n;
    state.counters["read_only_s"] = reading / n;
    state.counters["ratio"] = later / first;
    state.counters["file_mb"] = double(QFile(QString::fromStdString(Database())).size()) / 1e6;
}

BENCHMARK(BM_RecordOpen)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
