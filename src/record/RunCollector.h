#pragma once

#include "record/FrameIntervals.h"
#include "record/RunRecord.h"

#include <cstdint>
#include <string>

// The record of the run under way, kept in memory by the window on its own
// thread: every call is a cheap append to lists reserved at construction,
// none touches the disk or takes a lock. Times are the window's stopwatch
// readings in milliseconds (the collector subtracts the run's start);
// frame times are microseconds of a monotonic clock.
class RunCollector {
public:
    RunCollector();

    // A run starts now: forgets the last one.
    void Begin(const RunSettings& settings, WallTime start, int64_t startMs);
    bool Active() const { return m_active; }
    // The figures and false alarms of the run so far, in time order.
    const std::vector<AlertnessEvent>& AlertnessEvents() const { return m_record.AlertnessEvents; }
    int64_t StartMs() const { return m_startMs; }

    // --- during a run (ignored with no run) ----------------------------------
    void Change(int64_t nowMs, ChangeKind what, int32_t value, std::string name = {});
    void SequenceEntry(int64_t nowMs, std::string fileName, int32_t durationS);
    // The sequence played from now on.
    void SetSequenceFile(std::string path);
    void SetCanvas(std::string host, int32_t width, int32_t height);
    // The patient code stamped on the run's row (empty: none); the note
    // typed during the run, carried by every snapshot from now on.
    void SetPatientCode(std::string code);
    void SetNote(std::string note);
    // A figure has been placed at staircase position `position` (from 1); it
    // is shown by the frame under way, whose end FrameDone marks.
    void FigureShown(int32_t position);
    // A frame has been drawn: its stopwatch reading and its monotonic time.
    void FrameDone(int64_t nowMs, int64_t monotonicUs);
    // The figure shown was answered by a key at `keyMs` / left unanswered.
    void Hit(int64_t keyMs);
    void Miss();
    // Space at `keyMs` with no figure shown.
    void FalseAlarm(int64_t keyMs);

    // The record as it stands at `now` / `nowMs`, with the task's figures
    // then; ended `How` (Open for a checkpoint). The collector keeps going.
    RunRecord Snapshot(RunEnd how, WallTime now, int64_t nowMs, const AlertnessResult& alertness) const;
    // The last snapshot, `how` the run ended; the collector is idle afterwards.
    RunRecord End(RunEnd how, WallTime now, int64_t nowMs, const AlertnessResult& alertness);

private:
    bool m_active = false;
    int64_t m_startMs = 0;
    RunRecord m_record;  // the lists and the settings; the rest is filled by Snapshot
    size_t m_unplaced = 0;  // events from here on wait for the frame that shows them
    FrameIntervals m_frames;
};
