/*
 * Turns the plain values of a run record into text and figures. A moment goes through Civil, which
 * shifts it to local time and splits it into calendar fields; FormatLocalTime prints these, and
 * LocalDate cuts the date off that text. The enum texts are fixed German literals, translated
 * later by whoever shows them. No function here keeps state.
 */
#include "record/RunRecord.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdio>

namespace {

struct CivilTime {
    int64_t year;
    int month, day, hour, minute, second;
};

// Rounds down where plain division rounds toward zero, so that moments before 1970 land in the
// right second and day: FloorDiv(-1, 1000) is 0 - 1 = -1, the last second of 1969. `b` must not be
// 0.
int64_t FloorDiv(int64_t a, int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The local calendar time of `t`, by the proleptic Gregorian calendar.
CivilTime Civil(WallTime t)
{
    const int64_t seconds = FloorDiv(t.UnixMs, 1000) + t.UtcOffsetSeconds;
    const int64_t days = FloorDiv(seconds, 86400);
    const int64_t inDay = seconds - days * 86400;
    // Days since 1970-01-01 to year, month, day (from 0000-03-01 eras).
    const int64_t z = days + 719468;
    // The years of this arithmetic begin in March, so a leap day comes last. For 1970-01-01, z =
    // 719468 gives era 4, doe 135080, yoe 369, doy 306 and mp 10: day 1, month 1, year 369 + 1600
    // + 1, as January and February belong to the March year before.
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    const int64_t year = yoe + era * 400 + (month <= 2);
    return {year, month, day, int(inDay / 3600), int(inDay / 60 % 60), int(inDay % 60)};
}

}  // namespace

std::string FormatLocalTime(WallTime t)
{
    const CivilTime c = Civil(t);
    const int offset = t.UtcOffsetSeconds;
    // The sign is printed apart from the digits, because it would be lost with 0 whole hours:
    // -1800 gives "-00:30".
    const int absOffset = offset < 0 ? -offset : offset;
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", static_cast<long long>(c.year),
                  c.month, c.day, c.hour, c.minute, c.second, offset < 0 ? '-' : '+', absOffset / 3600,
                  absOffset / 60 % 60);
    return text;
}

std::string LocalDate(WallTime t)
{
    return FormatLocalTime(t).substr(0, 10);
}

std::string_view RunEndText(RunEnd how)
{
    // QT_TRANSLATE_NOOP only marks the literal for extraction and yields it unchanged. The literal
    // is the key of its translation, so rewording it here detaches the existing translations. "?"
    // answers a value outside the enum.
    switch (how) {
    case RunEnd::Open:
        return QT_TRANSLATE_NOOP("RunEnd", "läuft");
    case RunEnd::Esc:
        return QT_TRANSLATE_NOOP("RunEnd", "Esc");
    case RunEnd::PresentationTime:
        return QT_TRANSLATE_NOOP("RunEnd", "Darbietungszeit");
    case RunEnd::Closed:
        return QT_TRANSLATE_NOOP("RunEnd", "Programm geschlossen");
    case RunEnd::Interrupted:
        return QT_TRANSLATE_NOOP("RunEnd", "unterbrochen");
    }
    return "?";
}

std::string_view ChangeKindText(ChangeKind kind)
{
    switch (kind) {
    case ChangeKind::Background:
        return QT_TRANSLATE_NOOP("ChangeKind", "Hintergrund");
    case ChangeKind::SpriteKind:
        return QT_TRANSLATE_NOOP("ChangeKind", "Reizart");
    case ChangeKind::Speed:
        return QT_TRANSLATE_NOOP("ChangeKind", "Geschwindigkeit");
    case ChangeKind::Number:
        return QT_TRANSLATE_NOOP("ChangeKind", "Anzahl");
    case ChangeKind::Verfolger:
        return QT_TRANSLATE_NOOP("ChangeKind", "Verfolger");
    case ChangeKind::TimeOverlay:
        return QT_TRANSLATE_NOOP("ChangeKind", "Zeit");
    case ChangeKind::Alertness:
        return QT_TRANSLATE_NOOP("ChangeKind", "Alertness");
    }
    return "?";
}

std::string_view AlertnessEventText(AlertnessEventKind kind)
{
    switch (kind) {
    case AlertnessEventKind::Hit:
        return QT_TRANSLATE_NOOP("AlertnessEvent", "Treffer");
    case AlertnessEventKind::Miss:
        return QT_TRANSLATE_NOOP("AlertnessEvent", "Ausgelassen");
    case AlertnessEventKind::FalseAlarm:
        return QT_TRANSLATE_NOOP("AlertnessEvent", "Fehlreaktion");
    case AlertnessEventKind::Unanswered:
        return QT_TRANSLATE_NOOP("AlertnessEvent", "offen");
    }
    return "?";
}

std::optional<double> MedianReactionMs(const std::vector<AlertnessEvent>& events)
{
    std::vector<int32_t> times;
    for (const AlertnessEvent& e : events)
        if (e.Kind == AlertnessEventKind::Hit)
            times.push_back(e.ReactionMs);
    if (times.empty())
        return std::nullopt;
    const size_t mid = times.size() / 2;
    // Orders only as far as needed: of 300, 420, 250, 380 it puts 380 at index 2 and the smaller
    // two before it, unsorted. Their maximum, 300, is the other middle value, so the median is
    // 340.
    std::nth_element(times.begin(), times.begin() + mid, times.end());
    const double upper = times[mid];
    if (times.size() % 2 != 0)
        return upper;
    const double lower = *std::max_element(times.begin(), times.begin() + mid);
    return (lower + upper) / 2;
}
