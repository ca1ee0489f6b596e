#include "recordwindow/RecordReport.h"

#include "recordwindow/RecordChart.h"
#include "recordwindow/RecordTexts.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr double kLargestPoints = 8;
constexpr double kSmallestPoints = 4;
constexpr double kChartShare = 0.36;  // of the page's height

QFont ReportFont(double points, bool bold = false, bool italic = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// The table at one text size: its columns' widths and how many rows fit.
struct Table {
    double points = 0;
    double rowHeight = 0;
    double padding = 0;  // on each side of a cell
    int rows = 0;
    std::vector<double> widths;
    double Width() const { return std::accumulate(widths.begin(), widths.end(), 0.0); }
};

Table Measure(QPaintDevice* device, double points, double height, const std::vector<const RunSummary*>& runs)
{
    Table t;
    t.points = points;
    const QFontMetricsF fm(ReportFont(points), device);
    const QFontMetricsF bold(ReportFont(points, true), device);
    t.rowHeight = fm.height() * 1.3;
    t.padding = fm.averageCharWidth() * 0.6;
    // The header row, then the runs; a last line says how many are left out.
    const int fit = std::max(0, int((height - t.rowHeight) / t.rowHeight));
    t.rows = int(runs.size()) <= fit ? int(runs.size()) : std::max(0, fit - 1);
    t.widths.assign(RecordTexts::ColumnCount, 0);
    for (int c = 0; c < RecordTexts::ColumnCount; ++c) {
        double w = bold.horizontalAdvance(RecordTexts::Header(c));
        for (int r = 0; r < t.rows; ++r)
            w = std::max(w, fm.horizontalAdvance(RecordTexts::Cell(*runs[size_t(r)], c)));
        t.widths[size_t(c)] = std::ceil(w + 2 * t.padding);
    }
    return t;
}

// A text too wide for its cell is shortened with "…".
void DrawCell(QPainter& p, const QRectF& cell, double padding, const QString& text, bool numeric)
{
    const QRectF inner = cell.adjusted(padding, 0, -padding, 0);
    const QFontMetricsF fm(p.font(), p.device());
    const QString shown =
        fm.horizontalAdvance(text) <= inner.width() ? text : fm.elidedText(text, Qt::ElideRight, inner.width());
    p.drawText(inner, int(Qt::AlignVCenter | (numeric ? Qt::AlignRight : Qt::AlignLeft)) | Qt::TextDontClip, shown);
}

}  // namespace

