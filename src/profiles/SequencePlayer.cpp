/*
 * Steps through the playlist in a circle and hands the next existing profile to the caller's
 * callback. One step looks for a file entry by entry, applies the first one found, and then sets
 * the countdown or ends playback. The position, the count of unapplied entries and the step number
 * outlive the call, since a round of unreadable files is spread over several steps. The callback
 * may re-enter the player, so what follows it relies on the step number.
 */
#include "profiles/SequencePlayer.h"

#include "profiles/IFileStore.h"

namespace {

// The entry after `index` of `count`, from the last (or from outside the
// list) to the first.
int32_t following(int32_t index, int32_t count)
{
    // With 3 entries, -1 gives 0, 1 gives 2, and 2 gives 0; an index of 7 left from a longer list
    // also gives 0.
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

QString SequencePlayer::ExistingProfile(const TPlaylistItem& item, std::optional<QStringList>& listing) const
{
    const QString path = ProfilePath(item);
    // An empty path, from a name that is not plain, is returned at once and never compared with
    // the listing.
    if (path.isEmpty() || m_files.FileExists(path))
        return path;
    if (!listing)
        listing = m_files.FileNames(m_profileFolder);
    const QString name = QString::fromStdString(item.FileName);
    for (const QString& candidate : *listing) {
        // The candidate's own spelling is returned, since a file system that heeds case would not
        // find the playlist's.
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return m_profileFolder + QLatin1Char('/') + candidate;
    }
    return QString();
}

SequencePlayer::Outcome SequencePlayer::PlayNextPlaylistItem(const std::function<bool(const QString&)>& apply,
                                                             bool& FPlaylistActive, double& FPlaylistTimer)
{
    if (FPlaylist.empty()) {
        FPlaylistActive = false;
        return Outcome::EmptyList;
    }
    const int32_t count = static_cast<int32_t>(FPlaylist.size());
    // An index below 0 means a fresh start, so failures of an earlier playback must not count
    // towards this round.
    if (FPlaylistIndex < 0)
        m_stepsUnapplied = 0;
    std::optional<QStringList> listing;  // read once per step, when a name is not there exactly
    const uint64_t step = ++m_steps;
    for (int32_t attempts = 0; attempts < count; ++attempts) {
        // The position is stored before the callback runs, so a step made inside it goes on from
        // this entry.
        FPlaylistIndex = following(FPlaylistIndex, count);
        const TPlaylistItem& item = FPlaylist[static_cast<size_t>(FPlaylistIndex)];
        const QString path = ExistingProfile(item, listing);
        if (!path.isEmpty()) {
            const int32_t duration = item.Duration;  // `apply` may change the list; keep what we need
            const bool applied = apply(path);
            // Tested before the countdown, switch or counter is written, as those now belong to
            // the inner step.
            if (m_steps != step)
                return Outcome::Overtaken;
            if (!applied) {
                // The entry takes no time: the next one follows in the next
                // frame, unless a whole round has gone without a profile.
                FPlaylistTimer = 0;
                // Counts the missing entries just passed as well as this one. Of 3 entries, the
                // first missing and the others unreadable: the first step adds 2, the next adds 1,
                // and 3 ends playback.
                m_stepsUnapplied += attempts + 1;
                if (m_stepsUnapplied >= count) {
                    FPlaylistActive = false;
                    return Outcome::NoneRead;
                }
                return Outcome::Unreadable;
            }
            m_stepsUnapplied = 0;
            FPlaylistTimer = duration;
            return Outcome::Applied;
        }
    }
    // The countdown is left as it was; only the switch tells the run to stop.
    FPlaylistActive = false;
    return Outcome::NoneFound;
}

QString SequencePlayer::NextProfilePath() const
{
    const int32_t count = static_cast<int32_t>(FPlaylist.size());
    int32_t index = FPlaylistIndex;
    // A full round ends at the entry shown now, so a list with a single existing profile can name
    // that one again.
    for (int32_t attempts = 0; attempts < count; ++attempts) {
        index = following(index, count);
        const QString path = ProfilePath(FPlaylist[static_cast<size_t>(index)]);
        if (!path.isEmpty() && m_files.FileExists(path))
            return path;
    }
    return QString();
}
