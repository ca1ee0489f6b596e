#pragma once

#include "record/RunRecord.h"

#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

// The one-page report of a list of runs: a heading, the chart of the runs and
// the run table, as many rows as fit below the chart, then "… und N weitere".
// The table's columns always fit the page's width: the text gets smaller
// (down to 4 pt), and what is still too wide is shortened with "…".
namespace RecordReport {

// What a page took in.
struct Layout {
    int RowsShown = 0;
    int More = 0;            // runs left out
    double FontPoints = 0;   // of the table
    double TableWidth = 0;   // device units
    double Bottom = 0;       // the lowest line drawn, device units
};

// Draws the report into `page` (device units) of the painter's device.
// `runs` in the order of the table; `subtitle` says which runs they are;
// a `patientCode` (the runs of one patient) goes into the heading.
Layout Paint(QPainter& painter, const QRectF& page, const std::vector<const RunSummary*>& runs,
             const QString& subtitle, const QString& patientCode = QString());
// The heading: "Siravel 4 – Sitzungsprotokoll", with a patient code
// "Siravel 4 – Sitzungsprotokoll – Patient <code>".
QString Heading(const QString& patientCode);

// Writes the report as an A4 page in landscape (the table is wide) to the
// PDF file `path`,
// replacing it. False with `error` set when the file cannot be written.
bool WritePdf(const QString& path, const std::vector<const RunSummary*>& runs, const QString& subtitle,
              QString& error, Layout* layout = nullptr, const QString& patientCode = QString());

}  // namespace RecordReport
