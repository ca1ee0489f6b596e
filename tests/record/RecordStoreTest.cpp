/*
 * Runs the record store against real files in a temporary folder: writing and reading runs,
 * filtering the list, notes, deletion, and what opening makes of a damaged, older, newer,
 * unwritable or abandoned record. The outcome of an open arrives in two parts, the store itself,
 * null on refusal, and a StoreReport that says which case it was. States the store would not
 * produce itself are set up with RawSql or by overwriting the file's bytes, and the same route
 * checks results independently of the store. Tests that need another process fork one and leave it
 * with _exit.
 */
#include "RecordSamples.h"

#include "record/RecordStore.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The path is one fixed file per test, and every Open makes a new connection to it, so a test can
// close a store and reopen the file or hold two stores at once.
class Store : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    std::string PathOf(const char* name) const { return dir.filePath(name).toStdString(); }

    std::unique_ptr<RecordStore> Open(StoreReport* seen = nullptr)
    {
        StoreReport report;
        auto store = RecordStore::Open(path, report);
        if (seen)
            *seen = report;
        return store;
    }

    QTemporaryDir dir;
    // Built from dir, so it has to be declared after it; members are initialised in the order of
    // their declaration.
    std::string path = PathOf("Protokoll.sqlite");
};

TEST_F(Store, ARunBegunAndBroughtUpToDateReadsBackWhole)
{
    auto store = Open();
    ASSERT_TRUE(store);
    RunRecord run = SampleRun();
    RunRecord begun = run;
    begun.Summary.How = RunEnd::Open;
    // Begun with one change of three and no alertness events. SaveRun later hands over the full
    // lists, and the comparison fails if the first change is then stored twice or the missing ones
    // are left out.
    begun.Changes.resize(1);
    begun.AlertnessEvents.clear();
    const std::optional<int64_t> id = store->BeginRun(begun);
    ASSERT_TRUE(id) << store->LastError();

    std::optional<RunRecord> open = store->LoadRun(*id);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->Summary.How, RunEnd::Open);
    EXPECT_EQ(open->Changes.size(), 1u);

    ASSERT_TRUE(store->SaveRun(*id, run)) << store->LastError();
    const std::optional<RunRecord> done = store->LoadRun(*id);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->Summary.Id, *id);
    ExpectSameRun(*done, run);
    // An id not handed out gives an empty result.
    EXPECT_FALSE(store->LoadRun(*id + 1));

    // Another connection, as the record window has, sees the same.
    auto other = Open();
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->LoadRun(*id));
    ExpectSameRun(*other->LoadRun(*id), run);
}

TEST_F(Store, ListsRunsNewestFirstThroughItsFilter)
{
    auto store = Open();
    ASSERT_TRUE(store);
    // 2026-12-20 23:30 and 2026-12-21 00:30 local (UTC+1), then 2026-12-23.
    const int64_t dec20_2330 = 1797805800000;
    struct Made {
        int64_t start;
        const char* profile;
    };
    // The second start is 00:30 on the 21st by local time but still 23:30 on the 20th in UTC, so a
    // filter working on UTC dates would put it on the wrong day. The third is two days after the
    // second, at 00:30 on the 23rd.
    const Made made[] = {{dec20_2330, "/home/therapie/Profile/Montag_a.json"}, {dec20_2330 + 3600000, "50%_b.json"},
                         {dec20_2330 + 2 * 86400000 + 3600000, "/home/therapie/Profile/montag_c.json"}};
    std::vector<int64_t> ids;
    for (const Made& m : made) {
        const auto id = store->BeginRun(SampleRun(m.start, m.profile));
        ASSERT_TRUE(id);
        ids.push_back(*id);
    }
    struct Case {
        const char* what;
        RunFilter filter;
        std::vector<int64_t> want;
    };
    // A filter holds a part of the profile's file name, a first and a last local date. Empty
    // fields do not restrict, and both dates are included: from the 21st to the 21st still finds
    // the run of that day. The wanted ids stand newest first, so the comparison checks the order
    // as well.
    const Case cases[] = {
        {"all", {}, {ids[2], ids[1], ids[0]}},
        {"by profile, letter case ignored", {"MONTAG", "", ""}, {ids[2], ids[0]}},
        {"percent sign taken literally", {"50%", "", ""}, {ids[1]}},
        {"underscore taken literally", {"g_", "", ""}, {ids[2], ids[0]}},
        {"local date, not UTC", {"", "2026-12-21", "2026-12-21"}, {ids[1]}},
        {"from a date on", {"", "2026-12-21", ""}, {ids[2], ids[1]}},
        {"up to a date", {"", "", "2026-12-20"}, {ids[0]}},
        {"both", {"montag", "2026-12-21", ""}, {ids[2]}},
        {"nothing", {"dienstag", "", ""}, {}},
        {"the folder does not count", {"therapie", "", ""}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int64_t> got;
        for (const RunSummary& s : store->ListRuns(c.filter))
            got.push_back(s.Id);
        EXPECT_EQ(got, c.want);
    }
    const std::vector<RunSummary> all = store->ListRuns();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].Alertness, SampleRun().Summary.Alertness);
    EXPECT_EQ(all[0].MedianReactionMs, 412.5);
    EXPECT_EQ(all[0].Note, "") << "notes are the record window's, never the writer's";
}

