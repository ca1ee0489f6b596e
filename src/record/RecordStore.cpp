#include "record/RecordStore.h"

#include "record/ProcessIdentity.h"
#include "record/RecordFiles.h"
#include "record/RecordSchema.h"
#include "record/Sqlite.h"

#include <filesystem>
#include <system_error>

// Opening the record: the folder, whose file it is, the file's health, the
// schema's version and the runs left open by programs that died.

static_assert(RecordStore::kApplicationId == RecordSchema::kApplicationId);

namespace {

namespace fs = std::filesystem;
using RecordSchema::Verdict;

// The base schema: a run per row, its lists in three tables beside it.
//
// What the file holds does not depend on the language the program speaks:
//   runs.how               NULL while the run goes on, then "esc",
//                          "presentation_time", "closed" or "interrupted"
//   changes.kind           "background", "sprite_kind", "speed", "number",
//                          "verfolger", "time_overlay" or "alertness"
//   alertness_events.kind  "hit", "miss", "false_alarm" or "unanswered"
//   start_text, end_text   the local time, ISO 8601 with its offset
//   start_date             the local date, "YYYY-MM-DD"
//   canvas_host            "OpenGL" or "Raster"
//   background_name, sprite_kind_name, changes.name
//                          the chooser's German text (the source text of its
//                          translation), translated only where it is shown
//   result_text            the alertness result box as shown at the stop
//   profile_file, sequence_file, sequence_entries.file, note, patient_code
//                          the user's own texts, as they are
// The codes have been these since the first version. A code the program
// does not know (a file edited by hand) leaves its run readable: an
// unknown end reads as interrupted, an unknown change as a background
// change, an unknown event as an unanswered figure.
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

enum class Health { Good, Damaged, Unwritable, Newer, Foreign };

struct Checked {
    Health Verdict = Health::Good;
    std::string Error;
};

Checked FromInspection(const RecordSchema::Inspected& found)
{
    switch (found.What) {
    case Verdict::Ours:
    case Verdict::Empty:
        return {};
    case Verdict::Foreign:
        return {Health::Foreign, found.Why};
    case Verdict::Newer:
        return {Health::Newer, found.Why};
    case Verdict::Unreadable:
        break;
    }
    return {IsDamage(found.Code) ? Health::Damaged : Health::Unwritable, found.Why};
}

// The whole file's integrity; interrupted by its budget, the file counts as good.
Checked CheckWhole(sqlite3* db, ConnectionLimits& limits, const std::string& path)
{
    if (RecordFiles::CheckedAlready(path))
        return {};
    const Budget budget(limits, RecordBudget::kCheckMs);
    Statement check(db, "PRAGMA quick_check(1)");
    const int rc = check.Ok() ? check.Step() : sqlite3_extended_errcode(db);
    if ((rc & 0xff) == SQLITE_INTERRUPT)
        return {};
    if (rc != SQLITE_ROW)
        return {IsDamage(rc) ? Health::Damaged : Health::Unwritable, ErrorOf(db)};
    if (check.Text(0) != "ok")
        return {Health::Damaged, check.Text(0)};
    RecordFiles::NoteChecked(path);
    return {};
}

// Whose the file is, then (only when it is ours) the connection's settings,
// the file's integrity, its version, and the steps up to the current one.
Checked Prepare(sqlite3* db, ConnectionLimits& limits, const std::string& path)
{
    const auto fail = [db](Health h) { return Checked{h, ErrorOf(db)}; };
    RecordSchema::Inspected found;
    {
        const Budget budget(limits, RecordBudget::kOpenMs);
        found = RecordSchema::Inspect(db);
    }
    if (Checked whose = FromInspection(found); whose.Verdict != Health::Good)
        return whose;
    RecordFiles::Tighten(path);
    {
        const Budget budget(limits, RecordBudget::kOpenMs);
        Statement wal(db, "PRAGMA journal_mode=WAL");
        const int rc = wal.Ok() ? wal.Step() : sqlite3_extended_errcode(db);
        if (rc != SQLITE_ROW)
            return fail(IsDamage(rc) ? Health::Damaged : Health::Unwritable);
    }
    if (Checked whole = CheckWhole(db, limits, path); whole.Verdict != Health::Good)
        return whole;
    const Budget budget(limits, RecordBudget::kOpenMs);
    for (const char* pragma : {"PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON", "PRAGMA secure_delete=ON"})
        if (sqlite3_exec(db, pragma, nullptr, nullptr, nullptr) != SQLITE_OK)
            return fail(Health::Unwritable);
    // One transaction per step, so that a step is there completely or not at all.
    const std::string markOurs = "PRAGMA application_id=" + std::to_string(RecordSchema::kApplicationId) + ";";
    for (int v = found.Version; v < RecordStore::kSchemaVersion; ++v) {
        const std::string step = std::string("BEGIN IMMEDIATE;") + RecordSchema::Step(v) + markOurs +
                                 "PRAGMA user_version=" + std::to_string(v + 1) + ";COMMIT;";
        if (sqlite3_exec(db, step.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            Checked failed = fail(Health::Unwritable);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return failed;
        }
    }
    // Writing must work, even when there was nothing to change; a file of
    // ours made before it had its id gets it now.
    const std::string write = "BEGIN IMMEDIATE;" + (found.HasOurId ? std::string() : markOurs) + "COMMIT;";
    if (sqlite3_exec(db, write.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        Checked failed = fail(Health::Unwritable);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return failed;
    }
    return {};
}

// The runs with no end whose program no longer runs.
std::vector<int64_t> DeadOpenRuns(sqlite3* db)
{
    Statement open(db, "SELECT id, owner_pid, owner_start FROM runs WHERE how IS NULL");
    std::vector<int64_t> dead;
    while (open.Step() == SQLITE_ROW) {
        const ProcessIdentity owner{open.Int(1), open.Int(2)};
        if (!owner.Alive())
            dead.push_back(open.Int(0));
    }
    return dead;
}

// Runs with no end whose program no longer runs end as interrupted, at the
// last moment they were written.
void MarkInterrupted(sqlite3* db, ConnectionLimits& limits)
{
    const Budget budget(limits, RecordBudget::kWriteMs);
    const std::vector<int64_t> dead = DeadOpenRuns(db);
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
            const WallTime end{read.Int(0) + read.Int(2), read.Int32(1)};
            mark.Bind(1, id);
            mark.Bind(2, end.UnixMs);
            mark.Bind(3, int64_t(end.UtcOffsetSeconds));
            mark.Bind(4, FormatLocalTime(end));
            mark.Run();
        }
        read.Reset();
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// After each commit: SQLite's own automatic checkpoint (at 1000 pages in
// the journal), and then the file as this connection left it counts as
// checked, since only its own sound writes changed it.
int AfterCommit(void* path, sqlite3* db, const char* name, int pages)
{
    if (pages >= 1000) {
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        RecordFiles::NoteChecked(*static_cast<const std::string*>(path));
    }
    return SQLITE_OK;
}

}  // namespace

const char* RecordSchema::Step(int i)
{
    return kSteps[i];
}

RecordStore::RecordStore(sqlite3* db, std::unique_ptr<ConnectionLimits> limits, std::string path, bool readOnly)
    : m_db(db), m_limits(std::move(limits)), m_path(std::move(path)), m_readOnly(readOnly)
{
    if (!m_readOnly)
        sqlite3_wal_hook(m_db, AfterCommit, &m_path);
}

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
    const auto refuse = [&report](StoreReport::Kind kind, std::string error) {
        report.What = kind;
        report.Error = std::move(error);
        return nullptr;
    };
    std::string folderError;
    if (!RecordFiles::MakeFolder(fs::path(path).parent_path().string(), folderError))
        return refuse(StoreReport::Kind::CannotWrite, folderError);
    // Whose the file is, asked first for reading only: a connection that
    // could write would, at its close, fold another program's journal into
    // that program's file.
    std::error_code ec;
    if (fs::file_size(path, ec) > 0 && !ec) {
        ConnectionLimits limits;
        sqlite3* db = nullptr;
        RecordSchema::Inspected found;
        if (OpenConnection(FileUri(path, "mode=ro"), SQLITE_OPEN_READONLY, limits, &db) == SQLITE_OK) {
            const Budget budget(limits, RecordBudget::kOpenMs);
            found = RecordSchema::Inspect(db);
        }
        sqlite3_close_v2(db);
        if (found.What == Verdict::Foreign)
            return refuse(StoreReport::Kind::Foreign, found.Why);
        if (found.What == Verdict::Newer)
            return refuse(StoreReport::Kind::NewerVersion, found.Why);
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Made here, so that it is private before SQLite writes a byte;
        // SQLite gives its side files the file's mode.
        RecordFiles::MakePrivateFile(path);
        auto limits = std::make_unique<ConnectionLimits>();
        sqlite3* db = nullptr;
        const int rc = OpenConnection(FileUri(path), SQLITE_OPEN_READWRITE, *limits, &db);
        const Checked checked = rc == SQLITE_OK ? Prepare(db, *limits, path) : Checked{Health::Unwritable, ErrorOf(db)};
        if (checked.Verdict == Health::Good) {
            MarkInterrupted(db, *limits);
            return std::unique_ptr<RecordStore>(new RecordStore(db, std::move(limits), path, false));
        }
        sqlite3_close_v2(db);
        switch (checked.Verdict) {
        case Health::Newer:
            return refuse(StoreReport::Kind::NewerVersion, checked.Error);
        case Health::Foreign:
            return refuse(StoreReport::Kind::Foreign, checked.Error);
        case Health::Damaged:
            if (attempt == 0)
                break;
            [[fallthrough]];
        default:
            return refuse(StoreReport::Kind::CannotWrite, checked.Error);
        }
        std::string moveError;
        if (!RecordFiles::MoveAside(path, report.MovedTo, moveError))
            return refuse(StoreReport::Kind::CannotWrite, checked.Error + "; " + moveError);
        report.What = StoreReport::Kind::MovedAside;
        report.Error = checked.Error;
    }
    return nullptr;
}

std::unique_ptr<RecordStore> RecordStore::OpenReadOnly(const std::string& path, StoreReport& report)
{
    report = StoreReport();
    report.Path = path;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        report.What = StoreReport::Kind::CannotRead;
        report.Error = ec ? ec.message() : "no such file";
        return nullptr;
    }
    // A folder the user may not write keeps SQLite from making the shared
    // memory file; with no journal there, nobody writes the file now and it
    // is read as it lies.
    const bool journalThere = fs::exists(path + "-wal", ec);
    for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
        auto limits = std::make_unique<ConnectionLimits>();
        sqlite3* db = nullptr;
        int rc = OpenConnection(FileUri(path, query), SQLITE_OPEN_READONLY, *limits, &db);
        RecordSchema::Inspected found;
        if (rc == SQLITE_OK) {
            const Budget budget(*limits, RecordBudget::kOpenMs);
            found = RecordSchema::Inspect(db);
        }
        const Checked checked = rc == SQLITE_OK ? FromInspection(found)
                                                : Checked{IsDamage(rc) ? Health::Damaged : Health::Unwritable,
                                                          ErrorOf(db)};
        if (checked.Verdict == Health::Good && found.What == Verdict::Ours &&
            found.Version == RecordStore::kSchemaVersion) {
            std::unique_ptr<RecordStore> store(new RecordStore(db, std::move(limits), path, true));
            const Budget budget(*store->m_limits, RecordBudget::kQueryMs);
            const std::vector<int64_t> dead = DeadOpenRuns(db);
            store->m_deadOpen.insert(dead.begin(), dead.end());
            return store;
        }
        sqlite3_close_v2(db);
        report.Error = checked.Error;
        switch (checked.Verdict) {
        case Health::Good:
            report.What = StoreReport::Kind::CannotRead;
            report.Error = found.What == Verdict::Empty ? "empty" : "version " + std::to_string(found.Version);
            return nullptr;
        case Health::Newer:
            report.What = StoreReport::Kind::NewerVersion;
            return nullptr;
        case Health::Foreign:
            report.What = StoreReport::Kind::Foreign;
            return nullptr;
        case Health::Damaged:
            report.What = StoreReport::Kind::Damaged;
            return nullptr;
        case Health::Unwritable:
            report.What = StoreReport::Kind::CannotRead;
            if (journalThere)
                return nullptr;
            break;  // try once more, reading the file as it lies
        }
    }
    return nullptr;
}

bool RecordStore::Exec(const char* sql)
{
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    Failed();
    return false;
}

void RecordStore::Failed()
{
    m_error = ErrorOf(m_db);
}

std::string RecordStore::LastError() const
{
    return m_error;
}

void RecordStore::AsIfMarked(RunSummary& s) const
{
    if (s.How != RunEnd::Open || !m_deadOpen.count(s.Id))
        return;
    s.How = RunEnd::Interrupted;
    s.End = {s.Start.UnixMs + s.DurationMs, s.Start.UtcOffsetSeconds};
}

void RecordStore::GiveUpAt(std::chrono::steady_clock::time_point when)
{
    m_limits->GiveUpAt(when);
}
