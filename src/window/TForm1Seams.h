#pragma once

#include "canvas/CanvasHostFactory.h"
#include "folders/DataFolders.h"

#include <QString>

#include <optional>

class ICursor;
class IDialogs;
class IFileStore;
class IInputClock;
class IPatientMemory;
class IRandom;
class IRecordClock;
class IScreenMemory;
class ISoundCues;
class IStopwatch;
class ICanvasSize;
class RecordWriter;

// What the main window takes from outside. Every pointer left empty gets the
// program's own implementation; given ones are borrowed and must outlive the
// window. Tests pass fakes here.
struct TForm1Seams {
    IStopwatch* Stopwatch = nullptr;  // default: a monotonic stopwatch started during start-up
    IRandom* Rng = nullptr;           // default: a generator seeded once from the clock
    ICanvasSize* Canvas = nullptr;    // default: the window's client size
    ICursor* Cursor = nullptr;        // default: a blank override cursor
    IDialogs* Dialogs = nullptr;      // default: modal message boxes and file dialogs
    ISoundCues* Sound = nullptr;      // default: the audio worker over the folders' sounds
    IFileStore* Files = nullptr;      // default: the disk, with atomic replacing writes
    std::optional<DataFolders> Folders;  // default: DataFolders::ForThisProgram()
    CanvasHostKind Host = CanvasHostKind::Auto;
    int FrameThreads = 0;             // threads decoding the frame pictures, the window's own
                                      // among them; default 0: every core the process may use
    // The record of the runs.
    IRecordClock* RecordClock = nullptr;  // default: the system's local time and steady clock
    IInputClock* InputClock = nullptr;    // default: key time stamps converted to the stopwatch
    RecordWriter* Record = nullptr;       // default: a writer of the window's own over RecordFile
    QString RecordFile;                   // default: Folders->RecordFile()
    bool NoRecord = false;                // no record at all
    QString Screen;                   // the screen to cover (--screen): a number from 1 or a name;
                                      // default empty: the one chosen last if connected, else the primary
    IScreenMemory* ScreenMemory = nullptr;  // default: the user's Qt settings
    QString OperatorScreen;           // the panel's screen while the run is on another one
                                      // (--operator-screen): a number from 1 or a name;
                                      // default empty: the primary screen
    IPatientMemory* PatientMemory = nullptr;  // the code for new runs; default: the user's Qt settings
};
