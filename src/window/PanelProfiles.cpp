/*
 * Carries the panel's choices to and from profile files and plays sequences of such files. Saving
 * gathers the controls into a ProfileSettings and writes it; loading goes from the file to the
 * controls and from there to the engine, so that panel and run agree. A sequence is read into the
 * player's list, and its entries are then applied through the same LoadSettingsFromJSON. Playback
 * state is split: the list and index are the player's, the active flag and timer the engine's.
 */
#include "window/PanelProfiles.h"

#include "alertness/AlertnessTask.h"
#include "dialogs/IDialogs.h"
#include "window/PanelControls.h"
#include "window/RunRecorder.h"
#include "widgets/TComboBox.h"
#include "window/TForm2.h"
#include "widgets/TRadioGroup.h"
#include "assets/BackgroundStore.h"
#include "engine/StimulusEngine.h"
#include "profiles/IFileStore.h"
#include "profiles/ProfileFolder.h"
#include "profiles/ProfileFormat.h"
#include "profiles/SequenceFormat.h"
#include "profiles/SequencePlayer.h"

#include <QCheckBox>
#include <QSlider>

namespace {

// Shown text and pattern of the profile dialogs' one filter.
const char* const kProfileFilter = QT_TRANSLATE_NOOP("PanelProfiles", "JSON Profile|*.json");

}  // namespace

PanelProfiles::PanelProfiles(const Parts& parts, Hooks hooks)
    : m_parts(parts),
      m_hooks(std::move(hooks)),
      m_player(std::make_unique<SequencePlayer>(parts.Files, parts.Folder))
{
}

// Defined here because the header only declares SequencePlayer, and the unique_ptr needs the
// complete type to delete it.
PanelProfiles::~PanelProfiles() = default;

ProfileSettings PanelProfiles::PanelChoices(const PanelControls& p)
{
    ProfileSettings s;
    s.background_index = p.ComboBackground->ItemIndex();
    s.sprite_index = p.ComboSprite->ItemIndex();
    s.speed = p.TrackBarSpeed->value();
    s.count = p.TrackBarNumberOfSprites->value();
    s.showtime = p.TrackBarDarbietungszeit->value();
    s.direction_index = p.RadioGroupDirection->ItemIndex();
    s.variance_index = p.RadioGroupSameSpeed->ItemIndex();
    s.alertness_index = p.RadioGroupAlertness->ItemIndex();
    s.verfolger = p.checkboxVerfolger->isChecked();
    s.show_timer = p.checkboxZeit->isChecked();
    return s;
}

bool PanelProfiles::SaveSettingsToJSON(const QString& FileName)
{
    const std::string bytes = ProfileFormat::Write(PanelChoices(m_parts.Panel));
    QString error;
    if (!m_parts.Files.WriteAll(FileName, QByteArray::fromStdString(bytes), error)) {
        m_parts.Dialogs.ShowError(error);
        return false;
    }
    return true;
}

