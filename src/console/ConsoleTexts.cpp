#include "console/ConsoleTexts.h"

namespace ConsoleTexts {

namespace {

QString OnOff(bool on)
{
    return on ? QStringLiteral("ein") : QStringLiteral("aus");
}

}  // namespace

QString Clock(int64_t ms)
{
    const int64_t s = ms > 0 ? ms / 1000 : 0;
    if (s >= 3600)
        return QStringLiteral("%1:%2:%3")
            .arg(s / 3600)
            .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
            .arg(s % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

std::vector<Line> RunLines(const ConsoleRunState& s)
{
    std::vector<Line> lines;
    lines.push_back({QStringLiteral("Laufzeit"), Clock(s.ElapsedMs)});
    lines.push_back({QStringLiteral("Restzeit"), s.LeftMs ? Clock(*s.LeftMs) : QStringLiteral("unbegrenzt")});
    if (s.EntryCount > 0)
        lines.push_back({QStringLiteral("Sequenz"), QStringLiteral("%1 (%2 von %3), noch %4")
                                                        .arg(s.EntryName)
                                                        .arg(s.EntryNumber)
                                                        .arg(s.EntryCount)
                                                        .arg(Clock(s.EntryLeftMs))});
    else
        lines.push_back({QStringLiteral("Sequenz"), QStringLiteral("keine")});
    lines.push_back({QStringLiteral("Hintergrund"), s.Background});
    lines.push_back({QStringLiteral("Bewegte Reize"), s.StimulusKind});
    lines.push_back({QStringLiteral("Richtung"), s.Direction});
    lines.push_back({QStringLiteral("Geschwindigkeit"), QString::number(s.Speed)});
    lines.push_back({QStringLiteral("Anzahl der Reize"), QString::number(s.Count)});
    lines.push_back({QStringLiteral("Verfolger"), OnOff(s.Pursuit)});
    lines.push_back({QStringLiteral("Zeitanzeige"), OnOff(s.TimeOverlay)});
    return lines;
}

std::vector<Line> AlertnessLines(const ConsoleRunState& s)
{
    if (s.AlertnessMode <= 0)
        return {{QStringLiteral("Alertness"), QStringLiteral("aus")}};
    const QString none = QStringLiteral("–");
    return {
        {QStringLiteral("Alertness"), s.AlertnessModeName},
        {QStringLiteral("Position"), QStringLiteral("%1 / %2").arg(s.Position).arg(s.MaxSteps)},
        {QStringLiteral("Darbietungen"), QString::number(s.Presentations)},
        {QStringLiteral("Treffer"), QString::number(s.Hits)},
        {QStringLiteral("Verpasst"), QString::number(s.Misses)},
        {QStringLiteral("Fehlalarme"), QString::number(s.FalseAlarms)},
        {QStringLiteral("Letzte Reaktion"),
         s.LastReactionMs ? QStringLiteral("%1 ms").arg(*s.LastReactionMs) : none},
        {QStringLiteral("Median der Reaktionen"),
         s.MedianReactionMs ? QStringLiteral("%1 ms").arg(qRound(*s.MedianReactionMs)) : none},
    };
}

}  // namespace ConsoleTexts
