#pragma once

#include <QString>

// `--export-record`: writes the record database `databasePath` as CSV to
// `csvPath` and its events beside it (RecordCsv), or, for a name ending in
// ".xlsx", as one spreadsheet workbook (RecordWorkbook), with one line on
// stdout saying where, or one on stderr saying what failed. The record is
// only read: a damaged one stays where it is, one the user may only read
// will do, and a path naming the record or its side files is refused.
// Needs no application object. Returns the program's exit code: 0, or 1 on failure (also when
// there is no database: none is made).
int ExportRecord(const QString& databasePath, const QString& csvPath);
