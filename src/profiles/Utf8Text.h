#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 text as files give it: a malformed sequence stands for one U+FFFD,
// as a reader that decodes the bytes as UTF-8 shows it.
namespace Utf8Text {

// Length of the well-formed UTF-8 sequence at the start of `s` (not empty),
// or 0 when it is not one. On 0, `bad` is the number of bytes that one
// U+FFFD replaces (the longest start of a sequence that could have been
// valid, at least 1).
size_t WellFormedLength(std::string_view s, size_t& bad);

// `s` with every malformed sequence replaced by U+FFFD.
std::string Repaired(std::string_view s);

}  // namespace Utf8Text
