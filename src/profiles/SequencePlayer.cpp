#include "profiles/SequencePlayer.h"

#include "profiles/IFileStore.h"

namespace {

// The entry after `index` of `count`, from the last (or from outside the
// list) to the first.
int32_t following(int32_t index, int32_t count)
{
    return index + 1 >= count || index + 1 < 0 ? 0 : index + 1;
}

}  // namespace

SequencePlayer::SequencePlayer(IFileStore& files, QString profileFolder)
    : m_files(files), m_profileFolder(std::move(profileFolder))
{
}

QString SequencePlayer::ProfilePath(const TPlaylistItem& item) const
{
    if (!SequenceFormat::IsPlainFileName(item.FileName))
        return QString();
    return m_profileFolder + QLatin1Char('/') + QString::fromStdString(item.FileName);
}

SequencePlayer::Outcome SequencePlayer::PlayNextPlaylistItem(const std::function<void(const QString&)>& apply,
                                                             bool& FPlaylistActive, double& FPlaylistTimer)
{
    if (FPlaylist.empty()) {
        FPlaylistActive = false;
        return Outcome::EmptyList;
    }
    const int32_t count = static_cast<int32_t>(FPlaylist.size());
    for (int32_t attempts = 0; attempts < count; ++attempts) {
        FPlaylistIndex = following(FPlaylistIndex, count);
        const TPlaylistItem& item = FPlaylist[static_cast<size_t>(FPlaylistIndex)];
        const QString path = ProfilePath(item);
        if (!path.isEmpty() && m_files.FileExists(path)) {
            const int32_t duration = item.Duration;  // `apply` may change the list; keep what we need
            apply(path);
            FPlaylistTimer = duration;
            return Outcome::Applied;
        }
    }
    FPlaylistActive = false;
    return Outcome::NoneFound;
}

QString SequencePlayer::NextProfilePath() const
{
    const int32_t count = static_cast<int32_t>(FPlaylist.size());
    int32_t index = FPlaylistIndex;
    for (int32_t attempts = 0; attempts < count; ++attempts) {
        index = following(index, count);
        const QString path = ProfilePath(FPlaylist[static_cast<size_t>(index)]);
        if (!path.isEmpty() && m_files.FileExists(path))
            return path;
    }
    return QString();
}