TEST_F(Store, NotesAndCodesStayWhenTheWriterUpdatesAndDeletingTakesTheLists)
{
    auto store = Open();
    ASSERT_TRUE(store);
    RunRecord run = SampleRun();
    const auto kept = store->BeginRun(run);
    const auto gone = store->BeginRun(run);
    ASSERT_TRUE(kept && gone);

    ASSERT_TRUE(store->SetNote(*kept, "ruhig"));
    ASSERT_TRUE(store->SetPatientCode(*kept, "Ä-1"));
    // An id without a run makes SetNote fail, whereas DeleteRuns and SaveRun below report success
    // for one.
    EXPECT_FALSE(store->SetNote(*gone + 100, "niemand"));
    run.Summary.DurationMs += 10000;
    // The run handed over still carries the sample's own note and code; the stored ones, ruhig and
    // Ä-1, have to win while the longer duration goes in.
    ASSERT_TRUE(store->SaveRun(*kept, run));
    const auto read = store->LoadRun(*kept);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Summary.Note, "ruhig");
    EXPECT_EQ(read->Summary.PatientCode, "Ä-1");
    EXPECT_EQ(read->Summary.DurationMs, run.Summary.DurationMs);

    ASSERT_TRUE(store->DeleteRuns({*gone, *gone + 100}));
    EXPECT_FALSE(store->LoadRun(*gone));
    // The writer's next checkpoint of a deleted run does not bring it back.
    EXPECT_TRUE(store->SaveRun(*gone, run));
    EXPECT_FALSE(store->LoadRun(*gone));
    EXPECT_EQ(store->ListRuns().size(), 1u);
    // Counted past the store, because LoadRun of a deleted run gives nothing and could not show
    // rows left in the side tables. The kept run's rows show that the count finds rows and that
    // the deletion did not reach further.
    for (const char* table : {"changes", "sequence_entries", "alertness_events"}) {
        std::string count;
        ASSERT_TRUE(RawSql(path, std::string("SELECT count(*) FROM ") + table + " WHERE run = " +
                                     std::to_string(*gone), &count));
        EXPECT_EQ(count, "0") << table;
        ASSERT_TRUE(RawSql(path, std::string("SELECT count(*) FROM ") + table + " WHERE run = " +
                                     std::to_string(*kept), &count));
        EXPECT_NE(count, "0") << table;
    }
}

// The name a damaged file gets today; the test may straddle midnight.
bool IsAsideName(const std::string& movedTo, const std::string& path, const char* suffix = "")
{
    for (const QDate& d : {QDate::currentDate(), QDate::currentDate().addDays(-1)})
        if (movedTo == path + ".beschaedigt-" + d.toString("yyyy-MM-dd").toStdString() + suffix)
            return true;
    return false;
}

