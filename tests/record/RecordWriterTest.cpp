/*
 * Drives RecordWriter, which takes snapshots of runs from the caller and writes them to a store on
 * a worker of its own. A test gets a key from NewRun, hands snapshots over with Submit, waits with
 * Flush where it needs the outcome, and lets the writer's end deal with what is left. Stores that
 * can be held, made to fail or scripted stand in for the database where timing and errors matter;
 * others use a real SQLite file. What the worker also touches is read under a mutex or after the
 * writer has ended.
 */
#include "RecordSamples.h"
#include "support/LatchedRunStore.h"

#include "record/RecordStore.h"
#include "record/RecordWriter.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <deque>
#include <thread>

#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// The duration doubles as a mark by which a test recognises which snapshot reached the store. The
// start stays at its default, which is why a run appears below as beginning in 1970.
RunRecord Snapshot(int64_t durationMs, RunEnd how = RunEnd::Open)
{
    RunRecord r;
    r.Summary.DurationMs = durationMs;
    r.Summary.How = how;
    return r;
}

// A writer over a latched store the test keeps a hand on.
struct LatchedWriter {
    LatchedWriter()
        : writer(store.Opener(), [this](const StoreReport& r) {
              // Reports share the store's mutex, so one lock lets a test read both what was stored
              // and what was reported. The callback holds `this`, so the struct must stay where it
              // was built.
              std::lock_guard lock(store.mutex);
              reports.push_back(r);
          })
    {
    }
    LatchedRunStore store;
    std::vector<StoreReport> reports;
    RecordWriter writer;  // last: it ends before the store goes
};

TEST(RecordWriter, SubmittingNeverWaitsForTheStoreAndOnlyTheNewestSnapshotWaits)
{
    LatchedWriter w;
    w.store.closed = true;
    // Keys are handed out before any row exists; StoredId later maps them to row ids.
    const uint64_t a = w.writer.NewRun();
    const uint64_t b = w.writer.NewRun();
    w.writer.Submit(a, Snapshot(0));
    // Without this wait a later snapshot could replace the first before the worker took it, and
    // the row would not begin with duration 0.
    ASSERT_TRUE(w.store.WaitUntilHeld());  // the row of run a is being made, held at the latch
    // Meanwhile, with the store stuck: every call returns.
    for (int i = 1; i <= 50; ++i)
        w.writer.Submit(a, Snapshot(i * 10000));
    w.writer.Submit(b, Snapshot(5));
    // With the 50 of the loop this makes 51 waiting for run a. Each replaces the one before, while
    // run b keeps its own place.
    w.writer.Submit(a, Snapshot(999999, RunEnd::Esc));
    w.store.Open();
    w.writer.Flush();

    std::lock_guard lock(w.store.mutex);
    EXPECT_FALSE(w.store.timedOut);
    // Two rows begun and one saved: run b had a single snapshot, which went in with its row.
    ASSERT_EQ(w.store.begun.size(), 2u);
    EXPECT_EQ(w.store.begun[0].Summary.DurationMs, 0);
    EXPECT_EQ(w.store.begun[1].Summary.DurationMs, 5);
    ASSERT_EQ(w.store.saved.size(), 1u) << "the 51 snapshots of run a that waited became one";
    EXPECT_EQ(w.store.saved[0].first, 1);
    EXPECT_EQ(w.store.saved[0].second.Summary.How, RunEnd::Esc);
    EXPECT_EQ(w.writer.StoredId(a), 1);
    EXPECT_EQ(w.writer.StoredId(b), 2);
    EXPECT_TRUE(w.reports.empty());
}

TEST(RecordWriter, TroubleIsReportedOnceAndTheWriterCarriesOn)
{
    {
        LatchedWriter w;
        w.store.fail = true;
        const uint64_t run = w.writer.NewRun();
        // Flushing after each Submit makes each snapshot a failed attempt of its own, instead of
        // letting the next replace it. Flush returns although nothing could be written.
        for (int i = 0; i < 3; ++i) {
            w.writer.Submit(run, Snapshot(i));
            w.writer.Flush();
        }
        {
            // The lock is given back before the next Flush: the report callback takes the same
            // mutex, so waiting while holding it could block both sides.
            std::lock_guard lock(w.store.mutex);
            w.store.fail = false;
        }
        w.writer.Submit(run, Snapshot(7));
        w.writer.Flush();
        std::lock_guard lock(w.store.mutex);
        ASSERT_EQ(w.reports.size(), 1u);
        EXPECT_EQ(w.reports[0].What, StoreReport::Kind::WriteFailed);
        EXPECT_EQ(w.reports[0].Error, "disk full");
        ASSERT_EQ(w.store.begun.size(), 1u) << "the row is made once writing works again";
        // Snapshots 0 to 2 failed and were replaced, so the row starts with the newest, 7.
        EXPECT_EQ(w.store.begun[0].Summary.DurationMs, 7);
    }
    // Nothing to write into: one report, snapshots dropped, Flush returns.
    std::vector<StoreReport> reports;
    std::atomic<int> opens = 0;
    {
        RecordWriter writer(
            [&] {
                ++opens;
                // The Store member stays empty; the report alone says why there is nothing to
                // write into.
                OpenedStore o;
                o.Report.What = StoreReport::Kind::CannotWrite;
                o.Report.Path = "/nowhere/Protokoll.sqlite";
                return o;
            },
            [&](const StoreReport& r) { reports.push_back(r); });
        const uint64_t run = writer.NewRun();
        for (int i = 0; i < 3; ++i)
            writer.Submit(run, Snapshot(i));
        writer.Flush();
        // 0 stands for a run that has no row.
        EXPECT_EQ(writer.StoredId(run), 0);
    }
    // Three snapshots, yet one attempt to open: the failure is not retried for each of them.
    EXPECT_EQ(opens, 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].What, StoreReport::Kind::CannotWrite);
}

