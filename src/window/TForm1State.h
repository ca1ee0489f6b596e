#pragma once

#include "folders/DataFolders.h"
#include "window/BoxesBetweenFrames.h"
#include "window/TForm1Seams.h"

#include <QSize>
#include <QString>

#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class AlertnessTask;
class BackgroundStore;
class ConsoleRunView;
class ConsoleWindow;
struct EarlyPreview;
class FrameLoading;
class GuardedDialogs;
class ICanvasHost;
class PanelDesign;
class PanelProfiles;
class PanelWindow;
class PixelsAhead;
class QScreen;
class QTimer;
class QtDialogs;
class QtScreenList;
class RunRecorder;
class SceneRenderer;
class StimulusEngine;
class ViewerScreen;
class WindowRecord;

// What the main window holds, apart from what it does: the seams it was
// given or made for itself, the run's parts, the pictures, the boxes kept
// back and the screens' state. TForm1 keeps it as a private base, so its
// own header lists only its behaviour; the parts are complete only in
// TForm1State.cpp, where they are destroyed.
struct TForm1State {
    explicit TForm1State(const TForm1Seams& seams);
    ~TForm1State();
    TForm1State(const TForm1State&) = delete;
    TForm1State& operator=(const TForm1State&) = delete;

    using MessageKind = BoxesBetweenFrames::Kind;

    TForm1Seams m_seams;
    const DataFolders m_folders;
    std::unique_ptr<IStopwatch> m_ownStopwatch;
    std::unique_ptr<IRandom> m_ownRng;
    std::unique_ptr<ICursor> m_ownCursor;
    std::unique_ptr<IDialogs> m_ownDialogs;
    std::unique_ptr<GuardedDialogs> m_guardedDialogs;  // over the given or own dialogs
    std::unique_ptr<ISoundCues> m_ownSound;
    std::unique_ptr<IFileStore> m_ownFiles;
    IStopwatch* m_stopwatch = nullptr;
    IRandom* m_rng = nullptr;
    ICursor* m_cursor = nullptr;
    IDialogs* m_dialogs = nullptr;
    ISoundCues* m_sound = nullptr;
    IFileStore* m_files = nullptr;
    std::unique_ptr<BackgroundStore> m_backgrounds;  // outlives the engine, which reads it
    std::future<std::unique_ptr<FrameLoading>> m_frameLoadingMade;  // made at start-up, taken in FormCreate
    std::future<std::unique_ptr<EarlyPreview>> m_earlyPreview;  // the first background preview, started with the controls
    mutable std::unique_ptr<FrameLoading> m_frameLoading;  // until the frames are in the engine
    QTimer* m_frameWatch = nullptr;                        // looks for the loading's end
    bool m_firstFrameShown = false;  // until then the run picture is not prepared: start-up needs the cores
    std::unique_ptr<StimulusEngine> m_engine;
    std::unique_ptr<AlertnessTask> m_alertness;
    std::unique_ptr<PanelProfiles> m_profiles;  // made with the recorder, which it tells
    std::unique_ptr<WindowRecord> m_record;
    RunRecorder* m_recorder = nullptr;         // m_record's
    IPatientMemory* m_patientMemory = nullptr;  // m_record's
    bool m_inFrame = false;  // a frame-loop pass is under way
    std::unique_ptr<BoxesBetweenFrames> m_boxes;  // messages kept back until the frame or the box open has ended
    // The next sequence entry's kind and direction (-1 / +1); kind -1: none.
    int m_entryKindAhead = -1;
    int m_entryDirectionAhead = -1;
    // The kinds and directions whose copies PrepareKindsAhead found complete.
    std::vector<std::pair<int, int>> m_kindsReady;
    std::unique_ptr<SceneRenderer> m_renderer;
    ICanvasHost* m_canvasHost = nullptr;  // a child widget
    std::unique_ptr<PixelsAhead> m_pixelsAhead;  // the window's pixels, made ahead of its first paint
    std::unique_ptr<IScreenMemory> m_ownScreenMemory;
    IScreenMemory* m_screenMemory = nullptr;
    std::unique_ptr<QtScreenList> m_screenList;
    std::unique_ptr<ViewerScreen> m_viewerScreen;
    std::unique_ptr<PanelDesign> m_panelDesign;   // the panel before its first scaling
    std::optional<QSize> m_panelScaleDue;         // the client size to scale the panel anew for
    QScreen* m_viewer = nullptr;                  // the screen this window covers
    QScreen* m_operator = nullptr;                // the operator's screen; null: none known
    PanelWindow* m_panelWindow = nullptr;         // a child window, made for two roles
    ConsoleWindow* m_console = nullptr;           // a child window, made at the first run in two roles
    std::unique_ptr<ConsoleRunView> m_consoleRun;  // what the console reads and sends
    QtDialogs* m_qtDialogs = nullptr;             // the own dialogs, owned by the panel's window
};
