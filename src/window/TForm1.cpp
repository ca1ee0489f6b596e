#include "window/TForm1.h"

#include "alertness/AlertnessTask.h"
#include "alertness/SdlSoundCues.h"
#include "canvas/PixelsAhead.h"
#include "keys/KeyTable.h"
#include "window/ConsoleRunView.h"
#include "window/OverrideCursor.h"
#include "window/PanelDesign.h"
#include "window/PanelProfiles.h"
#include "window/PanelScaling.h"
#include "window/PanelWindow.h"
#include "console/ConsoleWindow.h"
#include "window/RunRecorder.h"
#include "window/WindowRecord.h"
#include "dialogs/GuardedDialogs.h"
#include "dialogs/QtDialogs.h"
#include "screens/QtScreenList.h"
#include "widgets/AfterFirstPaint.h"
#include "widgets/TComboBox.h"
#include "widgets/TRadioGroup.h"
#include "assets/BackgroundStore.h"
#include "assets/FrameLoading.h"
#include "engine/SceneRenderer.h"
#include "engine/SpriteTypeTable.h"
#include "engine/StdRandom.h"
#include "engine/SteadyStopwatch.h"
#include "engine/StimulusEngine.h"
#include "profiles/DiskFileStore.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <future>
#include <utility>

namespace {

// Labels take the width and height of their text, keeping their top-left corner.
void SetCaption(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}


}  // namespace

TForm1::TForm1(const TForm1Seams& seams, QWidget* parent)
    : QWidget(parent), TForm1State(seams)
{
    if (m_seams.Cursor) {
        m_cursor = m_seams.Cursor;
    } else {
        m_ownCursor = std::make_unique<OverrideCursor>();
        m_cursor = m_ownCursor.get();
    }
    if (!m_seams.Dialogs) {
        auto dialogs = std::make_unique<QtDialogs>(this);
        m_qtDialogs = dialogs.get();
        m_ownDialogs = std::move(dialogs);
    }
    // Frames and the presentation time wait while a box is open.
    m_guardedDialogs = std::make_unique<GuardedDialogs>(
        m_seams.Dialogs ? *m_seams.Dialogs : *m_ownDialogs,
        GuardedDialogs::Hooks{[this] { DialogOpening(); }, [this] { DialogClosed(); }});
    m_dialogs = m_guardedDialogs.get();
    CreateBoxes();
    if (m_seams.Files) {
        m_files = m_seams.Files;
    } else {
        m_ownFiles = std::make_unique<DiskFileStore>();
        m_files = m_ownFiles.get();
    }
    if (m_seams.Sound) {
        m_sound = m_seams.Sound;
    } else {
        // The audio worker opens the device on its own thread, so the window
        // appears without waiting for it.
        m_ownSound = std::make_unique<SdlSoundCues>(m_folders);
        m_sound = m_ownSound.get();
    }
    // The frame pictures' files are looked for, and the sprite preview's
    // first picture decoded, on a thread of their own while the controls are
    // made; FormCreate takes them over (step 11).
    m_frameLoadingMade = std::async(std::launch::async, [this] {
        auto loading = std::make_unique<FrameLoading>(m_folders, m_seams.FrameThreads, false, /*deferred=*/true);
        loading->First([](const FrameLists& lists) { return SpriteTypeTable::BaseList(lists, 0); });
        return loading;
    });
    CreateControls();
    CreateScreenChooser();
    FormCreate();
    WatchScreens();
    SetUpRoles();
}

TForm1::~TForm1()
{
    m_record->RecordClose();
    // Unhook the frame loop first, so that no frame runs during the teardown.
    FrameLoopTimer->stop();
    FrameLoopTimer->disconnect();
    TimerDarbietungszeit->stop();
    TimerDarbietungszeit->disconnect();
    qApp->removeEventFilter(this);
    if (m_engine->FCursorIsHidden) {
        m_cursor->ShowCursor(true);
        m_engine->FCursorIsHidden = false;
    }
    // The controls and the canvas call back into the window; they go before
    // the engine, the pictures and the renderer do.
    delete PanelSettings;
    PanelSettings = nullptr;
    if (m_canvasHost)
        delete m_canvasHost->Widget();
    m_canvasHost = nullptr;
}

