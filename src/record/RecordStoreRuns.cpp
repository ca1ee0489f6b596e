/*
 * Maps a run to one row of `runs` plus rows in three list tables, and back again. BindSummary and
 * ReadSummary walk the same column list by position, so a column added or moved must change in the
 * list, its count and both functions together. BeginRun, SaveRun and DeleteRuns each work inside a
 * budget and a Transaction that rolls back on an early return, and leave the reason for a database
 * failure in m_error. BeginRun gives the id that SaveRun later needs; SaveRun then overwrites the
 * row and replaces its lists whole. The reading side goes through ReadSummary and AsIfMarked, then
 * collects the lists through the kLists table.
 */
#include "record/ProcessIdentity.h"
#include "record/RecordConnection.h"
#include "record/RecordFiles.h"
#include "record/RecordStore.h"
#include "record/Sqlite.h"

#include <array>
#include <string_view>

// Runs into rows and back: the run's scalars in table `runs`, its lists in
// `changes`, `sequence_entries` and `alertness_events`, in their order.

namespace {

// The columns of a run as written; ReadSummary reads them in this order
// after "id" and before "note, patient_code".
constexpr const char* kRunColumns =
    "start_ms, start_offset_s, start_text, start_date, end_ms, end_offset_s, end_text, duration_ms, how, "
    "background_index, sprite_index, speed, count, showtime, direction_index, variance_index, alertness_index, "
    "verfolger, show_timer, background_name, sprite_kind_name, profile_file, sequence_file, "
    "alertness_mode, position, max_steps, hits, misses, false_alarms, result_text, median_reaction_ms, "
    "frames, frame_median_ms, frame_p99_ms, frame_max_ms, frames_over_50, frames_over_100, "
    "canvas_host, canvas_width, canvas_height";
// Must equal the number of names in kRunColumns: the placeholders are generated from it, and
// BeginRun puts owner_pid and owner_start at the two parameters after it, 41 and 42.
constexpr int kRunColumnCount = 40;

// Stable names in the file; the index is the enumerator's value.
constexpr std::array<std::string_view, 5> kHow = {"", "esc", "presentation_time", "closed", "interrupted"};
constexpr std::array<std::string_view, 7> kChangeKinds = {"background", "sprite_kind", "speed",  "number",
                                                          "verfolger",  "time_overlay", "alertness"};
constexpr std::array<std::string_view, 4> kEventKinds = {"hit", "miss", "false_alarm", "unanswered"};

// Linear search, the position found being cast to the enumerator. Text that matches no name gives
// `fallback`, so a row with an unknown code still loads.
template <typename Enum, size_t N>
Enum FromName(const std::array<std::string_view, N>& names, const std::string& name, Enum fallback)
{
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name)
            return static_cast<Enum>(i);
    return fallback;
}

template <typename Enum, size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, Enum value)
{
    // A negative enumerator becomes a huge size_t here, so the one comparison below catches values
    // out of range at either end; they give an empty name.
    const auto i = static_cast<size_t>(value);
    return i < N ? names[i] : std::string_view();
}

// Numbered parameters for a statement: Placeholders(2, 3) gives "?2, ?3, ?4". SaveRun starts at 2
// because ?1 is the run's id there.
std::string Placeholders(int first, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += (i ? ", ?" : "?") + std::to_string(first + i);
    return s;
}

