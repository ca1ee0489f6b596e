/*
 * Gathers the events of a run in a collector and submits the record so far to the writer, again
 * and again under one run number. RunStarted submits an open record, FrameDone renews it at
 * intervals, and RunStopped submits the final one. While a key is handled, KeyTime supplies the
 * time of its events and KeyChanges records the settings it changed. Trouble reported during a run
 * is held until AfterStop. Without a writer RunStarted returns at once and no collection begins.
 */
#include "window/RunRecorder.h"

#include "alertness/AlertnessReport.h"
#include "keys/InputClock.h"
#include "engine/IStopwatch.h"
#include "engine/TAlertnessState.h"
#include "record/IRecordClock.h"
#include "record/RecordWriter.h"
#include "record/StoreReport.h"
#include "widgets/AfterFirstPaint.h"

#include <QEvent>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstdio>

RunRecorder::RunRecorder(const RunRecorderSeams& seams, RecordWriter* writer) : m_writer(writer)
{
    Init(seams);
}

RunRecorder::RunRecorder(const RunRecorderSeams& seams, const QString& databasePath)
{
    Init(seams);
    // An empty path means no writer; the clocks are set up all the same, so the other methods can
    // be called.
    if (databasePath.isEmpty())
        return;
    // The report comes on the writer's thread; it is shown on this one.
    m_ownWriter = std::make_unique<RecordWriter>(RecordWriter::DatabaseAt(databasePath.toStdString()),
                                                 [this](const StoreReport& report) {
                                                     const QString text =
                                                         QString::fromStdString(StoreReportMessage(report));
                                                     // Queued with this object as context: Trouble runs
                                                     // on its thread with its own copy of the text, and
                                                     // is dropped if the object is gone by then.
                                                     QMetaObject::invokeMethod(
                                                         this, [this, text] { Trouble(text); }, Qt::QueuedConnection);
                                                 });
    m_writer = m_ownWriter.get();
}

RunRecorder::~RunRecorder() = default;

void RunRecorder::Init(const RunRecorderSeams& seams)
{
    m_seams = seams;
    // A clock or input clock left null is replaced by one owned here. The stopwatch has no such
    // fallback and must be given.
    if (!m_seams.Clock) {
        m_ownClock = std::make_unique<SystemRecordClock>();
        m_seams.Clock = m_ownClock.get();
    }
    if (!m_seams.Input) {
        m_ownInput = std::make_unique<InputClock>(*m_seams.Stopwatch);
        m_seams.Input = m_ownInput.get();
    }
}

void RunRecorder::Flush()
{
    if (m_writer)
        m_writer->Flush();
}

void RunRecorder::Close()
{
    // Cleared first so that no pointer to the destroyed writer remains. A borrowed writer is only
    // let go, not deleted.
    m_writer = nullptr;
    m_ownWriter.reset();
}

void RunRecorder::OpenAfterFirstPaint(QWidget* canvas)
{
    if (!m_writer || m_firstPaint)
        return;
    m_firstPaint = new AfterFirstPaint(canvas, [this] {
        // Tested again because Close may have come between the request and the first paint.
        if (m_writer)
            m_writer->Start();
    }, {}, this);
}

int64_t RunRecorder::Now() const
{
    return m_seams.Stopwatch->ElapsedMilliseconds();
}

int64_t RunRecorder::KeyNow() const
{
    return m_keyMs ? *m_keyMs : Now();
}

AlertnessResult RunRecorder::Figures() const
{
    const TAlertnessState& a = *m_seams.Alertness;
    AlertnessResult r;
    r.Mode = a.ActiveMode;
    r.Position = a.CurrentStep + 1;
    r.MaxSteps = a.MaxSteps;
    r.Hits = a.TotalHits;
    r.Misses = a.TotalMisses;
    r.FalseAlarms = a.TotalFalseAlarms;
    // The box at the stop shows it only with the task on.
    if (a.ActiveMode > 0)
        r.Text = AlertnessResultMessage(a).toStdString();
    return r;
}

void RunRecorder::RunStarted(int64_t startMs, const QString& canvasHost, int32_t width, int32_t height)
{
    if (!m_writer)
        return;
    RunSettings s = m_seams.Choices();
    s.ProfileFile = m_profileFile.toStdString();
    s.SequenceFile = m_sequenceFile.toStdString();
    // The sequence's path counts for one run only; the profile's path is kept for later runs too.
    m_sequenceFile.clear();
    m_collector.Begin(s, m_seams.Clock->Now(), startMs);
    m_collector.SetCanvas(canvasHost.toStdString(), width, height);
    if (m_seams.PatientCode)
        m_collector.SetPatientCode(m_seams.PatientCode().trimmed().toStdString());
    m_run = m_writer->NewRun();
    // Esc is the reason recorded unless another is set before the stop.
    m_stopReason = RunEnd::Esc;
    // Needs the number from NewRun above. It puts the run on record before its first frame and
    // starts the interval that FrameDone measures.
    Checkpoint(RunEnd::Open);
}

void RunRecorder::RunStopped()
{
    if (!m_collector.Active())
        return;
    Checkpoint(m_stopReason);
    m_stopReason = RunEnd::Esc;
}

