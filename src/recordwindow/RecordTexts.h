#pragma once

#include "record/RunRecord.h"

#include <QString>

#include <optional>
#include <string_view>

class QDate;
class QTime;

// How the record window and its report write a run: the columns of the run
// table and the details of one run, in the language chosen and after its
// conventions (QLocale()). Times are the run's own local times (the offset
// it was recorded with), dates with the year in full: "21.12.2026" in
// German, "12/21/2026" in US English.
namespace RecordTexts {

// The short date of QLocale() with a four-digit year ("dd.MM.yyyy",
// "M/d/yyyy"), and its time with seconds but no zone ("HH:mm:ss",
// "h:mm:ss AP"): the run's own offset is given apart.
QString DateFormat();
QString TimeFormat();
QString DateText(const QDate& day);
QString TimeText(const QTime& time);
// `ms` in the decimal notation of QLocale(): "1.234,5 ms", "1,234.5 ms".
QString Milliseconds(double ms, int digits = 0);
// A message's lines, separated by '\n' in the translation, separated as
// the dialogs want them: by CR LF.
QString Lines(QString text);
// A text the record keeps in German (how a run ended, a change's kind, a
// chooser's text …) in the language chosen, looked up in `context`.
QString Shown(const char* context, std::string_view text);

enum Column {
    Date,
    Time,
    Duration,
    Ended,
    Profile,
    SpriteKind,
    Direction,
    Speed,
    Alertness,
    Hits,
    Misses,
    FalseAlarms,
    MedianReaction,
    PatientCode,
    ColumnCount
};

QString Header(int column);
// The cell of `run` in `column`; empty where the run has nothing to show
// (no alertness task, no hits).
QString Cell(const RunSummary& run, int column);
// Numbers are right-aligned.
bool IsNumeric(int column);

// The run had the alertness task on at its start or at its end: its result
// and counts mean something.
bool HasAlertness(const RunSummary& run);
// "Position 2 / 10", or empty without the task.
QString AlertnessPosition(const RunSummary& run);

// "21.12.2026", "10:15:30" of the run's start (in German).
QString StartDate(const RunSummary& run);
QString StartTime(const RunSummary& run);
// Seconds since the local midnight of the run's start, for sorting by time of day.
int StartSecondOfDay(const RunSummary& run);
// "1:35", "12:05", "1:02:03".
QString DurationText(int64_t ms);
// The file name without its folder; empty without a profile.
QString FileName(const std::string& path);

// The settings, the state at the end and everything that happened during
// the run, changes, sequence entries and alertness events in one list in
// time order. Lines separated by '\n'.
QString Details(const RunRecord& run);

}  // namespace RecordTexts
