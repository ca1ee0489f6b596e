#include "window/TForm1.h"

#include "engine/StimulusEngine.h"
#include "profiles/SequencePlayer.h"
#include "window/PanelProfiles.h"
#include "widgets/TComboBox.h"
#include "widgets/TRadioGroup.h"
#include "window/RunRecorder.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QSlider>
#include <QTimer>

// The window's side of the console: the run's state as the console shows
// it, and the console's keys and note.

ConsoleRunState TForm1::RunState() const
{
    const StimulusEngine& e = *m_engine;
    ConsoleRunState s;
    s.Running = e.IsRunning;
    s.ElapsedMs = e.IsRunning ? m_stopwatch->ElapsedMilliseconds() - e.FSessionStartTick : 0;
    if (TimerDarbietungszeit->isActive())
        s.LeftMs = TimerDarbietungszeit->remainingTime();
    const SequencePlayer& player = m_profiles->Playlist();
    const size_t entry = static_cast<size_t>(player.FPlaylistIndex);
    if (e.FPlaylistActive && entry < player.FPlaylist.size()) {
        s.EntryName = QFileInfo(QString::fromStdString(player.FPlaylist[entry].FileName)).completeBaseName();
        s.EntryNumber = int(entry) + 1;
        s.EntryCount = int(player.FPlaylist.size());
        s.EntryLeftMs = int64_t(e.FPlaylistTimer * 1000);
    }
    s.Background = ComboBackground->ChosenText();
    s.StimulusKind = ComboSprite->ChosenText();
    s.Direction = e.MoveDirection < 0 ? tr("Nach Links") : tr("Nach Rechts");
    s.Speed = TrackBarSpeed->value();
    s.Count = TrackBarNumberOfSprites->value();
    s.Pursuit = checkboxVerfolger->isChecked();
    s.TimeOverlay = checkboxZeit->isChecked();

    const TAlertnessState& a = e.AlertnessVars;
    s.AlertnessMode = a.ActiveMode;
    s.AlertnessModeName = RadioGroupAlertness->Items().value(a.ActiveMode);
    s.Position = a.CurrentStep + 1;
    s.MaxSteps = a.MaxSteps;
    s.Hits = a.TotalHits;
    s.Misses = a.TotalMisses;
    s.FalseAlarms = a.TotalFalseAlarms;
    s.Presentations = a.TotalHits + a.TotalMisses + (a.IsVisible ? 1 : 0);
    const std::vector<AlertnessEvent>& events = m_recorder->AlertnessEvents();
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->Kind == AlertnessEventKind::Hit) {
            s.LastReactionMs = it->ReactionMs;
            break;
        }
    s.MedianReactionMs = MedianReactionMs(events);
    return s;
}

void TForm1::ConsoleKey(uint16_t key, std::optional<uint64_t> timestamp)
{
    if (timestamp) {
        const RunRecorder::KeyTime keyTime(*m_recorder, *timestamp);
        FormKeyDown(key);
    } else {
        FormKeyDown(key);
    }
}

void TForm1::ConsoleNote(const QString& note)
{
    m_recorder->SetRunNote(note);
}
