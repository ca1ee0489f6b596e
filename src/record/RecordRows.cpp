/*
 * Holds what the exports of the record share: the column names, number formatting, the test for a
 * file extension, the walk over the chosen runs and the text of a run's sequence entries. An
 * export takes its header row from Shown and then has ForEachExported hand it the runs one by one.
 * The cells come from the templates RunCells and EventCells, which know nothing of the names here,
 * so both sides must keep the same columns in the same order. Nothing is remembered between calls.
 */
#include "record/RecordRows.h"

#include "engine/BackgroundNames.h"

#include "record/RecordStore.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_set>

namespace {

// The columns in their order, which stays.
const char* const kRunHeader[] = {
    QT_TRANSLATE_NOOP("RecordExport", "Lauf"),
    QT_TRANSLATE_NOOP("RecordExport", "Beginn"),
    QT_TRANSLATE_NOOP("RecordExport", "Ende"),
    QT_TRANSLATE_NOOP("RecordExport", "Dauer (s)"),
    QT_TRANSLATE_NOOP("RecordExport", "Beendet durch"),
    QT_TRANSLATE_NOOP("RecordExport", "Hintergrund"),
    QT_TRANSLATE_NOOP("RecordExport", "Hintergrund Nr."),
    QT_TRANSLATE_NOOP("RecordExport", "Reizart"),
    QT_TRANSLATE_NOOP("RecordExport", "Reizart Nr."),
    QT_TRANSLATE_NOOP("RecordExport", "Geschwindigkeit"),
    QT_TRANSLATE_NOOP("RecordExport", "Anzahl"),
    QT_TRANSLATE_NOOP("RecordExport", "Darbietungszeit (min)"),
    QT_TRANSLATE_NOOP("RecordExport", "Richtung Nr."),
    QT_TRANSLATE_NOOP("RecordExport", "Geschwindigkeiten Nr."),
    QT_TRANSLATE_NOOP("RecordExport", "Alertness Nr."),
    QT_TRANSLATE_NOOP("RecordExport", "Verfolger"),
    QT_TRANSLATE_NOOP("RecordExport", "Zeit einblenden"),
    QT_TRANSLATE_NOOP("RecordExport", "Profil"),
    QT_TRANSLATE_NOOP("RecordExport", "Sequenz"),
    QT_TRANSLATE_NOOP("RecordExport", "Alertness am Ende"),
    QT_TRANSLATE_NOOP("RecordExport", "Erreichte Position"),
    QT_TRANSLATE_NOOP("RecordExport", "Positionen"),
    QT_TRANSLATE_NOOP("RecordExport", "Reaktionen"),
    QT_TRANSLATE_NOOP("RecordExport", "Ausgelassen"),
    QT_TRANSLATE_NOOP("RecordExport", "Fehlreaktionen"),
    QT_TRANSLATE_NOOP("RecordExport", "Median Reaktionszeit (ms)"),
    QT_TRANSLATE_NOOP("RecordExport", "Ergebnis"),
    QT_TRANSLATE_NOOP("RecordExport", "Bilder"),
    QT_TRANSLATE_NOOP("RecordExport", "Bildabstand Median (ms)"),
    QT_TRANSLATE_NOOP("RecordExport", "Bildabstand P99 (ms)"),
    QT_TRANSLATE_NOOP("RecordExport", "Bildabstand max. (ms)"),
    QT_TRANSLATE_NOOP("RecordExport", "Bildabstände über 50 ms"),
    QT_TRANSLATE_NOOP("RecordExport", "Bildabstände über 100 ms"),
    QT_TRANSLATE_NOOP("RecordExport", "Zeichenfläche"),
    QT_TRANSLATE_NOOP("RecordExport", "Breite"),
    QT_TRANSLATE_NOOP("RecordExport", "Höhe"),
    QT_TRANSLATE_NOOP("RecordExport", "Änderungen"),
    QT_TRANSLATE_NOOP("RecordExport", "Sequenzeinträge"),
    QT_TRANSLATE_NOOP("RecordExport", "Notiz"),
    QT_TRANSLATE_NOOP("RecordExport", "Patientencode"),
};
// Six names for the six cells of EventCells; a column added or moved here needs the same change
// there. QT_TRANSLATE_NOOP only marks the text for the translation files and leaves the German
// literal, which Shown looks up later.
const char* const kEventHeader[] = {
    QT_TRANSLATE_NOOP("RecordExport", "Lauf"),
    QT_TRANSLATE_NOOP("RecordExport", "Beginn des Laufs"),
    QT_TRANSLATE_NOOP("RecordExport", "Art"),
    QT_TRANSLATE_NOOP("RecordExport", "Zeit (ms)"),
    QT_TRANSLATE_NOOP("RecordExport", "Position"),
    QT_TRANSLATE_NOOP("RecordExport", "Reaktionszeit (ms)"),
};

}  // namespace

