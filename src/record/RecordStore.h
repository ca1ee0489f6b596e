// The record: every run kept in a SQLite file, written from a thread of its own, read back and exported.
#pragma once

#include "record/IRunStore.h"
#include "record/RunRecord.h"
#include "record/StoreReport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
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
class RecordStore : public IRunStore {
public:
    static constexpr int kSchemaVersion = 2;

    ~RecordStore() override;
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // Opens (or creates, with its folder) the database at `path` (UTF-8).
    // A file that is not a database or fails its integrity check is renamed
    // to "<path>.beschaedigt-YYYY-MM-DD" (today's local date; "-2", "-3" …
    // appended when taken), its journal files with it, and a fresh one is
    // started (report MovedAside). Runs left open by a program that no
    // longer runs are marked Interrupted, ended at their last checkpoint.
    // Null when there is no writable record (report CannotWrite or
    // NewerVersion, the file left as it was).
    static std::unique_ptr<RecordStore> Open(const std::string& path, StoreReport& report);

    // --- the writer (IRunStore) ------------------------------------------------
    // A new row belongs to this process until it is ended: while the process
    // lives, no other opening marks it interrupted.
    std::optional<int64_t> BeginRun(const RunRecord& run) override;
    bool SaveRun(int64_t id, const RunRecord& run) override;
    std::string LastError() const override;

    // --- the record window ---------------------------------------------------
    // The runs that `filter` lets through, newest start first.
    std::vector<RunSummary> ListRuns(const RunFilter& filter = {});
    // One run with its lists; empty when there is no such run.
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

private:
    RecordStore(sqlite3* db, std::string path);
    bool Exec(const char* sql);
    bool WriteLists(int64_t id, const RunRecord& run);
    // The run's own texts (NewPatientCode, RunNote) into row `id`.
    bool WriteRunTexts(int64_t id, const RunRecord& run);
    bool SetText(int64_t id, const char* column, const std::string& text);

    sqlite3* m_db;
    std::string m_path;
    std::string m_error;
};