// An index or number the file lacks leaves its control as it is, so a partial profile changes only
// what it names. The two check boxes are the exception: they are set at every load.
bool PanelProfiles::LoadSettingsFromJSON(const QString& FileName)
{
    // 1., 2. Missing, unreadable, not JSON or not an object: nothing changes.
    if (!m_parts.Files.FileExists(FileName))
        return true;
    QString error;
    const std::optional<QByteArray> bytes = m_parts.Files.ReadAll(FileName, error, ProfileFormat::MaxFileBytes);
    // The error goes to the boxes between frames and not to the dialogs, as it does when saving.
    if (!bytes) {
        // Sequence playback loads inside a frame: the box waits for its end.
        m_parts.Boxes.Show(error, MessageKind::Error);
        return false;
    }
    const std::optional<ProfileRead> read = ProfileFormat::Read(std::string_view(bytes->constData(), bytes->size()));
    // The file could be read, so the caller gets true although nothing was applied; false is kept
    // for read errors.
    if (!read)
        return true;

    PanelControls& p = m_parts.Panel;
    // 3. The controls, in order; a track bar or radio group that changes
    //    runs its change handler at once.
    if (read->background_index)
        p.ComboBackground->SetItemIndex(*read->background_index);
    if (read->sprite_index)
        p.ComboSprite->SetItemIndex(*read->sprite_index);
    if (read->speed)
        p.TrackBarSpeed->setValue(*read->speed);
    if (read->count)
        p.TrackBarNumberOfSprites->setValue(*read->count);
    if (read->showtime)
        p.TrackBarDarbietungszeit->setValue(*read->showtime);
    if (read->direction_index)
        p.RadioGroupDirection->SetItemIndex(*read->direction_index);
    if (read->variance_index)
        p.RadioGroupSameSpeed->SetItemIndex(*read->variance_index);
    if (read->alertness_index)
        p.RadioGroupAlertness->SetItemIndex(*read->alertness_index);
    // 4.
    p.checkboxVerfolger->setChecked(read->verfolger);
    p.checkboxZeit->setChecked(read->show_timer);
    // 5.
    StimulusEngine& e = m_parts.Engine;
    // Taken from the box and not from the file, so that a profile without an index leaves the
    // engine on the panel's present choice.
    e.CurrentBackgroundIndex = p.ComboBackground->ItemIndex();
    m_parts.Backgrounds.Choose(e.CurrentBackgroundIndex, e.IsRunning);
    e.CurrentSpriteType = p.ComboSprite->ItemIndex();
    // 6., 7. The previews, the speed and number labels.
    m_hooks.ShowChoices();
    // 8. Only the figure follows; counts and staircase run on.
    m_parts.Alertness.SetMode(p.RadioGroupAlertness->ItemIndex());
    // 9. A running run is rebuilt from the panel; its presentation timer runs on.
    if (e.IsRunning) {
        e.ResetBackgroundOffset();
        // Speed and direction are stored before RecalculateSpeeds so that it finds the new values.
        // Direction item 0 gives -1, every other index gives 1.
        e.BaseSpeedFactor = p.TrackBarSpeed->value();
        e.MoveDirection = p.RadioGroupDirection->ItemIndex() == 0 ? -1 : 1;
        e.RecalculateSpeeds();
        e.AdjustSpriteCount();
        e.SpawnSprites();
    }
    return true;
}

QString PanelProfiles::EnsureProfileFolder()
{
    const QString folder = m_parts.Folder;
    QString error;
    // Ensure is tried at each call, even after a failure, so a folder that can be made later still
    // is. m_folderFailed holds back only the repeated box.
    if (!ProfileFolder::Ensure(folder, error) && !m_folderFailed) {
        m_folderFailed = true;
        m_parts.Boxes.Show(tr("Der Ordner für Profile und Sequenzen kann nicht angelegt werden:\r\n%1").arg(error),
                           MessageKind::Error);
    }
    return folder;
}

void PanelProfiles::btnSaveProfileClick()
{
    const QString folder = EnsureProfileFolder();
    const std::optional<QString> path =
        m_parts.Dialogs.SaveFileName(folder, tr(kProfileFilter), QStringLiteral("json"), tr("MeinProfil.json"));
    if (!path)
        return;
    // Only a profile that was really written is noted for the run record; a failed save has
    // already shown its error.
    if (SaveSettingsToJSON(*path)) {
        m_parts.Recorder.ProfileFileUsed(*path);
        m_parts.Dialogs.ShowMessage(tr("Profil erfolgreich gespeichert!"));
    }
}

void PanelProfiles::btnLoadProfileClick()
{
    const QString folder = EnsureProfileFolder();
    const std::optional<QString> path = m_parts.Dialogs.OpenFileName(folder, tr(kProfileFilter));
    if (!path)
        return;
    // The load's result cannot replace this test, since it is true for a missing file too. The
    // path is noted before the load, whatever the file turns out to hold.
    if (m_parts.Files.FileExists(*path))
        m_parts.Recorder.ProfileFileUsed(*path);
    LoadSettingsFromJSON(*path);
}