// Binds the run's columns to parameters first .. first + kRunColumnCount - 1.
void BindSummary(Statement& st, int first, const RunSummary& s)
{
    int i = first;
    st.Bind(i++, s.Start.UnixMs);
    st.Bind(i++, int64_t(s.Start.UtcOffsetSeconds));
    st.Bind(i++, FormatLocalTime(s.Start));
    st.Bind(i++, LocalDate(s.Start));
    // An open run has no end yet. Both branches must advance `i` by three, or each later value
    // lands in the wrong column.
    if (s.How == RunEnd::Open) {
        st.BindNull(i++);
        st.BindNull(i++);
        st.BindNull(i++);
    } else {
        st.Bind(i++, s.End.UnixMs);
        st.Bind(i++, int64_t(s.End.UtcOffsetSeconds));
        st.Bind(i++, FormatLocalTime(s.End));
    }
    st.Bind(i++, s.DurationMs);
    // NULL in `how` is what marks a run as still going: DeadOpenRuns selects by it, and
    // ReadSummary turns it back into RunEnd::Open.
    if (s.How == RunEnd::Open)
        st.BindNull(i++);
    else
        st.Bind(i++, NameOf(kHow, s.How));
    const ProfileSettings& p = s.Settings.Profile;
    // The order in the braces is the column order, here and in the lists below; ReadSummary
    // repeats it.
    for (int32_t v : {p.background_index, p.sprite_index, p.speed, p.count, p.showtime, p.direction_index,
                      p.variance_index, p.alertness_index, int32_t(p.verfolger), int32_t(p.show_timer)})
        st.Bind(i++, int64_t(v));
    for (const std::string* t : {&s.Settings.BackgroundName, &s.Settings.SpriteKindName, &s.Settings.ProfileFile,
                                 &s.Settings.SequenceFile})
        st.Bind(i++, *t);
    const AlertnessResult& a = s.Alertness;
    for (int32_t v : {a.Mode, a.Position, a.MaxSteps, a.Hits, a.Misses, a.FalseAlarms})
        st.Bind(i++, int64_t(v));
    st.Bind(i++, a.Text);
    st.Bind(i++, s.MedianReactionMs);
    const FrameStats& f = s.Frames;
    st.Bind(i++, f.Frames);
    st.Bind(i++, f.MedianMs);
    st.Bind(i++, f.P99Ms);
    st.Bind(i++, f.MaxMs);
    st.Bind(i++, f.Over50Ms);
    st.Bind(i++, f.Over100Ms);
    st.Bind(i++, f.CanvasHost);
    st.Bind(i++, int64_t(f.CanvasWidth));
    st.Bind(i++, int64_t(f.CanvasHeight));
}

// Result columns: id at 0, the run's columns at 1 to 40, note at 41, patient_code at 42. The note
// comes whole, as the export needs it.
const std::string kSelectRuns = std::string("SELECT id, ") + kRunColumns + ", note, patient_code FROM runs";
// The same with the note cut to RecordStore::kNoteLimit characters and "…",
// for the window.
const std::string kSelectShownRuns = std::string("SELECT id, ") + kRunColumns + ", CASE WHEN length(note) > " +
                                     std::to_string(RecordStore::kNoteLimit) + " THEN substr(note, 1, " +
                                     std::to_string(RecordStore::kNoteLimit) +
                                     ") || '…' ELSE note END, patient_code FROM runs";

// A row of kSelectRuns or kSelectShownRuns.
void ReadSummary(const Statement& st, RunSummary& s)
{
    int c = 0;
    s.Id = st.Int(c++);
    s.Start = {st.Int(c), st.Int32(c + 1)};
    // Steps over start_ms and start_offset_s, just read, and also over start_text and start_date,
    // which BindSummary derives from the same start time and which need no reading back.
    c += 4;
    s.End = st.IsNull(c) ? WallTime() : WallTime{st.Int(c), st.Int32(c + 1)};
    // Three columns again: end_text is derived from the end time and is skipped.
    c += 3;
    s.DurationMs = st.Int(c++);
    // NULL has to be tested before the name is looked up, since FromName would turn an unknown
    // text into Interrupted and an open run must stay Open.
    s.How = st.IsNull(c) ? RunEnd::Open : FromName(kHow, st.Text(c), RunEnd::Interrupted);
    ++c;
    ProfileSettings& p = s.Settings.Profile;
    for (int32_t* v : {&p.background_index, &p.sprite_index, &p.speed, &p.count, &p.showtime, &p.direction_index,
                       &p.variance_index, &p.alertness_index})
        *v = st.Int32(c++);
    p.verfolger = st.Int(c++) != 0;
    p.show_timer = st.Int(c++) != 0;
    for (std::string* t : {&s.Settings.BackgroundName, &s.Settings.SpriteKindName, &s.Settings.ProfileFile,
                           &s.Settings.SequenceFile})
        *t = st.Text(c++);
    AlertnessResult& a = s.Alertness;
    for (int32_t* v : {&a.Mode, &a.Position, &a.MaxSteps, &a.Hits, &a.Misses, &a.FalseAlarms})
        *v = st.Int32(c++);
    a.Text = st.Text(c++);
    // NULL means that there is no median, which is kept apart from a median of 0 ms.
    s.MedianReactionMs = st.IsNull(c) ? std::nullopt : std::optional<double>(st.Real(c));
    ++c;
    FrameStats& f = s.Frames;
    f.Frames = st.Int(c++);
    f.MedianMs = st.Real(c++);
    f.P99Ms = st.Real(c++);
    f.MaxMs = st.Real(c++);
    f.Over50Ms = st.Int(c++);
    f.Over100Ms = st.Int(c++);
    f.CanvasHost = st.Text(c++);
    f.CanvasWidth = st.Int32(c++);
    f.CanvasHeight = st.Int32(c++);
    s.Note = st.Text(c++);
    s.PatientCode = st.Text(c++);
}