void RunRecorder::SetRunNote(const QString& note)
{
    m_collector.SetNote(note.toStdString());
}

void RunRecorder::AfterStop()
{
    if (m_heldMessages.isEmpty() || m_collector.Active())
        return;
    const QString text = m_heldMessages.join(QStringLiteral("\r\n\r\n"));
    // Emptied before the box opens, so that a call made while it is open does not show the same
    // text again.
    m_heldMessages.clear();
    m_seams.ShowError(text);
}

void RunRecorder::FrameDone()
{
    if (!m_collector.Active())
        return;
    const int64_t now = Now();
    m_collector.FrameDone(now, m_seams.Clock->MonotonicMicroseconds());
    if (now - m_lastCheckpointMs >= kCheckpointMs)
        Checkpoint(RunEnd::Open);
}

void RunRecorder::Checkpoint(RunEnd how)
{
    const int64_t now = Now();
    // With the writer closed during a run the record is still built, so that the collector gets
    // its End; only the submit is left out.
    RunRecord snapshot = how == RunEnd::Open ? m_collector.Snapshot(how, m_seams.Clock->Now(), now, Figures())
                                             : m_collector.End(how, m_seams.Clock->Now(), now, Figures());
    if (m_writer)
        m_writer->Submit(m_run, std::move(snapshot));
    m_lastCheckpointMs = now;
}

void RunRecorder::Trouble(const QString& text)
{
    if (text.isEmpty())
        return;
    std::fprintf(stderr, "Siravel 4: %s\n", qPrintable(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" "))));
    if (m_collector.Active()) {
        // A text that repeats during the run is shown once afterwards, though each report reaches
        // stderr.
        if (!m_heldMessages.contains(text))
            m_heldMessages << text;
        return;
    }
    m_seams.ShowError(text);
}

// --- keys ------------------------------------------------------------------------

RunRecorder::KeyTime::KeyTime(RunRecorder& r, uint64_t timestamp) : m_r(r), m_outer(r.m_keyMs)
{
    if (r.m_collector.Active())
        r.m_keyMs = r.m_seams.Input->StopwatchTimeOf(timestamp);
}

RunRecorder::KeyTime::~KeyTime()
{
    // Puts back the outer value, so that a key handled within another does not lose the outer
    // key's time.
    m_r.m_keyMs = m_outer;
}

RunRecorder::KeyChanges::KeyChanges(RunRecorder& r) : m_r(r)
{
    // Without a run there is nothing to compare, so a key that starts a run records no changes;
    // the destructor likewise skips a key that ended it.
    if (r.m_collector.Active())
        m_before = r.m_seams.Choices();
}

RunRecorder::KeyChanges::~KeyChanges()
{
    if (!m_before || !m_r.m_collector.Active())
        return;
    const RunSettings nowSettings = m_r.m_seams.Choices();
    const ProfileSettings& now = nowSettings.Profile;
    const ProfileSettings& was = m_before->Profile;
    // This is the key's own time only while its KeyTime still exists, so KeyChanges must be made
    // after KeyTime and end before it.
    const int64_t at = m_r.KeyNow();
    RunCollector& c = m_r.m_collector;
    // The name is compared as well, since another background can stand at the same index.
    if (now.background_index != was.background_index || nowSettings.BackgroundName != m_before->BackgroundName)
        c.Change(at, ChangeKind::Background, now.background_index, nowSettings.BackgroundName);
    if (now.sprite_index != was.sprite_index)
        c.Change(at, ChangeKind::SpriteKind, now.sprite_index, nowSettings.SpriteKindName);
    if (now.speed != was.speed)
        c.Change(at, ChangeKind::Speed, now.speed);
    if (now.count != was.count)
        c.Change(at, ChangeKind::Number, now.count);
    if (now.verfolger != was.verfolger)
        c.Change(at, ChangeKind::Verfolger, now.verfolger);
    if (now.show_timer != was.show_timer)
        c.Change(at, ChangeKind::TimeOverlay, now.show_timer);
    if (now.alertness_index != was.alertness_index)
        c.Change(at, ChangeKind::Alertness, now.alertness_index);
}

// --- files -------------------------------------------------------------------------

void RunRecorder::SequenceLoaded(const QString& path)
{
    if (m_collector.Active())
        m_collector.SetSequenceFile(path.toStdString());
    else
        m_sequenceFile = path;
}

void RunRecorder::SequenceEntry(const QString& fileName, int32_t durationS)
{
    m_collector.SequenceEntry(Now(), fileName.toStdString(), durationS);
}

// --- the alertness task --------------------------------------------------------------

void RunRecorder::FigureShown(int32_t position)
{
    m_collector.FigureShown(position);
}

void RunRecorder::Hit()
{
    // Dated by the key's timestamp where one is set, so that a delay before its handling does not
    // lengthen the reaction.
    m_collector.Hit(KeyNow());
}

void RunRecorder::Miss()
{
    m_collector.Miss();
}

void RunRecorder::FalseAlarm()
{
    m_collector.FalseAlarm(KeyNow());
}
