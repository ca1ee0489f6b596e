#pragma once

#include "record/RunRecord.h"

#include <QRectF>
#include <QString>

#include <cstdint>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// The report of a list of runs for the patient's file: every run, oldest
// first whatever order they come in, on as many pages as they need. The
// first page has the heading, the chart and the start of the run table;
// every later page a heading line; every page the table's header row and,
// at its foot, "Seite 1 von 3". A run's note follows its row, broken into
// lines over the table's width, across pages where it is long.
// The table's columns always fit the page's width: the text gets smaller
// (down to 4 pt), and what is still too wide is shortened with "…".
namespace RecordReport {

// What the pages took in.
struct Layout {
    int Pages = 0;
    std::vector<int> RunsOnPage;  // rows of runs begun on each page
    std::vector<int64_t> Order;   // the runs' numbers as printed
    int NoteLines = 0;            // lines of notes, all pages
    double FontPoints = 0;        // of the table
    double TableWidth = 0;        // device units
    double Bottom = 0;            // the lowest line of a table on any page, device units
};

// Draws the report with `painter`, begun on `device`, starting on its
// current page and beginning further pages with device.newPage(). `page`
// is the area to draw in on each page (device units). `subtitle` says
// which runs they are; a `patientCode` (the runs of one patient) goes into
// the heading.
Layout Paint(QPainter& painter, QPagedPaintDevice& device, const QRectF& page,
             const std::vector<const RunSummary*>& runs, const QString& subtitle,
             const QString& patientCode = QString());
// The heading: "Siravel 4 – Sitzungsprotokoll", with a patient code
// "Siravel 4 – Sitzungsprotokoll – Patient <code>".
QString Heading(const QString& patientCode);

// Writes the report on A4 pages in landscape (the table is wide) to the
// PDF file `path`, replacing it whole, readable by its owner only
// (ExportFile). False with `error` set when the file cannot be written.
bool WritePdf(const QString& path, const std::vector<const RunSummary*>& runs, const QString& subtitle,
              QString& error, Layout* layout = nullptr, const QString& patientCode = QString());

}  // namespace RecordReport