TEST_F(Store, ADamagedFileIsMovedAsideAndAFreshOneStarted)
{
    // A file that is not a database at all, and one whose pages are broken.
    QByteArray broken;
    {
        auto store = Open();
        ASSERT_TRUE(store);
        for (int i = 0; i < 40; ++i)
            ASSERT_TRUE(store->BeginRun(SampleRun()));
    }
    ASSERT_TRUE(RawSql(path, "PRAGMA wal_checkpoint(TRUNCATE)"));
    broken = FileBytes(QString::fromStdString(path));
    ASSERT_GT(broken.size(), 8192);
    // The first 4096 bytes stay intact, with the file header among them, so the file still looks
    // like a database and the damage has to be found further in. From there every seventh byte is
    // overwritten.
    for (int i = 4096; i < broken.size(); i += 7)
        broken[i] = char(0x5a);
    const QByteArray cases[] = {QByteArray(3000, 'x'), broken};
    // Both damaged files share the path and normally the day, so the name of the first is taken
    // when the second needs one, and it gets -2.
    const char* suffixes[] = {"", "-2"};
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        // Side files of the previous store would be read together with the new bytes and could
        // cover up the damage.
        QFile::remove(QString::fromStdString(path + "-wal"));
        QFile::remove(QString::fromStdString(path + "-shm"));
        {
            QFile f(QString::fromStdString(path));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(cases[c]);
        }
        StoreReport report;
        auto store = Open(&report);
        ASSERT_TRUE(store) << report.Error;
        EXPECT_EQ(report.What, StoreReport::Kind::MovedAside);
        EXPECT_TRUE(IsAsideName(report.MovedTo, path, suffixes[c])) << report.MovedTo;
        EXPECT_EQ(FileBytes(QString::fromStdString(report.MovedTo)), cases[c]);
        EXPECT_TRUE(store->ListRuns().empty());
        EXPECT_TRUE(store->BeginRun(SampleRun()));
        const std::string message = StoreReportMessage(report);
        EXPECT_NE(message.find(report.MovedTo), std::string::npos) << message;
        EXPECT_NE(message.find("beschädigt"), std::string::npos) << message;
    }
}