TEST(RecordWriter, WritesIntoTheDatabaseAndEverythingSubmittedIsThereAfterItsEnd)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder "sub" does not exist yet, so opening has to create it.
    const std::string path = dir.filePath("sub/Protokoll.sqlite").toStdString();
    std::vector<uint64_t> runs;
    {
        RecordWriter writer(RecordWriter::DatabaseAt(path), nullptr);
        // With nothing submitted and no Start, Flush has nothing to wait for and must not cause
        // the opening.
        writer.Flush();
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path))) << "opened only when started";
        writer.Start();
        writer.Flush();  // waits for the opening
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(path)));
        for (int i = 0; i < 3; ++i) {
            runs.push_back(writer.NewRun());
            writer.Submit(runs.back(), Snapshot(0));
            // Whether this replaces the waiting first snapshot or follows it as a save, the row
            // must end up with this end.
            writer.Submit(runs.back(), Snapshot(1000 * (i + 1), RunEnd::PresentationTime));
        }
    }  // no Flush: the end writes what is waiting
    StoreReport report;
    // Read through a newly opened store, so what is found comes from the file and not from the
    // writer's memory.
    auto store = RecordStore::Open(path, report);
    ASSERT_TRUE(store);
    const std::vector<RunSummary> all = store->ListRuns();
    ASSERT_EQ(all.size(), 3u);
    for (const RunSummary& s : all)
        EXPECT_EQ(s.How, RunEnd::PresentationTime);
}

// A store that answers its writes from a script of outcomes: an empty
// text is success, any other the error of a failure; past the script's end
// every write succeeds.
struct ScriptedStore : IRunStore {
    // The id is 1 for each row, which is enough because the script serves a single run.
    std::optional<int64_t> BeginRun(const RunRecord& r) override { return Write(r) ? std::optional<int64_t>(1) : std::nullopt; }
    bool SaveRun(int64_t, const RunRecord& r) override { return Write(r); }
    std::string LastError() const override { return error; }
    bool Write(const RunRecord& r)
    {
        std::lock_guard lock(mutex);
        error = script.empty() ? "" : script.front();
        if (!script.empty())
            script.pop_front();
        if (error.empty())
            written.push_back(r.Summary.DurationMs);
        // Wakes the waiter after failures too; its condition then finds too few writes and it
        // waits on.
        changed.notify_all();
        return error.empty();
    }
    bool WaitForWritten(size_t n)
    {
        std::unique_lock lock(mutex);
        // Gives false after 20 s, so a writer that never tries again fails the test instead of
        // hanging it.
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return written.size() >= n; });
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> script;
    std::string error;
    std::vector<int64_t> written;  // durations of the snapshots written, in order
};

TEST(RecordWriter, EachEpisodeOfFailuresIsToldWithItsErrorAndTheNewestSnapshotIsTriedUntilWritten)
{
    ScriptedStore store;
    // Played through: 1 is refused as locked, then written on the retry; 2 and 3 are refused as
    // full; at the writer's end the script is used up and 3 goes in.
    store.script = {"database is locked", "", "database or disk is full", "database or disk is full"};
    std::vector<StoreReport> reports;
    std::mutex reportsMutex;
    {
        RecordWriter writer(
            [&] {
                OpenedStore o;
                // The writer owns the store it is handed and destroys it, while the test reads the
                // script's results afterwards. So it gets this thin object, which passes calls on
                // to the test's store.
                struct Forward : IRunStore {
                    ScriptedStore& s;
                    explicit Forward(ScriptedStore& s) : s(s) {}
                    std::optional<int64_t> BeginRun(const RunRecord& r) override { return s.BeginRun(r); }
                    bool SaveRun(int64_t id, const RunRecord& r) override { return s.SaveRun(id, r); }
                    std::string LastError() const override { return s.LastError(); }
                };
                o.Store = std::make_unique<Forward>(store);
                o.Report.Path = "/daten/Protokoll.sqlite";
                return o;
            },
            [&](const StoreReport& r) {
                std::lock_guard lock(reportsMutex);
                reports.push_back(r);
            });
        const uint64_t run = writer.NewRun();
        writer.Submit(run, Snapshot(1));  // locked: told, kept, tried again by itself
        // Waits on the store and not with Flush, so that the second attempt is the writer's own
        // doing.
        ASSERT_TRUE(store.WaitForWritten(1));
        writer.Submit(run, Snapshot(2));  // full: a new episode
        // True means that the attempt is over, not that it succeeded: this one is refused as full.
        ASSERT_TRUE(writer.Flush());
        writer.Submit(run, Snapshot(3));  // full again: the same episode; 3 replaces 2
        ASSERT_TRUE(writer.Flush());
    }  // the end tries once more, and now it works
    std::lock_guard lock(store.mutex);
    // 2 is missing because 3 had replaced it before writing worked again.
    EXPECT_EQ(store.written, (std::vector<int64_t>{1, 3}));
    // Three refusals but two reports: the success in between ended the first episode, and the two
    // full ones count as one.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].What, StoreReport::Kind::WriteFailed);
    EXPECT_EQ(reports[0].Error, "database is locked");
    EXPECT_EQ(reports[1].Error, "database or disk is full");
    EXPECT_NE(StoreReportMessage(reports[1]).find("/daten/Protokoll.sqlite"), std::string::npos);
}

