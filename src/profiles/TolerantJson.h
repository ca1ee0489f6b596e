#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

// The JSON reading shared by profiles and sequences. Needs no window.
namespace TolerantJson {

// Parses a file's bytes. One leading UTF-8 byte-order mark is skipped (a
// second one makes the text no JSON); a malformed UTF-8 sequence reads as
// U+FFFD. A member whose value the parser cannot hold - a number beyond the
// range of a double (1e400, or 400 digits) or a string with an unpaired
// surrogate escape ("\ud800") - is left out of its object, so it counts as
// missing and the other members still count; the last of duplicate keys
// decides also then. Such a value as an array element or as the whole text
// still makes the text no JSON. An unpaired surrogate escape in a member's
// name reads as U+FFFD. Returns a discarded value when the text is not JSON;
// never throws.
//
// Linear in the length of the text: objects are held sorted by key (a
// lookup is logarithmic), not in text order, which neither file relies on.
nlohmann::json Parse(std::string_view bytes);

}  // namespace TolerantJson
