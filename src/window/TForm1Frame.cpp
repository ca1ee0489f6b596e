#include "window/TForm1.h"

#include "alertness/AlertnessTask.h"
#include "canvas/ICanvasHost.h"
#include "window/PanelProfiles.h"
#include "window/RunRecorder.h"
#include "dialogs/GuardedDialogs.h"
#include "assets/BackgroundStore.h"
#include "engine/SceneRenderer.h"
#include "engine/SkCanvas.h"
#include "engine/StimulusEngine.h"
#include "widgets/TRadioGroup.h"

#include <QCheckBox>
#include <QPainter>
#include <QSlider>
#include <QTimer>

// The frame loop's pass, the canvas's painting, and what the engine reads
// from the window.

void TForm1::GameLoopPass()
{
    if (m_guardedDialogs->Open()) {
        // No frame runs behind a box; the loop goes on when it closes.
        FrameLoopTimer->stop();
        return;
    }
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

void TForm1::PaintCanvas(QPainter& painter, QSize size)
{
    if (!m_renderer) {
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        return;
    }
    SkCanvas canvas(painter);
    m_renderer->SkPaintBox1Draw(canvas, *m_engine, checkboxZeit->isChecked());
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

void TForm1::PlayNextPlaylistItem()
{
    m_profiles->PlayNextPlaylistItem();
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