// The lists' rows: readers of one row each, by the column after "run".
void ReadChange(const Statement& st, int c, RunRecord& r)
{
    r.Changes.push_back({st.Int(c), FromName(kChangeKinds, st.Text(c + 1), ChangeKind::Background),
                         st.Int32(c + 2), st.Text(c + 3)});
}
void ReadEntry(const Statement& st, int c, RunRecord& r)
{
    r.SequenceEntries.push_back({st.Int(c), st.Text(c + 1), st.Int32(c + 2)});
}
void ReadEvent(const Statement& st, int c, RunRecord& r)
{
    r.AlertnessEvents.push_back({FromName(kEventKinds, st.Text(c), AlertnessEventKind::Unanswered), st.Int(c + 1),
                                 st.Int32(c + 2), st.Int32(c + 3)});
}

// What is needed to read or clear one list table. SaveRun, LoadRun and ForEachRun loop over these
// entries, while WriteLists has its own INSERT for each table, so a new list needs both.
struct ListTable {
    const char* Columns;  // after "run"
    const char* Table;
    // Takes the index of the first column after "run" and appends one element to the matching list
    // of the record. It reads by position, so it must agree with the order in Columns.
    void (*Read)(const Statement&, int, RunRecord&);
};
const ListTable kLists[] = {
    {"at_ms, kind, value, name", "changes", ReadChange},
    {"at_ms, file, duration_s", "sequence_entries", ReadEntry},
    {"kind, at_ms, position, reaction_ms", "alertness_events", ReadEvent},
};

// The transaction of one write: rolled back unless committed. A failure
// to begin or to commit is kept in `error` before anything else runs.
class Transaction {
public:
    Transaction(sqlite3* db, std::string& error) : m_db(db), m_error(error)
    {
        // IMMEDIATE takes the write lock at the start, so a competing writer shows up here, before
        // any work is done, and not at a later statement.
        m_open = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!m_open)
            m_error = ErrorOf(db);
    }
    // Runs on each early return of a caller. The callers call Failed() before they return, so the
    // error is read before this ROLLBACK can replace it.
    ~Transaction()
    {
        if (m_open)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    bool Began() const { return m_open; }
    bool Commit()
    {
        // Cleared before the COMMIT so that the destructor does nothing afterwards, whichever way
        // the commit ends.
        m_open = false;
        if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        m_error = ErrorOf(m_db);
        // A COMMIT that fails, for example because the database is busy, can leave the transaction
        // open; without this the connection's next BEGIN would fail.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }

private:
    sqlite3* m_db;
    std::string& m_error;
    bool m_open = false;
};

}  // namespace

// Inserts the run, its lists and its texts in one transaction, so another connection sees the
// complete run or nothing. Gives the new row's id, or nullopt with the reason in m_error.
std::optional<int64_t> RecordStore::BeginRun(const RunRecord& run)
{
    const Budget budget(*m_limits, RecordBudget::kWriteMs);
    Transaction t(m_db, m_error);
    if (!t.Began())
        return std::nullopt;
    const std::string sql = std::string("INSERT INTO runs (") + kRunColumns + ", owner_pid, owner_start) VALUES (" +
                            Placeholders(1, kRunColumnCount + 2) + ")";
    Statement insert(m_db, sql.c_str());
    if (insert.Ok()) {
        BindSummary(insert, 1, run.Summary);
        // The owner lets another opening tell a run still going from one whose program died. These
        // two columns are not in kRunColumns, so SaveRun leaves them as they are.
        const ProcessIdentity me = ProcessIdentity::OfThisProcess();
        insert.Bind(kRunColumnCount + 1, me.Pid);
        insert.Bind(kRunColumnCount + 2, me.StartTicks);
    }
    if (!insert.Ok() || !insert.Run()) {
        Failed();
        return std::nullopt;
    }
    // Read before WriteLists, whose own inserts would change the connection's last rowid.
    const int64_t id = sqlite3_last_insert_rowid(m_db);
    if (!WriteLists(id, run) || !WriteRunTexts(id, run)) {
        Failed();
        return std::nullopt;
    }
    // No Failed() here: Commit has already kept the error, and the ROLLBACK after it would have
    // replaced the connection's own.
    if (!t.Commit())
        return std::nullopt;
    return id;
}

