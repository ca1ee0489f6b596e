#include "support/LatchedRunStore.h"

#include "record/RecordStore.h"
#include "record/RecordWriter.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>

namespace {

// The duration doubles as a mark that tells one snapshot from another in the checks.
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
              // Reports may come from the writer's thread while the test reads the list, so both
              // sides use the store's mutex.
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
    // Keys are given out without asking the store, which is why this works while it is shut. They
    // are not the row ids; those come from StoredId once a row exists.
    const uint64_t a = w.writer.NewRun();
    const uint64_t b = w.writer.NewRun();
    w.writer.Submit(a, Snapshot(0));
    // Without this wait a later snapshot could replace the first before the writer took it, and
    // the row of run a would not begin with duration 0.
    ASSERT_TRUE(w.store.WaitUntilHeld());  // the row of run a is being made, held at the latch
    // Meanwhile, with the store stuck: every call returns.
    for (int i = 1; i <= 50; ++i)
        w.writer.Submit(a, Snapshot(i * 10000));
    w.writer.Submit(b, Snapshot(5));
    w.writer.Submit(a, Snapshot(999999, RunEnd::Esc));
    // Only now can the writer go on: it finishes the row of a, then finds one waiting snapshot for
    // each run. For a that is a save, for b the making of its row, hence two begun and one saved.
    w.store.Open();
    w.writer.Flush();

    std::lock_guard lock(w.store.mutex);
    EXPECT_FALSE(w.store.timedOut);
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
        // Flushing each time makes every snapshot an attempt of its own. Submitted in one go they
        // could merge into one, and a single report would prove nothing.
        for (int i = 0; i < 3; ++i) {
            w.writer.Submit(run, Snapshot(i));
            w.writer.Flush();
        }
        {
            std::lock_guard lock(w.store.mutex);
            w.store.fail = false;
        }
        // No row could be made so far, so this snapshot begins the run instead of updating it, and
        // the row starts at 7.
        w.writer.Submit(run, Snapshot(7));
        w.writer.Flush();
        std::lock_guard lock(w.store.mutex);
        ASSERT_EQ(w.reports.size(), 1u);
        EXPECT_EQ(w.reports[0].What, StoreReport::Kind::WriteFailed);
        EXPECT_EQ(w.reports[0].Error, "disk full");
        ASSERT_EQ(w.store.begun.size(), 1u) << "the row is made once writing works again";
        EXPECT_EQ(w.store.begun[0].Summary.DurationMs, 7);
    }
    // Nothing to write into: one report, snapshots dropped, Flush returns.
    std::vector<StoreReport> reports;
    // Atomic because the opener may run on the writer's thread. The reports need no lock: they are
    // read after the block has ended the writer.
    std::atomic<int> opens = 0;
    {
        RecordWriter writer(
            [&] {
                ++opens;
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
        // 0 means that the run has no row in any store.
        EXPECT_EQ(writer.StoredId(run), 0);
    }
    // Three snapshots, yet one attempt to open: the writer does not try again for each.
    EXPECT_EQ(opens, 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].What, StoreReport::Kind::CannotWrite);
}

TEST(RecordWriter, WritesIntoTheDatabaseAndEverythingSubmittedIsThereAfterItsEnd)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder "sub" does not exist yet; opening has to make it.
    const std::string path = dir.filePath("sub/Protokoll.sqlite").toStdString();
    std::vector<uint64_t> runs;
    {
        RecordWriter writer(RecordWriter::DatabaseAt(path), nullptr);
        // Before anything is started or submitted there is nothing to wait for, so this must
        // return without opening the file.
        writer.Flush();
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path))) << "opened only when started";
        writer.Start();
        writer.Flush();  // waits for the opening
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(path)));
        for (int i = 0; i < 3; ++i) {
            runs.push_back(writer.NewRun());
            writer.Submit(runs.back(), Snapshot(0));
            // The writer may have stored the open snapshot already or may see it replaced by this
            // one. Either way the run has to end up finished.
            writer.Submit(runs.back(), Snapshot(1000 * (i + 1), RunEnd::PresentationTime));
        }
    }  // no Flush: the end writes what is waiting
    StoreReport report;
    auto store = RecordStore::Open(path, report);
    ASSERT_TRUE(store);
    const std::vector<RunSummary> all = store->ListRuns();
    ASSERT_EQ(all.size(), 3u);
    for (const RunSummary& s : all)
        EXPECT_EQ(s.How, RunEnd::PresentationTime);
}

}  // namespace
