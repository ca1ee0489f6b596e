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

// Largest sequence file read: an entry takes about 50 bytes, so this holds
// some 20 000 entries, far more than a session plays. A larger file is
// refused unread, as a file that cannot be read (IFileStore::ReadAll).
constexpr int64_t MaxFileBytes = 1024 * 1024;

// The file's bytes for `files`, each shown for `duration` seconds. Names
// are copied as UTF-8; only " \ and the control characters with short
// escapes (\b \t \n \f \r) are escaped that way, other control
// characters as \u00xx (lower-case hex), and malformed UTF-8 is replaced by
// U+FFFD, so the result is always valid JSON.
std::string Write(const std::vector<std::string>& files, int32_t duration);

// Reads a file's bytes (one leading byte-order mark is skipped). Text that
// is not JSON, or an object without "playlist", gives no entries and no type
// error. A top level that is not an object, a "playlist" that is not an
// array, or an element that is not an object sets TypeError and ends the
// reading there. Per element: "file" as text (strings as they are, integers
// in decimal, fractions in their shortest round-trip form, true/false as
// words, null as ""); an element whose "file" is missing, an array or an
// object is skipped. "duration" by ProfileFormat::ReadInteger, 30 seconds
// when missing or no such integer; 0 and negative values are kept. A member
// whose value no JSON parser holds (1e400, "\ud800") counts as missing
// (TolerantJson.h): such a "file" skips its element, such a "duration"
// gives 30 seconds.
SequenceRead Read(std::string_view bytes);

// True for a bare file name: not empty, no '/' or '\\', not "." or "..",
// not starting with a drive letter ("C:"). Only such names are looked up in
// the profile folder.
bool IsPlainFileName(std::string_view name);

}  // namespace SequenceFormat