// Writes the run's present state over the stored one. The lists in `run` must be complete, not
// just what is new since the last save, because the stored ones are deleted first.
bool RecordStore::SaveRun(int64_t id, const RunRecord& run)
{
    const Budget budget(*m_limits, RecordBudget::kWriteMs);
    Transaction t(m_db, m_error);
    if (!t.Began())
        return false;
    const std::string sql = std::string("UPDATE runs SET (") + kRunColumns + ") = (" +
                            Placeholders(2, kRunColumnCount) + ") WHERE id = ?1";
    Statement update(m_db, sql.c_str());
    if (update.Ok()) {
        update.Bind(1, id);
        BindSummary(update, 2, run.Summary);
    }
    if (!update.Ok() || !update.Run()) {
        Failed();
        return false;
    }
    // No row matched the id. Going on would insert list rows for a run that does not exist, which
    // the foreign keys refuse; the unneeded transaction is rolled back by its destructor and the
    // save counts as done.
    if (sqlite3_changes(m_db) == 0)  // deleted in the record window meanwhile
        return true;
    // NewPatientCode is not written here but by BeginRun, so a code changed through SetPatientCode
    // during the run survives later saves. The stored note is replaced only when RunNote is set.
    if (run.RunNote && !SetText(id, "note", *run.RunNote)) {
        Failed();
        return false;
    }
    // Without clearing the old rows, each save would add the whole lists once more. Readers never
    // see the gap, since the delete and the inserts commit together.
    for (const ListTable& list : kLists) {
        const std::string del = std::string("DELETE FROM ") + list.Table + " WHERE run = ?1";
        Statement st(m_db, del.c_str());
        st.Bind(1, id);
        if (!st.Ok() || !st.Run()) {
            Failed();
            return false;
        }
    }
    if (!WriteLists(id, run)) {
        Failed();
        return false;
    }
    return t.Commit();
}

// A text that is not set is not written, which leaves the column at its default, an empty string,
// in a new row.
bool RecordStore::WriteRunTexts(int64_t id, const RunRecord& run)
{
    return (!run.NewPatientCode || SetText(id, "patient_code", *run.NewPatientCode)) &&
           (!run.RunNote || SetText(id, "note", *run.RunNote));
}

// Appends the lists' rows, so the caller must have a transaction open and no older rows for this
// run. The order of insertion matters: the readers sort by rowid to get the lists back in order.
bool RecordStore::WriteLists(int64_t id, const RunRecord& run)
{
    Statement change(m_db, "INSERT INTO changes (run, at_ms, kind, value, name) VALUES (?1, ?2, ?3, ?4, ?5)");
    Statement entry(m_db, "INSERT INTO sequence_entries (run, at_ms, file, duration_s) VALUES (?1, ?2, ?3, ?4)");
    Statement event(m_db,
                    "INSERT INTO alertness_events (run, kind, at_ms, position, reaction_ms) VALUES (?1, ?2, ?3, ?4, ?5)");
    if (!change.Ok() || !entry.Ok() || !event.Ok())
        return false;
    for (const RunChange& c : run.Changes) {
        change.Bind(1, id);
        change.Bind(2, c.AtMs);
        change.Bind(3, NameOf(kChangeKinds, c.What));
        change.Bind(4, int64_t(c.Value));
        change.Bind(5, c.Name);
        if (!change.Run())
            return false;
    }
    for (const SequenceEntryPlayed& e : run.SequenceEntries) {
        entry.Bind(1, id);
        entry.Bind(2, e.AtMs);
        entry.Bind(3, e.FileName);
        entry.Bind(4, int64_t(e.DurationS));
        if (!entry.Run())
            return false;
    }
    for (const AlertnessEvent& e : run.AlertnessEvents) {
        event.Bind(1, id);
        event.Bind(2, NameOf(kEventKinds, e.Kind));
        event.Bind(3, e.AtMs);
        event.Bind(4, int64_t(e.Position));
        event.Bind(5, int64_t(e.ReactionMs));
        if (!event.Run())
            return false;
    }
    return true;
}

