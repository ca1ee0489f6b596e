/*
 * Gathers a snapshot of the run from the engine, panel, player and recorder, and passes keys and
 * notes the other way. RunState() fills a fresh state on each call, and what does not apply keeps
 * the defaults of ConsoleRunState. ConsoleKey() hands keys to the handler given at construction,
 * and notes go straight to the recorder.
 */
#include "window/ConsoleRunView.h"

#include "engine/IStopwatch.h"

#include "engine/StimulusEngine.h"
#include "profiles/SequencePlayer.h"
#include "window/PanelControls.h"
#include "widgets/TComboBox.h"
#include "widgets/TRadioGroup.h"
#include "window/RunRecorder.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QSlider>
#include <QTimer>

ConsoleRunView::ConsoleRunView(const Parts& parts, std::function<void(uint16_t key)> key)
    : m_parts(parts), m_key(std::move(key))
{
}

ConsoleRunState ConsoleRunView::RunState() const
{
    const StimulusEngine& e = m_parts.Engine;
    const PanelControls& p = m_parts.Panel;
    ConsoleRunState s;
    s.Running = e.IsRunning;
    s.ElapsedMs = e.IsRunning ? m_parts.Stopwatch.ElapsedMilliseconds() - e.FSessionStartTick : 0;
    // remainingTime() is -1 for an inactive timer, so LeftMs is set only while it runs.
    if (p.TimerDarbietungszeit->isActive())
        s.LeftMs = p.TimerDarbietungszeit->remainingTime();
    const SequencePlayer& player = m_parts.Playlist;
    // A negative index turns into a huge size_t and so fails the size test below.
    const size_t entry = static_cast<size_t>(player.FPlaylistIndex);
    if (e.FPlaylistActive && entry < player.FPlaylist.size()) {
        s.EntryName = QFileInfo(QString::fromStdString(player.FPlaylist[entry].FileName)).completeBaseName();
        s.EntryNumber = int(entry) + 1;
        s.EntryCount = int(player.FPlaylist.size());
        s.EntryLeftMs = int64_t(e.FPlaylistTimer * 1000);
    }
    s.Background = p.ComboBackground->ChosenText();
    s.StimulusKind = p.ComboSprite->ChosenText();
    // As the panel names it: left first, then right.
    s.Direction = p.RadioGroupDirection->Items().value(e.MoveDirection < 0 ? 0 : 1);
    s.Speed = p.TrackBarSpeed->value();
    s.Count = p.TrackBarNumberOfSprites->value();
    s.Pursuit = p.checkboxVerfolger->isChecked();
    s.TimeOverlay = p.checkboxZeit->isChecked();

    const TAlertnessState& a = e.AlertnessVars;
    s.AlertnessMode = a.ActiveMode;
    // value() gives an empty name for a mode without an item, where operator[] would read outside
    // the list.
    s.AlertnessModeName = p.RadioGroupAlertness->Items().value(a.ActiveMode);
    s.Position = a.CurrentStep + 1;
    s.MaxSteps = a.MaxSteps;
    s.Hits = a.TotalHits;
    s.Misses = a.TotalMisses;
    s.FalseAlarms = a.TotalFalseAlarms;
    // A visible one counts on top of the hits and misses: 3 hits and 1 miss make 5 while it shows.
    s.Presentations = a.TotalHits + a.TotalMisses + (a.IsVisible ? 1 : 0);
    const std::vector<AlertnessEvent>& events = m_parts.Recorder.AlertnessEvents();
    // Searched from the end, so the hit recorded last is taken; without a hit LastReactionMs keeps
    // its default.
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->Kind == AlertnessEventKind::Hit) {
            s.LastReactionMs = it->ReactionMs;
            break;
        }
    s.MedianReactionMs = MedianReactionMs(events);
    return s;
}

void ConsoleRunView::ConsoleKey(uint16_t key, std::optional<uint64_t> timestamp)
{
    if (timestamp) {
        // Named so that it lives until m_key() has returned; an unnamed temporary would be gone
        // before the key is handled.
        const RunRecorder::KeyTime keyTime(m_parts.Recorder, *timestamp);
        m_key(key);
    } else {
        m_key(key);
    }
}

void ConsoleRunView::ConsoleNote(const QString& note)
{
    m_parts.Recorder.SetRunNote(note);
}
