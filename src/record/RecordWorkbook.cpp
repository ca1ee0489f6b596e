/*
 * Turns runs from a RecordStore into an .xlsx file with one sheet of runs and one of their
 * alertness events. Both Export overloads go through ExportWhere, which passes each run to the two
 * sheets as the store delivers it. It then finishes the sheets, closes the workbook and commits
 * the file, in that order, and a failure on the way returns before Commit.
 */
#include "record/RecordWorkbook.h"

#include "record/ExportFile.h"
#include "record/RecordRows.h"
#include "record/WorkbookSheet.h"

#include "record/XlsxLibrary.h"

#include <QCoreApplication>
#include <QString>

namespace {

// A null `ids` selects every run; otherwise it points to the caller's list of run numbers.
bool ExportWhere(RecordStore& store, const std::string& path, const std::vector<int64_t>* ids, int64_t& runs,
                 std::string& error)
{
    ExportFile file(path);
    if (!file.Open(error))
        return false;
    // The library writes to a name: the temporary file's own, through its
    // descriptor. Rows go to the library's unnamed temporary files as they
    // come (constant memory), not into memory.
    const XlsxLibrary* x = XlsxLibrary::Get();
    if (!x) {
        error = path + ": the workbook cannot be made (" + XlsxLibrary::Name + " is missing)";
        return false;
    }
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    const std::string name = file.DescriptorPath();
    lxw_workbook* book = x->workbook_new_opt(name.c_str(), &options);
    if (!book) {
        error = path + ": the workbook cannot be made";
        return false;
    }
    // The workbook is for people: its names, headers and the program's own
    // texts in the chosen language.
    std::string title = QCoreApplication::translate("RecordExport", "Sitzungsprotokoll").toStdString();
    lxw_doc_properties properties{};
    // The library's struct takes a non-const char pointer, so `title` is a named string that lives
    // past the call using it.
    properties.title = title.data();
    properties.author = const_cast<char*>("Siravel 4");
    x->workbook_set_properties(book, &properties);

    WorkbookSheet runSheet(book, QCoreApplication::translate("RecordExport", "Läufe").toStdString(),
                           RecordRows::Shown(RecordRows::RunHeader()));
    WorkbookSheet eventSheet(book, QCoreApplication::translate("RecordExport", "Alertnessereignisse").toStdString(),
                             RecordRows::Shown(RecordRows::EventHeader()));
    // With constant memory a sheet's finished row can't be revisited, so each run's cells are
    // written right after its Row(). Rows of the two sheets may alternate, since each sheet has
    // its own temporary file.
    const bool read = RecordRows::ForEachExported(store, ids, [&](const RunRecord& r) {
        runSheet.Row();
        RecordRows::RunCells(runSheet, r);
        for (const AlertnessEvent& e : r.AlertnessEvents) {
            eventSheet.Row();
            RecordRows::EventCells(eventSheet, r, e);
        }
    }, runs, error);
    std::string cellError;
    const bool filled = runSheet.Finish(cellError) && eventSheet.Finish(cellError);
    // Runs even after a failed read or cell, because every path from here on must have released
    // the workbook; the results are judged only afterwards.
    const lxw_error closed = x->workbook_close(book);  // frees the workbook
    // ForEachExported was handed `error` itself, so its text goes out without the path prefix
    // added below.
    if (!read)
        return false;
    if (!filled) {
        error = path + ": " + cellError;
        return false;
    }
    if (closed != LXW_NO_ERROR) {
        error = path + ": " + x->lxw_strerror(closed);
        return false;
    }
    return file.Commit(error);
}

}  // namespace

namespace RecordWorkbook {

bool IsWorkbookPath(const std::string& path)
{
    return RecordRows::HasExtension(path, ".xlsx");
}

bool Export(RecordStore& store, const std::string& path, int64_t& runs, std::string& error)
{
    return ExportWhere(store, path, nullptr, runs, error);
}

bool Export(RecordStore& store, const std::string& path, const std::vector<int64_t>& ids, int64_t& runs,
            std::string& error)
{
    return ExportWhere(store, path, &ids, runs, error);
}

}  // namespace RecordWorkbook
