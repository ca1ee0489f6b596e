#include "recordwindow/RecordTexts.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// The panel's texts for the chooser indices a run records.
QString Choice(const QStringList& texts, int index)
{
    return index >= 0 && index < texts.size() ? texts[index] : QString::number(index);
}
const QStringList kDirections = {QStringLiteral("Nach Links"), QStringLiteral("Nach Rechts")};
const QStringList kSpeeds = {QStringLiteral("Reize sind gleich schnell"),
                             QStringLiteral("Reize sind unterschiedlich schnell")};
const QStringList kFigures = {QStringLiteral("Aus"), QStringLiteral("Stern"), QStringLiteral("Drache"),
                              QStringLiteral("Smiley")};

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString OnOff(bool on)
{
    return on ? QStringLiteral("an") : QStringLiteral("aus");
}

// "01:23,4": minutes and seconds into the run, to a tenth.
QString AtTime(int64_t ms)
{
    const int64_t tenths = std::max<int64_t>(0, ms) / 100;
    return QStringLiteral("%1:%2,%3")
        .arg(tenths / 600, 2, 10, QLatin1Char('0'))
        .arg(tenths / 10 % 60, 2, 10, QLatin1Char('0'))
        .arg(tenths % 10);
}

QString Milliseconds(double ms, int digits = 0)
{
    return QLocale(QLocale::German).toString(ms, 'f', digits) + QStringLiteral(" ms");
}

QString ChangeText(const RunChange& c)
{
    QString value;
    switch (c.What) {
    case ChangeKind::Background:
    case ChangeKind::SpriteKind:
        value = c.Name.empty() ? QString::number(c.Value) : Utf8(c.Name);
        break;
    case ChangeKind::Verfolger:
    case ChangeKind::TimeOverlay:
        value = OnOff(c.Value != 0);
        break;
    case ChangeKind::Alertness:
        value = Choice(kFigures, c.Value);
        break;
    case ChangeKind::Speed:
    case ChangeKind::Number:
        value = QString::number(c.Value);
        break;
    }
    return Utf8(ChangeKindText(c.What)) + QStringLiteral(": ") + value;
}

QString EventText(const AlertnessEvent& e)
{
    QString text = Utf8(AlertnessEventText(e.Kind));
    if (e.Kind != AlertnessEventKind::FalseAlarm)
        text += QStringLiteral(" an Position %1").arg(e.Position);
    if (e.Kind == AlertnessEventKind::Hit)
        text += QStringLiteral(", Reaktionszeit ") + Milliseconds(e.ReactionMs);
    return text;
}

QString OrNone(const std::string& text, const QString& none)
{
    return text.empty() ? none : Utf8(text);
}

}  // namespace

