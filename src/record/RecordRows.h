// The columns of the record's exports, shared by the CSV files and the workbook.
#pragma once

#include "record/RunRecord.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class RecordStore;

// A run is one row of the runs table, an alertness event one row of the
// events table. The cells of a row are given to `Cells`, which has
//   Text(std::string_view)   a text as it is (UTF-8)
//   Said(const char* context, std::string_view text) -> std::string
//                            the program's own German text of `context`
//                            (how a run ended, an event's kind, a chooser's
//                            name …) as the export writes it: as it is, or
//                            in the chosen language
//   Int(int64_t)             a whole number
//   Real(double, int)        a number with that many digits after the point
//   Time(WallTime)           a moment: the local time of the run
//   Empty()                  no value
// in the order of the header.
namespace RecordRows {

// The columns' German names (the source texts, in the context "RecordExport").
std::span<const char* const> RunHeader();
std::span<const char* const> EventHeader();
// The same in the chosen language (the installed translation), UTF-8.
std::vector<std::string> Shown(std::span<const char* const> header);
// `text` of `context` in the chosen language; `text` itself where the
// translation has none (a name the user gave).
std::string Translated(const char* context, std::string_view text);

// `v` with `digits` (0 to 17) after the point, "-12.500"; empty for NaN and
// the infinities. Every finite double, however large, is written whole.
std::string Number(double v, int digits);
// Appends Number(v, digits) to `out`.
void AppendNumber(std::string& out, double v, int digits);

// True when `path` ends with `extension` (".csv"; letter case of A to Z ignored).
bool HasExtension(std::string_view path, std::string_view extension);

// The runs of an export: every run of `store` oldest first, or only those
// numbered `ids` (numbers of no run passed over). False with `error` set when
// reading failed; `runs` counts the runs visited.
bool ForEachExported(RecordStore& store, const std::vector<int64_t>* ids,
                     const std::function<void(const RunRecord&)>& visit, int64_t& runs, std::string& error);

// "12.340 s Geschwindigkeit 6; 15.000 s Hintergrund 3 Wald": the kinds and
// names through `say` (see Cells::Said).
template <typename Say>
std::string ChangesText(const RunRecord& r, Say&& say)
{
    std::string s;
    for (const RunChange& c : r.Changes) {
        if (!s.empty())
            s += "; ";
        AppendNumber(s, double(c.AtMs) / 1000.0, 3);
        s += " s ";
        s += say("ChangeKind", ChangeKindText(c.What));
        s += ' ';
        s += std::to_string(c.Value);
        if (!c.Name.empty()) {
            s += ' ';
            s += c.What == ChangeKind::Background   ? say("Backgrounds", c.Name)
                 : c.What == ChangeKind::SpriteKind ? say("SpriteKind", c.Name)
                                                    : std::string(c.Name);
        }
    }
    return s;
}
// "0.000 s a.json 30 s; 30.010 s b.json 45 s"
std::string EntriesText(const RunRecord& r);

template <typename Cells>
void RunCells(Cells& c, const RunRecord& r)
{
    const RunSummary& s = r.Summary;
    const ProfileSettings& p = s.Settings.Profile;
    c.Int(s.Id);
    c.Time(s.Start);
    if (s.How == RunEnd::Open)
        c.Empty();
    else
        c.Time(s.End);
    c.Real(double(s.DurationMs) / 1000.0, 3);
    c.Text(c.Said("RunEnd", RunEndText(s.How)));
    c.Text(c.Said("Backgrounds", s.Settings.BackgroundName));
    c.Int(p.background_index);
    c.Text(c.Said("SpriteKind", s.Settings.SpriteKindName));
    for (int32_t v : {p.sprite_index, p.speed, p.count, p.showtime, p.direction_index, p.variance_index,
                      p.alertness_index, int32_t(p.verfolger), int32_t(p.show_timer)})
        c.Int(v);
    c.Text(s.Settings.ProfileFile);
    c.Text(s.Settings.SequenceFile);
    const AlertnessResult& a = s.Alertness;
    for (int32_t v : {a.Mode, a.Position, a.MaxSteps, a.Hits, a.Misses, a.FalseAlarms})
        c.Int(v);
    if (s.MedianReactionMs)
        c.Real(*s.MedianReactionMs, 1);
    else
        c.Empty();
    c.Text(a.Text);
    const FrameStats& f = s.Frames;
    c.Int(f.Frames);
    c.Real(f.MedianMs, 2);
    c.Real(f.P99Ms, 2);
    c.Real(f.MaxMs, 2);
    c.Int(f.Over50Ms);
    c.Int(f.Over100Ms);
    c.Text(f.CanvasHost);
    c.Int(f.CanvasWidth);
    c.Int(f.CanvasHeight);
    c.Text(ChangesText(r, [&c](const char* context, std::string_view text) { return c.Said(context, text); }));
    c.Text(EntriesText(r));
    c.Text(s.Note);
    c.Text(s.PatientCode);
}

template <typename Cells>
void EventCells(Cells& c, const RunRecord& r, const AlertnessEvent& e)
{
    c.Int(r.Summary.Id);
    c.Time(r.Summary.Start);
    c.Text(c.Said("AlertnessEvent", AlertnessEventText(e.Kind)));
    c.Int(e.AtMs);
    if (e.Kind == AlertnessEventKind::FalseAlarm)
        c.Empty();
    else
        c.Int(e.Position);
    if (e.Kind == AlertnessEventKind::Hit)
        c.Int(e.ReactionMs);
    else
        c.Empty();
}

}  // namespace RecordRows
