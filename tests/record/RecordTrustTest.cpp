/*
 * Brings the database file or the process into an unusual state, with wide rights, altered SQL,
 * another program's mark, a held lock or a file size limit, then uses the store and looks at the
 * result from outside: mode bits, raw bytes, the folder's listing and the reported errors. Altered
 * schemas are derived from RecordSchema::Step, so they differ from the real one in a chosen spot.
 * The fixture provides a folder and a path at which nothing exists until the test makes it.
 * Changes to process-wide settings stay within a scope or a child process, so they do not reach
 * other tests.
 */
#include "RecordSamples.h"
#include "support/Unprivileged.h"

#include "profiles/ProfileFolder.h"
#include "record/RecordConnection.h"
#include "record/RecordSchema.h"
#include "record/RecordStore.h"
#include "record/RecordWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

// The record holds health data: private files, only its own file taken,
// no endless query, erased text gone, the real error named.

namespace {

mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    // The file type bits are cut off, so 0100600 becomes 0600. A path that cannot be read gives
    // 07777, which no test here expects, so a missing file fails the check.
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 07777;
}

// Sets the umask for the scope.
struct Umask {
    // umask returns the mask it replaces; it holds for the whole process, so without the restore
    // it would reach the tests that follow.
    explicit Umask(mode_t mask) : before(::umask(mask)) {}
    ~Umask() { ::umask(before); }
    mode_t before;
};

std::string Replaced(std::string text, const std::string& what, const std::string& with)
{
    // Replaces the first match. Without a match the text comes back unchanged, and the case built
    // from it would then fail, since the store would accept the file.
    const size_t at = text.find(what);
    return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

// A record of the current version made by hand from `v1` (the first step's
// SQL, perhaps altered), with our id.
std::string ByHand(const std::string& v1)
{
    // Step(1) takes the tables of v1 to version 2, and user_version is set by hand to agree with
    // them.
    return v1 + RecordSchema::Step(1) + "PRAGMA user_version=2; PRAGMA application_id=" +
           std::to_string(RecordSchema::kApplicationId) + ";";
}

class Trust : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QTemporaryDir dir;
    std::string path = dir.filePath("Protokoll.sqlite").toStdString();
};

TEST_F(Trust, TheFolderTheRecordAndItsSideFilesArePrivateWhateverTheUmask)
{
    // Under this mask plain creation would give folders 0755 and files 0644, so the 0700 and 0600
    // expected below have to come from the program itself.
    const Umask open(022);
    const std::string nested = dir.filePath("a/b/Protokoll.sqlite").toStdString();
    {
        StoreReport report;
        auto store = RecordStore::Open(nested, report);
        ASSERT_TRUE(store) << report.Error;
        // The -wal and -shm files exist while a WAL connection is open, so they are looked at
        // before the store is closed.
        ASSERT_TRUE(store->BeginRun(SampleRun()));
        for (const std::string& folder : {dir.filePath("a").toStdString(), dir.filePath("a/b").toStdString()})
            EXPECT_EQ(ModeOf(folder), 0700u) << folder;
        for (const char* side : {"", "-wal", "-shm"})
            EXPECT_EQ(ModeOf(nested + side), 0600u) << side;
        EXPECT_EQ(RecordStore::Open(nested, report)->ListRuns().size(), 1u) << "a second connection";
    }
    // The data folder, when the profile folder inside it comes first.
    QString error;
    ASSERT_TRUE(ProfileFolder::Ensure(dir.filePath("data/Profile"), error)) << error.toStdString();
    for (const char* folder : {"data", "data/Profile"})
        EXPECT_EQ(ModeOf(dir.filePath(folder).toStdString()), 0700u) << folder;

    // A record left readable by others is tightened, with one line on stderr; once.
    // So is a damaged copy an earlier program moved aside.
    const std::string oldAside = nested + ".beschaedigt-2026-12-01";
    ASSERT_TRUE(RawSql(oldAside, "CREATE TABLE t(x)"));
    ASSERT_EQ(::chmod(oldAside.c_str(), 0644), 0);
    ASSERT_EQ(::chmod(nested.c_str(), 0644), 0);
    StoreReport report;
    testing::internal::CaptureStderr();
    auto again = RecordStore::Open(nested, report);
    const std::string told = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(again);
    EXPECT_EQ(ModeOf(nested), 0600u);
    EXPECT_EQ(ModeOf(oldAside), 0600u);
    // Two files are tightened here, the record and the old copy, yet a single line is expected,
    // and it names the record.
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_NE(told.find(nested), std::string::npos) << told;
    testing::internal::CaptureStderr();
    again = RecordStore::Open(nested, report);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    again.reset();

    // A damaged record moved aside keeps no rights for others either.
    {
        QFile f(QString::fromStdString(nested));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(3000, 'x'));
    }
    ASSERT_EQ(::chmod(nested.c_str(), 0644), 0);
    auto fresh = RecordStore::Open(nested, report);
    ASSERT_TRUE(fresh);
    ASSERT_EQ(report.What, StoreReport::Kind::MovedAside);
    EXPECT_EQ(ModeOf(report.MovedTo), 0600u);
    EXPECT_EQ(ModeOf(nested), 0600u);
}

