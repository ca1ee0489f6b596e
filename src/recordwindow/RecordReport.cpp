/*
 * Lays the runs out as a printed table under a heading and a chart, and writes that as a PDF.
 * Paint sorts the runs, turns them into cell texts, picks a text size at which the columns fit,
 * breaks the notes into lines, and sends the same data through Pages twice: once without a painter
 * to count the pages, once to draw them. Both passes must move down the page by the same amounts,
 * or the page totals in the feet would be wrong. Positions and widths are in the paint device's
 * units.
 */
#include "recordwindow/RecordReport.h"

#include "recordwindow/RecordChart.h"
#include "recordwindow/RecordTexts.h"
#include "record/ExportFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Text sizes in points: Fit starts at the largest and does not go below the smallest.
constexpr double kLargestPoints = 8;
constexpr double kSmallestPoints = 4;
constexpr double kChartShare = 0.36;  // of the first page's height

QFont ReportFont(double points, bool bold = false, bool italic = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Oldest first; runs begun in the same millisecond by their number.
std::vector<const RunSummary*> InDateOrder(std::vector<const RunSummary*> runs)
{
    std::stable_sort(runs.begin(), runs.end(), [](const RunSummary* a, const RunSummary* b) {
        return a->Start.UnixMs != b->Start.UnixMs ? a->Start.UnixMs < b->Start.UnixMs : a->Id < b->Id;
    });
    return runs;
}

// The table's cells, run by run, each run's columns in turn.
std::vector<QString> CellsOf(const std::vector<const RunSummary*>& runs)
{
    // Column c of run i is at i * ColumnCount + c; Measure and Paint both rely on this order.
    std::vector<QString> cells;
    cells.reserve(runs.size() * RecordTexts::ColumnCount);
    for (const RunSummary* r : runs)
        for (int c = 0; c < RecordTexts::ColumnCount; ++c)
            cells.push_back(RecordTexts::Cell(*r, c));
    return cells;
}

// The table at one text size: its columns' widths, wide enough for every run.
struct Table {
    double points = 0;
    double rowHeight = 0;
    double padding = 0;  // on each side of a cell
    std::vector<double> widths;
    double Width() const { return std::accumulate(widths.begin(), widths.end(), 0.0); }
};

Table Measure(QPaintDevice* device, double points, const std::vector<QString>& cells)
{
    Table t;
    t.points = points;
    // The device is passed so that the metrics follow its resolution and the widths come out in
    // its units; screen metrics would be far too small for a page at 300 dpi.
    const QFontMetricsF fm(ReportFont(points), device);
    const QFontMetricsF bold(ReportFont(points, true), device);
    t.rowHeight = fm.height() * 1.3;
    t.padding = fm.averageCharWidth() * 0.6;
    t.widths.assign(RecordTexts::ColumnCount, 0);
    // The headers are measured in bold, as they are drawn, and set each column's least width, so a
    // table without runs still has its columns.
    for (int c = 0; c < RecordTexts::ColumnCount; ++c)
        t.widths[size_t(c)] = bold.horizontalAdvance(RecordTexts::Header(c));
    for (size_t i = 0; i < cells.size(); ++i) {
        double& w = t.widths[i % RecordTexts::ColumnCount];
        w = std::max(w, fm.horizontalAdvance(cells[i]));
    }
    // Rounding up keeps a text from being a fraction wider than its cell, which would make
    // DrawCell shorten it.
    for (double& w : t.widths)
        w = std::ceil(w + 2 * t.padding);
    return t;
}

// The largest text size whose columns fit `width`; below the smallest, the
// widest columns are narrowed and their texts shortened.
Table Fit(QPaintDevice* device, double width, const std::vector<QString>& cells)
{
    Table t = Measure(device, kLargestPoints, cells);
    if (t.Width() <= width)
        return t;
    // Widths grow about in step with the text size: one guess, then steps down.
    double pt = std::max(kSmallestPoints, std::floor(kLargestPoints * width / t.Width() * 4) / 4);
    // The guess is rounded down to a quarter point: with 1000 units of room and a table 1250 wide
    // at 8 points, 8 * 1000 / 1250 gives 6.4, which becomes 6.25.
    t = Measure(device, pt, cells);
    // Rounded widths and font metrics do not scale exactly, so the guess can still be too wide.
    // Each step measures all cells again, which is why the guess comes first.
    while (t.Width() > width && pt > kSmallestPoints) {
        pt = std::max(kSmallestPoints, pt - 0.25);
        t = Measure(device, pt, cells);
    }
    if (t.Width() > width) {
        // The widest columns are narrowed to one width, the others kept.
        std::vector<double> sorted = t.widths;
        std::sort(sorted.begin(), sorted.end());
        double left = width;
        double cap = 0;
        // From the narrowest up, a column that needs no more than an equal share of what is left
        // keeps its width. With widths 10, 20, 50 and 60 for 100 units the shares are 25, 30 and
        // then 35, where 50 is too wide: the last two become 35 and the sum is 100. As the columns
        // together exceed the width here, the loop ends at the break, with cap set to the share
        // that was too small.
        for (size_t i = 0; i < sorted.size(); ++i) {
            cap = left / double(sorted.size() - i);
            if (sorted[i] > cap)
                break;
            left -= sorted[i];
        }
        for (double& w : t.widths)
            w = std::min(w, cap);
    }
    return t;
}

// "Notiz: …" broken into lines no wider than `width` (device units), the
// note's own line breaks kept.
QStringList NoteLines(const std::string& note, const QFont& font, QPaintDevice* device, double width)
{
    QStringList lines;
    if (note.empty())
        return lines;
    // With the \r removed, notes with CRLF and with LF line ends split alike.
    const QStringList paragraphs =
        QString::fromUtf8(note.data(), qsizetype(note.size())).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        const QString text =
            i == 0 ? QCoreApplication::translate("RecordReport", "Notiz: %1").arg(paragraphs[i]) : paragraphs[i];
        QTextLayout layout(text, font, device);
        layout.beginLayout();
        qsizetype made = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++made) {
            // Setting the width is what fills the line with text, so it has to come before the
            // line's start and length are read.
            line.setLineWidth(width);
            lines << text.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        // A paragraph for which the layout makes no line still gets an empty one, so that blank
        // lines within a note are kept.
        if (made == 0)
            lines << QString();
    }
    // Blank lines at the note's end would only take up room below the run.
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

// A text too wide for its cell is shortened with "…".
void DrawCell(QPainter& p, const QRectF& cell, double padding, const QString& text, bool numeric)
{
    // Measure added this padding on both sides, so a text that set its column's width fits unless
    // Fit narrowed the column.
    const QRectF inner = cell.adjusted(padding, 0, -padding, 0);
    const QFontMetricsF fm(p.font(), p.device());
    const QString shown =
        fm.horizontalAdvance(text) <= inner.width() ? text : fm.elidedText(text, Qt::ElideRight, inner.width());
    p.drawText(inner, int(Qt::AlignVCenter | (numeric ? Qt::AlignRight : Qt::AlignLeft)) | Qt::TextDontClip, shown);
}

const QColor kHeaderShade(215, 228, 242);
const QColor kRowShade(242, 246, 250);

// Lays the report out page by page; with a painter it also draws it (the
// first pass, without one, counts the pages for the feet).
class Pages {
public:
    // The table and the device are kept by reference and must outlive the object. The calls go in
    // order: FirstPage, then Run for each run or Nothing, then Finish.
    Pages(QPainter* painter, QPagedPaintDevice& device, const QRectF& page, const Table& table, int pageCount,
          const QString& heading, const QString& subtitle)
        : m_p(painter), m_device(device), m_page(page), m_t(table), m_pageCount(pageCount), m_heading(heading),
          m_subtitle(subtitle)
    {
        const QFontMetricsF small(ReportFont(9), &device);
        m_lineH = small.height();
        // The foot takes the lowest 1.2 line heights: EndPage leaves a gap of 0.2 and draws one
        // line, which ends at the page's bottom edge.
        m_footTop = page.bottom() - m_lineH * 1.2;
        m_noteH = QFontMetricsF(ReportFont(table.points, false, true), &device).height() * 1.15;
    }

    // The heading, the chart of `runs` and the table's header row.
    void FirstPage(const std::vector<const RunSummary*>& runs)
    {
        // Run counts into the last entry, so a page adds its own before any row is laid on it.
        m_layout.RunsOnPage.push_back(0);
        double y = m_page.top();
        const QFont headingFont = ReportFont(14, true);
        const double headingH = QFontMetricsF(headingFont, &m_device).height();
        // Only the drawing depends on the painter; y moves on outside the test, so that both
        // passes agree.
        if (m_p) {
            m_p->setPen(Qt::black);
            m_p->setFont(headingFont);
            m_p->drawText(QRectF(m_page.left(), y, m_page.width(), headingH), Qt::AlignLeft | Qt::AlignVCenter,
                          m_heading);
        }
        y += headingH * 1.1;
        if (m_p) {
            m_p->setFont(ReportFont(9));
            const QDateTime now = QDateTime::currentDateTime();
            const QString made = QCoreApplication::translate("RecordReport", "erstellt am %1, %2 Uhr")
                                     .arg(RecordTexts::DateText(now.date()),
                                          QLocale().toString(now.time(), QLocale::ShortFormat));
            const QRectF line(m_page.left(), y, m_page.width(), m_lineH);
            m_p->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, m_subtitle);
            m_p->drawText(line, Qt::AlignRight | Qt::AlignVCenter, made);
        }
        y += m_lineH * 1.6;
        // The chart, drawn as it would be on a screen of 96 DPI and scaled to the page.
        const QRectF chartRect(m_page.left(), y, m_page.width(), m_page.height() * kChartShare);
        if (m_p) {
            const double scale = std::max(1.0, m_device.logicalDpiX() / 96.0);
            QGraphicsScene scene;
            auto* chart = new RecordChart;  // the scene owns it
            chart->SetRuns(runs);
            scene.addItem(chart);
            const QRectF source(0, 0, chartRect.width() / scale, chartRect.height() / scale);
            chart->setGeometry(source);
            scene.setSceneRect(source);
            scene.render(m_p, chartRect, source);
        }
        m_y = chartRect.bottom() + m_lineH;
        HeaderRow();
    }

    // The row of `run` and the lines of its note; a row begins a new page
    // where it would not fit with the first line of its note.
    void Run(const RunSummary& run, const QString* cells, const QStringList& note)
    {
        // Only the first line of the note is held together with the row. The others may move to
        // the next page one by one, so a long note never asks for more room than a page has.
        const double need = m_t.rowHeight + (note.isEmpty() ? 0 : m_noteH);
        if (m_y + need > m_footTop)
            NextPage();
        ++m_layout.RunsOnPage.back();
        m_layout.Order.push_back(run.Id);
        // Counted over the whole report, not per page: the first run is plain, the second shaded,
        // and a page break does not disturb the alternation. The note's lines take the shade of
        // their run.
        const bool shaded = m_runs++ % 2 == 1;
        if (m_p) {
            if (shaded)
                m_p->fillRect(QRectF(m_page.left(), m_y, m_t.Width(), m_t.rowHeight), kRowShade);
            m_p->setFont(ReportFont(m_t.points));
            DrawRow([cells](int c) { return cells[c]; });
        }
        m_y += m_t.rowHeight;
        for (const QString& line : note) {
            if (m_y + m_noteH > m_footTop)
                NextPage();
            if (m_p) {
                if (shaded)
                    m_p->fillRect(QRectF(m_page.left(), m_y, m_t.Width(), m_noteH), kRowShade);
                m_p->setFont(ReportFont(m_t.points, false, true));
                m_p->drawText(QRectF(m_page.left() + NoteIndent(), m_y, m_t.Width() - NoteIndent(), m_noteH),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, line);
            }
            m_y += m_noteH;
            ++m_layout.NoteLines;
        }
    }

    void Nothing()
    {
        if (m_p) {
            m_p->setFont(ReportFont(m_t.points, false, true));
            m_p->drawText(QRectF(m_page.left(), m_y, m_page.width(), m_t.rowHeight),
                          Qt::AlignLeft | Qt::AlignVCenter, QCoreApplication::translate("RecordReport", "Keine Läufe."));
        }
        m_y += m_t.rowHeight;
    }

    RecordReport::Layout Finish()
    {
        // No NextPage follows the last page, so its closing line and foot are drawn here.
        EndPage();
        m_layout.Pages = int(m_layout.RunsOnPage.size());
        m_layout.FontPoints = m_t.points;
        m_layout.TableWidth = m_t.Width();
        return m_layout;
    }

    // The width the notes' lines may take.
    double NoteWidth() const { return m_t.Width() - NoteIndent(); }

private:
    // Sets the note in from the cells' texts, which begin one padding from the edge.
    double NoteIndent() const { return 4 * m_t.padding; }

    // Draws one row at m_y in the font the caller has set. textOf gives the text for a column
    // number, so the header and the runs share the same column positions.
    template <typename TextOf>
    void DrawRow(TextOf textOf)
    {
        double x = m_page.left();
        for (int c = 0; c < RecordTexts::ColumnCount; ++c) {
            const double w = m_t.widths[size_t(c)];
            DrawCell(*m_p, QRectF(x, m_y, w, m_t.rowHeight), m_t.padding, textOf(c), RecordTexts::IsNumeric(c));
            x += w;
        }
    }

    void HeaderRow()
    {
        if (m_p) {
            m_p->setPen(Qt::black);
            m_p->setFont(ReportFont(m_t.points, true));
            m_p->fillRect(QRectF(m_page.left(), m_y, m_t.Width(), m_t.rowHeight), kHeaderShade);
            DrawRow([](int c) { return RecordTexts::Header(c); });
        }
        m_y += m_t.rowHeight;
    }

    // The line below the table and the page's foot.
    void EndPage()
    {
        // Recorded before the painter is tested, so that both passes report the lowest point the
        // table reaches.
        m_layout.Bottom = std::max(m_layout.Bottom, m_y);
        if (!m_p)
            return;
        // A pen of width 0 is cosmetic in Qt: one device pixel wide at any scale.
        m_p->setPen(QPen(Qt::gray, 0));
        m_p->drawLine(QPointF(m_page.left(), m_y), QPointF(m_page.left() + m_t.Width(), m_y));
        m_p->setPen(Qt::black);
        m_p->setFont(ReportFont(9));
        const QRectF foot(m_page.left(), m_footTop + m_lineH * 0.2, m_page.width(), m_lineH);
        // The current page already has its entry in RunsOnPage, so the list's size is this page's
        // number.
        m_p->drawText(foot, Qt::AlignRight | Qt::AlignVCenter,
                      QCoreApplication::translate("RecordReport", "Seite %1 von %2")
                          .arg(m_layout.RunsOnPage.size())
                          .arg(m_pageCount));
    }

    // A new page: a heading line that says whose table goes on, then the header row.
    void NextPage()
    {
        // The old page is finished first: after newPage its foot would land on the new page, and
        // after push_back it would carry the wrong number.
        EndPage();
        if (m_p)
            m_device.newPage();
        m_layout.RunsOnPage.push_back(0);
        m_y = m_page.top();
        if (m_p) {
            m_p->setFont(ReportFont(9));
            // The arg call with two values fills both markers at once, so a "%2" inside the
            // heading, which can hold the patient code, is not replaced in turn.
            m_p->drawText(QRectF(m_page.left(), m_y, m_page.width(), m_lineH), Qt::AlignLeft | Qt::AlignVCenter,
                          QCoreApplication::translate("RecordReport", "%1, Fortsetzung: %2").arg(m_heading, m_subtitle));
        }
        m_y += m_lineH * 1.6;
        HeaderRow();
    }

    QPainter* m_p;  // null: the layout only
    QPagedPaintDevice& m_device;
    QRectF m_page;
    const Table& m_t;
    // Shown in the feet; 0 in the counting pass, which draws none.
    int m_pageCount;
    QString m_heading;
    QString m_subtitle;
    double m_lineH = 0;
    double m_footTop = 0;  // the table ends above
    double m_noteH = 0;
    // Top of the next row or note line to be laid.
    double m_y = 0;
    int m_runs = 0;
    RecordReport::Layout m_layout;
};

}  // namespace