TEST(RecordWriter, AtTheEndALockHeldElsewhereIsWaitedForThenTheLossIsToldAndNotedForTheNextStart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("Protokoll.sqlite").toStdString();
    const std::string note = path + "-ungespeichert";
    sqlite3* other = nullptr;
    {
        RecordWriter writer(RecordWriter::DatabaseAt(path), nullptr);
        const uint64_t run = writer.NewRun();
        writer.Submit(run, Snapshot(1000));
        // The row is made before the lock is taken, so what gets lost is a later save and not the
        // whole run.
        ASSERT_TRUE(writer.Flush());
        ASSERT_NE(writer.StoredId(run), 0);
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        // IMMEDIATE takes SQLite's write lock at once, without a write of its own. The writer's
        // connection then gets "database is locked" for as long as this transaction is open.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        writer.Submit(run, Snapshot(12000, RunEnd::Closed));
        // Started inside the block because the message comes from the writer's destructor at the
        // closing brace.
        testing::internal::CaptureStderr();
    }
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("could not be written to the record " + path), std::string::npos) << told;
    EXPECT_NE(told.find("database is locked"), std::string::npos) << told;
    // The start is the default 0, shown as 1970 in UTC, and 12000 ms are given as 12 s.
    EXPECT_EQ(FileBytes(QString::fromStdString(note)), "Lauf ab 1970-01-01T00:00:00+00:00, 12 s\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(note.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Releases the lock, so that the next writer meets a database it can use.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The next start tells it, and the note goes.
    std::vector<StoreReport> reports;
    {
        RecordWriter writer(RecordWriter::DatabaseAt(path), [&](const StoreReport& r) { reports.push_back(r); });
        // No run is submitted: opening alone must bring up the note of the earlier loss.
        writer.Start();
        ASSERT_TRUE(writer.Flush());
    }
    ASSERT_EQ(reports.size(), 1u);
    const std::string message = StoreReportMessage(reports[0]);
    EXPECT_NE(message.find("Beim letzten Programmende"), std::string::npos) << message;
    EXPECT_NE(message.find("Lauf ab 1970-01-01T00:00:00+00:00, 12 s"), std::string::npos) << message;
    // Removed once told, so a later start does not repeat it.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(note)));
}

TEST(RecordWriter, TheEndDoesNotWaitForAStoreThatNeverReturns)
{
    LatchedRunStore store;
    store.closed = true;
    {
        RecordWriter writer(store.Opener(), nullptr);
        writer.Submit(writer.NewRun(), Snapshot(0));
        // Makes sure the worker is inside the store's call, and not still on its way there, when
        // the writer ends.
        ASSERT_TRUE(store.WaitUntilHeld());
        // With a limit given, Flush stops waiting and returns false while the write is still held.
        EXPECT_FALSE(writer.Flush(100));
        testing::internal::CaptureStderr();
    }  // returns with the write still held
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("the last save of 1 run(s) could not be written"), std::string::npos) << told;
    {
        std::lock_guard lock(store.mutex);
        // The write is still at the latch, which shows that the destructor returned without it.
        EXPECT_EQ(store.held, 1);
    }
    // The store is a local of this test and the worker still uses it, so the worker has to be let
    // through before the test returns.
    store.Open();  // the worker left behind finishes
    // Looks up to 200 times, 10 ms apart, so about 2 s at most. The lock is dropped between looks
    // to let the worker record its row.
    for (int i = 0; i < 200; ++i) {
        {
            std::lock_guard lock(store.mutex);
            if (store.begun.size() == 1)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The row shows up while the worker may still be inside the store's call; this gives it time
    // to leave before the store is destroyed.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

}  // namespace
