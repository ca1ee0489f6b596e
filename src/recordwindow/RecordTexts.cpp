/*
 * Turns recorded runs into text in the language and locale chosen at the moment of the call. Cell
 * serves the table one value at a time, and Details writes a whole run as lines; both draw on the
 * same small formatters, so a date or duration reads alike in either. Fixed wording is kept as
 * marked German source text and translated on use, and names stored in a record go through Shown.
 * Dates and times share one cached pair of format strings, which is rebuilt when the default
 * locale changes. HasAlertness decides in both places whether the results of the alertness task
 * are written at all.
 */
#include "recordwindow/RecordTexts.h"

#include "engine/BackgroundNames.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <vector>

namespace {

// Translates at the time of the call, so the tables below can be static and still follow a change
// of language.
QString T(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}

// The panel's texts for the chooser indices a run records.
template <size_t N>
QString Choice(const char* const (&texts)[N], int index)
{
    // An index without a text is shown as its number, so a recorded 5 in a chooser of two entries
    // reads "5". The sign is tested before the cast, which would turn a negative index into a huge
    // one.
    return index >= 0 && size_t(index) < N ? T("RecordTexts", texts[index]) : QString::number(index);
}
// The place in the array is the recorded index: direction_index 0 reads "Nach Links", 1 "Nach
// Rechts". Reordering the entries would change how stored runs read.
const char* const kDirections[] = {QT_TRANSLATE_NOOP("RecordTexts", "Nach Links"),
                                   QT_TRANSLATE_NOOP("RecordTexts", "Nach Rechts")};
const char* const kSpeeds[] = {QT_TRANSLATE_NOOP("RecordTexts", "Reize sind gleich schnell"),
                               QT_TRANSLATE_NOOP("RecordTexts", "Reize sind unterschiedlich schnell")};
// Entry 0 has to stay "Aus", because HasAlertness takes any index above 0 as the task being on.
// The starting profile, the result's mode and a recorded change all use this table.
const char* const kFigures[] = {QT_TRANSLATE_NOOP("RecordTexts", "Aus"), QT_TRANSLATE_NOOP("RecordTexts", "Stern"),
                                QT_TRANSLATE_NOOP("RecordTexts", "Drache"),
                                QT_TRANSLATE_NOOP("RecordTexts", "Smiley")};

// Passes the length along, since a string_view need not end in a zero byte.
QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString OnOff(bool on)
{
    return on ? QCoreApplication::translate("RecordTexts", "an") : QCoreApplication::translate("RecordTexts", "aus");
}

// "01:23,4": minutes and seconds into the run, to a tenth.
QString AtTime(int64_t ms)
{
    // Cuts to the tenth instead of rounding, so the seconds cannot reach 60: 83456 ms are 834
    // tenths, which give 1 minute, 23 seconds and 4 tenths. Negative times count as 0. There is no
    // hour part; an hour into the run reads 60 minutes.
    const int64_t tenths = std::max<int64_t>(0, ms) / 100;
    return QStringLiteral("%1:%2%3%4")
        .arg(tenths / 600, 2, 10, QLatin1Char('0'))
        .arg(tenths / 10 % 60, 2, 10, QLatin1Char('0'))
        .arg(QLocale().decimalPoint())
        .arg(tenths % 10);
}

// The formats of the locale last asked for: the table writes a date and a
// time for every cell it shows.
struct Formats {
    QLocale locale{QLocale::c()};
    QString date;
    QString time;
};

// The returned object is refilled in place after a change of locale, so callers copy the string
// they need. The empty date marks the cache as not yet filled.
const Formats& FormatsNow()
{
    static Formats cached;
    const QLocale now;
    if (cached.date.isEmpty() || cached.locale != now) {
        // The year in full, however the locale writes it short.
        static const QRegularExpression year(QStringLiteral("y+"));
        // Takes the blanks before the zone with it: "h:mm:ss AP t" becomes "h:mm:ss AP". The word
        // boundaries keep it to a "t" standing on its own.
        static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
        cached.locale = now;
        cached.date = now.dateFormat(QLocale::ShortFormat).replace(year, QStringLiteral("yyyy"));
        // The long format is the one that carries seconds. A zone written in front would leave its
        // blank behind, hence the trimming.
        cached.time = now.timeFormat(QLocale::LongFormat).remove(zone).trimmed();
    }
    return cached;
}

// A background or sprite change without a recorded name falls back to its number, so the line
// still tells which one it was. The remaining kinds carry their meaning in Value alone.
QString ChangeText(const RunChange& c)
{
    QString value;
    switch (c.What) {
    case ChangeKind::Background:
        value = c.Name.empty() ? QString::number(c.Value) : RecordTexts::Shown("Backgrounds", c.Name);
        break;
    case ChangeKind::SpriteKind:
        value = c.Name.empty() ? QString::number(c.Value) : RecordTexts::Shown("SpriteKind", c.Name);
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
    return QCoreApplication::translate("RecordTexts", "%1: %2")
        .arg(RecordTexts::Shown("ChangeKind", ChangeKindText(c.What)), value);
}

// A false alarm is written without a position and a hit with its reaction time; what is left gets
// the position only.
QString EventText(const AlertnessEvent& e)
{
    const QString kind = RecordTexts::Shown("AlertnessEvent", AlertnessEventText(e.Kind));
    if (e.Kind == AlertnessEventKind::FalseAlarm)
        return kind;
    if (e.Kind == AlertnessEventKind::Hit)
        return QCoreApplication::translate("RecordTexts", "%1 an Position %2, Reaktionszeit %3")
            .arg(kind)
            .arg(e.Position)
            .arg(RecordTexts::Milliseconds(e.ReactionMs));
    return QCoreApplication::translate("RecordTexts", "%1 an Position %2").arg(kind).arg(e.Position);
}

// The caller supplies the word for "none", because German inflects it: "keines" for a profile,
// "keine" for a sequence.
QString OrNone(const std::string& text, const QString& none)
{
    return text.empty() ? none : Utf8(text);
}

}  // namespace

namespace RecordTexts {

QString DateFormat()
{
    return FormatsNow().date;
}

QString TimeFormat()
{
    return FormatsNow().time;
}

QString DateText(const QDate& day)
{
    return QLocale().toString(day, DateFormat());
}

QString TimeText(const QTime& time)
{
    return QLocale().toString(time, TimeFormat());
}

// Keeps a fixed number of decimals, trailing zeros included: 312 with one digit reads "312,0 ms"
// in German.
QString Milliseconds(double ms, int digits)
{
    return QCoreApplication::translate("RecordTexts", "%1 ms").arg(QLocale().toString(ms, 'f', digits));
}

// Expects bare '\n' separators; a text that already had CR LF would end up with a doubled CR.
QString Lines(QString text)
{
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString Shown(const char* context, std::string_view text)
{
    return BackgroundNames::ShownStored(context, text);
}

// The entries must stand in the order of the Column enum: "Geschw." is the eighth, matching Speed
// with the value 7. An entry too few would still compile and leave a null pointer at the end.
// Columns out of range give an empty string.
QString Header(int column)
{
    static const char* const headers[ColumnCount] = {
        QT_TRANSLATE_NOOP("RecordTexts", "Datum"),         QT_TRANSLATE_NOOP("RecordTexts", "Uhrzeit"),
        QT_TRANSLATE_NOOP("RecordTexts", "Dauer"),         QT_TRANSLATE_NOOP("RecordTexts", "Beendet"),
        QT_TRANSLATE_NOOP("RecordTexts", "Profil"),        QT_TRANSLATE_NOOP("RecordTexts", "Bewegte Reize"),
        QT_TRANSLATE_NOOP("RecordTexts", "Laufrichtung"),  QT_TRANSLATE_NOOP("RecordTexts", "Geschw."),
        QT_TRANSLATE_NOOP("RecordTexts", "Alertness"),     QT_TRANSLATE_NOOP("RecordTexts", "Treffer"),
        QT_TRANSLATE_NOOP("RecordTexts", "Ausgelassen"),   QT_TRANSLATE_NOOP("RecordTexts", "Fehlreaktionen"),
        QT_TRANSLATE_NOOP("RecordTexts", "Reaktionszeit"), QT_TRANSLATE_NOOP("RecordTexts", "Patientencode"),
    };
    return column >= 0 && column < ColumnCount ? T("RecordTexts", headers[column]) : QString();
}

// Governs alignment, not sorting: date, time, direction and alertness position sort by number in
// the table model, yet are left-aligned as they read as text.
bool IsNumeric(int column)
{
    return column == Duration || column == Speed || column == Hits || column == Misses || column == FalseAlarms ||
           column == MedianReaction;
}

// Either half is enough. A run begun at "Aus" whose result has a mode above 0 counts, and so does
// one begun with a figure whose result ends at mode 0.
bool HasAlertness(const RunSummary& run)
{
    return run.Settings.Profile.alertness_index > 0 || run.Alertness.Mode > 0;
}

QString AlertnessPosition(const RunSummary& run)
{
    if (!HasAlertness(run))
        return QString();
    return QCoreApplication::translate("RecordTexts", "Position %1 / %2")
        .arg(run.Alertness.Position)
        .arg(run.Alertness.MaxSteps);
}

QString StartDate(const RunSummary& run)
{
    return DateText(QDate::fromString(Utf8(LocalDate(run.Start)), Qt::ISODate));
}

// StartSecondOfDay stays within 0 to 86399, so adding it to midnight cannot wrap round.
QString StartTime(const RunSummary& run)
{
    return TimeText(QTime(0, 0).addSecs(StartSecondOfDay(run)));
}

int StartSecondOfDay(const RunSummary& run)
{
    // Integer division rounds towards zero, so a time before 1970 with a part of a second left
    // over needs one second less: -1 ms becomes second -1, not 0.
    const int64_t seconds = run.Start.UnixMs / 1000 - (run.Start.UnixMs % 1000 < 0) + run.Start.UtcOffsetSeconds;
    // The remainder can be negative, so a day is added before the second one: -1 gives 86399, or
    // 23:59:59. With an offset of 3600, second 84600 (23:30) becomes 88200 and then 1800, which is
    // 00:30 of the next local day.
    return int((seconds % 86400 + 86400) % 86400);
}

QString DurationText(int64_t ms)
{
    // Drops the part of a second, so 95999 ms are 95 s and read "1:35". Hours appear from 3600 s
    // on: 3599 s read "59:59", 3600 s "1:00:00". Negative durations read "0:00".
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
    // Without the task the counts stay blank, as a "0" would look like a result. The table model
    // marks the same cells as missing by the same test; the two must agree for blank cells to sort
    // last.
    const bool alertness = HasAlertness(run);
    switch (column) {
    case Date: return StartDate(run);
    case Time: return StartTime(run);
    case Duration: return RecordTexts::DurationText(run.DurationMs);
    case Ended: return Shown("RunEnd", RunEndText(run.How));
    case Profile: return FileName(run.Settings.ProfileFile);
    case SpriteKind: return Shown("SpriteKind", run.Settings.SpriteKindName);
    case Direction: return Choice(kDirections, run.Settings.Profile.direction_index);
    case Speed: return QString::number(run.Settings.Profile.speed);
    case Alertness: return AlertnessPosition(run);
    case Hits: return alertness ? QString::number(run.Alertness.Hits) : QString();
    case Misses: return alertness ? QString::number(run.Alertness.Misses) : QString();
    case FalseAlarms: return alertness ? QString::number(run.Alertness.FalseAlarms) : QString();
    // Asks for the value itself, since a run with the task on may still have no median. Whole
    // milliseconds do for the table; Details gives a tenth.
    case MedianReaction: return run.MedianReactionMs ? Milliseconds(*run.MedianReactionMs) : QString();
    case PatientCode: return Utf8(run.PatientCode);
    }
    return QString();
}

QString Details(const RunRecord& record)
{
    const QString indent = QStringLiteral("  ");
    const RunSummary& s = record.Summary;
    const ProfileSettings& p = s.Settings.Profile;
    QStringList lines;
    // What follows the first 19 characters, the length of "2026-12-21T10:15:30", is taken as the
    // offset. A text shorter than that would make substr throw.
    const QString offset = Utf8(FormatLocalTime(s.Start).substr(19));
    // The number fills %1, and the call with five strings then fills %2 to %6 in one go, so the
    // strings must keep this order.
    lines << QCoreApplication::translate("RecordTexts", "Lauf %1 am %2 um %3 Uhr (UTC%4), Dauer %5, beendet: %6")
                 .arg(s.Id)
                 .arg(StartDate(s), StartTime(s), offset, RecordTexts::DurationText(s.DurationMs),
                      Shown("RunEnd", RunEndText(s.How)));
    lines << QString() << QCoreApplication::translate("RecordTexts", "Einstellungen");
    lines << indent + QCoreApplication::translate("RecordTexts", "Hintergrund: %1 (Nr. %2)")
                          .arg(Shown("Backgrounds", s.Settings.BackgroundName))
                          .arg(p.background_index);
    lines << indent + QCoreApplication::translate("RecordTexts", "Bewegte Reize: %1 (Nr. %2)")
                          .arg(Shown("SpriteKind", s.Settings.SpriteKindName))
                          .arg(p.sprite_index);
    lines << indent + QCoreApplication::translate("RecordTexts", "Laufrichtung: %1")
                          .arg(Choice(kDirections, p.direction_index));
    lines << indent + QCoreApplication::translate("RecordTexts", "Geschwindigkeit: %1").arg(p.speed);
    lines << indent + QCoreApplication::translate("RecordTexts", "Anzahl der Reize: %1").arg(p.count);
    lines << indent + QCoreApplication::translate("RecordTexts", "Gleich oder verschieden: %1")
                          .arg(Choice(kSpeeds, p.variance_index));
    // A showtime of 0 or below means no limit; anything above is in minutes.
    lines << indent + QCoreApplication::translate("RecordTexts", "Darbietungszeit: %1")
                          .arg(p.showtime > 0 ? QCoreApplication::translate("RecordTexts", "%1 min").arg(p.showtime)
                                              : QCoreApplication::translate("RecordTexts", "unbegrenzt"));
    lines << indent + QCoreApplication::translate("RecordTexts", "Alertnessreiz: %1")
                          .arg(Choice(kFigures, p.alertness_index));
    lines << indent + QCoreApplication::translate("RecordTexts", "Verfolger: %1").arg(OnOff(p.verfolger));
    lines << indent + QCoreApplication::translate("RecordTexts", "Zeit einblenden: %1").arg(OnOff(p.show_timer));
    // Writes the stored path in full, where the table's cell has only the file name.
    lines << indent + QCoreApplication::translate("RecordTexts", "Profil: %1")
                          .arg(OrNone(s.Settings.ProfileFile, QCoreApplication::translate("RecordTexts", "keines")));
    lines << indent + QCoreApplication::translate("RecordTexts", "Sequenz: %1")
                          .arg(OrNone(s.Settings.SequenceFile, QCoreApplication::translate("RecordTexts", "keine")));

    // The mode in this heading comes from the result, the figure among the settings from the
    // profile, so they can differ: with profile index 1 and mode 0 the settings say "Stern" and
    // the heading "Alertness (Aus)".
    if (HasAlertness(s)) {
        const AlertnessResult& a = s.Alertness;
        lines << QString()
              << QCoreApplication::translate("RecordTexts", "Alertness (%1)").arg(Choice(kFigures, a.Mode));
        lines << indent + QCoreApplication::translate("RecordTexts", "Erreichte Position %1 / %2")
                              .arg(a.Position)
                              .arg(a.MaxSteps);
        lines << indent + QCoreApplication::translate("RecordTexts", "Treffer: %1, ausgelassen: %2, Fehlreaktionen: %3")
                              .arg(a.Hits)
                              .arg(a.Misses)
                              .arg(a.FalseAlarms);
        lines << indent + QCoreApplication::translate("RecordTexts", "Reaktionszeit (Median): %1")
                              .arg(s.MedianReactionMs ? Milliseconds(*s.MedianReactionMs, 1)
                                                      : QCoreApplication::translate("RecordTexts", "keine Treffer"));
    }

    // One list in time order; at the same moment a sequence entry comes
    // first (it applies a profile), then the operator's changes, then the
    // task's events.
    struct Item {
        int64_t atMs;
        // Rank among items of the same moment: 0 sequence entry, 1 change, 2 alertness event.
        int source;
        QString text;
    };
    std::vector<Item> items;
    for (const SequenceEntryPlayed& e : record.SequenceEntries)
        items.push_back({e.AtMs, 0,
                         QCoreApplication::translate("RecordTexts", "Sequenz: %1 (%2 s)")
                             .arg(Utf8(e.FileName))
                             .arg(e.DurationS)});
    for (const RunChange& c : record.Changes)
        items.push_back({c.AtMs, 1, ChangeText(c)});
    for (const AlertnessEvent& e : record.AlertnessEvents)
        items.push_back({e.AtMs, 2, EventText(e)});
    // Three items at 5000 ms with the sources 2, 0 and 1 come out as 0, 1, 2. Stable, so that
    // items of the same moment and source keep the order in which they were recorded.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.atMs != b.atMs ? a.atMs < b.atMs : a.source < b.source;
    });
    lines << QString() << QCoreApplication::translate("RecordTexts", "Verlauf");
    // The heading above is written in any case, so an uneventful run gets a line saying so instead
    // of an empty section.
    if (items.empty())
        lines << indent + QCoreApplication::translate("RecordTexts", "keine Änderungen und keine Alertnessereignisse");
    for (const Item& i : items)
        lines << indent + AtTime(i.atMs) + QStringLiteral("  ") + i.text;

    const FrameStats& f = s.Frames;
    // Without counted frames the intervals have nothing to describe, so the whole block is left
    // out, the canvas line included.
    if (f.Frames > 0) {
        // The percent sign in "99 %:" is left alone by arg(), as no digit follows it. The three
        // intervals fill %2 to %4 together, after the frame count and before the two counters.
        lines << QString()
              << QCoreApplication::translate("RecordTexts", "Bilder: %1, Abstand im Median %2, 99 %: %3, höchstens %4; "
                                                            "über 50 ms: %5, über 100 ms: %6")
                     .arg(f.Frames)
                     .arg(Milliseconds(f.MedianMs, 2), Milliseconds(f.P99Ms, 2), Milliseconds(f.MaxMs, 2))
                     .arg(f.Over50Ms)
                     .arg(f.Over100Ms);
        if (!f.CanvasHost.empty())
            lines << QCoreApplication::translate("RecordTexts", "Zeichenfläche: %1, %2 × %3")
                         .arg(Utf8(f.CanvasHost))
                         .arg(f.CanvasWidth)
                         .arg(f.CanvasHeight);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace RecordTexts
