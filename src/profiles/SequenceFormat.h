#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The sequence file: {"playlist":[{"file":...,"duration":...},...]},
// compact, UTF-8 without byte-order mark. Needs no window.

// One entry: a profile's file name (UTF-8, relative to the profile folder)
// and how long it is shown, in seconds.
struct TPlaylistItem {
    std::string FileName;
    int32_t Duration = 0;
};

// What reading found: the entries in file order, and whether a value of the
// wrong kind ended the reading early (the entries before it are kept).
struct SequenceRead {
    std::vector<TPlaylistItem> Items;
    bool TypeError = false;
};

namespace SequenceFormat {

// The file's bytes for `files`, each shown for `duration` seconds.
std::string Write(const std::vector<std::string>& files, int32_t duration);

// Reads a file's bytes (a leading byte-order mark is skipped). Text that is
// not JSON gives no entries and no type error.
SequenceRead Read(std::string_view bytes);

// True for a bare file name: not empty, no folder separator, not "." or
// "..", not absolute. Only such names are looked up in the profile folder.
bool IsPlainFileName(std::string_view name);

}  // namespace SequenceFormat