void PanelProfiles::btnLoadSequenceClick()
{
    const QString folder = EnsureProfileFolder();
    if (const std::optional<QString> path =
            m_parts.Dialogs.OpenFileName(folder, tr("Sequenz-Dateien (*.seq)|*.seq|Alle Dateien|*.*"),
                                         tr("Automatisierte Sequenz laden")))
        LoadPlaylistFromJSON(*path);
}

void PanelProfiles::LoadPlaylistFromJSON(const QString& FileName)
{
    StimulusEngine& e = m_parts.Engine;
    SequencePlayer& player = *m_player;
    // 1.
    if (!m_parts.Files.FileExists(FileName))
        return;
    // 2.
    player.FPlaylist.clear();
    e.FPlaylistActive = false;
    // 3. A read error ends the load with the list empty.
    QString error;
    const std::optional<QByteArray> bytes = m_parts.Files.ReadAll(FileName, error, SequenceFormat::MaxFileBytes);
    if (!bytes) {
        m_parts.Dialogs.ShowError(error);
        return;
    }
    // 4., 5. A value of the wrong kind keeps the entries before it and starts nothing.
    SequenceRead read = SequenceFormat::Read(std::string_view(bytes->constData(), bytes->size()));
    player.FPlaylist = std::move(read.Items);
    if (read.TypeError) {
        m_parts.Dialogs.ShowError(tr("Ungültige Typumwandlung."));
        return;
    }
    // 6.
    if (player.FPlaylist.empty()) {
        m_parts.Dialogs.ShowMessage(tr("Keine gültigen Einträge in der Playlist gefunden."));
        return;
    }
    m_parts.Dialogs.ShowMessage(
        tr("%1 Einträge in der Sequenz geladen. Start!").arg(static_cast<qlonglong>(player.FPlaylist.size())));
    // Comes before StartRun: with no run active the recorder keeps the path, and RunStarted then
    // puts it into the new run's settings. In an active run the path goes to that run at once.
    m_parts.Recorder.SequenceLoaded(FileName);
    // The index stands before the first entry, 0, until the first step is played below.
    player.FPlaylistIndex = -1;
    e.FPlaylistActive = true;
    // The run has to be going before the first entry is applied, because LoadSettingsFromJSON
    // passes speed, direction and number on to the engine only while IsRunning is set.
    if (!e.IsRunning)
        m_hooks.StartRun();
    PlayNextPlaylistItem();
}

// Plays one step: the player is given LoadSettingsFromJSON as its loader, and its outcome decides
// what is recorded and which box is shown. The hook at the end runs for every outcome, so the
// window also hears of a sequence that ended.
void PanelProfiles::PlayNextPlaylistItem()
{
    StimulusEngine& e = m_parts.Engine;
    const SequencePlayer::Outcome outcome = m_player->PlayNextPlaylistItem(
        [this](const QString& path) { return LoadSettingsFromJSON(path); }, e.FPlaylistActive, e.FPlaylistTimer);
    // An index of -1 becomes the largest size_t, so the size test below turns it away together
    // with an index past the end.
    const size_t entry = static_cast<size_t>(m_player->FPlaylistIndex);
    if (outcome == SequencePlayer::Outcome::Applied && entry < m_player->FPlaylist.size())
        m_parts.Recorder.SequenceEntry(QString::fromStdString(m_player->FPlaylist[entry].FileName),
                                       m_player->FPlaylist[entry].Duration);
    if (outcome == SequencePlayer::Outcome::NoneFound)
        m_parts.Boxes.Show(tr("Sequenz beendet: Keine der Profil-Dateien wurde gefunden."), MessageKind::Message);
    else if (outcome == SequencePlayer::Outcome::NoneRead)
        m_parts.Boxes.Show(tr("Sequenz beendet: Keine der Profil-Dateien konnte gelesen werden."), MessageKind::Message);
    m_hooks.EntryPlayed();
}

void PanelProfiles::btnCreateSequenceClick()
{
    // A fresh manager each time, with an empty sequence and the profiles
    // found now; gone when it closes.
    TForm2 manager(EnsureProfileFolder(), m_parts.Dialogs, m_parts.Files, m_hooks.PanelHolder());
    manager.exec();
}
