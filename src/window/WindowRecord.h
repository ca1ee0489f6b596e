// The record of the window's runs as the window keeps it: where it is kept, the recorder over the panel, and the record window the panel opens.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <memory>

class AlertnessTask;
class BackgroundStore;
class BoxesBetweenFrames;
class DataFolders;
class ICanvasHost;
class ICanvasSize;
class IDialogs;
class IPatientMemory;
class IStopwatch;
class QWidget;
class RunRecorder;
class StimulusEngine;
struct PanelControls;
struct TForm1Seams;

// Makes the recorder for the window's seams and tells it what the window
// does: a run's start (with the canvas's kind and device pixels) and its end
// when the window closes or the process ends. The record window opens
// over the database with the last run written.
class WindowRecord {
    Q_DECLARE_TR_FUNCTIONS(WindowRecord)
public:
    // What the record uses of the window, borrowed; all outlive this.
    struct Parts {
        const TForm1Seams& Seams;
        const DataFolders& Folders;
        const IStopwatch& Stopwatch;
        const StimulusEngine& Engine;
        const PanelControls& Panel;
        const BackgroundStore& Backgrounds;
        BoxesBetweenFrames& Boxes;
        AlertnessTask& Alertness;  // reports its events to the recorder
        ICanvasHost& Canvas;
        const ICanvasSize& Size;
        IDialogs& Dialogs;
    };
    struct Hooks {
        std::function<QWidget*()> PanelHolder;  // the window the panel is on
        std::function<bool()> TwoRoles;         // the panel has a window of its own
    };
    WindowRecord(const Parts& parts, Hooks hooks);
    ~WindowRecord();
    WindowRecord(const WindowRecord&) = delete;
    WindowRecord& operator=(const WindowRecord&) = delete;

    RunRecorder& Recorder() { return *m_recorder; }
    // The code stamped on new runs.
    IPatientMemory& PatientMemory() { return *m_patientMemory; }

    // The database the runs are recorded in; empty when there is none (no
    // record, or a writer given by the caller).
    QString RecordFilePath() const;
    // Waits until what has been recorded so far is in the database (for
    // tests, and a record window that lists the runs).
    void FlushRecord();
    // The run under way, if any, ends in the record as interrupted, with its
    // duration so far, and everything recorded is written (waits for it):
    // for an end of the process that skips the window's teardown.
    void RecordInterrupted();
    // The run under way, if any, ends in the record as closed, everything
    // recorded is written and the record let go (waits for it); nothing is
    // recorded afterwards: for an end of the process that skips the window's
    // teardown once the window is closed.
    void CloseRecord();
    // Opens the record window over RecordFilePath(), modal; without a record
    // says so instead.
    void btnProtokollClick();

    // A run has started at the engine's session start tick.
    void RecordRunStart();
    // A run under way when the window goes ends as closed.
    void RecordClose();

private:
    Parts m_parts;
    Hooks m_hooks;
    std::unique_ptr<IPatientMemory> m_ownPatientMemory;
    IPatientMemory* m_patientMemory = nullptr;
    std::unique_ptr<RunRecorder> m_recorder;
};
