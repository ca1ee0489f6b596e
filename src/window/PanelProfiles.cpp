#include "window/TForm1.h"

#include "alertness/AlertnessTask.h"
#include "dialogs/IDialogs.h"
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

// Profiles, the sequence manager and sequence playback, as the window
// applies them to its panel and run.

namespace {

// Shown text and pattern of the profile dialogs' one filter.
const char* const kProfileFilter = QT_TRANSLATE_NOOP("TForm1", "JSON Profile|*.json");

}  // namespace

ProfileSettings TForm1::PanelChoices() const
{
    ProfileSettings s;
    s.background_index = ComboBackground->ItemIndex();
    s.sprite_index = ComboSprite->ItemIndex();
    s.speed = TrackBarSpeed->value();
    s.count = TrackBarNumberOfSprites->value();
    s.showtime = TrackBarDarbietungszeit->value();
    s.direction_index = RadioGroupDirection->ItemIndex();
    s.variance_index = RadioGroupSameSpeed->ItemIndex();
    s.alertness_index = RadioGroupAlertness->ItemIndex();
    s.verfolger = checkboxVerfolger->isChecked();
    s.show_timer = checkboxZeit->isChecked();
    return s;
}

bool TForm1::SaveSettingsToJSON(const QString& FileName)
{
    const std::string bytes = ProfileFormat::Write(PanelChoices());
    QString error;
    if (!m_files->WriteAll(FileName, QByteArray::fromStdString(bytes), error)) {
        m_dialogs->ShowError(error);
        return false;
    }
    return true;
}

bool TForm1::LoadSettingsFromJSON(const QString& FileName)
{
    // 1., 2. Missing, unreadable, not JSON or not an object: nothing changes.
    if (!m_files->FileExists(FileName))
        return true;
    QString error;
    const std::optional<QByteArray> bytes = m_files->ReadAll(FileName, error, ProfileFormat::MaxFileBytes);
    if (!bytes) {
        // Sequence playback loads inside a frame: the box waits for its end.
        ShowMessageBetweenFrames(error, MessageKind::Error);
        return false;
    }
    const std::optional<ProfileRead> read = ProfileFormat::Read(std::string_view(bytes->constData(), bytes->size()));
    if (!read)
        return true;

    // 3. The controls, in order; a track bar or radio group that changes
    //    runs its change handler at once.
    if (read->background_index)
        ComboBackground->SetItemIndex(*read->background_index);
    if (read->sprite_index)
        ComboSprite->SetItemIndex(*read->sprite_index);
    if (read->speed)
        TrackBarSpeed->setValue(*read->speed);
    if (read->count)
        TrackBarNumberOfSprites->setValue(*read->count);
    if (read->showtime)
        TrackBarDarbietungszeit->setValue(*read->showtime);
    if (read->direction_index)
        RadioGroupDirection->SetItemIndex(*read->direction_index);
    if (read->variance_index)
        RadioGroupSameSpeed->SetItemIndex(*read->variance_index);
    if (read->alertness_index)
        RadioGroupAlertness->SetItemIndex(*read->alertness_index);
    // 4.
    checkboxVerfolger->setChecked(read->verfolger);
    checkboxZeit->setChecked(read->show_timer);
    // 5.
    StimulusEngine& e = *m_engine;
    e.CurrentBackgroundIndex = ComboBackground->ItemIndex();
    m_backgrounds->Choose(e.CurrentBackgroundIndex, e.IsRunning);
    e.CurrentSpriteType = ComboSprite->ItemIndex();
    // 6.
    UpdatePreview();
    // 7.
    ShowSpeedLabel();
    ShowNumberOfSpritesLabel();
    // 8. Only the figure follows; counts and staircase run on.
    m_alertness->SetMode(RadioGroupAlertness->ItemIndex());
    // 9. A running run is rebuilt from the panel; its presentation timer runs on.
    if (e.IsRunning) {
        e.ResetBackgroundOffset();
        e.BaseSpeedFactor = TrackBarSpeed->value();
        e.MoveDirection = RadioGroupDirection->ItemIndex() == 0 ? -1 : 1;
        e.RecalculateSpeeds();
        e.AdjustSpriteCount();
        e.SpawnSprites();
    }
    return true;
}

QString TForm1::EnsureProfileFolder()
{
    const QString folder = m_folders.ProfileFolder();
    QString error;
    if (!ProfileFolder::Ensure(folder, error) && !m_profileFolderFailed) {
        m_profileFolderFailed = true;
        ShowMessageBetweenFrames(tr("Der Ordner für Profile und Sequenzen kann nicht angelegt werden:\r\n%1").arg(error),
                                 MessageKind::Error);
    }
    return folder;
}