TEST_F(Trust, AnotherProgramsFileOrACraftedOneIsRefusedAndNeverChanged)
{
    std::string v1 = RecordSchema::Step(0);
    struct Case {
        const char* what;
        std::string sql;    // made by hand
        bool ofOurs;        // made by the store first, then `sql` run on it
        bool journalLeft = false;  // `sql` in WAL mode, its journal left unfolded
    };
    // The cases built with ByHand carry the right mark and version, so the tables themselves have
    // to give them away. Those marked ofOurs start from a real record and are then altered, for
    // example by a trigger that would delete every run on the next insert.
    const Case cases[] = {
        {"another program's file", "PRAGMA application_id=1179603284; CREATE TABLE contacts(name TEXT, phone TEXT);"
                                   "INSERT INTO contacts VALUES('A', '1');", false},
        {"another program's file with nothing in it yet", "PRAGMA application_id=1179603284;", false},
        {"another program's file without an id", "CREATE TABLE notes(body TEXT); PRAGMA user_version=2;", false},
        {"tables of ours and one more", ByHand(v1) + "CREATE TABLE extra(x);", false},
        {"a trigger", "CREATE TRIGGER wipe AFTER INSERT ON runs BEGIN DELETE FROM runs; END;", true},
        {"a view named runs that never ends",
         "DROP TABLE runs; CREATE VIEW runs AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
         "SELECT x AS id FROM c;", true},
        {"a view beside the tables", "CREATE VIEW everything AS SELECT * FROM runs;", true},
        {"an index of its own", "CREATE INDEX by_note ON runs(note);", true},
        {"id TEXT", ByHand(Replaced(v1, "id INTEGER PRIMARY KEY", "id TEXT PRIMARY KEY")), false},
        {"a missing column", ByHand(Replaced(v1, ", owner_start INTEGER", "")), false},
        {"a negative version", "PRAGMA user_version=-3;", true},
        {"another program's file with its journal unfolded",
         "CREATE TABLE contacts(name TEXT); INSERT INTO contacts VALUES('A');", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        if (c.ofOurs) {
            StoreReport made;
            ASSERT_TRUE(RecordStore::Open(path, made));
            ASSERT_TRUE(RawSql(path, "PRAGMA journal_mode=DELETE"));
        }
        if (c.journalLeft) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            // Closing the last connection normally folds the journal in and deletes it; this
            // switch leaves it beside the file.
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            ASSERT_EQ(sqlite3_exec(db, ("PRAGMA journal_mode=WAL;" + c.sql).c_str(), nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
            ASSERT_GT(FileBytes(QString::fromStdString(path + "-wal")).size(), 0);
        } else {
            ASSERT_TRUE(RawSql(path, c.sql));
        }
        // Taken after the preparation; even a switch to WAL mode would alter the header and show
        // in the comparison.
        const QByteArray before = FileBytes(QString::fromStdString(path));

        StoreReport report;
        EXPECT_FALSE(RecordStore::Open(path, report));
        EXPECT_EQ(report.What, StoreReport::Kind::Foreign) << report.Error;
        const std::string message = StoreReportMessage(report);
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find("kein Sitzungsprotokoll"), std::string::npos) << message;
        EXPECT_FALSE(RecordStore::OpenReadOnly(path, report));
        EXPECT_EQ(report.What, StoreReport::Kind::Foreign);

        // The writer over it: one report, runs go on unrecorded.
        std::vector<StoreReport> reports;
        {
            // Submit and Flush go on working with no record behind them. The list of reports
            // stands outside the block because the callback holds a reference to it as long as the
            // writer lives.
            RecordWriter writer(RecordWriter::DatabaseAt(path), [&](const StoreReport& r) { reports.push_back(r); });
            writer.Submit(writer.NewRun(), SampleRun());
            EXPECT_TRUE(writer.Flush());
        }
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].What, StoreReport::Kind::Foreign);
        EXPECT_EQ(FileBytes(QString::fromStdString(path)), before) << "not even its journal mode";
        // The journal and its index must still lie there, neither folded in nor deleted, and no
        // copy moved aside may have joined them.
        const QStringList left = c.journalLeft ? QStringList{"Protokoll.sqlite", "Protokoll.sqlite-shm",
                                                             "Protokoll.sqlite-wal"}
                                               : QStringList{"Protokoll.sqlite"};
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), left);
    }
}