std::vector<RunSummary> RecordStore::ListRuns(const RunFilter& filter)
{
    const Budget budget(*m_limits, RecordBudget::kQueryMs);
    std::vector<RunSummary> runs;
    // An empty parameter switches its condition off. For 'a/b/x.prf' the inner replace gives the
    // characters 'abx.prf'; rtrim strips those from the end up to the last '/', leaving 'a/b/',
    // and removing that leaves 'x.prf'. A name without '/' is stripped to nothing, and replacing
    // an empty string changes nothing, so it is compared whole. Dates compare correctly as text
    // because they are YYYY-MM-DD.
    const std::string sql = kSelectShownRuns +
                            // The name after the last '/': the path without what rtrim keeps.
                            " WHERE (?1 = '' OR replace(profile_file, rtrim(profile_file, replace(profile_file, '/', '')),"
                            " '') LIKE '%' || ?1 || '%' ESCAPE '\\')"
                            " AND (?2 = '' OR start_date >= ?2) AND (?3 = '' OR start_date <= ?3)"
                            " AND (?4 = '' OR patient_code = ?4)"
                            " ORDER BY start_ms DESC, id DESC";
    Statement st(m_db, sql.c_str());
    if (!st.Ok()) {
        Failed();
        return runs;
    }
    std::string pattern;
    // LIKE's wildcards and the escape character itself are escaped, so the user's text matches
    // literally: 50%_a becomes 50\%\_a.
    for (char ch : filter.ProfileContains) {
        if (ch == '%' || ch == '_' || ch == '\\')
            pattern += '\\';
        pattern += ch;
    }
    st.Bind(1, pattern);
    st.Bind(2, filter.FromDate);
    st.Bind(3, filter.ToDate);
    st.Bind(4, filter.PatientCode);
    while (st.Step() == SQLITE_ROW) {
        ReadSummary(st, runs.emplace_back());
        // Has an effect only in a store opened for reading, as m_deadOpen is filled by
        // OpenReadOnly alone.
        AsIfMarked(runs.back());
    }
    return runs;
}

std::optional<RunRecord> RecordStore::LoadRun(int64_t id)
{
    const Budget budget(*m_limits, RecordBudget::kQueryMs);
    const std::string sql = kSelectShownRuns + " WHERE id = ?1";
    Statement st(m_db, sql.c_str());
    st.Bind(1, id);
    if (!st.Ok() || st.Step() != SQLITE_ROW)
        return std::nullopt;
    RunRecord r;
    ReadSummary(st, r.Summary);
    AsIfMarked(r.Summary);
    for (const ListTable& list : kLists) {
        // Ordering by rowid gives the order in which WriteLists inserted the rows.
        const std::string q =
            std::string("SELECT run, ") + list.Columns + " FROM " + list.Table + " WHERE run = ?1 ORDER BY rowid";
        Statement rows(m_db, q.c_str());
        rows.Bind(1, id);
        while (rows.Step() == SQLITE_ROW)
            list.Read(rows, 1, r);
    }
    return r;
}

// `column` is pasted into the SQL, so it must be a fixed column name from the code, never outside
// text; `text` is bound. Called from BeginRun or SaveRun it is part of their transaction,
// otherwise the UPDATE commits by itself.
bool RecordStore::SetText(int64_t id, const char* column, const std::string& text)
{
    const Budget budget(*m_limits, RecordBudget::kWriteMs);
    const std::string sql = std::string("UPDATE runs SET ") + column + " = ?2 WHERE id = ?1";
    Statement st(m_db, sql.c_str());
    st.Bind(1, id);
    st.Bind(2, text);
    if (!st.Ok() || !st.Run()) {
        Failed();
        return false;
    }
    // SQLite counts matched rows, even when the text is the same as before, so 0 means that there
    // is no such run.
    return sqlite3_changes(m_db) == 1;
}