// Start-up of the window, in its fixed order.
void TForm1::FormCreate()
{
    // 1. Title.
    Panel1->setText(QStringLiteral("Siravel 4"));
    // 2. Frameless, maximised, key preview (the event filter sees every key
    //    of this window before the focused control does).
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    if (!m_seams.Canvas) {
        // Shown at the screen's size from the first resize on, so that the
        // one-time scaling sees the maximised size even before (or without)
        // a window manager applying the maximised state.
        if (QScreen* s = StartScreen()) {
            m_viewer = s;
            setGeometry(s->availableGeometry());
        }
    }
    setWindowState(Qt::WindowMaximized);
    qApp->installEventFilter(this);
    //    The window's pixels, for a canvas drawn into memory, are made now
    //    and touched on a thread while the rest is made and shown (where
    //    OpenGL may draw it, once that is found out in step 11).
    const bool probe = CanvasHostFactory::NeedsProbe(m_seams.Host);
    if (!m_seams.Canvas && !probe)
        m_pixelsAhead = std::make_unique<PixelsAhead>(*this);
    // 3. Randomize: the generator is seeded once from the clock.
    if (m_seams.Rng) {
        m_rng = m_seams.Rng;
    } else {
        m_ownRng = std::make_unique<StdRandom>();
        m_rng = m_ownRng.get();
    }
    EngineSeams engineSeams;
    engineSeams.Stopwatch = this;
    engineSeams.Rng = m_rng;
    engineSeams.Canvas = this;
    engineSeams.Settings = this;
    engineSeams.Cursor = m_cursor;
    engineSeams.Hooks = this;
    m_engine = std::make_unique<StimulusEngine>(engineSeams);
    m_alertness = std::make_unique<AlertnessTask>(*m_engine, *m_sound);
    // 4.
    FUIInitialized = false;
    m_engine->FCursorIdleTime = 0;
    m_engine->FCursorIsHidden = false;
    // 5. The frame loop: its timer runs only while a run is active.
    connect(FrameLoopTimer, &QTimer::timeout, this, [this] { GameLoopPass(); });
    // 6.
    FOriginalPanelWidth = PanelSettings->width();
    FOriginalPanelHeight = PanelSettings->height();
    // 7. The lists live in the engine, empty until loading.
    FLastPreviewIndex = -1;
    // 8. Settings controls, first part.
    RadioGroupDirection->SetItems({tr("Nach Links"), tr("Nach Rechts")});
    RadioGroupDirection->SetItemIndex(0);
    m_engine->MoveDirection = -1;
    if (RadioGroupSameSpeed->Count() == 0)
        RadioGroupSameSpeed->SetItems(
            {tr("Reize sind gleich schnell"), tr("Reize sind unterschiedlich schnell")});
    RadioGroupSameSpeed->SetItemIndex(0);
    RadioGroupSameSpeed->OnClick = [this] { RadioGroupSameSpeedClick(); };
    RadioGroupAlertness->SetItems(
        {tr("Aus"), tr("Stern"), tr("Drache"), tr("Smiley")});
    RadioGroupAlertness->SetItemIndex(0);
    TrackBarSpeed->setRange(1, 20);
    TrackBarSpeed->setValue(5);
    TrackBarNumberOfSprites->setRange(0, 100);
    TrackBarNumberOfSprites->setValue(40);
    connect(TrackBarNumberOfSprites, &QSlider::valueChanged, this, [this] { TrackBarNumberOfSpritesChange(); });
    ShowNumberOfSpritesLabel();
    TrackBarDarbietungszeit->setValue(0);
    SetCaption(LabelDarbietungszeit, tr("Darbeitungszeit in min: unbegrenzt"));
    // 9. Engine values.
    m_engine->IsRunning = false;
    m_engine->BaseSpeedFactor = 5.0;
    m_engine->BackOffset = 0;
    // 10. Choosers.
    ComboBackground->clear();
    ComboSprite->clear();
    for (int kind = 0; kind < SpriteTypeTable::KindCount; ++kind)
        ComboSprite->addItem(SpriteTypeTable::ShownName(kind));
    ComboSprite->SetItemIndex(0);
    ComboBackground->OnChange = [this] { ComboBackgroundChange(); };
    ComboSprite->OnChange = [this] { ComboSpriteChange(); };
    // 11. Every frame picture, decoded on worker threads in the idle class
    // once the window has shown its first frame (step 17); the first picture
    // of the first kind (the sprite preview's) is decoded already, the
    // preview of another kind decodes the few files it shows first, and a
    // run started before the workers are done decodes the rest itself. Of the backgrounds only
    // the files' headers, their pixels are decoded when they are shown.
    //     Finding out whether OpenGL is there and what renders it (for the
    //     canvas host, step 17) is done on this thread meanwhile.
    m_frameLoading = m_frameLoadingMade.get();
    m_frameWatch = new QTimer(this);
    m_frameWatch->setInterval(10);
    connect(m_frameWatch, &QTimer::timeout, this, [this] {
        if (m_frameLoading && m_frameLoading->Done())
            EnsureFramesLoaded();
    });
    if (probe) {
        CanvasHostFactory::Probe();
        if (!m_seams.Canvas && !CanvasHostFactory::Choose(m_seams.Host).OpenGL)
            m_pixelsAhead = std::make_unique<PixelsAhead>(*this);
    }
    m_backgrounds = std::make_unique<BackgroundStore>(m_folders, *this);
    m_backgrounds->OnMissing = [this](int index) {
        ComboBackground->setItemText(index, m_backgrounds->ShownItemText(index));
    };
    m_engine->BackgroundSource = m_backgrounds.get();
    ComboBackground->addItems(m_backgrounds->ShownItemTexts());
    // 12.
    if (ComboBackground->count() > 0)
        ComboBackground->SetItemIndex(0);
    // 13.
    UpdatePreview();
    // 14. The time overlay's font and paint live in the renderer.
    m_renderer = std::make_unique<SceneRenderer>();
    // 15. The stopwatch.
    if (m_seams.Stopwatch) {
        m_stopwatch = m_seams.Stopwatch;
    } else {
        m_ownStopwatch = std::make_unique<SteadyStopwatch>();
        m_stopwatch = m_ownStopwatch.get();
    }
    // 16. No sequence is playing; the playlist, made with the recorder, is empty.
    m_engine->FPlaylistActive = false;
    // 17. The canvas fills the window, under the panel.
    m_canvasHost =
        CanvasHostFactory::Create(m_seams.Host, [this](QPainter& p, QSize s) { PaintCanvas(p, s); }, this);
    m_canvasHost->Widget()->setGeometry(rect());
    m_canvasHost->Widget()->lower();
    PanelSettings->raise();
    // Once the first frame is shown, what start-up left for later: the run
    // picture of the chosen background, then the stimulus pictures.
    new AfterFirstPaint(m_canvasHost->Widget(), [this] {
        m_firstFrameShown = true;
        if (!m_engine->IsRunning)
            m_backgrounds->Choose(ComboBackground->ItemIndex(), false);
        if (!m_frameLoading)
            return;
        m_frameLoading->StartWorkers();
        m_frameWatch->start();
    });
    // 18. The time text cache starts with the renderer ("00:00", -1).

    connect(ButtonKommandos, &QPushButton::clicked, this, [this] { ButtonKommandosClick(); });
    connect(btnSaveProfile, &QPushButton::clicked, this, [this] { m_profiles->btnSaveProfileClick(); });
    connect(btnLoadProfile, &QPushButton::clicked, this, [this] { m_profiles->btnLoadProfileClick(); });
    connect(btnLoadSequence, &QPushButton::clicked, this, [this] { m_profiles->btnLoadSequenceClick(); });
    connect(btnCreateSequence, &QPushButton::clicked, this, [this] { m_profiles->btnCreateSequenceClick(); });
    connect(btnProtokoll, &QPushButton::clicked, this, [this] { m_record->btnProtokollClick(); });
    // 19. The tab order of the panel.
    SetTabOrder();
    m_record = std::make_unique<WindowRecord>(
        WindowRecord::Parts{m_seams, m_folders, *m_stopwatch, *m_engine, *this, *m_backgrounds, *m_boxes, *m_alertness,
                            *m_canvasHost, *this, *m_dialogs},
        WindowRecord::Hooks{[this] { return PanelHolder(); }, [this] { return TwoRoles(); }});
    m_recorder = &m_record->Recorder();
    m_patientMemory = &m_record->PatientMemory();
    m_profiles = std::make_unique<PanelProfiles>(
        PanelProfiles::Parts{*this, *m_engine, *m_backgrounds, *m_alertness, *m_dialogs, *m_files, *m_recorder,
                             *m_boxes, m_folders.ProfileFolder()},
        PanelProfiles::Hooks{
            [this] {
                UpdatePreview();
                ShowSpeedLabel();
                ShowNumberOfSpritesLabel();
            },
            [this] { btnStartStopClick(); },
            // The next entry's background is decoded while this one is shown.
            [this] { QMetaObject::invokeMethod(this, [this] { PrepareNextEntry(); }, Qt::QueuedConnection); },
            [this] { return PanelHolder(); },
        });
    m_consoleRun = std::make_unique<ConsoleRunView>(
        ConsoleRunView::Parts{*m_engine, *this, *m_stopwatch, m_profiles->Playlist(), *m_recorder},
        [this](uint16_t key) { FormKeyDown(key); });
}

