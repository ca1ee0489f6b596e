/*
 * Opens the run database and hands out a store only once the file has passed its checks. Open
 * makes the folder, connects and lets Prepare judge the file: a good one gets its abandoned runs
 * closed by MarkInterrupted, a damaged one is moved aside so that a second attempt can create a
 * new one, and a newer or unwritable one stays where it is. The StoreReport carries the outcome
 * and the error text across both attempts. The store then owns the connection until its
 * destructor.
 */
#include "record/RecordStore.h"

#include "record/ProcessIdentity.h"
#include "record/Sqlite.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

// Opening the record: the folder, the file's health, the schema's version
// and the runs left open by programs that died.

namespace {

namespace fs = std::filesystem;

// The base schema: a run per row, its lists in three tables beside it.
const char* const kSchemaV1 = R"sql(
CREATE TABLE runs(
  id INTEGER PRIMARY KEY,
  start_ms INTEGER NOT NULL, start_offset_s INTEGER NOT NULL, start_text TEXT NOT NULL, start_date TEXT NOT NULL,
  end_ms INTEGER, end_offset_s INTEGER, end_text TEXT,
  duration_ms INTEGER NOT NULL DEFAULT 0,
  how TEXT,
  background_index INTEGER, sprite_index INTEGER, speed INTEGER, count INTEGER, showtime INTEGER,
  direction_index INTEGER, variance_index INTEGER, alertness_index INTEGER, verfolger INTEGER, show_timer INTEGER,
  background_name TEXT, sprite_kind_name TEXT, profile_file TEXT, sequence_file TEXT,
  alertness_mode INTEGER, position INTEGER, max_steps INTEGER, hits INTEGER, misses INTEGER, false_alarms INTEGER,
  result_text TEXT, median_reaction_ms REAL,
  frames INTEGER, frame_median_ms REAL, frame_p99_ms REAL, frame_max_ms REAL,
  frames_over_50 INTEGER, frames_over_100 INTEGER,
  canvas_host TEXT, canvas_width INTEGER, canvas_height INTEGER,
  owner_pid INTEGER, owner_start INTEGER);
CREATE TABLE changes(
  run INTEGER NOT NULL REFERENCES runs(id) ON DELETE CASCADE,
  at_ms INTEGER NOT NULL, kind TEXT NOT NULL, value INTEGER NOT NULL, name TEXT NOT NULL DEFAULT '');
CREATE TABLE sequence_entries(
  run INTEGER NOT NULL REFERENCES runs(id) ON DELETE CASCADE,
  at_ms INTEGER NOT NULL, file TEXT NOT NULL, duration_s INTEGER NOT NULL);
CREATE TABLE alertness_events(
  run INTEGER NOT NULL REFERENCES runs(id) ON DELETE CASCADE,
  kind TEXT NOT NULL, at_ms INTEGER NOT NULL, position INTEGER NOT NULL, reaction_ms INTEGER NOT NULL);
CREATE INDEX changes_run ON changes(run);
CREATE INDEX sequence_entries_run ON sequence_entries(run);
CREATE INDEX alertness_events_run ON alertness_events(run);
)sql";

// Version 2: the operator's note and patient code per run, and the runs
// found by their start.
const char* const kToV2 = R"sql(
ALTER TABLE runs ADD COLUMN note TEXT NOT NULL DEFAULT '';
ALTER TABLE runs ADD COLUMN patient_code TEXT NOT NULL DEFAULT '';
CREATE INDEX runs_start ON runs(start_ms);
)sql";

// Step i brings version i to version i + 1.
const char* const kSteps[] = {kSchemaV1, kToV2};
// Ties the list to the version number: a step added without raising kSchemaVersion, or the
// reverse, does not compile.
static_assert(std::size(kSteps) == RecordStore::kSchemaVersion);

