#include "record/RecordRows.h"

#include "record/RecordStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_set>

namespace {

const char* const kRunHeader[] = {
    "Lauf", "Beginn", "Ende", "Dauer (s)", "Beendet durch", "Hintergrund", "Hintergrund Nr.", "Reizart",
    "Reizart Nr.", "Geschwindigkeit", "Anzahl", "Darbietungszeit (min)", "Richtung Nr.", "Geschwindigkeiten Nr.",
    "Alertness Nr.", "Verfolger", "Zeit einblenden", "Profil", "Sequenz", "Alertness am Ende", "Erreichte Position",
    "Positionen", "Reaktionen", "Ausgelassen", "Fehlreaktionen", "Median Reaktionszeit (ms)", "Ergebnis", "Bilder",
    "Bildabstand Median (ms)", "Bildabstand P99 (ms)", "Bildabstand max. (ms)", "Bildabstände über 50 ms",
    "Bildabstände über 100 ms", "Zeichenfläche", "Breite", "Höhe", "Änderungen", "Sequenzeinträge", "Notiz",
    "Patientencode",
};
const char* const kEventHeader[] = {"Lauf", "Beginn des Laufs", "Art", "Zeit (ms)", "Position", "Reaktionszeit (ms)"};

}  // namespace

namespace RecordRows {

std::span<const char* const> RunHeader()
{
    return kRunHeader;
}

std::span<const char* const> EventHeader()
{
    return kEventHeader;
}

void AppendNumber(std::string& out, double v, int digits)
{
    if (!std::isfinite(v))
        return;
    // The longest: a sign, 309 digits before the point, the point, 17 after.
    char buf[400];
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
    return path.size() > extension.size() &&
           std::equal(extension.begin(), extension.end(), path.end() - extension.size(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool ForEachExported(RecordStore& store, const std::vector<int64_t>* ids,
                     const std::function<void(const RunRecord&)>& visit, int64_t& runs, std::string& error)
{
    std::unordered_set<int64_t> wanted;
    if (ids)
        wanted.insert(ids->begin(), ids->end());
    runs = 0;
    const bool read = store.ForEachRun([&](const RunRecord& r) {
        if (ids && !wanted.count(r.Summary.Id))
            return;
        visit(r);
        ++runs;
    });
    if (!read)
        error = store.Path() + ": " + store.LastError();
    return read;
}

std::string ChangesText(const RunRecord& r)
{
    std::string s;
    for (const RunChange& c : r.Changes) {
        if (!s.empty())
            s += "; ";
        AppendNumber(s, double(c.AtMs) / 1000.0, 3);
        s += " s ";
        s += ChangeKindText(c.What);
        s += ' ';
        s += std::to_string(c.Value);
        if (!c.Name.empty())
            s += ' ' + c.Name;
    }
    return s;
}

std::string EntriesText(const RunRecord& r)
{
    std::string s;
    for (const SequenceEntryPlayed& e : r.SequenceEntries) {
        if (!s.empty())
            s += "; ";
        AppendNumber(s, double(e.AtMs) / 1000.0, 3);
        s += " s " + e.FileName + ' ' + std::to_string(e.DurationS) + " s";
    }
    return s;
}

}  // namespace RecordRows
