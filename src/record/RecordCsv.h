#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class RecordStore;

// The record as two CSV files (RFC 4180: fields separated by commas, lines
// ended by CR LF, a field holding a comma, a semicolon, a quote, CR or LF
// quoted with its quotes doubled; UTF-8 with a byte-order mark; a header
// line first, its names in the chosen language): one row per run, and beside it one row per alertness event
// (EventsCsvPath). Changes and sequence entries are one field each of the
// run's row, their items separated by "; ". A text that begins with "=",
// "+", "-", "@", a tab or CR is written after an apostrophe, so that a
// spreadsheet shows it as text instead of running it as a formula. A number
// that is not finite is an empty field. Each file is written whole or not
// at all, readable by its owner only (ExportFile). Apart from the header the
// files are the same in every language: moments ISO 8601, numbers with a
// decimal point, the columns in their order, and the program's own texts
// (how a run ended, the kinds of changes and events, the choosers' names)
// in German, as the record keeps them.
namespace RecordCsv {

// "runs.csv" -> "runs-ereignisse.csv"; a name without ".csv" gets
// "-ereignisse.csv" appended.
std::string EventsCsvPath(const std::string& runsPath);

// One text field as it is written.
std::string Field(std::string_view text);

// Writes every run of `store` to `runsPath` and its events to
// EventsCsvPath(runsPath), replacing both. False with `error` set when
// reading or writing failed; `runs` is the number of runs written.
bool Export(RecordStore& store, const std::string& runsPath, int64_t& runs, std::string& error);
// The same for the runs numbered `ids` only (the record window's filtered
// list); numbers of no run are passed over.
bool Export(RecordStore& store, const std::string& runsPath, const std::vector<int64_t>& ids, int64_t& runs,
            std::string& error);

}  // namespace RecordCsv