// Extended result codes keep the primary code in their low 8 bits: 267 & 0xff is 11,
// SQLITE_CORRUPT. Without the mask, the finer codes would not count as damage.
bool IsDamage(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// Renames the damaged file and its journal files to a free name of the day.
bool MoveAside(const std::string& path, std::string& movedTo, std::string& error)
{
    // The first file of a day gets the bare name, later ones -2, -3 and so on. A name with only a
    // -wal file left also counts as taken, so that the moved database does not meet a foreign
    // journal.
    const std::string base = path + ".beschaedigt-" + Today();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // SQLite finds these files by the database's name. They move along so that they still belong
    // to the old data and a new database under the old path does not meet them.
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        if (fs::exists(path + journal, ec))
            fs::rename(path + journal, target + journal, ec);
    }
    movedTo = target;
    return true;
}

// Damaged is the one verdict that makes Open move the file; Unwritable and Newer end the opening
// at once.
enum class Health { Good, Damaged, Unwritable, Newer };

struct Checked {
    Health Verdict = Health::Good;
    std::string Error;
};

// The connection's settings, the file's integrity, its version, and the
// steps up to the current one.
Checked Prepare(sqlite3* db)
{
    // Copies the message into a string, because later calls on the connection replace it and
    // closing frees it.
    const auto fail = [db](Health h) { return Checked{h, sqlite3_errmsg(db)}; };
    // Comes first, so that the statements below wait up to 5 seconds for another connection's lock
    // instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    int version = 0;
    {
        // SQLite reads the file only when a statement needs it, so a file that is no database
        // shows here and not at opening. A new, empty file reads as version 0 and gets all the
        // steps.
        Statement read(db, "PRAGMA user_version");
        if (!read.Ok())
            return fail(IsDamage(sqlite3_extended_errcode(db)) ? Health::Damaged : Health::Unwritable);
        const int rc = read.Step();
        if (rc != SQLITE_ROW)
            return fail(IsDamage(rc) ? Health::Damaged : Health::Unwritable);
        version = read.Int32(0);
    }
    // Checked ahead of the journal mode and the steps, so that neither changes a file with a newer
    // schema.
    if (version > RecordStore::kSchemaVersion)
        return {Health::Newer, "version " + std::to_string(version)};
    {
        Statement wal(db, "PRAGMA journal_mode=WAL");
        const int rc = wal.Ok() ? wal.Step() : sqlite3_extended_errcode(db);
        if (rc != SQLITE_ROW)
            return fail(IsDamage(rc) ? Health::Damaged : Health::Unwritable);
    }
    {
        // Stops at the first problem found. The single row holds ok or that problem's description,
        // which becomes the error text.
        Statement check(db, "PRAGMA quick_check(1)");
        const int rc = check.Ok() ? check.Step() : sqlite3_extended_errcode(db);
        if (rc != SQLITE_ROW)
            return fail(IsDamage(rc) ? Health::Damaged : Health::Unwritable);
        if (check.Text(0) != "ok")
            return {Health::Damaged, check.Text(0)};
    }
    // Both settings belong to the connection, not the file, so they are set at each opening.
    // Without foreign_keys, deleting a run would leave its rows in the three list tables.
    for (const char* pragma : {"PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON"})
        if (sqlite3_exec(db, pragma, nullptr, nullptr, nullptr) != SQLITE_OK)
            return fail(Health::Unwritable);
    // One transaction per step, so that a step is there completely or not at all.
    for (int v = version; v < RecordStore::kSchemaVersion; ++v) {
        // The version number is part of the same transaction, so it cannot disagree with the
        // tables. A file at version 1 runs kSteps[1] alone and ends at version 2.
        const std::string step = std::string("BEGIN IMMEDIATE;") + kSteps[v] + "PRAGMA user_version=" +
                                 std::to_string(v + 1) + ";COMMIT;";
        if (sqlite3_exec(db, step.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            // Taken before the rollback, which would replace the message. sqlite3_exec stops at
            // the first failing statement, so the transaction may still be open.
            Checked failed = fail(Health::Unwritable);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return failed;
        }
    }
    // Writing must work, even when there was nothing to change.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE; COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Checked failed = fail(Health::Unwritable);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return failed;
    }
    return {};
}

