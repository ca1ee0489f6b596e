/*
 * Runs the command-line export as a chain of checks, each of which prints one line to stderr and
 * returns 1 before the next step begins. The paths are checked first, then the record is opened,
 * and only then does the exporter chosen by the target's name write.
 */
#include "recordwindow/ExportRecord.h"

#include "record/RecordCsv.h"
#include "record/RecordFiles.h"
#include "record/RecordStore.h"
#include "record/RecordWorkbook.h"

#include <QFileInfo>

#include <cstdio>

int ExportRecord(const QString& databasePath, const QString& csvPath)
{
    if (!QFileInfo(databasePath).isFile()) {
        std::fprintf(stderr, "Siravel 4: there is no record at %s\n", qPrintable(databasePath));
        return 1;
    }
    // Both targets are compared before the record is opened, because the CSV export also writes a
    // second file whose name is derived from the first. The events path is tested for a workbook
    // too, although none is written then.
    for (const std::string& target : {csvPath.toStdString(), RecordCsv::EventsCsvPath(csvPath.toStdString())}) {
        if (RecordFiles::IsRecordFile(databasePath.toStdString(), target)) {
            std::fprintf(stderr, "Siravel 4: %s is the record itself; the export is not written over it\n",
                         target.c_str());
            return 1;
        }
    }
    // Read only: a damaged record is reported and left where it is.
    StoreReport report;
    const std::unique_ptr<RecordStore> store = RecordStore::OpenReadOnly(databasePath.toStdString(), report);
    if (!store) {
        if (report.What == StoreReport::Kind::Foreign || report.What == StoreReport::Kind::NewerVersion)
            std::fprintf(stderr, "Siravel 4: %s is not a record of this program%s (%s); it is left as it is\n",
                         qPrintable(databasePath),
                         report.What == StoreReport::Kind::NewerVersion ? "'s version" : "", report.Error.c_str());
        else
            std::fprintf(stderr, "Siravel 4: the record %s cannot be read (%s%s)\n", qPrintable(databasePath),
                         report.What == StoreReport::Kind::Damaged ? "damaged: " : "", report.Error.c_str());
        return 1;
    }
    int64_t runs = 0;
    std::string error;
    const std::string path = csvPath.toStdString();
    const bool workbook = RecordWorkbook::IsWorkbookPath(path);
    if (!(workbook ? RecordWorkbook::Export(*store, path, runs, error) : RecordCsv::Export(*store, path, runs, error))) {
        std::fprintf(stderr, "Siravel 4: export failed: %s\n", error.c_str());
        return 1;
    }
    if (workbook) {
        // int64_t may be long rather than long long, so the cast is needed for %lld to match its
        // argument.
        std::fprintf(stdout, "Siravel 4: %lld runs written to %s\n", static_cast<long long>(runs), path.c_str());
        return 0;
    }
    std::fprintf(stdout, "Siravel 4: %lld runs written to %s and %s\n", static_cast<long long>(runs),
                 qPrintable(csvPath), RecordCsv::EventsCsvPath(csvPath.toStdString()).c_str());
    return 0;
}
