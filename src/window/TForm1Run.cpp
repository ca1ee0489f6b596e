#include "window/TForm1.h"

#include "alertness/AlertnessReport.h"
#include "alertness/AlertnessTask.h"
#include "alertness/ISoundCues.h"
#include "window/RunRecorder.h"
#include "window/WindowRecord.h"
#include "dialogs/IDialogs.h"
#include "assets/BackgroundStore.h"
#include "engine/ICursor.h"
#include "engine/StimulusEngine.h"
#include "widgets/TComboBox.h"
#include "widgets/TRadioGroup.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <algorithm>

// A run's start and stop, the presentation time, and the alertness task's
// reaction and cues.

void TForm1::btn_ExitClick()
{
    QCoreApplication::quit();
}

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
    btnStartStop->setText(tr("Stop"));
    PanelSettings->hide();
    SyncPanelWindow();
    setFocus();
    const int minutes = TrackBarDarbietungszeit->value();
    if (minutes > 0) {
        TimerDarbietungszeit->setInterval(minutes * 1000 * 60);
        TimerDarbietungszeit->start();
    }
    m_record->RecordRunStart();
}

void TForm1::StopSimulation()
{
    StimulusEngine& e = *m_engine;
    e.IsRunning = false;
    FrameLoopTimer->stop();
    m_boxes->ForgetPresentationEnd();
    e.FPlaylistActive = false;
    if (e.FCursorIsHidden) {
        m_cursor->ShowCursor(true);
        e.FCursorIsHidden = false;
    }
    TimerDarbietungszeit->stop();
    btnStartStop->setText(tr("Start"));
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
        m_dialogs->ShowMessage(ShownAlertnessResult(e.AlertnessVars));
    m_recorder->AfterStop();
}

void TForm1::timerdarbietungbeenden()
{
    m_recorder->SetStopReason(RunEnd::PresentationTime);
    StopSimulation();
    Redraw();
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
