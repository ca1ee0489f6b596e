#include "window/TForm1.h"

#include "alertness/AlertnessReport.h"
#include "alertness/AlertnessTask.h"
#include "alertness/SdlSoundCues.h"
#include "keys/KeyTable.h"
#include "canvas/ICanvasHost.h"
#include "window/Logo.h"
#include "window/OverrideCursor.h"
#include "window/PanelDesign.h"
#include "window/PanelScaling.h"
#include "window/PanelWindow.h"
#include "console/ConsoleWindow.h"
#include "window/RunRecorder.h"
#include "recordwindow/PatientMemory.h"
#include "dialogs/QtDialogs.h"
#include "screens/QtScreenList.h"
#include "widgets/TComboBox.h"
#include "widgets/TPictureBox.h"
#include "widgets/TRadioGroup.h"
#include "screens/ViewerScreen.h"
#include "assets/BackgroundStore.h"
#include "assets/FrameLoading.h"
#include "assets/ResourceLoader.h"
#include "assets/SettingsPreview.h"
#include "engine/SceneRenderer.h"
#include "engine/SkCanvas.h"
#include "engine/SpriteTypeTable.h"
#include "engine/StdRandom.h"
#include "engine/SteadyStopwatch.h"
#include "engine/StimulusEngine.h"
#include "profiles/DiskFileStore.h"
#include "profiles/SequencePlayer.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QtMath>

#include <algorithm>