TEST_F(Store, AFileOfTheFirstVersionIsBroughtUpToDateWithItsRuns)
{
    // The first version's shape, made by hand: no note and no patient code,
    // laid out otherwise than the program writes it.
    const std::string v1 = R"sql(
CREATE TABLE runs(id INTEGER PRIMARY KEY, start_ms INTEGER NOT NULL, start_offset_s INTEGER NOT NULL,
  start_text TEXT NOT NULL, start_date TEXT NOT NULL, end_ms INTEGER, end_offset_s INTEGER, end_text TEXT,
  duration_ms INTEGER NOT NULL DEFAULT 0, how TEXT, background_index INTEGER, sprite_index INTEGER, speed INTEGER,
  count INTEGER, showtime INTEGER, direction_index INTEGER, variance_index INTEGER, alertness_index INTEGER,
  verfolger INTEGER, show_timer INTEGER, background_name TEXT, sprite_kind_name TEXT, profile_file TEXT,
  sequence_file TEXT, alertness_mode INTEGER, position INTEGER, max_steps INTEGER, hits INTEGER, misses INTEGER,
  false_alarms INTEGER, result_text TEXT, median_reaction_ms REAL, frames INTEGER, frame_median_ms REAL,
  frame_p99_ms REAL, frame_max_ms REAL, frames_over_50 INTEGER, frames_over_100 INTEGER, canvas_host TEXT,
  canvas_width INTEGER, canvas_height INTEGER, owner_pid INTEGER, owner_start INTEGER);
CREATE TABLE changes(run INTEGER NOT NULL REFERENCES runs(id) ON DELETE CASCADE, at_ms INTEGER NOT NULL,
  kind TEXT NOT NULL, value INTEGER NOT NULL, name TEXT NOT NULL DEFAULT '');
CREATE TABLE sequence_entries(run INTEGER NOT NULL REFERENCES runs(id) ON DELETE CASCADE,
  at_ms INTEGER NOT NULL, file TEXT NOT NULL, duration_s INTEGER NOT NULL);
CREATE TABLE alertness_events(run INTEGER NOT NULL REFERENCES runs(id) ON DELETE CASCADE,
  kind TEXT NOT NULL, at_ms INTEGER NOT NULL, position INTEGER NOT NULL, reaction_ms INTEGER NOT NULL);
CREATE INDEX changes_run ON changes(run);
CREATE INDEX sequence_entries_run ON sequence_entries(run);
CREATE INDEX alertness_events_run ON alertness_events(run);
INSERT INTO runs VALUES(5, 1797844530000, 3600, '2026-12-21T10:15:30+01:00', '2026-12-21',
  1797844625250, 3600, '2026-12-21T10:17:05+01:00', 95250, 'presentation_time', 7, 3, 12, 55, 4, 1, 1, 2, 1, 0,
  'Wald', 'Fische', 'a.json', '', 1, 3, 10, 4, 2, 1, 'Ergebnis', 401.0, 5000, 16.5, 20.25, 33.5, 0, 0, 'OpenGL',
  1920, 1080, NULL, NULL);
INSERT INTO alertness_events VALUES(5, 'hit', 1000, 1, 401);
PRAGMA user_version = 1;
)sql";
    ASSERT_TRUE(RawSql(path, v1));
    StoreReport report;
    auto store = Open(&report);
    ASSERT_TRUE(store) << report.Error;
    EXPECT_EQ(report.What, StoreReport::Kind::Opened);
    std::string version;
    ASSERT_TRUE(RawSql(path, "PRAGMA user_version", &version));
    EXPECT_EQ(version, std::to_string(RecordStore::kSchemaVersion));

    const std::optional<RunRecord> old = store->LoadRun(5);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->Summary.How, RunEnd::PresentationTime);
    EXPECT_EQ(old->Summary.Settings.SpriteKindName, "Fische");
    EXPECT_EQ(old->Summary.Alertness.Hits, 4);
    EXPECT_EQ(old->Summary.Frames.CanvasHost, "OpenGL");
    EXPECT_EQ(old->Summary.Note, "");
    ASSERT_EQ(old->AlertnessEvents.size(), 1u);
    EXPECT_EQ(old->AlertnessEvents[0].ReactionMs, 401);
    EXPECT_TRUE(store->SetNote(5, "nachgetragen"));
    EXPECT_EQ(store->LoadRun(5)->Summary.Note, "nachgetragen");
    const auto fresh = store->BeginRun(SampleRun());
    ASSERT_TRUE(fresh);
    // The key follows the largest id present, 5 here, so upgraded and new runs do not collide.
    EXPECT_EQ(*fresh, 6);
}

TEST_F(Store, AFileOfANewerVersionIsLeftAlone)
{
    // A table of another shape together with a version above the program's own: the version has to
    // decide, and the file must not be taken for a damaged one.
    ASSERT_TRUE(RawSql(path, "CREATE TABLE runs(id INTEGER PRIMARY KEY, later TEXT); PRAGMA user_version = 9;"));
    const QByteArray before = FileBytes(QString::fromStdString(path));
    StoreReport report;
    EXPECT_FALSE(Open(&report));
    EXPECT_EQ(report.What, StoreReport::Kind::NewerVersion);
    EXPECT_EQ(FileBytes(QString::fromStdString(path)), before);
    // A journal or a copy moved aside would show up in this list.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Protokoll.sqlite"});
    EXPECT_NE(StoreReportMessage(report).find("neueren"), std::string::npos);
}