void TForm1::EnsureFramesLoaded() const
{
    if (!m_frameLoading)
        return;
    m_frameLoading->Finish(m_engine->Frames);
    m_frameLoading.reset();
    m_frameWatch->stop();
}

// --- window events -------------------------------------------------------------

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_canvasHost)
        m_canvasHost->Widget()->setGeometry(rect());
    if (!ScalePanelForScreenIfDue())
        FormResize();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == this && (type == QEvent::Show || type == QEvent::Hide))
        SyncPanelWindow();
    if (type != QEvent::KeyPress && type != QEvent::MouseMove)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    QWidget* top = widget ? widget->window() : nullptr;
    if (type == QEvent::MouseMove && top && m_console && top == m_console) {
        FormMouseMove();  // the operator's mouse over the console shows the cursor again
        return false;
    }
    if (!top || (top != this && top != PanelHolder()))
        return false;
    if (type == QEvent::MouseMove) {
        FormMouseMove();
        return false;
    }
    // A key reaches the focused widget first and may then travel up to its
    // parents; it is seen once, at its first receiver.
    QWidget* focus = QApplication::focusWidget();
    const bool firstReceiver = focus && focus->window() == top ? widget == focus : widget == top;
    if (firstReceiver) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const RunRecorder::KeyTime keyTime(*m_recorder, key->timestamp());
        FormKeyDown(KeyTable::VirtualKeyOf(*key));
    }
    return false;  // the key goes on to the focused control as usual
}