void TForm1::btnSaveProfileClick()
{
    const QString folder = EnsureProfileFolder();
    const std::optional<QString> path =
        m_dialogs->SaveFileName(folder, tr(kProfileFilter), QStringLiteral("json"), tr("MeinProfil.json"));
    if (!path)
        return;
    if (SaveSettingsToJSON(*path)) {
        m_recorder->ProfileFileUsed(*path);
        m_dialogs->ShowMessage(tr("Profil erfolgreich gespeichert!"));
    }
}

void TForm1::btnLoadProfileClick()
{
    const QString folder = EnsureProfileFolder();
    const std::optional<QString> path = m_dialogs->OpenFileName(folder, tr(kProfileFilter));
    if (!path)
        return;
    if (m_files->FileExists(*path))
        m_recorder->ProfileFileUsed(*path);
    LoadSettingsFromJSON(*path);
}

void TForm1::btnLoadSequenceClick()
{
    const QString folder = EnsureProfileFolder();
    if (const std::optional<QString> path =
            m_dialogs->OpenFileName(folder, tr("Sequenz-Dateien (*.seq)|*.seq|Alle Dateien|*.*"),
                                    tr("Automatisierte Sequenz laden")))
        LoadPlaylistFromJSON(*path);
}

void TForm1::LoadPlaylistFromJSON(const QString& FileName)
{
    StimulusEngine& e = *m_engine;
    SequencePlayer& player = *m_player;
    // 1.
    if (!m_files->FileExists(FileName))
        return;
    // 2.
    player.FPlaylist.clear();
    e.FPlaylistActive = false;
    // 3. A read error ends the load with the list empty.
    QString error;
    const std::optional<QByteArray> bytes = m_files->ReadAll(FileName, error, SequenceFormat::MaxFileBytes);
    if (!bytes) {
        m_dialogs->ShowError(error);
        return;
    }
    // 4., 5. A value of the wrong kind keeps the entries before it and starts nothing.
    SequenceRead read = SequenceFormat::Read(std::string_view(bytes->constData(), bytes->size()));
    player.FPlaylist = std::move(read.Items);
    if (read.TypeError) {
        m_dialogs->ShowError(tr("Ungültige Typumwandlung."));
        return;
    }
    // 6.
    if (player.FPlaylist.empty()) {
        m_dialogs->ShowMessage(tr("Keine gültigen Einträge in der Playlist gefunden."));
        return;
    }
    m_dialogs->ShowMessage(
        tr("%1 Einträge in der Sequenz geladen. Start!").arg(static_cast<qlonglong>(player.FPlaylist.size())));
    m_recorder->SequenceLoaded(FileName);
    player.FPlaylistIndex = -1;
    e.FPlaylistActive = true;
    if (!e.IsRunning)
        btnStartStopClick();
    PlayNextPlaylistItem();
}

void TForm1::PlayNextPlaylistItem()
{
    StimulusEngine& e = *m_engine;
    const SequencePlayer::Outcome outcome = m_player->PlayNextPlaylistItem(
        [this](const QString& path) { return LoadSettingsFromJSON(path); }, e.FPlaylistActive, e.FPlaylistTimer);
    const size_t entry = static_cast<size_t>(m_player->FPlaylistIndex);
    if (outcome == SequencePlayer::Outcome::Applied && entry < m_player->FPlaylist.size())
        m_recorder->SequenceEntry(QString::fromStdString(m_player->FPlaylist[entry].FileName),
                                  m_player->FPlaylist[entry].Duration);
    if (outcome == SequencePlayer::Outcome::NoneFound)
        ShowMessageBetweenFrames(tr("Sequenz beendet: Keine der Profil-Dateien wurde gefunden."));
    else if (outcome == SequencePlayer::Outcome::NoneRead)
        ShowMessageBetweenFrames(tr("Sequenz beendet: Keine der Profil-Dateien konnte gelesen werden."));
    // The next entry's background is decoded while this one is shown.
    QMetaObject::invokeMethod(this, [this] { PrepareNextEntry(); }, Qt::QueuedConnection);
}

void TForm1::btnCreateSequenceClick()
{
    // A fresh manager each time, with an empty sequence and the profiles
    // found now; gone when it closes.
    TForm2 manager(EnsureProfileFolder(), *m_dialogs, *m_files, PanelHolder());
    manager.exec();
}
