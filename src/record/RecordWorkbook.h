#pragma once

#include <cstdint>
#include <string>
#include <vector>

class RecordStore;

// The record as a spreadsheet workbook (.xlsx) for people rather than
// programs: the sheet "Läufe" with one row per run and the sheet
// "Alertnessereignisse" with one row per alertness event, the columns those
// of the two CSV files (RecordRows), written as typed cells (WorkbookSheet).
// Unlike the CSV files it speaks the chosen language: the sheets' names,
// the headers, how a run ended, the kinds of changes and events, the
// choosers' names and the moments' format.
// The file is written whole or not at all, readable by its owner only
// (ExportFile).
namespace RecordWorkbook {

// True for a name ending in ".xlsx" (any letter case).
bool IsWorkbookPath(const std::string& path);

// Writes every run of `store` to `path`, replacing it. False with `error`
// set when reading or writing failed; `runs` is the number of runs written.
bool Export(RecordStore& store, const std::string& path, int64_t& runs, std::string& error);
// The same for the runs numbered `ids` only; numbers of no run are passed over.
bool Export(RecordStore& store, const std::string& path, const std::vector<int64_t>& ids, int64_t& runs,
            std::string& error);

}  // namespace RecordWorkbook