bool RecordStore::SetNote(int64_t id, const std::string& note)
{
    return SetText(id, "note", note);
}

bool RecordStore::SetPatientCode(int64_t id, const std::string& code)
{
    return SetText(id, "patient_code", code);
}

bool RecordStore::DeleteRuns(const std::vector<int64_t>& ids)
{
    {
        // The block ends the transaction before the checkpoint below, which cannot run inside one,
        // and gives the checkpoint a budget of its own.
        const Budget budget(*m_limits, RecordBudget::kWriteMs);
        Transaction t(m_db, m_error);
        if (!t.Began())
            return false;
        Statement st(m_db, "DELETE FROM runs WHERE id = ?1");
        if (!st.Ok()) {
            Failed();
            return false;
        }
        for (int64_t id : ids) {
            st.Bind(1, id);
            if (!st.Run()) {
                Failed();
                return false;
            }
        }
        if (!t.Commit())
            return false;
    }
    // The deleted rows are overwritten in the file (secure_delete); their
    // earlier versions in the journal go with it, once no reader needs them.
    const Budget budget(*m_limits, RecordBudget::kWriteMs);
    if (sqlite3_exec(m_db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) == SQLITE_OK)
        RecordFiles::NoteChecked(m_path);
    // The deletion is already committed, so a checkpoint that fails does not change the answer.
    return true;
}

bool RecordStore::ForEachRun(const std::function<void(const RunRecord&)>& visit)
{
    // One cursor over the runs and one over each list, all in the runs'
    // order, read side by side inside one read transaction.
    const Budget budget(*m_limits, RecordBudget::kExportMs);
    if (!Exec("BEGIN"))
        return false;
    // Sorted by id, not by start time, because the merge below needs the runs in the same order as
    // the lists' `run` column.
    const std::string sql = kSelectRuns + " ORDER BY id";
    Statement runs(m_db, sql.c_str());
    std::vector<std::unique_ptr<Statement>> lists;
    std::vector<int> state;  // the list cursor's last step
    for (const ListTable& list : kLists) {
        const std::string q =
            std::string("SELECT run, ") + list.Columns + " FROM " + list.Table + " ORDER BY run, rowid";
        lists.push_back(std::make_unique<Statement>(m_db, q.c_str()));
        // Each list cursor is kept one step ahead, resting on the first row not yet used.
        state.push_back(lists.back()->Ok() ? lists.back()->Step() : SQLITE_ERROR);
    }
    bool ok = runs.Ok();
    RunRecord r;
    int rc = SQLITE_DONE;
    while (ok && (rc = runs.Step()) == SQLITE_ROW) {
        // ReadSummary overwrites the scalars of the reused record, but the list readers append, so
        // the lists must be emptied for each run.
        r.Changes.clear();
        r.SequenceEntries.clear();
        r.AlertnessEvents.clear();
        ReadSummary(runs, r.Summary);
        AsIfMarked(r.Summary);
        // With runs 3 and 5 and list rows of runs 3, 3, 4, 5: run 3 takes two rows and the cursor
        // waits at 4; at run 5 the row of 4 is skipped and that of 5 taken. Each table is thus
        // passed through once.
        for (size_t i = 0; i < lists.size(); ++i) {
            Statement& rows = *lists[i];
            while (state[i] == SQLITE_ROW && rows.Int(0) < r.Summary.Id)
                state[i] = rows.Step();  // rows of no run: skipped
            while (state[i] == SQLITE_ROW && rows.Int(0) == r.Summary.Id) {
                kLists[i].Read(rows, 1, r);
                state[i] = rows.Step();
            }
        }
        // The read transaction is still open here, so BeginRun, SaveRun or DeleteRuns called on
        // this store by the visitor would fail at their BEGIN.
        visit(r);
    }
    // A list cursor may still rest on a row that belongs to no run read; that is no failure. Any
    // state other than ROW or DONE is one.
    for (int s : state)
        ok = ok && (s == SQLITE_ROW || s == SQLITE_DONE);
    // The runs must have been read to their end. An error or a spent budget gives false, though
    // the runs before it have already been visited.
    ok = ok && rc == SQLITE_DONE;
    // Read before the COMMIT below, which would replace the connection's error.
    if (!ok)
        Failed();
    lists.clear();
    Exec("COMMIT");
    return ok;
}
