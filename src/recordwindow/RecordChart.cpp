#include "recordwindow/RecordChart.h"

#include "recordwindow/RecordTexts.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QValueAxis>

#include <algorithm>

namespace {

// Above this many points the lines are drawn without a marker per run.
constexpr qsizetype kMarkedPoints = 200;
constexpr qint64 kDayMs = 24LL * 3600 * 1000;
constexpr double kPositionHeadroom = 0.75;  // positions

void Style(QLineSeries* series, const QColor& colour)
{
    QPen pen(colour);
    pen.setWidthF(1.5);
    series->setPen(pen);
    series->setColor(colour);
    series->setMarkerSize(6);
}

}  // namespace

QString RecordChart::DayAndTimeFormat()
{
    // The short date without its year ("dd.MM.", "M/d"): the dots of a
    // German date stay, other separators before or after the year go.
    QString day = QLocale().dateFormat(QLocale::ShortFormat);
    static const QRegularExpression year(QStringLiteral("[/\\-, ]*y+[/\\-, ]*"));
    day.replace(year, QString());
    return day + QLatin1Char(' ') + QLocale().timeFormat(QLocale::ShortFormat);
}

RecordChart::RecordChart()
    : m_positions(new QLineSeries(this)), m_reactions(new QLineSeries(this)), m_time(new QDateTimeAxis(this)),
      m_positionAxis(new QValueAxis(this)), m_reactionAxis(new QValueAxis(this))
{
    setAnimationOptions(QChart::NoAnimation);
    setLocale(QLocale());
    setBackgroundRoundness(0);
    setMargins(QMargins(4, 4, 4, 4));
    legend()->setAlignment(Qt::AlignBottom);

    m_positions->setName(tr("Erreichte Position"));
    m_reactions->setName(tr("Reaktionszeit (Median, ms)"));
    Style(m_positions, QColor(0, 0, 139));
    Style(m_reactions, QColor(200, 90, 0));
    addSeries(m_positions);
    addSeries(m_reactions);

    m_time->setTitleText(tr("Beginn des Laufs"));
    m_time->setTickCount(5);
    m_positionAxis->setTitleText(tr("Position"));
    m_positionAxis->setLabelFormat(QStringLiteral("%d"));
    m_reactionAxis->setTitleText(tr("Reaktionszeit (ms)"));
    m_reactionAxis->setLabelFormat(QStringLiteral("%d"));
    addAxis(m_time, Qt::AlignBottom);
    addAxis(m_positionAxis, Qt::AlignLeft);
    addAxis(m_reactionAxis, Qt::AlignRight);
    m_positions->attachAxis(m_time);
    m_positions->attachAxis(m_positionAxis);
    m_reactions->attachAxis(m_time);
    m_reactions->attachAxis(m_reactionAxis);
    SetRuns({});
}

void RecordChart::SetRuns(const std::vector<const RunSummary*>& given)
{
    std::vector<const RunSummary*> runs = given;
    std::sort(runs.begin(), runs.end(),
              [](const RunSummary* a, const RunSummary* b) { return a->Start.UnixMs < b->Start.UnixMs; });
    QList<QPointF> positions;
    QList<QPointF> reactions;
    int steps = 10;
    double slowest = 0;
    for (const RunSummary* r : runs) {
        const double at = double(r->Start.UnixMs);
        if (RecordTexts::HasAlertness(*r)) {
            positions.push_back({at, double(r->Alertness.Position)});
            steps = std::max(steps, r->Alertness.MaxSteps);
        }
        if (r->MedianReactionMs) {
            reactions.push_back({at, *r->MedianReactionMs});
            slowest = std::max(slowest, *r->MedianReactionMs);
        }
    }
    m_positions->replace(positions);
    m_reactions->replace(reactions);
    m_positions->setPointsVisible(positions.size() <= kMarkedPoints);
    m_reactions->setPointsVisible(reactions.size() <= kMarkedPoints);

    qint64 first = runs.empty() ? QDateTime::currentMSecsSinceEpoch() : runs.front()->Start.UnixMs;
    qint64 last = runs.empty() ? first : runs.back()->Start.UnixMs;
    // A little room on both sides, so that the first and last points are not
    // drawn on the frame; a single day's runs still get a day.
    const qint64 pad = std::max<qint64>((last - first) / 40, last - first < kDayMs ? kDayMs / 2 : 0);
    first -= pad;
    last += pad;
    m_time->setRange(QDateTime::fromMSecsSinceEpoch(first), QDateTime::fromMSecsSinceEpoch(last));
    m_time->setFormat(last - first <= 3 * kDayMs ? DayAndTimeFormat() : QLocale().dateFormat(QLocale::ShortFormat));

    // Whole positions, about five steps of the axis, so that the labels
    // have room also on the report's short chart; above the last one room
    // for a marker there, which would be cut at the plot's edge.
    m_positionAxis->setRange(0, steps + kPositionHeadroom);
    m_positionAxis->setTickType(QValueAxis::TicksDynamic);
    m_positionAxis->setTickAnchor(0);
    m_positionAxis->setTickInterval(std::max(1, (steps + 4) / 5));
    m_reactionAxis->setRange(0, slowest > 0 ? slowest * 1.1 : 1000);
    m_reactionAxis->applyNiceNumbers();

    // Markers at the plot's edges reach beyond it, where the series alone
    // would not paint again: the whole chart is painted anew.
    update();
}
