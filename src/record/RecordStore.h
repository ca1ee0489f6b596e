// The record: every run kept in a SQLite file, written from a thread of its own, read back and exported.
#pragma once

#include "record/IRunStore.h"
#include "record/RecordConnection.h"
#include "record/RunRecord.h"
#include "record/StoreReport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

struct sqlite3;

// Which runs ListRuns gives.
struct RunFilter {
    // Part of the profile file's name (letter case of A to Z ignored); empty: every run.
    std::string ProfileContains;
    // Local start dates "YYYY-MM-DD", both included; empty: open-ended.
    std::string FromDate;
    std::string ToDate;
    // The patient code, exactly; empty: every run.
    std::string PatientCode;
};

// The record database: one SQLite file (WAL journal, synchronous FULL), one
// row per run with its lists beside it. The schema carries a version
// (PRAGMA user_version); opening brings an older file up to the current
// version step by step. A store is one connection: use it from one thread
// at a time. Several stores, in this process or others, may have the same
// file open: the writer's thread writes runs while the record window lists
// them and edits notes.
//
// The record holds health data. Its folder is made 0700, the file, its
// side files and moved-aside copies 0600, whatever the umask. The file is
// marked with PRAGMA application_id 0x53525634 ("SRV4"); a file is taken
// only when it is empty, or has that id (or none yet) and holds exactly the
// tables and indexes this program makes for its version. Any other SQLite
// file (another program's, or one with triggers, views or other columns)
// is refused and left unchanged (report Foreign). Connections are
// defensive: no triggers, views or untrusted schema functions run, and
// every query and write has a budget (RecordBudget) after which it is
// given up. Deleted runs are overwritten in the file and the journal.
class RecordStore : public IRunStore {
public:
    static constexpr int kSchemaVersion = 2;
    static constexpr int32_t kApplicationId = 0x53525634;
    // The longest note the record window lists, shows and takes, in
    // characters (Unicode code points): some pages of text. A longer note
    // (written by another program) is cut there and "…" appended, so that
    // a length of kNoteLimit + 1 marks a note shown in part; the export
    // writes it whole.
    static constexpr int kNoteLimit = 10000;

    ~RecordStore() override;
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // Opens (or creates, with its folder) the database at `path` (UTF-8).
    // A file that is not a database or fails its integrity check is renamed
    // to "<path>.beschaedigt-YYYY-MM-DD" (today's local date; "-2", "-3" …
    // appended when taken), its journal files with it, and a fresh one is
    // started (report MovedAside). Runs left open by a program that no
    // longer runs are marked Interrupted, ended at their last checkpoint.
    // Null when there is no writable record (report CannotWrite, Foreign
    // or NewerVersion, the file left as it was). The whole file's integrity
    // is checked unless this process has checked the file as it is already.
    static std::unique_ptr<RecordStore> Open(const std::string& path, StoreReport& report);
    // Opens the existing record at `path` for reading only: nothing is
    // made, moved, tightened or written; a file the user may only read
    // will do. Null with report Damaged, Foreign, NewerVersion or
    // CannotRead when it cannot be read as a record. The writes below fail.
    static std::unique_ptr<RecordStore> OpenReadOnly(const std::string& path, StoreReport& report);

    // --- the writer (IRunStore) ------------------------------------------------
    // A new row belongs to this process until it is ended: while the process
    // lives, no other opening marks it interrupted.
    std::optional<int64_t> BeginRun(const RunRecord& run) override;
    bool SaveRun(int64_t id, const RunRecord& run) override;
    std::string LastError() const override;
    // Any thread: whatever this store does gives up at `when`, a lock
    // waited for included.
    void GiveUpAt(std::chrono::steady_clock::time_point when) override;

    // --- the record window ---------------------------------------------------
    // The runs that `filter` lets through, newest start first; notes cut
    // at kNoteLimit.
    std::vector<RunSummary> ListRuns(const RunFilter& filter = {});
    // One run with its lists, its note cut at kNoteLimit; empty when there
    // is no such run.
    std::optional<RunRecord> LoadRun(int64_t id);
    // The operator's note and patient code, each saved at once. False when
    // there is no such run or the write failed.
    bool SetNote(int64_t id, const std::string& note);
    bool SetPatientCode(int64_t id, const std::string& code);
    // Deletes the runs with their lists, all or none. True also for numbers
    // that were not there.
    bool DeleteRuns(const std::vector<int64_t>& ids);

    // --- export ----------------------------------------------------------------
    // Every run oldest first, with its lists, one at a time (the record
    // passed is reused between calls). False when reading failed.
    bool ForEachRun(const std::function<void(const RunRecord&)>& visit);

    const std::string& Path() const { return m_path; }
    bool ReadOnly() const { return m_readOnly; }

private:
    RecordStore(sqlite3* db, std::unique_ptr<ConnectionLimits> limits, std::string path, bool readOnly);
    bool Exec(const char* sql);
    // Keeps the connection's error, read before anything else runs on it.
    void Failed();
    // Read only: a run left open by a program that died reads as the
    // writable opening would have marked it (interrupted at its last save).
    void AsIfMarked(RunSummary& s) const;
    bool WriteLists(int64_t id, const RunRecord& run);
    // The run's own texts (NewPatientCode, RunNote) into row `id`.
    bool WriteRunTexts(int64_t id, const RunRecord& run);
    bool SetText(int64_t id, const char* column, const std::string& text);

    sqlite3* m_db;
    std::unique_ptr<ConnectionLimits> m_limits;
    std::string m_path;
    bool m_readOnly = false;
    std::unordered_set<int64_t> m_deadOpen;  // read only: runs AsIfMarked changes
    std::string m_error;
};
