// The window: the main window with its settings panel and frame loop, and the sequence editor.
#pragma once

#include "engine/ICanvasSize.h"
#include "engine/IEngineHooks.h"
#include "engine/ILiveSettings.h"
#include "engine/IStopwatch.h"
#include "window/PanelControls.h"
#include "window/TForm1State.h"

#include <QString>
#include <QWidget>

#include <cstdint>

class BackgroundStore;
class ConsoleWindow;
class ICanvasHost;
class PanelProfiles;
class QPainter;
class QScreen;
class SceneRenderer;
class StimulusEngine;
class WindowRecord;

// The main window: a borderless, maximised window whose canvas shows the
// scene, with the settings panel on top of it while no run is active. It
// owns the run state (the engine), the pictures and the renderer, and drives
// the frame loop: while a run is active, every pass of the event loop is one
// update and one synchronous repaint. The canvas is in device pixels, the
// panel in window pixels; times in milliseconds of the stopwatch.
class TForm1 : public QWidget,
               public PanelControls,
               public ICanvasSize,
               public ILiveSettings,
               public IEngineHooks,
               public IStopwatch,
               private TForm1State {
    Q_OBJECT
public:
    explicit TForm1(const TForm1Seams& seams = {}, QWidget* parent = nullptr);
    ~TForm1() override;  // FormDestroy

    // The engine, its frame lists complete (waits for the loading if it is
    // still under way).
    StimulusEngine& Engine()
    {
        EnsureFramesLoaded();
        return *m_engine;
    }
    const StimulusEngine& Engine() const
    {
        EnsureFramesLoaded();
        return *m_engine;
    }
    // The frame pictures decoded and in the engine's lists. They are decoded
    // on worker threads from start-up on and taken over as soon as all are
    // done; a run start (and anything else that needs them) waits here.
    void EnsureFramesLoaded() const;
    // The decoding still under way.
    bool FramesLoading() const { return m_frameLoading != nullptr; }
    ICanvasHost* CanvasHost() const { return m_canvasHost; }
    // The scene renderer, made at start-up.
    const SceneRenderer* Renderer() const { return m_renderer.get(); }
    // The background slots, decoded when they are shown.
    BackgroundStore& Backgrounds() { return *m_backgrounds; }
    const DataFolders& Folders() const { return m_folders; }
    // The profile and sequence buttons, and the sequence that plays.
    PanelProfiles& Profiles() { return *m_profiles; }
    // The record of the runs, and the record window's button.
    WindowRecord& Record() { return *m_record; }

    // --- handlers -----------------------------------------------------------
    void FormResize();
    // A key-down event; `Key` is the key's virtual-key code (KeyTable.h).
    // The key goes on to the focused control afterwards.
    void FormKeyDown(uint16_t Key);
    void ButtonKommandosClick();
    void FormMouseMove();
    void GameLoopPass();        // one pass of the frame loop
    void TrackBarSpeedChange();
    void RadioGroupSameSpeedClick();
    void TrackBarNumberOfSpritesChange();
    void DarbietungChange();
    void ComboBackgroundChange();
    void ComboSpriteChange();
    void btnStartStopClick();
    void btn_ExitClick();
    // The operator chose a screen: the window covers it at once, the panel is
    // scaled and centred for it anew, the choice is kept for the next start.
    void ComboBildschirmChange();
    void StopSimulation();
    void timerdarbietungbeenden();
    void UpdatePreview();
    // The size the background preview is decoded for, with the panel at `designed` size before its scaling.
    QSize PreviewBound(QSize designed) const;
    void InitAlertness();
    void HandleAlertnessReaction();
    // Asks for a sound cue from the sound folder; returns at once.
    void PlaySoundEffect(const QString& FileName);

    // Draws entry `index` of the background chooser into `rect` with the
    // painter's prepared brush, pen and font; a selected entry other than the
    // last one that did so refreshes the previews.
    void cbBackgroundsDrawItem(QPainter& painter, int index, const QRect& rect, bool selected);
    // Paints the canvas: the scene, or white before the renderer exists.
    void PaintCanvas(QPainter& painter, QSize size);
    // The screen the window is on, as the screen chooser names it:
    // "2: HDMI-1 (1280 × 720)".
    QString ScreenText() const;
    // The screen the operator works on: the panel's while the run is on
    // another one. Null for a window not placed on screens.
    QScreen* OperatorScreen() const { return m_operator; }
    // The panel is in a window of its own on the operator's screen, this
    // window covering the viewer's screen alone.
    bool TwoRoles() const;
    // The window the panel is on: its own, or this one.
    QWidget* PanelHolder() const;
    // The console on the operator's screen during a run in two roles; null
    // until the first such run.
    ConsoleWindow* Console() const { return m_console; }

    // --- seams the engine reads ---------------------------------------------
    int ClientWidth() const override;
    int ClientHeight() const override;
    int SameSpeedIndex() const override;
    int NumberOfSprites() const override;
    bool VerfolgerChecked() const override;
    void PlayNextPlaylistItem() override;
    void UpdateAlertness(double DeltaTime) override;
    void Redraw() override;
    int64_t ElapsedMilliseconds() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void SetTabOrder();
    void FormCreate();
    void ScalePanelBy(int m);
    void SelectBackground(int index);
    // The speed and number labels from their track bars' positions.
    void ShowSpeedLabel();
    void ShowNumberOfSpritesLabel();
    void SelectSpriteKind(int index);
    // Between frames during sequence playback: the background of the entry
    // that comes next is prepared ahead, and the pictures of its stimuli,
    // read from its profile now.
    void PrepareNextEntry();
    // Between frames during a run: a few more of the copies that the stimuli
    // of the kinds a switch may bring (the arrow keys' next and previous
    // kind, the next entry's) are drawn from.
    void PrepareKindsAhead();
    // --- boxes between frames (TForm1Boxes.cpp) ---------------------------------
    void CreateBoxes();
    // Shows a message now, or once the frame or the box open has ended.
    void ShowMessageBetweenFrames(const QString& text, MessageKind kind = MessageKind::Message);
    // A box is about to open: the frame loop pauses.
    void DialogOpening();
    // The last box has closed: the frame loop of a run goes on.
    void DialogClosed();
    // The presentation time is up: the run stops now, or after the box that is open.
    void PresentationTimeUp();
    void CentrePanel();
    QSize PanelClientSize() const;

    // --- the viewer's screen (TForm1Screens.cpp) ----------------------------
    void CreateScreenChooser();
    // The command line's, the remembered or the primary screen; a wanted
    // one that is not there is reported on stderr.
    QScreen* StartScreen() const;
    // Follows screens coming, going and changing size; takes the panel's
    // design for scaling it anew.
    void WatchScreens();
    // Covers `screen`, maximised; with `scalePanel` the panel is scaled for
    // it anew at the resize to its size, or when the run under way ends.
    void CoverScreen(QScreen* screen, bool scalePanel);
    void ScreenRemoved(QScreen* screen);
    // The chooser's items, its choice and whether it shows, from the screens
    // connected now.
    void ScreensChanged();
    // A screen changed its place or size.
    void ScreenResized(QScreen* screen);
    // The panel's scaling for a new screen, when it is due and can be made
    // now: true when it was made (with its centring).
    bool ScalePanelForScreenIfDue();

    // --- the two roles (TForm1Roles.cpp) -------------------------------------
    // Finds the operator's screen and arranges the windows for it.
    void SetUpRoles();
    // The panel in its own window or on this one, as the screens now want.
    void ArrangeRoles();
    // The panel's window shown while this one is, between runs, in two
    // roles; the console during runs.
    void SyncPanelWindow();
    void SyncConsole();
};