namespace RecordTexts {

QString Header(int column)
{
    switch (column) {
    case Date: return QStringLiteral("Datum");
    case Time: return QStringLiteral("Uhrzeit");
    case Duration: return QStringLiteral("Dauer");
    case Ended: return QStringLiteral("Beendet");
    case Profile: return QStringLiteral("Profil");
    case SpriteKind: return QStringLiteral("Bewegte Reize");
    case Direction: return QStringLiteral("Laufrichtung");
    case Speed: return QStringLiteral("Geschw.");
    case Alertness: return QStringLiteral("Alertness");
    case Hits: return QStringLiteral("Treffer");
    case Misses: return QStringLiteral("Ausgelassen");
    case FalseAlarms: return QStringLiteral("Fehlreaktionen");
    case MedianReaction: return QStringLiteral("Reaktionszeit");
    case PatientCode: return QStringLiteral("Patientencode");
    }
    return QString();
}

bool IsNumeric(int column)
{
    return column == Duration || column == Speed || column == Hits || column == Misses || column == FalseAlarms ||
           column == MedianReaction;
}

bool HasAlertness(const RunSummary& run)
{
    return run.Settings.Profile.alertness_index > 0 || run.Alertness.Mode > 0;
}

QString AlertnessPosition(const RunSummary& run)
{
    if (!HasAlertness(run))
        return QString();
    return QStringLiteral("Position %1 / %2").arg(run.Alertness.Position).arg(run.Alertness.MaxSteps);
}

QString StartDate(const RunSummary& run)
{
    const std::string iso = LocalDate(run.Start);  // "2026-12-21"
    return Utf8(iso.substr(8, 2) + "." + iso.substr(5, 2) + "." + iso.substr(0, 4));
}

QString StartTime(const RunSummary& run)
{
    return Utf8(FormatLocalTime(run.Start).substr(11, 8));
}

int StartSecondOfDay(const RunSummary& run)
{
    const int64_t seconds = run.Start.UnixMs / 1000 - (run.Start.UnixMs % 1000 < 0) + run.Start.UtcOffsetSeconds;
    return int((seconds % 86400 + 86400) % 86400);
}

QString DurationText(int64_t ms)
{
    const int64_t s = std::max<int64_t>(0, ms) / 1000;
    if (s < 3600)
        return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString FileName(const std::string& path)
{
    return path.empty() ? QString() : QFileInfo(Utf8(path)).fileName();
}

QString Cell(const RunSummary& run, int column)
{
    const bool alertness = HasAlertness(run);
    switch (column) {
    case Date: return StartDate(run);
    case Time: return StartTime(run);
    case Duration: return RecordTexts::DurationText(run.DurationMs);
    case Ended: return Utf8(RunEndText(run.How));
    case Profile: return FileName(run.Settings.ProfileFile);
    case SpriteKind: return Utf8(run.Settings.SpriteKindName);
    case Direction: return Choice(kDirections, run.Settings.Profile.direction_index);
    case Speed: return QString::number(run.Settings.Profile.speed);
    case Alertness: return AlertnessPosition(run);
    case Hits: return alertness ? QString::number(run.Alertness.Hits) : QString();
    case Misses: return alertness ? QString::number(run.Alertness.Misses) : QString();
    case FalseAlarms: return alertness ? QString::number(run.Alertness.FalseAlarms) : QString();
    case MedianReaction: return run.MedianReactionMs ? Milliseconds(*run.MedianReactionMs) : QString();
    case PatientCode: return Utf8(run.PatientCode);
    }
    return QString();
}

QString Details(const RunRecord& record)
{
    const RunSummary& s = record.Summary;
    const ProfileSettings& p = s.Settings.Profile;
    QStringList lines;
    const QString offset = Utf8(FormatLocalTime(s.Start).substr(19));
    lines << QStringLiteral("Lauf %1 am %2 um %3 Uhr (UTC%4), Dauer %5, beendet: %6")
                 .arg(s.Id)
                 .arg(StartDate(s), StartTime(s), offset, RecordTexts::DurationText(s.DurationMs),
                      Utf8(RunEndText(s.How)));
    lines << QString() << QStringLiteral("Einstellungen");
    lines << QStringLiteral("  Hintergrund: %1 (Nr. %2)").arg(Utf8(s.Settings.BackgroundName)).arg(p.background_index);
    lines << QStringLiteral("  Bewegte Reize: %1 (Nr. %2)").arg(Utf8(s.Settings.SpriteKindName)).arg(p.sprite_index);
    lines << QStringLiteral("  Laufrichtung: ") + Choice(kDirections, p.direction_index);
    lines << QStringLiteral("  Geschwindigkeit: %1").arg(p.speed);
    lines << QStringLiteral("  Anzahl der Reize: %1").arg(p.count);
    lines << QStringLiteral("  Gleich oder verschieden: ") + Choice(kSpeeds, p.variance_index);
    lines << QStringLiteral("  Darbietungszeit: ") +
                 (p.showtime > 0 ? QStringLiteral("%1 min").arg(p.showtime) : QStringLiteral("unbegrenzt"));
    lines << QStringLiteral("  Alertnessreiz: ") + Choice(kFigures, p.alertness_index);
    lines << QStringLiteral("  Verfolger: ") + OnOff(p.verfolger);
    lines << QStringLiteral("  Zeit einblenden: ") + OnOff(p.show_timer);
    lines << QStringLiteral("  Profil: ") + OrNone(s.Settings.ProfileFile, QStringLiteral("keines"));
    lines << QStringLiteral("  Sequenz: ") + OrNone(s.Settings.SequenceFile, QStringLiteral("keine"));

    if (HasAlertness(s)) {
        const AlertnessResult& a = s.Alertness;
        lines << QString() << QStringLiteral("Alertness (%1)").arg(Choice(kFigures, a.Mode));
        lines << QStringLiteral("  Erreichte ") + AlertnessPosition(s);
        lines << QStringLiteral("  Treffer: %1, ausgelassen: %2, Fehlreaktionen: %3")
                     .arg(a.Hits)
                     .arg(a.Misses)
                     .arg(a.FalseAlarms);
        lines << QStringLiteral("  Reaktionszeit (Median): ") +
                     (s.MedianReactionMs ? Milliseconds(*s.MedianReactionMs, 1) : QStringLiteral("keine Treffer"));
    }

    // One list in time order; at the same moment a sequence entry comes
    // first (it applies a profile), then the operator's changes, then the
    // task's events.
    struct Item {
        int64_t atMs;
        int source;
        QString text;
    };
    std::vector<Item> items;
    for (const SequenceEntryPlayed& e : record.SequenceEntries)
        items.push_back({e.AtMs, 0,
                         QStringLiteral("Sequenz: %1 (%2 s)").arg(Utf8(e.FileName)).arg(e.DurationS)});
    for (const RunChange& c : record.Changes)
        items.push_back({c.AtMs, 1, ChangeText(c)});
    for (const AlertnessEvent& e : record.AlertnessEvents)
        items.push_back({e.AtMs, 2, EventText(e)});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.atMs != b.atMs ? a.atMs < b.atMs : a.source < b.source;
    });
    lines << QString() << QStringLiteral("Verlauf");
    if (items.empty())
        lines << QStringLiteral("  keine Änderungen und keine Alertnessereignisse");
    for (const Item& i : items)
        lines << QStringLiteral("  ") + AtTime(i.atMs) + QStringLiteral("  ") + i.text;

    const FrameStats& f = s.Frames;
    if (f.Frames > 0) {
        lines << QString()
              << QStringLiteral("Bilder: %1, Abstand im Median %2, 99 %: %3, höchstens %4; über 50 ms: %5, über 100 ms: %6")
                     .arg(f.Frames)
                     .arg(Milliseconds(f.MedianMs, 2), Milliseconds(f.P99Ms, 2), Milliseconds(f.MaxMs, 2))
                     .arg(f.Over50Ms)
                     .arg(f.Over100Ms);
        if (!f.CanvasHost.empty())
            lines << QStringLiteral("Zeichenfläche: %1, %2 × %3")
                         .arg(Utf8(f.CanvasHost))
                         .arg(f.CanvasWidth)
                         .arg(f.CanvasHeight);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace RecordTexts
