// Profiles and sequences as the window applies them: the panel's choices saved and loaded, the sequence manager, and sequence playback.
#pragma once

#include "window/BoxesBetweenFrames.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <memory>

class AlertnessTask;
class BackgroundStore;
class IDialogs;
class IFileStore;
class QWidget;
class RunRecorder;
class SequencePlayer;
class StimulusEngine;
struct PanelControls;
struct ProfileSettings;

// The profile and sequence buttons of the panel, and the playlist of the
// sequence that plays. A profile applied changes the panel's controls (their
// change handlers run as for the operator's own changes) and, during a run,
// the run. Every box goes through the boxes between frames or the window's
// guarded dialogs, so that playback inside a frame opens none itself.
class PanelProfiles {
    Q_DECLARE_TR_FUNCTIONS(PanelProfiles)
public:
    // What the profiles use of the window, borrowed; all outlive this.
    struct Parts {
        PanelControls& Panel;
        StimulusEngine& Engine;
        BackgroundStore& Backgrounds;
        AlertnessTask& Alertness;
        IDialogs& Dialogs;
        IFileStore& Files;
        RunRecorder& Recorder;
        BoxesBetweenFrames& Boxes;
        QString Folder;  // the profile folder
    };
    // What the window does for them.
    struct Hooks {
        std::function<void()> ShowChoices;    // previews and labels follow the panel's controls
        std::function<void()> StartRun;       // as the start button does, with no run active
        std::function<void()> EntryPlayed;    // after each step of playback, inside or outside a frame
        std::function<QWidget*()> PanelHolder;  // the window the panel is on, for the manager
    };
    PanelProfiles(const Parts& parts, Hooks hooks);
    ~PanelProfiles();
    PanelProfiles(const PanelProfiles&) = delete;
    PanelProfiles& operator=(const PanelProfiles&) = delete;

    // The panel's choices as a profile holds them.
    static ProfileSettings PanelChoices(const PanelControls& panel);

    // The profile folder, created when missing. A folder that cannot be
    // created is reported once, as an error box; its path is returned all the
    // same, so that the dialogs open near it and a save there fails visibly.
    QString EnsureProfileFolder();
    // Writes the panel's choices to `FileName`, replacing it atomically.
    // False, after one message with the error's text, when that failed.
    bool SaveSettingsToJSON(const QString& FileName);
    // Applies a profile file to the panel and, during a run, to the run. A
    // missing file, or one that is not a JSON object, changes nothing. False
    // only when the file could not be read (its error is shown).
    bool LoadSettingsFromJSON(const QString& FileName);
    void btnSaveProfileClick();
    void btnLoadProfileClick();
    void btnLoadSequenceClick();
    // Opens the sequence manager, modal, over the panel's window.
    void btnCreateSequenceClick();
    // Reads a sequence file and, when it holds entries, plays it in a run.
    void LoadPlaylistFromJSON(const QString& FileName);
    // The engine's turn for the next entry: applies it, or ends playback.
    void PlayNextPlaylistItem();
    SequencePlayer& Playlist() { return *m_player; }
    const SequencePlayer& Playlist() const { return *m_player; }

private:
    using MessageKind = BoxesBetweenFrames::Kind;

    Parts m_parts;
    Hooks m_hooks;
    std::unique_ptr<SequencePlayer> m_player;
    bool m_folderFailed = false;  // its error has been shown
};