namespace RecordRows {

// The span points into a static array, so it stays valid as long as the program runs.
std::span<const char* const> RunHeader()
{
    return kRunHeader;
}

std::span<const char* const> EventHeader()
{
    return kEventHeader;
}

std::vector<std::string> Shown(std::span<const char* const> header)
{
    std::vector<std::string> shown;
    shown.reserve(header.size());
    // Looked up anew at each call, so the language is the one installed at that moment; a name
    // without a translation comes back in German.
    for (const char* name : header)
        shown.push_back(QCoreApplication::translate("RecordExport", name).toStdString());
    return shown;
}

std::string Translated(const char* context, std::string_view text)
{
    return BackgroundNames::ShownStored(context, text).toStdString();
}

void AppendNumber(std::string& out, double v, int digits)
{
    // Appends nothing, which leaves the caller an empty field.
    if (!std::isfinite(v))
        return;
    // The longest: a sign, 309 digits before the point, the point, 17 after.
    char buf[400];
    // to_chars ignores the locale, so the decimal sign is a point everywhere: 12.34 with 3 digits
    // gives "12.340". The clamp keeps the longest result at 1 + 309 + 1 + 17 = 328 characters,
    // within the buffer.
    const std::to_chars_result r =
        std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, std::clamp(digits, 0, 17));
    if (r.ec == std::errc())
        out.append(buf, r.ptr);
}

std::string Number(double v, int digits)
{
    std::string s;
    AppendNumber(s, v, digits);
    return s;
}

bool HasExtension(std::string_view path, std::string_view extension)
{
    // The size test must come first, since path.end() - extension.size() would otherwise reach
    // before the start. It asks for more than the extension, so "runs.CSV" passes for ".csv" but a
    // bare ".csv" does not.
    return path.size() > extension.size() &&
           std::equal(extension.begin(), extension.end(), path.end() - extension.size(), [](char a, char b) {
               // tolower is undefined for negative values, which the bytes of UTF-8 letters can be
               // where char is signed.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool ForEachExported(RecordStore& store, const std::vector<int64_t>* ids,
                     const std::function<void(const RunRecord&)>& visit, int64_t& runs, std::string& error)
{
    // As a set, a number given twice still exports its run once, and the order of `ids` plays no
    // part: the runs come as the store delivers them. A null `ids` means all runs, an empty list
    // none.
    std::unordered_set<int64_t> wanted;
    if (ids)
        wanted.insert(ids->begin(), ids->end());
    runs = 0;
    // The store reads through all its runs even for a short `ids`; the filter sits in this
    // callback.
    const bool read = store.ForEachRun([&](const RunRecord& r) {
        if (ids && !wanted.count(r.Summary.Id))
            return;
        visit(r);
        ++runs;
    });
    // Runs visited before the failure have already reached `visit` and are counted in `runs`, so a
    // caller must discard what it built when this returns false.
    if (!read)
        error = store.Path() + ": " + store.LastError();
    return read;
}

std::string EntriesText(const RunRecord& r)
{
    std::string s;
    for (const SequenceEntryPlayed& e : r.SequenceEntries) {
        if (!s.empty())
            s += "; ";
        // Dividing by 1000.0 and writing three digits keeps the milliseconds: 30010 becomes
        // "30.010". DurationS is in seconds already and is written as it is. A run without entries
        // gives an empty text.
        AppendNumber(s, double(e.AtMs) / 1000.0, 3);
        s += " s " + e.FileName + ' ' + std::to_string(e.DurationS) + " s";
    }
    return s;
}

}  // namespace RecordRows