// Runs with no end whose program no longer runs end as interrupted, at the
// last moment they were written.
void MarkInterrupted(sqlite3* db)
{
    // A NULL in how marks a run as open. Another running program may own it, so its process is
    // checked by number and start time before the run is ended.
    Statement open(db, "SELECT id, owner_pid, owner_start FROM runs WHERE how IS NULL");
    std::vector<int64_t> dead;
    while (open.Step() == SQLITE_ROW) {
        const ProcessIdentity owner{open.Int(1), open.Int(2)};
        if (!owner.Alive())
            dead.push_back(open.Int(0));
    }
    // With nothing to end, no write transaction is started.
    if (dead.empty())
        return;
    Statement read(db, "SELECT start_ms, start_offset_s, duration_ms FROM runs WHERE id = ?1");
    Statement mark(db,
                   "UPDATE runs SET how = 'interrupted', end_ms = ?2, end_offset_s = ?3, end_text = ?4, "
                   "owner_pid = NULL, owner_start = NULL WHERE id = ?1");
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int64_t id : dead) {
        read.Bind(1, id);
        if (read.Step() == SQLITE_ROW) {
            // The duration last saved gives the end: a start_ms of 1000000 and a duration_ms of
            // 12340 give 1012340. The start's zone offset is used for the end too.
            const WallTime end{read.Int(0) + read.Int(2), read.Int32(1)};
            mark.Bind(1, id);
            mark.Bind(2, end.UnixMs);
            mark.Bind(3, int64_t(end.UtcOffsetSeconds));
            mark.Bind(4, FormatLocalTime(end));
            mark.Run();
        }
        // SQLite refuses to bind to a statement that still stands on a row, so it is reset before
        // the next id.
        read.Reset();
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

}  // namespace

// Takes over the open connection; the caller must not close it afterwards.
RecordStore::RecordStore(sqlite3* db, std::string path) : m_db(db), m_path(std::move(path)) {}

RecordStore::~RecordStore()
{
    // The v2 form also accepts a connection with unfinished statements and frees it once the last
    // of them is finalized.
    sqlite3_close_v2(m_db);
}

std::unique_ptr<RecordStore> RecordStore::Open(const std::string& path, StoreReport& report)
{
    report = StoreReport();
    report.Path = path;
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    // A bare file name has no parent folder, and then there is nothing to create.
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) {
            report.What = StoreReport::Kind::CannotWrite;
            report.Error = ec.message();
            return nullptr;
        }
    }
    // The second attempt follows only a successful move. If it succeeds, the report still says
    // MovedAside and keeps the damage's text; if the new file is damaged too, the result is
    // CannotWrite.
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // A failed open usually still yields a handle, which supplies the message here and has to
        // be closed below like a good one.
        const Checked checked = rc == SQLITE_OK ? Prepare(db) : Checked{Health::Unwritable, sqlite3_errmsg(db)};
        if (checked.Verdict == Health::Good) {
            MarkInterrupted(db);
            return std::unique_ptr<RecordStore>(new RecordStore(db, path));
        }
        // Closed before MoveAside renames the files, so that this connection no longer holds them.
        sqlite3_close_v2(db);
        report.Error = checked.Error;
        if (checked.Verdict == Health::Newer) {
            report.What = StoreReport::Kind::NewerVersion;
            return nullptr;
        }
        if (checked.Verdict == Health::Unwritable || attempt > 0) {
            report.What = StoreReport::Kind::CannotWrite;
            return nullptr;
        }
        std::string moveError;
        if (!MoveAside(path, report.MovedTo, moveError)) {
            report.What = StoreReport::Kind::CannotWrite;
            report.Error += "; " + moveError;
            return nullptr;
        }
        report.What = StoreReport::Kind::MovedAside;
    }
    return nullptr;
}

bool RecordStore::Exec(const char* sql)
{
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    // Written on failure only: a later success leaves the old text, so LastError tells something
    // about a call just after it returned false.
    m_error = sqlite3_errmsg(m_db);
    return false;
}

std::string RecordStore::LastError() const
{
    return m_error;
}
