#pragma once

#include "alertness/IAlertnessObserver.h"
#include "record/RunCollector.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class IInputClock;
class IRecordClock;
class IStopwatch;
class QWidget;
class RecordWriter;
struct StoreReport;
struct TAlertnessState;

// What the recorder reads from the window. Pointers are borrowed; a clock
// left empty gets the recorder's own.
struct RunRecorderSeams {
    const IStopwatch* Stopwatch = nullptr;     // the window's: times into the run
    const IRecordClock* Clock = nullptr;       // default: the system's clocks
    IInputClock* Input = nullptr;              // default: InputClock over Stopwatch
    const TAlertnessState* Alertness = nullptr;  // the task's figures
    // The panel now: its ten profile members and the choosers' texts.
    std::function<RunSettings()> Choices;
    // The patient code stamped on a run at its start; empty: none. Unset: none.
    std::function<QString()> PatientCode;
    // Shows an error box; called between frames, never during a run.
    std::function<void(const QString&)> ShowError;
};

// The record of the window's runs: collects a run in memory while it goes
// on (RunCollector) and hands snapshots to a writer thread: at the start,
// every 10 s of the stopwatch, at the stop. Nothing here waits for the disk.
// Trouble with the database (each episode the writer reports) is shown as
// an error box and written to stderr; what comes up during a run waits for
// the run's end. Without a writer nothing is kept.
class RunRecorder : public QObject, public IAlertnessObserver {
public:
    static constexpr int64_t kCheckpointMs = 10000;

    // Writes through `writer` (borrowed).
    RunRecorder(const RunRecorderSeams& seams, RecordWriter* writer);
    // Writes into the database at `databasePath` through a writer of its
    // own; an empty path: no record.
    RunRecorder(const RunRecorderSeams& seams, const QString& databasePath);
    ~RunRecorder() override;

    bool Recording() const { return m_writer != nullptr; }
    // Waits, at most RecordWriter::kFlushMs, until the snapshots handed over
    // so far are written or have failed; the writer's reports are on their
    // way to this thread then.
    void Flush();
    // Lets the record go: its own writer ends, writing what waits within its
    // deadline and closing the database; a borrowed one is left to its
    // owner. Nothing is recorded afterwards.
    void Close();
    // The database is opened (on the writer's thread) once `canvas` has
    // painted for the first time, so that the window appears without waiting
    // for it; a run started earlier opens it at once.
    void OpenAfterFirstPaint(QWidget* canvas);

    // --- the run --------------------------------------------------------------
    // A run has started at stopwatch reading `startMs` with the panel's
    // choices, drawn by `canvasHost` on a canvas of width x height device pixels.
    void RunStarted(int64_t startMs, const QString& canvasHost, int32_t width, int32_t height);
    // How the next stop ends the run; by default Esc.
    void SetStopReason(RunEnd how) { m_stopReason = how; }
    // The run has stopped (how: SetStopReason's); its last snapshot goes.
    void RunStopped();
    // After the stop's own messages: a message held during the run is shown.
    void AfterStop();
    // A frame has been drawn. Every 10 s of the stopwatch a snapshot goes.
    void FrameDone();

    // The note of the run under way, typed during the run: kept as the
    // record's note of that run (from its next snapshot on). Ignored with no run.
    void SetRunNote(const QString& note);
    // The alertness task's figures and false alarms of the run under way (or
    // the last one), in time order; empty without a record.
    const std::vector<AlertnessEvent>& AlertnessEvents() const { return m_collector.AlertnessEvents(); }

    // --- keys -------------------------------------------------------------------
    // While one exists, keys happened at the time of the event stamped
    // `timestamp`; otherwise at the stopwatch's time of asking.
    class KeyTime {
    public:
        KeyTime(RunRecorder& r, uint64_t timestamp);
        ~KeyTime();
        KeyTime(const KeyTime&) = delete;
        KeyTime& operator=(const KeyTime&) = delete;

    private:
        RunRecorder& m_r;
        std::optional<int64_t> m_outer;
    };
    // While one exists, a key is being handled: when it goes, what the key
    // changed on the panel is recorded.
    class KeyChanges {
    public:
        explicit KeyChanges(RunRecorder& r);
        ~KeyChanges();
        KeyChanges(const KeyChanges&) = delete;
        KeyChanges& operator=(const KeyChanges&) = delete;

    private:
        RunRecorder& m_r;
        std::optional<RunSettings> m_before;
    };

    // --- files ------------------------------------------------------------------
    // The profile file the operator loaded or saved last.
    void ProfileFileUsed(const QString& path) { m_profileFile = path; }
    // A sequence starts playing (in the run under way or the one it starts).
    void SequenceLoaded(const QString& path);
    // The sequence's entry `fileName` has been applied, for `durationS` seconds.
    void SequenceEntry(const QString& fileName, int32_t durationS);

    // --- IAlertnessObserver ---------------------------------------------------
    void FigureShown(int32_t position) override;
    void Hit() override;
    void Miss() override;
    void FalseAlarm() override;

private:
    void Init(const RunRecorderSeams& seams);
    int64_t Now() const;
    int64_t KeyNow() const;
    AlertnessResult Figures() const;
    void Checkpoint(RunEnd how);
    // On the window's thread: a report of the writer's.
    void Trouble(const QString& text);

    RunRecorderSeams m_seams;
    std::unique_ptr<IRecordClock> m_ownClock;
    std::unique_ptr<IInputClock> m_ownInput;
    RunCollector m_collector;
    uint64_t m_run = 0;
    int64_t m_lastCheckpointMs = 0;
    RunEnd m_stopReason = RunEnd::Esc;
    std::optional<int64_t> m_keyMs;  // the key being handled happened then
    QString m_profileFile;
    QString m_sequenceFile;
    QStringList m_heldMessages;
    QObject* m_firstPaint = nullptr;
    std::unique_ptr<RecordWriter> m_ownWriter;  // ends (and writes what waits) before the rest goes
    RecordWriter* m_writer = nullptr;
};
