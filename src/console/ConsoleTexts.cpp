/*
 * Turns a snapshot of the run into lines of caption and value for display. Words::Now looks up the
 * fixed words in the translation, and RunLines and AlertnessLines combine them with the numbers of
 * a ConsoleRunState, using Clock for times. The line builders keep no state and read nothing but
 * their arguments, so the words must be fetched again after a change of language.
 */
#include "console/ConsoleTexts.h"

#include <QCoreApplication>

namespace ConsoleTexts {

QString Clock(int64_t ms)
{
    // Whole seconds, cut off and not rounded: 59999 ms gives "0:59", and 3661000 ms gives 3661 s,
    // shown as "1:01:01".
    const int64_t s = ms > 0 ? ms / 1000 : 0;
    if (s >= 3600)
        return QStringLiteral("%1:%2:%3")
            .arg(s / 3600)
            .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
            .arg(s % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

Words Words::Now()
{
    // QT_TRANSLATE_NOOP only marks a text for the translation tools and yields it unchanged; the
    // lookup happens here at run time. Both must name the same context, or the translation is not
    // found.
    const auto word = [](const char* text) { return QCoreApplication::translate("ConsoleTexts", text); };
    Words w;
    w.Elapsed = word(QT_TRANSLATE_NOOP("ConsoleTexts", "Laufzeit"));
    w.Left = word(QT_TRANSLATE_NOOP("ConsoleTexts", "Restzeit"));
    w.Unlimited = word(QT_TRANSLATE_NOOP("ConsoleTexts", "unbegrenzt"));
    w.Sequence = word(QT_TRANSLATE_NOOP("ConsoleTexts", "Sequenz"));
    // RunLines fills the places in the order name, number, count, time left. A translation may
    // move them about but has to keep all four.
    w.Entry = word(QT_TRANSLATE_NOOP("ConsoleTexts", "%1 (%2 von %3), noch %4"));
    w.NoSequence = word(QT_TRANSLATE_NOOP("ConsoleTexts", "keine"));
    w.Background = word(QT_TRANSLATE_NOOP("ConsoleTexts", "Hintergrund"));
    w.StimulusKind = word(QT_TRANSLATE_NOOP("ConsoleTexts", "Bewegte Reize"));
    w.Direction = word(QT_TRANSLATE_NOOP("ConsoleTexts", "Richtung"));
    w.Speed = word(QT_TRANSLATE_NOOP("ConsoleTexts", "Geschwindigkeit"));
    w.Count = word(QT_TRANSLATE_NOOP("ConsoleTexts", "Anzahl der Reize"));
    w.Pursuit = word(QT_TRANSLATE_NOOP("ConsoleTexts", "Verfolger"));
    w.TimeOverlay = word(QT_TRANSLATE_NOOP("ConsoleTexts", "Zeitanzeige"));
    w.On = word(QT_TRANSLATE_NOOP("ConsoleTexts", "ein"));
    w.Off = word(QT_TRANSLATE_NOOP("ConsoleTexts", "aus"));
    w.Alertness = word(QT_TRANSLATE_NOOP("ConsoleTexts", "Alertness"));
    w.Position = word(QT_TRANSLATE_NOOP("ConsoleTexts", "Position"));
    w.Presentations = word(QT_TRANSLATE_NOOP("ConsoleTexts", "Darbietungen"));
    w.Hits = word(QT_TRANSLATE_NOOP("ConsoleTexts", "Treffer"));
    w.Misses = word(QT_TRANSLATE_NOOP("ConsoleTexts", "Verpasst"));
    w.FalseAlarms = word(QT_TRANSLATE_NOOP("ConsoleTexts", "Fehlalarme"));
    w.LastReaction = word(QT_TRANSLATE_NOOP("ConsoleTexts", "Letzte Reaktion"));
    w.MedianReaction = word(QT_TRANSLATE_NOOP("ConsoleTexts", "Median der Reaktionen"));
    w.Milliseconds = word(QT_TRANSLATE_NOOP("ConsoleTexts", "%1 ms"));
    w.CaptionFormat = word(QT_TRANSLATE_NOOP("ConsoleTexts", "%1:"));  // a caption beside its value
    return w;
}

std::vector<Line> RunLines(const ConsoleRunState& s, const Words& w)
{
    const auto onOff = [&w](bool on) { return on ? w.On : w.Off; };
    std::vector<Line> lines;
    lines.push_back({w.Elapsed, Clock(s.ElapsedMs)});
    // Only an empty LeftMs means unlimited; a remaining time of 0 still shows as "0:00".
    lines.push_back({w.Left, s.LeftMs ? Clock(*s.LeftMs) : w.Unlimited});
    if (s.EntryCount > 0)
        lines.push_back(
            {w.Sequence,
             w.Entry.arg(s.EntryName).arg(s.EntryNumber).arg(s.EntryCount).arg(Clock(s.EntryLeftMs))});
    else
        lines.push_back({w.Sequence, w.NoSequence});
    lines.push_back({w.Background, s.Background});
    lines.push_back({w.StimulusKind, s.StimulusKind});
    lines.push_back({w.Direction, s.Direction});
    lines.push_back({w.Speed, QString::number(s.Speed)});
    lines.push_back({w.Count, QString::number(s.Count)});
    lines.push_back({w.Pursuit, onOff(s.Pursuit)});
    lines.push_back({w.TimeOverlay, onOff(s.TimeOverlay)});
    return lines;
}

std::vector<Line> AlertnessLines(const ConsoleRunState& s, const Words& w)
{
    // With the task off, the counters are left out altogether, so the list shrinks from eight
    // lines to one.
    if (s.AlertnessMode <= 0)
        return {{w.Alertness, w.Off}};
    // Stands for a reaction time that does not exist yet, which keeps it apart from a measured 0
    // ms. The median is rounded to whole milliseconds, so 312.6 shows as 313.
    const QString none = QStringLiteral("–");
    return {
        {w.Alertness, s.AlertnessModeName},
        {w.Position, QStringLiteral("%1 / %2").arg(s.Position).arg(s.MaxSteps)},
        {w.Presentations, QString::number(s.Presentations)},
        {w.Hits, QString::number(s.Hits)},
        {w.Misses, QString::number(s.Misses)},
        {w.FalseAlarms, QString::number(s.FalseAlarms)},
        {w.LastReaction, s.LastReactionMs ? w.Milliseconds.arg(*s.LastReactionMs) : none},
        {w.MedianReaction, s.MedianReactionMs ? w.Milliseconds.arg(qRound(*s.MedianReactionMs)) : none},
    };
}

}  // namespace ConsoleTexts
