#pragma once

#include "profiles/SequenceFormat.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class IFileStore;

// The playlist of the last sequence loaded and the step to its next entry.
// Entries name profiles in the profile folder by their bare file names; a
// name with a folder part is never looked up (it counts as missing), so a
// sequence file cannot make the program open files elsewhere. The playback
// switch and the countdown of the entry shown (seconds) belong to the run
// and are passed in.
class SequencePlayer {
public:
    // `profileFolder` without a trailing separator.
    SequencePlayer(IFileStore& files, QString profileFolder);

    enum class Outcome {
        Applied,    // an entry's profile was applied; its duration is on the countdown
        EmptyList,  // no entries: playback ends
        NoneFound,  // no entry's profile exists: playback ends
    };

    // Moves to the next entry whose profile exists, wrapping from the last
    // to the first, trying each entry at most once, and hands its path to
    // `apply`. Sets `FPlaylistTimer` to the entry's duration; clears
    // `FPlaylistActive` when nothing was applied.
    Outcome PlayNextPlaylistItem(const std::function<void(const QString& path)>& apply, bool& FPlaylistActive,
                                 double& FPlaylistTimer);

    // The path of an entry's profile; empty for a name with a folder part.
    QString ProfilePath(const TPlaylistItem& item) const;

    // The path of the profile the next step would apply if it came now,
    // found the same way but without moving; empty when it would find none.
    QString NextProfilePath() const;

    std::vector<TPlaylistItem> FPlaylist;
    int32_t FPlaylistIndex = -1;  // the entry shown; -1 before the first

private:
    IFileStore& m_files;
    QString m_profileFolder;
};
