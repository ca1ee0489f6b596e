#pragma once

#include "record/RunRecord.h"

#include <QChart>

#include <vector>

class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

// The course of the runs over time: per run the alertness position reached
// (left axis) and the median reaction time (right axis, milliseconds), one
// point each at the run's start. A run without the alertness task has no
// position point, one without hits no reaction time point.
class RecordChart : public QChart {
    Q_OBJECT
public:
    RecordChart();

    // The time axis's labels for a few days: the day and the time of day
    // after QLocale() ("dd.MM. HH:mm", "M/d h:mm AP"); for longer, its short date.
    static QString DayAndTimeFormat();

    // Shows `runs` (in any order); the axes take their ranges from them.
    void SetRuns(const std::vector<const RunSummary*>& runs);

    QLineSeries* Positions() const { return m_positions; }
    QLineSeries* ReactionTimes() const { return m_reactions; }
    QDateTimeAxis* TimeAxis() const { return m_time; }

private:
    QLineSeries* m_positions;
    QLineSeries* m_reactions;
    QDateTimeAxis* m_time;
    QValueAxis* m_positionAxis;
    QValueAxis* m_reactionAxis;
};