void TForm1::FormResize()
{
    m_engine->ResetBackgroundOffset();
    if (m_engine->IsRunning)
        return;
    if (!FUIInitialized && FOriginalPanelWidth > 0 && FOriginalPanelHeight > 0) {
        const int m =
            PanelScaling::ScaleMultiplier(PanelClientSize().width(), PanelClientSize().height(), FOriginalPanelWidth,
                                          FOriginalPanelHeight);
        if (m > 0)
            ScalePanelBy(m);
        FUIInitialized = true;
    }
    CentrePanel();
}

void TForm1::CentrePanel()
{
    if (TwoRoles()) {
        m_panelWindow->Hold(*PanelSettings, m_operator->availableGeometry());
        return;
    }
    const QPoint pos =
        PanelScaling::CentredPos(PanelClientSize().width(), PanelClientSize().height(), PanelSettings->width(),
                                 PanelSettings->height());
    PanelSettings->move(pos);
}

// --- change handlers -----------------------------------------------------------

void TForm1::TrackBarSpeedChange()
{
    const int position = TrackBarSpeed->value();
    m_engine->BaseSpeedFactor = position;
    ShowSpeedLabel();
    if (m_engine->IsRunning) {
        m_engine->RecalculateSpeeds();
        setFocus();
    }
}

void TForm1::RadioGroupSameSpeedClick()
{
    if (m_engine->IsRunning) {
        m_engine->RecalculateSpeeds();
        setFocus();
    }
}

void TForm1::ShowSpeedLabel()
{
    SetCaption(LabelSpeed, tr("Geschwindigkeit: %1").arg(TrackBarSpeed->value()));
}

void TForm1::ShowNumberOfSpritesLabel()
{
    SetCaption(LabelNumberOfSprites,
               tr("Anzahl der Sprites: %1").arg(TrackBarNumberOfSprites->value()));
}

void TForm1::TrackBarNumberOfSpritesChange()
{
    ShowNumberOfSpritesLabel();
    if (m_engine->IsRunning) {
        m_engine->AdjustSpriteCount();
        setFocus();
    }
}

void TForm1::DarbietungChange()
{
    const int position = TrackBarDarbietungszeit->value();
    SetCaption(LabelDarbietungszeit, position == 0
                                         ? tr("Darbietungszeit in min: unbegrenzt")
                                         : tr("Darbietungszeit in min: %1").arg(position));
}

void TForm1::ComboBackgroundChange()
{
    UpdatePreview();
}

void TForm1::ComboSpriteChange()
{
    UpdatePreview();
}

// --- run start and stop ----------------------------------------------------------

// --- previews ----------------------------------------------------------------------

// --- canvas --------------------------------------------------------------------------

// --- seams ---------------------------------------------------------------------------

// The client area as the panel sees it: in the window's own (logical)
// pixels, in which the panel is laid out and scaled.
QSize TForm1::PanelClientSize() const
{
    if (m_seams.Canvas)
        return QSize(m_seams.Canvas->ClientWidth(), m_seams.Canvas->ClientHeight());
    if (TwoRoles())
        return PanelWindow::Room(m_operator->availableGeometry());
    return size();
}

