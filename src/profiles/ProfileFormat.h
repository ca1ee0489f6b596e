// Profiles: the panel's choices as JSON files, and timed sequences of them played in a run.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The profile file: the ten choices of the settings panel as one compact
// JSON object, UTF-8 with a byte-order mark. Needs no window.

// The panel's choices as they are written.
struct ProfileSettings {
    int32_t background_index = 0;
    int32_t sprite_index = 0;
    int32_t speed = 5;
    int32_t count = 40;
    int32_t showtime = 0;
    int32_t direction_index = 0;
    int32_t variance_index = 0;
    int32_t alertness_index = 0;
    bool verfolger = false;
    bool show_timer = false;
};

// What a profile file says: an integer member that is missing or not an
// integer is empty; a switch is true only for the JSON literal true.
struct ProfileRead {
    std::optional<int32_t> background_index;
    std::optional<int32_t> sprite_index;
    std::optional<int32_t> speed;
    std::optional<int32_t> count;
    std::optional<int32_t> showtime;
    std::optional<int32_t> direction_index;
    std::optional<int32_t> variance_index;
    std::optional<int32_t> alertness_index;
    bool verfolger = false;
    bool show_timer = false;
};

namespace ProfileFormat {

// Largest profile file read: a written profile has about 200 bytes, and a
// hand-edited one with comments of its own stays far below. A larger file is
// refused unread, as a file that cannot be read (IFileStore::ReadAll), so no
// crafted file holds up the run that loads it.
constexpr int64_t MaxFileBytes = 256 * 1024;

// The file's bytes: EF BB BF, then the ten members in their fixed order,
// no white space, no line break.
std::string Write(const ProfileSettings& settings);

// Reads a file's bytes (one leading byte-order mark is skipped). Empty when
// the text is not JSON or its top-level value is not an object; never
// throws. Members with other names are ignored; of duplicate keys the last
// one counts. A member whose value no JSON parser holds (1e400, "\ud800")
// counts as missing (TolerantJson.h).
std::optional<ProfileRead> Read(std::string_view bytes);

// The integer rule shared by profiles and sequences: a JSON integer number
// within the 32-bit signed range, or a JSON string whose whole text is an
// optional sign ('+' or '-') and decimal digits with a value in that range
// ("7", "-3", "+4"). Anything else is empty: fractions and exponent forms
// (5.5, 1e2), text with blanks or other characters (" 7", "0x10", ""), null,
// switches, arrays and objects.
std::optional<int32_t> ReadInteger(const nlohmann::json& value);

}  // namespace ProfileFormat