namespace RecordReport {

QString Heading(const QString& patientCode)
{
    return patientCode.isEmpty()
               ? QCoreApplication::translate("RecordReport", "Siravel 4 – Sitzungsprotokoll")
               : QCoreApplication::translate("RecordReport", "Siravel 4 – Sitzungsprotokoll – Patient %1").arg(patientCode);
}

Layout Paint(QPainter& painter, QPagedPaintDevice& device, const QRectF& page,
             const std::vector<const RunSummary*>& given, const QString& subtitle, const QString& patientCode)
{
    const std::vector<const RunSummary*> runs = InDateOrder(given);
    const std::vector<QString> cells = CellsOf(runs);
    const Table table = Fit(&device, page.width(), cells);
    std::vector<QStringList> notes;
    notes.reserve(runs.size());
    const QFont noteFont = ReportFont(table.points, false, true);
    // A throwaway Pages is asked for the width, so that the rule for the indent stays in one
    // place. The notes are broken into lines before either pass, because the number of lines
    // decides where pages end.
    const double noteWidth = Pages(nullptr, device, page, table, 0, Heading(patientCode), subtitle).NoteWidth();
    for (const RunSummary* r : runs)
        notes.push_back(NoteLines(r->Note, noteFont, &device, noteWidth));

    // Counted first, so that each page's foot can give their number.
    auto lay = [&](QPainter* p, int pageCount) {
        Pages pages(p, device, page, table, pageCount, Heading(patientCode), subtitle);
        pages.FirstPage(runs);
        for (size_t i = 0; i < runs.size(); ++i)
            pages.Run(*runs[i], &cells[i * RecordTexts::ColumnCount], notes[i]);
        if (runs.empty())
            pages.Nothing();
        return pages.Finish();
    };
    const int pageCount = lay(nullptr, 0).Pages;
    // The layout returned is that of the drawing pass, so it describes what is on the pages.
    return lay(&painter, pageCount);
}

bool WritePdf(const QString& path, const std::vector<const RunSummary*>& runs, const QString& subtitle,
              QString& error, Layout* layout, const QString& patientCode)
{
    // Written to a private file beside it and put in place at the end, so
    // that a failure leaves an earlier report as it was.
    ExportFile exportFile(path.toStdString());
    std::string why;
    const auto failed = [&](const QString& reason) {
        error = RecordTexts::Lines(
                    QCoreApplication::translate("RecordReport", "Der Bericht konnte nicht gespeichert werden:\n%1\n%2"))
                    .arg(QFileInfo(path).absoluteFilePath(), reason);
        return false;
    };
    QFile file;
    if (!exportFile.Open(why))
        return failed(QString::fromStdString(exportFile.Reason()));
    // The descriptor comes from exportFile; DontCloseHandle makes closing `file` leave it open for
    // the Commit that follows.
    if (!file.open(exportFile.Descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return failed(file.errorString());
    {
        // The writer writes through this pointer, so the inner block destroys it before `file` is
        // closed.
        QPdfWriter writer(&file);
        // Layout and resolution decide the area Paint gets, so they are set before the size is
        // read: A4 landscape less 15 mm on each side is 267 by 180 mm, about 3153 by 2126 units at
        // 300 dpi.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        writer.setResolution(300);
        writer.setTitle(patientCode.isEmpty()
                            ? QCoreApplication::translate("RecordReport", "Sitzungsprotokoll")
                            : QCoreApplication::translate("RecordReport", "Sitzungsprotokoll – Patient %1").arg(patientCode));
        writer.setCreator(QStringLiteral("Siravel 4"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            error = RecordTexts::Lines(
                        QCoreApplication::translate("RecordReport", "Der Bericht konnte nicht erstellt werden:\n%1"))
                        .arg(QFileInfo(path).absoluteFilePath());
            return false;
        }
        const Layout drawn =
            Paint(painter, writer, QRectF(0, 0, writer.width(), writer.height()), runs, subtitle, patientCode);
        if (layout)
            *layout = drawn;
        // Ending the painter completes the document, which has to happen before the file is
        // closed.
        painter.end();
    }
    // Closing writes out what is still buffered, so a failure such as a full disk may show only
    // now. It returns before Commit, and the new report is not put in place.
    file.close();
    if (file.error() != QFileDevice::NoError)
        return failed(file.errorString());
    if (!exportFile.Commit(why))
        return failed(QString::fromStdString(exportFile.Reason()));
    return true;
}

}  // namespace RecordReport