namespace RecordReport {

QString Heading(const QString& patientCode)
{
    const QString heading = QStringLiteral("Siravel 4 – Sitzungsprotokoll");
    return patientCode.isEmpty() ? heading : heading + QStringLiteral(" – Patient ") + patientCode;
}

Layout Paint(QPainter& p, const QRectF& page, const std::vector<const RunSummary*>& runs, const QString& subtitle,
             const QString& patientCode)
{
    QPaintDevice* device = p.device();
    Layout layout;
    double y = page.top();

    // Heading.
    p.setPen(Qt::black);
    p.setFont(ReportFont(14, true));
    const double headingH = QFontMetricsF(p.font(), device).height();
    p.drawText(QRectF(page.left(), y, page.width(), headingH), Qt::AlignLeft | Qt::AlignVCenter,
               Heading(patientCode));
    y += headingH * 1.1;
    p.setFont(ReportFont(9));
    const double lineH = QFontMetricsF(p.font(), device).height();
    const QString made =
        QStringLiteral("erstellt am ") + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy, HH:mm")) +
        QStringLiteral(" Uhr");
    p.drawText(QRectF(page.left(), y, page.width(), lineH), Qt::AlignLeft | Qt::AlignVCenter, subtitle);
    p.drawText(QRectF(page.left(), y, page.width(), lineH), Qt::AlignRight | Qt::AlignVCenter, made);
    y += lineH * 1.6;

    // The chart, drawn as it would be on a screen of 96 DPI and scaled to the page.
    const QRectF chartRect(page.left(), y, page.width(), page.height() * kChartShare);
    {
        const double scale = std::max(1.0, device->logicalDpiX() / 96.0);
        QGraphicsScene scene;
        auto* chart = new RecordChart;  // the scene owns it
        chart->SetRuns(runs);
        scene.addItem(chart);
        const QRectF source(0, 0, chartRect.width() / scale, chartRect.height() / scale);
        chart->setGeometry(source);
        scene.setSceneRect(source);
        scene.render(&p, chartRect, source);
    }
    y = chartRect.bottom() + lineH;

    // The table: the largest text size whose columns fit the width.
    const double tableHeight = page.bottom() - y;
    Table t = Measure(device, kLargestPoints, tableHeight, runs);
    for (double pt = kLargestPoints - 0.25; t.Width() > page.width() && pt >= kSmallestPoints; pt -= 0.25)
        t = Measure(device, pt, tableHeight, runs);
    if (t.Width() > page.width()) {
        const double shrink = page.width() / t.Width();
        for (double& w : t.widths)
            w *= shrink;
    }
    layout.FontPoints = t.points;
    layout.RowsShown = t.rows;
    layout.More = int(runs.size()) - t.rows;
    layout.TableWidth = t.Width();

    auto drawRow = [&](double top, auto textOf) {
        double x = page.left();
        for (int c = 0; c < RecordTexts::ColumnCount; ++c) {
            const double w = t.widths[size_t(c)];
            DrawCell(p, QRectF(x, top, w, t.rowHeight), t.padding, textOf(c), RecordTexts::IsNumeric(c));
            x += w;
        }
    };
    p.setFont(ReportFont(t.points, true));
    p.fillRect(QRectF(page.left(), y, t.Width(), t.rowHeight), QColor(215, 228, 242));
    drawRow(y, [](int c) { return RecordTexts::Header(c); });
    y += t.rowHeight;
    p.setFont(ReportFont(t.points));
    for (int r = 0; r < t.rows; ++r) {
        if (r % 2 == 1)
            p.fillRect(QRectF(page.left(), y, t.Width(), t.rowHeight), QColor(242, 246, 250));
        const RunSummary& run = *runs[size_t(r)];
        drawRow(y, [&run](int c) { return RecordTexts::Cell(run, c); });
        y += t.rowHeight;
    }
    p.setPen(QPen(Qt::gray, 0));
    p.drawLine(QPointF(page.left(), y), QPointF(page.left() + t.Width(), y));
    p.setPen(Qt::black);
    if (runs.empty() || layout.More > 0) {
        p.setFont(ReportFont(t.points, false, true));
        const QString text = runs.empty() ? QStringLiteral("Keine Läufe.")
                                          : QStringLiteral("… und %1 weitere").arg(layout.More);
        p.drawText(QRectF(page.left(), y, page.width(), t.rowHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
        y += t.rowHeight;
    }
    layout.Bottom = y;
    return layout;
}

bool WritePdf(const QString& path, const std::vector<const RunSummary*>& runs, const QString& subtitle,
              QString& error, Layout* layout, const QString& patientCode)
{
    // Written beside and put in place at the end, so that a failure leaves
    // an earlier report as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("Der Bericht konnte nicht gespeichert werden:\r\n%1\r\n%2")
                    .arg(QFileInfo(path).absoluteFilePath(), file.errorString());
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        writer.setResolution(300);
        writer.setTitle(patientCode.isEmpty() ? QStringLiteral("Sitzungsprotokoll")
                                              : QStringLiteral("Sitzungsprotokoll – Patient ") + patientCode);
        writer.setCreator(QStringLiteral("Siravel 4"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            error = QStringLiteral("Der Bericht konnte nicht erstellt werden:\r\n%1")
                        .arg(QFileInfo(path).absoluteFilePath());
            return false;
        }
        const Layout drawn =
            Paint(painter, QRectF(0, 0, writer.width(), writer.height()), runs, subtitle, patientCode);
        if (layout)
            *layout = drawn;
        painter.end();
    }
    if (!file.commit()) {
        error = QStringLiteral("Der Bericht konnte nicht gespeichert werden:\r\n%1\r\n%2")
                    .arg(QFileInfo(path).absoluteFilePath(), file.errorString());
        return false;
    }
    return true;
}

}  // namespace RecordReport
