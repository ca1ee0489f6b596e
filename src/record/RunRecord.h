#pragma once

#include "profiles/ProfileFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The record of one run as the program keeps it: plain values, no Qt. Texts
// are UTF-8. Times "into the run" are whole milliseconds of the window's
// stopwatch since the run's start.

// A moment of the wall clock: milliseconds since 1970-01-01 00:00 UTC, and
// the local time's offset from UTC then (seconds east of Greenwich).
struct WallTime {
    int64_t UnixMs = 0;
    int32_t UtcOffsetSeconds = 0;
    bool operator==(const WallTime&) const = default;
};

// The local time with its offset, "2026-12-21T10:15:30+01:00" (ISO 8601,
// whole seconds).
std::string FormatLocalTime(WallTime t);
// The local date of `t`, "2026-12-21".
std::string LocalDate(WallTime t);

// How a run ended.
enum class RunEnd : int8_t {
    Open = 0,          // not ended (yet): the run is still going on
    Esc = 1,           // the operator stopped it (Esc, or the Stop button)
    PresentationTime,  // the presentation time had run out
    Closed,            // the program was closed during the run
    Interrupted,       // the program was killed or crashed: "unterbrochen"
};
// "läuft", "Esc", "Darbietungszeit", "Programm geschlossen", "unterbrochen":
// the German text, translated where it is shown, in the context "RunEnd".
// These texts are literals: data() ends in NUL, fit for a translation.
std::string_view RunEndText(RunEnd how);

// What the operator's keys changed during a run. `Value` is the new state:
// the chooser index (background, stimulus kind, alertness figure), the
// speed or number setting, or 1/0 for a switch (pursuit target, time overlay).
enum class ChangeKind : int8_t { Background, SpriteKind, Speed, Number, Verfolger, TimeOverlay, Alertness };
// "Hintergrund", "Reizart", "Geschwindigkeit", "Anzahl", "Verfolger", "Zeit",
// "Alertness": translated where shown, in the context "ChangeKind".
std::string_view ChangeKindText(ChangeKind kind);

struct RunChange {
    int64_t AtMs = 0;
    ChangeKind What = ChangeKind::Background;
    int32_t Value = 0;
    std::string Name;  // background or stimulus kind: the chooser's text; otherwise empty
    bool operator==(const RunChange&) const = default;
};

// One entry of a sequence, from the moment its profile was applied.
struct SequenceEntryPlayed {
    int64_t AtMs = 0;
    std::string FileName;  // as the sequence names it
    int32_t DurationS = 0;
    bool operator==(const SequenceEntryPlayed&) const = default;
};

// An event of the alertness task.
enum class AlertnessEventKind : int8_t {
    Hit = 0,         // a figure answered with Space
    Miss,            // a figure that went unanswered until it left
    FalseAlarm,      // Space with no figure shown
    Unanswered,      // a figure still shown when the record was taken (or the run ended)
};
// "Treffer", "Ausgelassen", "Fehlreaktion", "offen": translated where shown,
// in the context "AlertnessEvent".
std::string_view AlertnessEventText(AlertnessEventKind kind);

struct AlertnessEvent {
    AlertnessEventKind Kind = AlertnessEventKind::Unanswered;
    // A figure: the first frame that showed it; a false alarm: the key's time.
    int64_t AtMs = 0;
    int32_t Position = 0;    // a figure: the staircase position it was shown at, from 1; else 0
    int32_t ReactionMs = -1; // a hit: from the first frame showing the figure to the key; else -1
    bool operator==(const AlertnessEvent&) const = default;
};

// The task's figures at the end (at a checkpoint: as they were then).
struct AlertnessResult {
    int32_t Mode = 0;         // the figure chosen at the end: 0 off, 1 star, 2 kite, 3 smiley
    int32_t Position = 1;     // staircase position, from 1
    int32_t MaxSteps = 10;
    int32_t Hits = 0;
    int32_t Misses = 0;
    int32_t FalseAlarms = 0;
    // The result box's text exactly (seven lines joined by CR LF), as it was
    // shown at the stop; at a checkpoint, as it would read then. Empty with
    // the task off.
    std::string Text;
    bool operator==(const AlertnessResult&) const = default;
};

// The frames of a run: their count and the intervals between consecutive
// frames (milliseconds, to 0.01 ms).
struct FrameStats {
    int64_t Frames = 0;
    double MedianMs = 0;
    double P99Ms = 0;
    double MaxMs = 0;
    int64_t Over50Ms = 0;   // intervals longer than 50 ms
    int64_t Over100Ms = 0;  // intervals longer than 100 ms
    std::string CanvasHost; // "OpenGL" or "Raster"
    int32_t CanvasWidth = 0;  // device pixels
    int32_t CanvasHeight = 0;
    bool operator==(const FrameStats&) const = default;
};

// The settings at the start of a run.
struct RunSettings {
    ProfileSettings Profile;      // the ten members of a profile file
    std::string BackgroundName;   // the background chooser's text
    std::string SpriteKindName;   // the stimulus kind chooser's text
    std::string ProfileFile;      // the profile file last loaded or saved; empty: none
    std::string SequenceFile;     // the sequence played in the run; empty: none
};

// Everything of a run but its lists: one row of the run table.
struct RunSummary {
    int64_t Id = 0;           // the store's number of the run; 0 before it is stored
    WallTime Start;
    WallTime End;             // meaningless while How is Open; for an interrupted run the last known moment
    int64_t DurationMs = 0;   // so far, at a checkpoint
    RunEnd How = RunEnd::Open;
    RunSettings Settings;
    AlertnessResult Alertness;
    std::optional<double> MedianReactionMs;  // of the hits; empty without hits
    FrameStats Frames;
    std::string Note;         // the operator's, set in the record window
    std::string PatientCode;
};

// A whole run.
struct RunRecord {
    RunSummary Summary;
    std::vector<RunChange> Changes;                 // in time order
    std::vector<SequenceEntryPlayed> SequenceEntries;
    std::vector<AlertnessEvent> AlertnessEvents;    // figures and false alarms in time order
    // Texts the program itself gives the run, beside the record window's:
    // the patient code for new runs, stamped when the row is made, and the
    // note typed during the run, written by every snapshot that carries it.
    // Empty: the row's texts stay as they are.
    std::optional<std::string> NewPatientCode;
    std::optional<std::string> RunNote;
};

// The median of the hits' reaction times (the mean of the middle two for an
// even count); empty without hits.
std::optional<double> MedianReactionMs(const std::vector<AlertnessEvent>& events);
