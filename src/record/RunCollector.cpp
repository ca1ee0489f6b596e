/*
 * Builds up one run's record in memory and hands out copies of it. Begin resets the record and
 * sets the start that event times are measured from, the calls during the run append to its lists,
 * and Snapshot copies it and fills in the summary. An alertness figure takes several steps:
 * FigureShown adds it without a time, FrameDone dates it, and Hit or Miss settles it. End takes a
 * last snapshot and makes the collector inactive.
 */
#include "record/RunCollector.h"

namespace {

// Room reserved at construction: a run of hours stays within it.
constexpr size_t kChanges = 512;
constexpr size_t kEntries = 512;
constexpr size_t kEvents = 8192;

}  // namespace

RunCollector::RunCollector()
{
    m_record.Changes.reserve(kChanges);
    m_record.SequenceEntries.reserve(kEntries);
    m_record.AlertnessEvents.reserve(kEvents);
}

// Clearing a vector keeps its capacity, so the room reserved in the constructor serves every later
// run too.
void RunCollector::Begin(const RunSettings& settings, WallTime start, int64_t startMs)
{
    m_active = true;
    m_startMs = startMs;
    m_record.Summary = RunSummary();
    m_record.Summary.Start = start;
    m_record.Summary.Settings = settings;
    m_record.Changes.clear();
    m_record.SequenceEntries.clear();
    m_record.AlertnessEvents.clear();
    m_record.NewPatientCode.reset();
    m_record.RunNote.reset();
    m_unplaced = 0;
    m_frames.Clear();
}

void RunCollector::Change(int64_t nowMs, ChangeKind what, int32_t value, std::string name)
{
    if (m_active)
        m_record.Changes.push_back({nowMs - m_startMs, what, value, std::move(name)});
}

// An empty code is ignored and leaves an earlier one in place, whereas SetNote stores an empty
// note as a note that is set.
void RunCollector::SetPatientCode(std::string code)
{
    if (m_active && !code.empty())
        m_record.NewPatientCode = std::move(code);
}

void RunCollector::SetNote(std::string note)
{
    if (m_active)
        m_record.RunNote = std::move(note);
}

void RunCollector::SequenceEntry(int64_t nowMs, std::string fileName, int32_t durationS)
{
    if (m_active)
        m_record.SequenceEntries.push_back({nowMs - m_startMs, std::move(fileName), durationS});
}

void RunCollector::SetSequenceFile(std::string path)
{
    if (m_active)
        m_record.Summary.Settings.SequenceFile = std::move(path);
}

void RunCollector::SetCanvas(std::string host, int32_t width, int32_t height)
{
    FrameStats& f = m_record.Summary.Frames;
    f.CanvasHost = std::move(host);
    f.CanvasWidth = width;
    f.CanvasHeight = height;
}

// The time of -1 marks the figure as not yet drawn; FrameDone replaces it. The last -1 is the
// reaction time, which stays until a hit.
void RunCollector::FigureShown(int32_t position)
{
    if (!m_active)
        return;
    m_record.AlertnessEvents.push_back({AlertnessEventKind::Unanswered, -1, position, -1});
}

void RunCollector::FrameDone(int64_t nowMs, int64_t monotonicUs)
{
    if (!m_active)
        return;
    m_frames.Frame(monotonicUs);
    std::vector<AlertnessEvent>& events = m_record.AlertnessEvents;
    // `m_unplaced` only moves forward, so each event is looked at once. False alarms, and figures
    // answered early, already have a time and are passed over.
    for (; m_unplaced < events.size(); ++m_unplaced)
        if (events[m_unplaced].AtMs < 0)
            events[m_unplaced].AtMs = nowMs - m_startMs;
}

namespace {

// The figure shown last and not yet answered; null when there is none.
AlertnessEvent* OpenFigure(std::vector<AlertnessEvent>& events)
{
    // Searches from the newest event back, skipping false alarms: Unanswered, FalseAlarm yields
    // the first event, while Hit, FalseAlarm yields null. The pointer is valid only until the next
    // event is appended, which may move the list.
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if (it->Kind == AlertnessEventKind::Unanswered)
            return &*it;
        if (it->Kind != AlertnessEventKind::FalseAlarm)
            return nullptr;
    }
    return nullptr;
}

}  // namespace

void RunCollector::Hit(int64_t keyMs)
{
    if (!m_active)
        return;
    AlertnessEvent* figure = OpenFigure(m_record.AlertnessEvents);
    if (!figure)
        return;
    const int64_t at = keyMs - m_startMs;
    if (figure->AtMs < 0)  // answered before its frame was done: it was shown all the same
        figure->AtMs = at;
    figure->Kind = AlertnessEventKind::Hit;
    // With a run start of 1000, a frame done at 5000 and a key at 5350, the figure is at 4000, the
    // key at 4350 and the reaction 350 ms. A figure answered before its frame gets 0.
    figure->ReactionMs = static_cast<int32_t>(at - figure->AtMs);
}

// Leaves the figure's time alone; if that is still -1, the next FrameDone fills it in whatever the
// kind.
void RunCollector::Miss()
{
    if (!m_active)
        return;
    if (AlertnessEvent* figure = OpenFigure(m_record.AlertnessEvents))
        figure->Kind = AlertnessEventKind::Miss;
}

void RunCollector::FalseAlarm(int64_t keyMs)
{
    if (m_active)
        m_record.AlertnessEvents.push_back({AlertnessEventKind::FalseAlarm, keyMs - m_startMs, 0, -1});
}

RunRecord RunCollector::Snapshot(RunEnd how, WallTime now, int64_t nowMs, const AlertnessResult& alertness) const
{
    RunRecord r = m_record;
    RunSummary& s = r.Summary;
    s.DurationMs = nowMs - m_startMs;
    s.End = now;
    s.How = how;
    s.Alertness = alertness;
    s.MedianReactionMs = MedianReactionMs(r.AlertnessEvents);
    FrameStats frames = m_frames.Stats();
    // The canvas details are kept in the record, not in `m_frames`, so they are carried over
    // before the fresh statistics replace the whole struct.
    frames.CanvasHost = s.Frames.CanvasHost;
    frames.CanvasWidth = s.Frames.CanvasWidth;
    frames.CanvasHeight = s.Frames.CanvasHeight;
    s.Frames = std::move(frames);
    return r;
}

RunRecord RunCollector::End(RunEnd how, WallTime now, int64_t nowMs, const AlertnessResult& alertness)
{
    RunRecord r = Snapshot(how, now, nowMs, alertness);
    // Only the flag changes: the events stay readable until the next Begin.
    m_active = false;
    return r;
}
