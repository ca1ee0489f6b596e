#include "profiles/TolerantJson.h"

#include "profiles/Utf8Text.h"

#include <string>
#include <vector>

// The parser gives up on the whole text at a value it cannot hold. A first
// pass over the text finds such values where they are a member's value,
// puts null in their place and notes their places among the text's plain
// values (strings, numbers, true, false, null, in text order); the parse
// then leaves exactly those out. Nothing is changed in a text without such
// values, and a text that is no JSON stays no JSON.

namespace {

// Objects in a tree by key: the parser adds each member with a lookup among
// the members before it, which in text order (ordered_json) made a whole
// object quadratic in its number of members.
using Json = nlohmann::json;

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The value of four hex digits at the start of `s`, or -1.
int HexQuad(std::string_view s)
{
    if (s.size() < 4)
        return -1;
    int value = 0;
    for (size_t k = 0; k < 4; ++k) {
        const char c = s[k];
        int digit = 0;
        if (IsDigit(c))
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

// Length of the string literal at the start of `s` (s[0] is '"'), both
// quotation marks included; 0 when it is malformed in any way other than by
// unpaired surrogate escapes, whose offsets go to `unpaired`.
size_t StringLength(std::string_view s, std::vector<size_t>& unpaired)
{
    size_t i = 1;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '"')
            return i + 1;
        if (c < 0x20)
            return 0;
        if (c != '\\') {
            ++i;
            continue;
        }
        if (i + 1 >= s.size())
            return 0;
        const char escaped = s[i + 1];
        if (escaped != 'u') {
            if (std::string_view("\"\\/bfnrt").find(escaped) == std::string_view::npos)
                return 0;
            i += 2;
            continue;
        }
        const int unit = HexQuad(s.substr(i + 2));
        if (unit < 0)
            return 0;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 8 <= s.size() && s[i + 6] == '\\' && s[i + 7] == 'u') {
            const int low = HexQuad(s.substr(i + 8));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                i += 12;
                continue;
            }
        }
        if (unit >= 0xD800 && unit <= 0xDFFF)
            unpaired.push_back(i);
        i += 6;
    }
    return 0;
}

// Length of the number -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? at the
// start of `s`, or 0.
size_t NumberLength(std::string_view s)
{
    size_t i = 0;
    const auto digits = [&] {
        const size_t from = i;
        while (i < s.size() && IsDigit(s[i]))
            ++i;
        return i - from;
    };
    if (i < s.size() && s[i] == '-')
        ++i;
    if (i < s.size() && s[i] == '0')
        ++i;
    else if (digits() == 0)
        return 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (digits() == 0)
            return 0;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (digits() == 0)
            return 0;
    }
    return i;
}

// A well-formed number the parser refuses: one beyond the range of a double.
bool TooLargeForADouble(std::string_view number)
{
    return Json::parse(number.begin(), number.end(), nullptr, false).is_discarded();
}

// The first pass: `out` is `s` with the member values the parser cannot
// hold replaced by null, their places among the plain values in `dropped`
// (ascending), and unpaired surrogate escapes in member names replaced by
// \ufffd. False when there is nothing to mend.
bool Mend(std::string_view s, std::string& out, std::vector<size_t>& dropped)
{
    bool changed = false;
    size_t plainValues = 0;
    char previous = 0;  // the last character outside strings that is no white space
    out.reserve(s.size());
    // A member's value the parser cannot hold becomes null, noted by its place.
    const auto keepOrDrop = [&](std::string_view token, size_t place, bool unholdable) {
        if (unholdable && previous == ':') {
            out += "null";
            dropped.push_back(place);
            changed = true;
        } else {
            out.append(token);
        }
    };
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '"') {
            std::vector<size_t> unpaired;
            const size_t length = StringLength(s.substr(i), unpaired);
            if (length == 0)
                return false;  // no JSON, whatever the rest holds
            const std::string_view literal = s.substr(i, length);
            size_t next = i + length;
            while (next < s.size() && IsJsonSpace(s[next]))
                ++next;
            const bool name = next < s.size() && s[next] == ':';
            const size_t place = name ? 0 : plainValues++;
            if (name && !unpaired.empty()) {
                size_t from = 0;
                for (const size_t at : unpaired) {
                    out.append(literal.substr(from, at - from));
                    out += "\\ufffd";
                    from = at + 6;
                }
                out.append(literal.substr(from));
                changed = true;
            } else {
                keepOrDrop(literal, place, !unpaired.empty());
            }
            previous = '"';
            i += length;
            continue;
        }
        if (c == '-' || IsDigit(c)) {
            if (const size_t length = NumberLength(s.substr(i))) {
                const std::string_view number = s.substr(i, length);
                keepOrDrop(number, plainValues++, previous == ':' && TooLargeForADouble(number));
                previous = '0';
                i += length;
                continue;
            }
        }
        if (IsLetter(c)) {
            // true, false or null (anything else makes the text no JSON)
            ++plainValues;
            while (i < s.size() && IsLetter(s[i]))
                out += s[i++];
            previous = 'a';
            continue;
        }
        if (!IsJsonSpace(c))
            previous = c;
        out += c;
        ++i;
    }
    return changed;
}

}  // namespace

nlohmann::json TolerantJson::Parse(std::string_view bytes)
{
    if (bytes.substr(0, kBom.size()) == kBom)
        bytes.remove_prefix(kBom.size());
    // The JSON parser would skip a byte-order mark too; only one is allowed.
    if (bytes.substr(0, kBom.size()) == kBom)
        return Json(Json::value_t::discarded);
    // Read as UTF-8: a malformed byte stands for U+FFFD instead of spoiling the file.
    const std::string text = Utf8Text::Repaired(bytes);
    try {
        std::string mended;
        std::vector<size_t> dropped;
        if (!Mend(text, mended, dropped))
            return Json::parse(text.begin(), text.end(), nullptr, false);
        size_t place = 0;
        size_t nextDropped = 0;
        const auto leaveOut = [&](int, Json::parse_event_t event, Json& parsed) {
            if (event == Json::parse_event_t::value) {
                const bool drop = nextDropped < dropped.size() && dropped[nextDropped] == place;
                ++place;
                nextDropped += drop ? 1 : 0;
                return !drop;
            }
            // A value left out stays behind as a discarded member until its object ends.
            if (event == Json::parse_event_t::object_end) {
                for (auto it = parsed.begin(); it != parsed.end();)
                    it = it->is_discarded() ? parsed.erase(it) : std::next(it);
            }
            return true;
        };
        return Json::parse(mended.begin(), mended.end(), leaveOut, false);
    } catch (const Json::exception&) {
        return Json(Json::value_t::discarded);
    }
}