TEST_F(Store, AFolderThatCannotBeWrittenGivesNoStore)
{
    // A regular file where the folder should be: refused even for root.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    StoreReport report;
    EXPECT_FALSE(RecordStore::Open(PathOf("blocker/sub/Protokoll.sqlite"), report));
    EXPECT_EQ(report.What, StoreReport::Kind::CannotWrite);
    EXPECT_NE(StoreReportMessage(report).find("nicht geschrieben"), std::string::npos);

    // A child that gives up root's rights tries: a folder closed to it, with
    // and without a database in it, and a read-only database in an open folder.
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    const QFile::Permissions everyone = open | QFile::WriteGroup | QFile::WriteOther;
    const QFile::Permissions closedFolder = open & ~QFile::WriteOwner;
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    // The temporary folder starts out private to its owner, which would keep a child with another
    // user id from reaching the folders below it.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), open));
    struct Case {
        const char* what;
        bool withFile;
        QFile::Permissions folder;
    };
    const Case cases[] = {
        {"closed folder", false, closedFolder},
        {"closed folder with a database", true, closedFolder},
        {"read-only database in an open folder", true, everyone},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = dir.filePath(QString("closed%1").arg(n++));
        QDir().mkdir(folder);
        const std::string target = (folder + "/Protokoll.sqlite").toStdString();
        if (c.withFile) {
            StoreReport made;
            ASSERT_TRUE(RecordStore::Open(target, made));
            // Out of WAL mode the database is a single file, so the rights of the file and the
            // folder decide, not missing side files.
            ASSERT_TRUE(RawSql(target, "PRAGMA journal_mode=DELETE"));
            ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(target), readOnly));
        }
        ASSERT_TRUE(QFile::setPermissions(folder, c.folder));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group goes first, because after setuid the process may no longer change it. A
            // test not run as root keeps its user, for whom the modes above already hold.
            if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(2);
            StoreReport r;
            const bool opened = RecordStore::Open(target, r) != nullptr;
            // Exit code 0 means refused with the right reason, 1 anything else. _exit skips the
            // destructors, which would otherwise remove the parent's temporary folder.
            _exit(!opened && r.What == StoreReport::Kind::CannotWrite ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 2) << "could not give up root's rights";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // Made writable again, or the temporary folder could not be emptied at the end.
        QFile::setPermissions(folder, open);
    }
}

TEST_F(Store, RunsLeftOpenByADeadProgramAreInterruptedAtTheirLastCheckpoint)
{
    RunRecord run = SampleRun();
    run.Summary.How = RunEnd::Open;
    run.Summary.DurationMs = 20000;
    int64_t mine = 0, dead = 0;
    {
        auto store = Open();
        ASSERT_TRUE(store);
        mine = store->BeginRun(run).value_or(0);
        dead = store->BeginRun(run).value_or(0);
        ASSERT_TRUE(mine && dead);
    }
    // A process that has ended: its number, and no longer its start.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(0);
    // Collecting the child matters: until then its number would still belong to a process, though
    // an ended one.
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    ASSERT_TRUE(RawSql(path, "UPDATE runs SET owner_pid = " + std::to_string(child) + " WHERE id = " +
                                 std::to_string(dead)));

    // Opening is what closes abandoned runs; no call besides it is needed.
    auto store = Open();
    ASSERT_TRUE(store);
    const auto died = store->LoadRun(dead);
    ASSERT_TRUE(died);
    EXPECT_EQ(died->Summary.How, RunEnd::Interrupted);
    // The end is reckoned from the last saved duration: 1797844530000 + 20000 = 1797844550000, not
    // the sample's own end at start + 95250.
    EXPECT_EQ(died->Summary.End.UnixMs, run.Summary.Start.UnixMs + 20000);
    EXPECT_EQ(died->Summary.Alertness, run.Summary.Alertness);
    EXPECT_EQ(died->AlertnessEvents, run.AlertnessEvents);
    EXPECT_EQ(store->LoadRun(mine)->Summary.How, RunEnd::Open) << "this process still runs it";
    EXPECT_EQ(RunEndText(died->Summary.How), "unterbrochen");
}

}  // namespace
