/*
 * Checks what the run store holds after its writing process dies without warning. The test starts
 * its own executable again with --write-runs, waits until the child reports a checkpoint, kills
 * it, then opens the same database in this process and compares the runs found there.
 */
#include "record/RecordStore.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

namespace {

// A program that writes runs is killed while it writes checkpoints as fast
// as it can: the runs it had ended are whole, the one under way is
// "unterbrochen" with the figures of one of its checkpoints, whole.
TEST(Kill, EarlierRunsStayWholeAndTheRunUnderWayIsInterruptedAtACheckpoint)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Protokoll.sqlite");
    // Two moments for the kill: at once after the report is seen, and 150 ms later, when more
    // checkpoints may have been written.
    for (int pause : {0, 150}) {
        SCOPED_TRACE(pause);
        QFile::remove(path);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--write-runs", path});
        ASSERT_TRUE(child.waitForStarted());
        QByteArray out;
        // Output is collected because the word may arrive in pieces. The loop also ends when
        // nothing comes for 20 seconds or the child exits, hence the check after it.
        while (!out.contains("checkpointed") && child.waitForReadyRead(20000))
            out += child.readAllStandardOutput();
        ASSERT_TRUE(out.contains("checkpointed")) << child.readAllStandardError().toStdString();
        QThread::msleep(pause);
        // SIGKILL cannot be caught, so the child gets no chance to close the store. Waiting for
        // its end comes before opening, so that no writer is left.
        ASSERT_EQ(::kill(pid_t(child.processId()), SIGKILL), 0);
        ASSERT_TRUE(child.waitForFinished(20000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);

        StoreReport report;
        auto store = RecordStore::Open(path.toStdString(), report);
        ASSERT_TRUE(store) << report.Error;
        EXPECT_EQ(report.What, StoreReport::Kind::Opened);
        std::vector<RunSummary> runs = store->ListRuns();
        ASSERT_EQ(runs.size(), 4u);
        // Puts the oldest run first, so index i matches the name "lauf" plus i.
        std::reverse(runs.begin(), runs.end());
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const std::optional<RunRecord> r = store->LoadRun(runs[size_t(i)].Id);
            ASSERT_TRUE(r);
            EXPECT_EQ(r->Summary.How, RunEnd::Esc);
            EXPECT_EQ(r->Summary.Settings.ProfileFile, "lauf" + std::to_string(i) + ".json");
            EXPECT_EQ(r->Summary.Alertness.Hits, 5);
            EXPECT_EQ(r->AlertnessEvents.size(), 5u);
        }
        const std::optional<RunRecord> last = store->LoadRun(runs[3].Id);
        ASSERT_TRUE(last);
        EXPECT_EQ(last->Summary.How, RunEnd::Interrupted);
        EXPECT_EQ(last->Summary.Settings.ProfileFile, "lauf3.json");
        // The number depends on when the kill struck, so only agreement is checked: with 7 hits
        // there must be 7 events and the text "Reaktionen: 7".
        const int32_t hits = last->Summary.Alertness.Hits;
        EXPECT_GE(hits, 1);
        EXPECT_EQ(last->AlertnessEvents.size(), size_t(hits)) << "the lists belong to the same checkpoint";
        EXPECT_EQ(last->Summary.Alertness.Text, "Reaktionen: " + std::to_string(hits));
        EXPECT_EQ(last->Summary.End.UnixMs, last->Summary.Start.UnixMs + last->Summary.DurationMs);
    }
}

}  // namespace
