#include "app/TForm1.h"

#include "app/TComboBox.h"
#include "assets/BackgroundStore.h"
#include "engine/StimulusEngine.h"
#include "profiles/IFileStore.h"
#include "profiles/ProfileFormat.h"
#include "profiles/SequencePlayer.h"

// What the window prepares ahead of the switches of a run, between frames,
// so that the frame of a switch finds its pictures ready.

void TForm1::PrepareNextEntry()
{
    const StimulusEngine& e = *m_engine;
    int background = -1;
    const QString path = e.IsRunning && e.FPlaylistActive ? m_player->NextProfilePath() : QString();
    QString error;
    // A profile that does not read names nothing ahead; its own turn reports it.
    if (const std::optional<QByteArray> bytes = path.isEmpty() ? std::nullopt : m_files->ReadAll(path, error)) {
        const std::optional<ProfileRead> read =
            ProfileFormat::Read(std::string_view(bytes->constData(), bytes->size()));
        if (read && read->background_index && *read->background_index >= 0 &&
            *read->background_index < ComboBackground->count())
            background = *read->background_index;
    }
    m_backgrounds->PrepareAhead(background);
}
