#pragma once

#include "profiles/SequenceFormat.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class IFileStore;

// The playlist of the last sequence loaded and the step to its next entry.
// Entries name profiles in the profile folder by their bare file names; a
// name with a folder part is never looked up (it counts as missing), so a
// sequence file cannot make the program open files elsewhere. A name that
// is not there exactly finds a file whose name differs only in letter case
// (a profile folder copied from a system that ignores case): the first such
// file in the folder's listing order (IFileStore::FileNames). The playback
// switch and the countdown of the entry shown (seconds) belong to the run
// and are passed in.
class SequencePlayer {
public:
    // `profileFolder` without a trailing separator.
    SequencePlayer(IFileStore& files, QString profileFolder);

    enum class Outcome {
        Applied,     // an entry's profile was applied; its duration is on the countdown
        Unreadable,  // an entry's profile exists but could not be read: the countdown is 0
        EmptyList,   // no entries: playback ends
        NoneFound,   // no entry's profile exists: playback ends
        NoneRead,    // a whole round since the last entry applied could not be read: playback ends
        Overtaken,   // a step made from inside `apply` took over; this one changed nothing after it
    };

    // Moves to the next entry whose profile exists, wrapping from the last
    // to the first, trying each entry at most once, and hands its path to
    // `apply`, which is false when the file could not be read. Sets
    // `FPlaylistTimer` to the entry's duration, or to 0 for a file that could
    // not be read, so that the next frame moves on; clears `FPlaylistActive`
    // when no profile exists, or when every entry of a whole round since the
    // last one applied (or since the start, FPlaylistIndex -1) was missing or
    // unreadable, so that unreadable files do not bring an error every frame.
    // Should `apply` make a step itself (an event loop of a box running a
    // frame), that step's entry and countdown stand.
    Outcome PlayNextPlaylistItem(const std::function<bool(const QString& path)>& apply, bool& FPlaylistActive,
                                 double& FPlaylistTimer);

    // The path of an entry's profile under its exact name; empty for a name
    // with a folder part.
    QString ProfilePath(const TPlaylistItem& item) const;

    // The path of the profile the next step would apply if it came now,
    // found the same way but without moving; empty when it would find none.
    QString NextProfilePath() const;

    std::vector<TPlaylistItem> FPlaylist;
    int32_t FPlaylistIndex = -1;  // the entry shown; -1 before the first

private:
    // The path of the entry's profile that exists: the exact name, or else
    // the first name in the listing that differs only in letter case; empty
    // when there is none. `listing` is the folder's, read here when needed.
    QString ExistingProfile(const TPlaylistItem& item, std::optional<QStringList>& listing) const;

    IFileStore& m_files;
    QString m_profileFolder;
    int32_t m_stepsUnapplied = 0;  // entries passed over since the last one applied
    uint64_t m_steps = 0;          // steps begun, to see one begun inside `apply`
};
