#include "window/TForm1.h"

#include "widgets/TComboBox.h"
#include "widgets/TRadioGroup.h"
#include "assets/BackgroundStore.h"
#include "engine/SceneRenderer.h"
#include "engine/StimulusEngine.h"
#include "profiles/IFileStore.h"
#include "profiles/ProfileFormat.h"
#include "profiles/SequencePlayer.h"
#include "window/PanelProfiles.h"

// What the window prepares ahead of the switches of a run, between frames,
// so that the frame of a switch finds its pictures ready.

void TForm1::PrepareNextEntry()
{
    const StimulusEngine& e = *m_engine;
    int background = -1;
    m_entryKindAhead = -1;
    const QString path = e.IsRunning && e.FPlaylistActive ? m_profiles->Playlist().NextProfilePath() : QString();
    QString error;
    // A profile that does not read names nothing ahead; its own turn reports it.
    if (const std::optional<QByteArray> bytes = path.isEmpty() ? std::nullopt : m_files->ReadAll(path, error, ProfileFormat::MaxFileBytes)) {
        const std::optional<ProfileRead> read =
            ProfileFormat::Read(std::string_view(bytes->constData(), bytes->size()));
        if (read) {
            const auto inChooser = [](const std::optional<int32_t>& index, const TComboBox* chooser) {
                return index && *index >= 0 && *index < chooser->count();
            };
            if (inChooser(read->background_index, ComboBackground))
                background = *read->background_index;
            m_entryKindAhead = inChooser(read->sprite_index, ComboSprite) ? *read->sprite_index : e.CurrentSpriteType;
            m_entryDirectionAhead = read->direction_index ? (*read->direction_index == 0 ? -1 : 1) : e.MoveDirection;
        }
    }
    m_backgrounds->PrepareAhead(background);
}

void TForm1::PrepareKindsAhead()
{
    const StimulusEngine& e = *m_engine;
    if (!m_renderer || !e.IsRunning || FramesLoading())
        return;
    const int count = ComboSprite->count();
    const int kind = ComboSprite->ItemIndex();
    // As the arrow keys step: from no choice to the first or the last.
    const int next = kind < count - 1 && kind >= 0 ? kind + 1 : 0;
    const int previous = kind >= 1 ? kind - 1 : count - 1;
    std::vector<std::pair<int, int>> coming = {{next, e.MoveDirection}, {previous, e.MoveDirection}};
    if (e.FPlaylistActive && m_entryKindAhead >= 0)
        coming.emplace_back(m_entryKindAhead, m_entryDirectionAhead);
    if (coming == m_kindsReady)
        return;
    // One copy a frame; the frames' lists are complete once loaded.
    for (const auto& [k, direction] : coming)
        if (!m_renderer->PrepareKind(e.Frames, k, direction, 1))
            return;
    m_kindsReady = coming;
}
