/*
 * Checks UTF-8 by the lead byte's sequence length and the range its second byte may have. Repaired
 * walks the text with WellFormedLength, copying good sequences and putting one U+FFFD for each bad
 * stretch, whose length comes back through bad.
 */
#include "profiles/Utf8Text.h"

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

size_t Utf8Text::WellFormedLength(std::string_view s, size_t& bad)
{
    const auto byte = [&s](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    bad = 1;
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;  // no overlong forms
        else if (lead == 0xED)
            high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;  // nothing above U+10FFFF
    } else {
        // A stray continuation byte, C0, C1 or F5 and above cannot start a sequence; bad is still
        // 1.
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if (i >= s.size())
            return 0;
        const unsigned char c = byte(i);
        const unsigned char lo = i == 1 ? low : 0x80;
        const unsigned char hi = i == 1 ? high : 0xBF;
        if (c < lo || c > hi)
            return 0;
        // Counts the bytes accepted so far: E2 82 41 fails at 41 with bad 2, so one U+FFFD
        // replaces E2 82 and the A survives.
        bad = i + 1;
    }
    return length;
}


std::string Utf8Text::Repaired(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        size_t bad = 1;
        const size_t length = WellFormedLength(s.substr(i), bad);
        if (length == 0) {
            out += kReplacement;
            i += bad;
        } else {
            out.append(s.substr(i, length));
            i += length;
        }
    }
    return out;
}