TEST_F(Trust, OurOwnFileIsMarkedAndAnEarlierOneWithoutTheMarkIsTaken)
{
    std::string id;
    {
        StoreReport report;
        ASSERT_TRUE(RecordStore::Open(path, report));
    }
    ASSERT_TRUE(RawSql(path, "PRAGMA application_id", &id));
    EXPECT_EQ(id, std::to_string(RecordStore::kApplicationId));
    // As an earlier program left it: our schema, no id.
    ASSERT_TRUE(RawSql(path, "PRAGMA application_id=0"));
    StoreReport report;
    auto store = RecordStore::Open(path, report);
    ASSERT_TRUE(store) << report.Error;
    EXPECT_TRUE(store->BeginRun(SampleRun()));
    ASSERT_TRUE(RawSql(path, "PRAGMA application_id", &id));
    EXPECT_EQ(id, std::to_string(RecordStore::kApplicationId));
}

TEST_F(Trust, AQueryPastItsBudgetAndALockWaitPastTheEndAreGivenUp)
{
    ConnectionLimits limits;
    sqlite3* db = nullptr;
    ASSERT_EQ(OpenConnection(FileUri(path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, limits, &db), SQLITE_OK);
    {
        // The query has no end of its own. The budget, in force for this block, breaks it off, and
        // SQLite then returns SQLITE_INTERRUPT; without it the test would hang.
        const Budget budget(limits, 50);
        const int rc = sqlite3_exec(
            db, "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c", nullptr,
            nullptr, nullptr);
        EXPECT_EQ(rc, SQLITE_INTERRUPT);
    }
    sqlite3_close(db);
    QFile::remove(QString::fromStdString(path));

    // The store's write waits for a lock held elsewhere until it is told to give up.
    StoreReport report;
    auto store = RecordStore::Open(path, report);
    ASSERT_TRUE(store);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The moment is already past when the write starts, so it does not go on waiting for the lock.
    // BEGIN IMMEDIATE holds that lock without having written anything.
    store->GiveUpAt(std::chrono::steady_clock::now());
    EXPECT_FALSE(store->BeginRun(SampleRun()));
    EXPECT_NE(store->LastError().find("database is locked"), std::string::npos) << store->LastError();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST_F(Trust, ADeletedRunsTextIsGoneFromTheFileAndItsJournal)
{
    const QByteArray secret = "Geheimnis-4711-Schmidt";
    StoreReport report;
    auto store = RecordStore::Open(path, report);
    ASSERT_TRUE(store);
    RunRecord run = SampleRun();
    std::vector<int64_t> ids;
    for (int i = 0; i < 3; ++i) {
        const auto id = store->BeginRun(run);
        ASSERT_TRUE(id);
        ids.push_back(*id);
        const std::string note = i == 1 ? secret.toStdString() : "andere Notiz " + std::to_string(i);
        ASSERT_TRUE(store->SetNote(*id, note + " " + std::string(i == 1 ? 3000 : 10, 'n')));
        ASSERT_TRUE(store->SetPatientCode(*id, note));
    }
    // Folded into the file, as the journal is from time to time.
    ASSERT_TRUE(RawSql(path, "PRAGMA wal_checkpoint(TRUNCATE)"));
    const QString file = QString::fromStdString(path);
    // Shows that the text did reach the file; without this the later search could succeed for
    // nothing.
    ASSERT_TRUE(FileBytes(file).contains(secret));
    ASSERT_TRUE(store->SetNote(ids[0], "noch eine"));  // something in the journal
    ASSERT_TRUE(store->DeleteRuns({ids[1]}));
    // The writer's connection is still open.
    EXPECT_FALSE(FileBytes(file).contains(secret));
    // Closing the last connection would delete the journal, and leftovers in it would go unseen.
    EXPECT_FALSE(FileBytes(file + "-wal").contains(secret));
}

TEST_F(Trust, AWriteThatFailsNamesItsOwnErrorNotTheRollbackAfterIt)
{
    // A child whose files may not grow: the commit's write into the journal fails.
    const int status = RunInChild([this] {
        StoreReport report;
        auto store = RecordStore::Open(path, report);
        // The child's codes tell the steps apart: 3 is a failed setup, 4 a refused limit, 5 a
        // write that went through, 6 the wrong message.
        if (!store || !store->BeginRun(SampleRun()))
            return 3;
        // Writing past the limit raises SIGXFSZ, which would end the child; ignored, it lets the
        // write fail with an error SQLite can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // The journal may not grow beyond its present size, so appending the next commit to it
        // fails.
        const rlimit limit{rlim_t(FileBytes(QString::fromStdString(path + "-wal")).size()), RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 4;
        RunRecord big = SampleRun();
        // Grows the list from 4 events to 5000, the added ones copies of the first, so that the
        // commit needs many new pages.
        big.AlertnessEvents.resize(5000, big.AlertnessEvents[0]);
        if (store->BeginRun(big))
            return 5;
        const std::string error = store->LastError();
        std::fprintf(stderr, "error: %s\n", error.c_str());
        // After a failed write SQLite may have undone the transaction already, so a rollback sent
        // afterwards can fail too, and its message would replace the first. The first speaks of
        // the disk, as in disk I/O error.
        const bool real = error.find("disk") != std::string::npos && error.find("rollback") == std::string::npos;
        return real ? 0 : 6;
    }, false);
    EXPECT_EQ(status, 0);
}

}  // namespace