namespace {

// Labels take the width and height of their text, keeping their top-left corner.
void SetCaption(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

}  // namespace

TForm1::TForm1(const TForm1Seams& seams, QWidget* parent)
    : QWidget(parent), m_seams(seams), m_folders(seams.Folders ? *seams.Folders : DataFolders::ForThisProgram())
{
    if (m_seams.Cursor) {
        m_cursor = m_seams.Cursor;
    } else {
        m_ownCursor = std::make_unique<OverrideCursor>();
        m_cursor = m_ownCursor.get();
    }
    if (m_seams.Dialogs) {
        m_dialogs = m_seams.Dialogs;
    } else {
        auto dialogs = std::make_unique<QtDialogs>(this);
        m_qtDialogs = dialogs.get();
        m_ownDialogs = std::move(dialogs);
        m_dialogs = m_ownDialogs.get();
    }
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
    CreateControls();
    CreateScreenChooser();
    FormCreate();
    WatchScreens();
    SetUpRoles();
}

TForm1::~TForm1()
{
    RecordClose();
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
    RadioGroupDirection->SetItems({QStringLiteral("Nach Links"), QStringLiteral("Nach Rechts")});
    RadioGroupDirection->SetItemIndex(0);
    m_engine->MoveDirection = -1;
    if (RadioGroupSameSpeed->Count() == 0)
        RadioGroupSameSpeed->SetItems(
            {QStringLiteral("Reize sind gleich schnell"), QStringLiteral("Reize sind unterschiedlich schnell")});
    RadioGroupSameSpeed->SetItemIndex(0);
    RadioGroupSameSpeed->OnClick = [this] { RadioGroupSameSpeedClick(); };
    RadioGroupAlertness->SetItems(
        {QStringLiteral("Aus"), QStringLiteral("Stern"), QStringLiteral("Drache"), QStringLiteral("Smiley")});
    RadioGroupAlertness->SetItemIndex(0);
    TrackBarSpeed->setRange(1, 20);
    TrackBarSpeed->setValue(5);
    TrackBarNumberOfSprites->setRange(0, 100);
    TrackBarNumberOfSprites->setValue(40);
    connect(TrackBarNumberOfSprites, &QSlider::valueChanged, this, [this] { TrackBarNumberOfSpritesChange(); });
    ShowNumberOfSpritesLabel();
    TrackBarDarbietungszeit->setValue(0);
    SetCaption(LabelDarbietungszeit, QStringLiteral("Darbeitungszeit in min: unbegrenzt"));
    // 9. Engine values.
    m_engine->IsRunning = false;
    m_engine->BaseSpeedFactor = 5.0;
    m_engine->BackOffset = 0;
    // 10. Choosers.
    ComboBackground->clear();
    ComboSprite->clear();
    for (int kind = 0; kind < SpriteTypeTable::KindCount; ++kind)
        ComboSprite->addItem(QString::fromUtf8(SpriteTypeTable::Row(kind).Name));
    ComboSprite->SetItemIndex(0);
    ComboBackground->OnChange = [this] { ComboBackgroundChange(); };
    ComboSprite->OnChange = [this] { ComboSpriteChange(); };
    // 11. Every frame picture, decoded on worker threads while the window is
    // made and shown (the sprite preview decodes the few files it shows
    // first); of the backgrounds only the files' headers, their pixels are
    // decoded when they are shown.
    //     Finding out whether OpenGL is there and what renders it (for the
    //     canvas host, step 17) is done on this thread meanwhile.
    m_frameLoading = std::make_unique<FrameLoading>(m_folders, m_seams.FrameThreads, false);
    m_frameWatch = new QTimer(this);
    m_frameWatch->setInterval(10);
    connect(m_frameWatch, &QTimer::timeout, this, [this] {
        if (m_frameLoading && m_frameLoading->Done())
            EnsureFramesLoaded();
    });
    m_frameWatch->start();
    if (CanvasHostFactory::NeedsProbe(m_seams.Host))
        CanvasHostFactory::Probe();
    m_backgrounds = std::make_unique<BackgroundStore>(m_folders, *this);
    m_backgrounds->OnMissing = [this](int index) {
        ComboBackground->setItemText(index, m_backgrounds->ItemText(index));
    };
    m_engine->BackgroundSource = m_backgrounds.get();
    ComboBackground->addItems(m_backgrounds->ItemTexts());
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
    // 16. No sequence is playing; the playlist is empty.
    m_engine->FPlaylistActive = false;
    m_player = std::make_unique<SequencePlayer>(*m_files, m_folders.ProfileFolder());
    // 17. The canvas fills the window, under the panel.
    m_canvasHost =
        CanvasHostFactory::Create(m_seams.Host, [this](QPainter& p, QSize s) { PaintCanvas(p, s); }, this);
    m_canvasHost->Widget()->setGeometry(rect());
    m_canvasHost->Widget()->lower();
    PanelSettings->raise();
    // 18. The time text cache starts with the renderer ("00:00", -1).

    connect(ButtonKommandos, &QPushButton::clicked, this, [this] { ButtonKommandosClick(); });
    connect(btnSaveProfile, &QPushButton::clicked, this, [this] { btnSaveProfileClick(); });
    connect(btnLoadProfile, &QPushButton::clicked, this, [this] { btnLoadProfileClick(); });
    connect(btnLoadSequence, &QPushButton::clicked, this, [this] { btnLoadSequenceClick(); });
    connect(btnCreateSequence, &QPushButton::clicked, this, [this] { btnCreateSequenceClick(); });
    connect(btnProtokoll, &QPushButton::clicked, this, [this] { btnProtokollClick(); });
    // 19. The tab order of the panel.
    SetTabOrder();
    CreateRecorder();
}

void TForm1::EnsureFramesLoaded() const
{
    if (!m_frameLoading)
        return;
    m_frameLoading->Finish(m_engine->Frames);
    m_frameLoading.reset();
    m_frameWatch->stop();
}

void TForm1::InitAlertness()
{
    m_alertness->InitAlertness(RadioGroupAlertness->ItemIndex());
}

void TForm1::HandleAlertnessReaction()
{
    m_alertness->HandleAlertnessReaction();
}

void TForm1::PlaySoundEffect(const QString& FileName)
{
    m_sound->PlaySoundEffect(FileName);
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

namespace {

// Index + 1, or 0 after the last entry or with no selection.
int NextWrapped(int index, int count)
{
    return index < count - 1 && index >= 0 ? index + 1 : 0;
}

// Index - 1, or the last entry from the first one or with no selection.
int PreviousWrapped(int index, int count)
{
    return index >= 1 ? index - 1 : count - 1;
}

}  // namespace

void TForm1::FormKeyDown(uint16_t Key)
{
    const RunRecorder::KeyChanges changes(*m_recorder);
    switch (KeyTable::Lookup(Key, m_engine->IsRunning)) {
    case KeyCommand::None:
        break;
    case KeyCommand::CloseWindow:
        close();
        break;
    case KeyCommand::StopRun:
        StopSimulation();
        Redraw();
        break;
    case KeyCommand::AlertnessReaction:
        m_alertness->SpaceBar();
        break;
    case KeyCommand::ToggleVerfolger:
        checkboxVerfolger->setChecked(!checkboxVerfolger->isChecked());
        break;
    case KeyCommand::ToggleZeit:
        checkboxZeit->setChecked(!checkboxZeit->isChecked());
        break;
    case KeyCommand::SwitchAlertness:
        RadioGroupAlertness->SetItemIndex(RadioGroupAlertness->ItemIndex() > 0 ? 0 : 1);
        m_alertness->SwitchByKey(RadioGroupAlertness->ItemIndex());
        break;
    case KeyCommand::NextBackground:
        SelectBackground(NextWrapped(ComboBackground->ItemIndex(), ComboBackground->count()));
        break;
    case KeyCommand::PreviousBackground:
        SelectBackground(PreviousWrapped(ComboBackground->ItemIndex(), ComboBackground->count()));
        break;
    case KeyCommand::NextSpriteKind:
        SelectSpriteKind(NextWrapped(ComboSprite->ItemIndex(), ComboSprite->count()));
        break;
    case KeyCommand::PreviousSpriteKind:
        SelectSpriteKind(PreviousWrapped(ComboSprite->ItemIndex(), ComboSprite->count()));
        break;
    // A track bar keeps within its range and runs its change handler
    // (TrackBarSpeedChange, TrackBarNumberOfSpritesChange) only on a real
    // change: at a limit nothing happens.
    case KeyCommand::Faster:
        TrackBarSpeed->setValue(TrackBarSpeed->value() + 1);
        break;
    case KeyCommand::Slower:
        TrackBarSpeed->setValue(TrackBarSpeed->value() - 1);
        break;
    case KeyCommand::MoreSprites:
        TrackBarNumberOfSprites->setValue(TrackBarNumberOfSprites->value() + 1);  // by one, not the line step
        break;
    case KeyCommand::FewerSprites:
        TrackBarNumberOfSprites->setValue(TrackBarNumberOfSprites->value() - 1);
        break;
    case KeyCommand::ShowCommands:
        ButtonKommandosClick();
        break;
    }
}

// The arrow keys' choices during a run: the chooser shows it, the run uses it.
void TForm1::SelectBackground(int index)
{
    ComboBackground->SetItemIndex(index);
    m_engine->CurrentBackgroundIndex = ComboBackground->ItemIndex();
    m_backgrounds->Choose(m_engine->CurrentBackgroundIndex, m_engine->IsRunning);
    m_engine->ResetBackgroundOffset();
}

void TForm1::SelectSpriteKind(int index)
{
    EnsureFramesLoaded();
    ComboSprite->SetItemIndex(index);
    m_engine->CurrentSpriteType = ComboSprite->ItemIndex();
    m_engine->SpawnSprites();
}

void TForm1::ButtonKommandosClick()
{
    const QStringList lines = {
        QStringLiteral("TASTATURKOMMANDOS: "),
        QString(),
        QStringLiteral("Pfeiltasten: Hintergrund und Bewegte Reize ändern"),
        QStringLiteral("A: Alertness ein/ aus"),
        QStringLiteral("V: Verfolger ein/aus"),
        QStringLiteral("Z: Zeit ein/aus"),
        QStringLiteral("+/- : Reize schneller oder langsamer"),
        QStringLiteral("M: Mehr Reize erzeugen"),
        QStringLiteral("W: Weniger Reize erzeugen"),
        QStringLiteral("H: Dieses Hilfsfenster anzeigen"),
    };
    m_dialogs->ShowMessage(lines.join(QLatin1Char('\r')));
}

void TForm1::FormMouseMove()
{
    m_engine->FormMouseMove();
}

void TForm1::GameLoopPass()
{
    const bool outer = m_inFrame;
    m_inFrame = true;
    m_backgrounds->FrameBegins();  // the background decodes keep out of the frame's way
    const bool done = m_engine->GameLoop();
    if (!done)
        m_recorder->FrameDone();
    m_backgrounds->FrameEnds();
    m_inFrame = outer;
    if (done)
        FrameLoopTimer->stop();
    else if (!outer)
        PrepareKindsAhead();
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
    SetCaption(LabelSpeed, QStringLiteral("Geschwindigkeit: %1").arg(TrackBarSpeed->value()));
}

void TForm1::ShowNumberOfSpritesLabel()
{
    SetCaption(LabelNumberOfSprites,
               QStringLiteral("Anzahl der Sprites: ") + QString::number(TrackBarNumberOfSprites->value()));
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
                                         ? QStringLiteral("Darbietungszeit in min: unbegrenzt")
                                         : QStringLiteral("Darbietungszeit in min: ") + QString::number(position));
}

void TForm1::ComboBackgroundChange()
{
    UpdatePreview();
}

void TForm1::ComboSpriteChange()
{
    UpdatePreview();
}

void TForm1::btn_ExitClick()
{
    QCoreApplication::quit();
}

// --- run start and stop ----------------------------------------------------------

void TForm1::btnStartStopClick()
{
    StimulusEngine& e = *m_engine;
    if (e.IsRunning) {
        StopSimulation();
        return;
    }
    EnsureFramesLoaded();
    e.CurrentBackgroundIndex = std::max(0, ComboBackground->ItemIndex());
    m_backgrounds->Choose(e.CurrentBackgroundIndex, true);  // with the neighbours the arrow keys step to
    e.CurrentSpriteType = ComboSprite->ItemIndex();
    e.MoveDirection = RadioGroupDirection->ItemIndex() == 0 ? -1 : 1;
    e.BaseSpeedFactor = TrackBarSpeed->value();
    e.ResetBackgroundOffset();
    e.SpawnSprites();
    InitAlertness();
    e.LastTick = m_stopwatch->ElapsedMilliseconds();
    e.FSessionStartTick = m_stopwatch->ElapsedMilliseconds();
    e.FVerfolgerRespawnTimer = 0;
    e.FCursorIdleTime = 0;
    e.FCursorIsHidden = false;
    e.IsRunning = true;
    FrameLoopTimer->start();
    btnStartStop->setText(QStringLiteral("Stop"));
    PanelSettings->hide();
    SyncPanelWindow();
    setFocus();
    const int minutes = TrackBarDarbietungszeit->value();
    if (minutes > 0) {
        TimerDarbietungszeit->setInterval(minutes * 1000 * 60);
        TimerDarbietungszeit->start();
    }
    RecordRunStart();
}

void TForm1::StopSimulation()
{
    StimulusEngine& e = *m_engine;
    e.IsRunning = false;
    FrameLoopTimer->stop();
    e.FPlaylistActive = false;
    if (e.FCursorIsHidden) {
        m_cursor->ShowCursor(true);
        e.FCursorIsHidden = false;
    }
    TimerDarbietungszeit->stop();
    btnStartStop->setText(QStringLiteral("Start"));
    PanelSettings->show();
    SyncPanelWindow();
    ScalePanelForScreenIfDue();
    CentrePanel();
    UpdatePreview();
    Redraw();
    // The panel and the white canvas are painted before a message box opens:
    // a synchronous repaint, not an event-loop turn, so that no other queued
    // handler (a second Esc, a click) runs in the middle of the stop.
    if (isVisible())
        repaint();
    m_recorder->RunStopped();
    if (e.AlertnessVars.ActiveMode > 0)
        m_dialogs->ShowMessage(AlertnessResultMessage(e.AlertnessVars));
    m_recorder->AfterStop();
}

void TForm1::timerdarbietungbeenden()
{
    m_recorder->SetStopReason(RunEnd::PresentationTime);
    StopSimulation();
    Redraw();
}

// --- previews ----------------------------------------------------------------------

void TForm1::UpdatePreview()
{
    ImagePreview->SetPicture(QImage());
    const int background = ComboBackground->ItemIndex();
    // The box grows with the panel, at most to the client area (or the screen
    // it will cover): the picture is made large enough for that.
    QSize room = PanelClientSize();
    if (const QScreen* s = screen())
        room = room.expandedTo(s->size());
    const double growth = FOriginalPanelWidth > 0 && FOriginalPanelHeight > 0
                              ? std::max({1.0, double(room.width()) / FOriginalPanelWidth,
                                          double(room.height()) / FOriginalPanelHeight})
                              : 1.0;
    const QSize bound(qCeil(ImagePreview->width() * growth), qCeil(ImagePreview->height() * growth));
    // During a run the panel is hidden and a decode would hold up a frame;
    // the box is filled again when the run stops.
    if (!m_engine->IsRunning) {
        if (ISkImage bg = m_backgrounds->Preview(background, bound))
            ImagePreview->SetPicture(SettingsPreview::BoxPicture(bg));
    }
    // The run picture of the choice is prepared meanwhile, so that Start finds it.
    m_backgrounds->Choose(m_engine->IsRunning ? m_engine->CurrentBackgroundIndex : background, m_engine->IsRunning);
    spritepreview->SetPicture(QImage());
    const int kind = ComboSprite->ItemIndex();
    // While the frames are being decoded, the first one of the kind's list is
    // decoded by itself.
    const ISkImage frame = m_frameLoading ? m_frameLoading->First([kind](const FrameLists& lists) {
        return SpriteTypeTable::BaseList(lists, kind);
    })
                                          : SettingsPreview::SpritePicture(m_engine->Frames, kind);
    if (frame)
        spritepreview->SetPicture(SettingsPreview::BoxPicture(frame));
}

void TForm1::cbBackgroundsDrawItem(QPainter& painter, int index, const QRect& rect, bool selected)
{
    painter.fillRect(rect, painter.brush());
    const QFontMetrics fm(painter.font());
    // The text's top-left corner at (left + 4, top + 1).
    painter.drawText(QPoint(rect.left() + 4, rect.top() + 1 + fm.ascent()), ComboBackground->itemText(index));
    if (selected && index != FLastPreviewIndex) {
        FLastPreviewIndex = index;
        UpdatePreview();
    }
}

// --- canvas --------------------------------------------------------------------------

void TForm1::PaintCanvas(QPainter& painter, QSize size)
{
    if (!m_renderer) {
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        return;
    }
    SkCanvas canvas(painter);
    m_renderer->SkPaintBox1Draw(canvas, *m_engine, checkboxZeit->isChecked());
}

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

// The canvas in device pixels: what the paint function draws on.
int TForm1::ClientWidth() const
{
    if (m_seams.Canvas)
        return m_seams.Canvas->ClientWidth();
    return m_canvasHost ? m_canvasHost->DeviceSize().width() : (size() * devicePixelRatio()).width();
}

int TForm1::ClientHeight() const
{
    if (m_seams.Canvas)
        return m_seams.Canvas->ClientHeight();
    return m_canvasHost ? m_canvasHost->DeviceSize().height() : (size() * devicePixelRatio()).height();
}

int TForm1::SameSpeedIndex() const
{
    return RadioGroupSameSpeed->ItemIndex();
}

int TForm1::NumberOfSprites() const
{
    return TrackBarNumberOfSprites->value();
}

bool TForm1::VerfolgerChecked() const
{
    return checkboxVerfolger->isChecked();
}

void TForm1::UpdateAlertness(double DeltaTime)
{
    m_alertness->UpdateAlertness(DeltaTime);
}

void TForm1::Redraw()
{
    if (m_canvasHost)
        m_canvasHost->Redraw();
}

int64_t TForm1::ElapsedMilliseconds() const
{
    return m_stopwatch ? m_stopwatch->ElapsedMilliseconds() : 0;
}
