/*
 * Writes a playlist as JSON text and reads one back with more tolerance than the writer needs. On
 * reading, a wrong container type stops the loop with TypeError, while an entry without a usable
 * file name is merely passed over. Names are not judged here during reading: IsPlainFileName is a
 * separate test that the player applies before it builds a path. Durations follow the integer rule
 * of ProfileFormat.
 */
#include "profiles/SequenceFormat.h"

#include "profiles/ProfileFormat.h"
#include "profiles/TolerantJson.h"
#include "profiles/Utf8Text.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <optional>

namespace {

using Json = nlohmann::json;

constexpr int32_t kDefaultDuration = 30;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// A JSON string literal. Only " \ and the five control characters that
// have short escapes are escaped that way; other control characters become
// \u00XX (lower-case hex) and malformed UTF-8 becomes U+FFFD, so the file
// is always valid JSON. Everything else is copied as it is.
void AppendString(std::string& out, std::string_view text)
{
    out += '"';
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // Plain char may be signed, in which case bytes from 0x80 up would be negative and fail
        // the comparisons below.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            // A length of 0 marks a malformed sequence, and bad then tells how many bytes one
            // U+FFFD stands for. Well-formed sequences are copied in one piece: the two bytes C3
            // A4 move the index by 2. Both branches advance it themselves, hence the continue past
            // the ++i at the end of the loop.
            size_t bad = 1;
            const size_t length = Utf8Text::WellFormedLength(text.substr(i), bad);
            if (length == 0) {
                out += kReplacement;
                i += bad;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        default:
            if (u < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out += kHex[u >> 4];
                out += kHex[u & 0x0F];
            } else {
                out += c;
            }
        }
        ++i;
    }
    out += '"';
}

// The text of a "file" value, or nullopt when the entry has no usable one.
// Numbers: integers in decimal, fractions in their shortest form that reads
// back to the same double (5.5 -> "5.5", 1e2 -> "100", 1e100 -> "1e+100").
std::optional<std::string> FileText(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::string:
        return value.get<std::string>();
    case Json::value_t::number_integer:
        return std::to_string(value.get<int64_t>());
    case Json::value_t::number_unsigned:
        return std::to_string(value.get<uint64_t>());
    case Json::value_t::number_float: {
        // The shortest form of a double takes at most 24 characters, so 64 are ample. to_chars
        // ignores the locale, which keeps the decimal point a point, and writes no terminating
        // zero, so the end pointer sets the string's length.
        std::array<char, 64> buffer{};
        const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value.get<double>());
        if (ec != std::errc())
            return std::nullopt;
        return std::string(buffer.data(), end);
    }
    case Json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Json::value_t::null:
        // Gives an entry with an empty name, not a skipped one. It keeps its place in the list,
        // and the player treats it as missing because IsPlainFileName refuses "".
        return std::string();
    default:
        return std::nullopt;
    }
}

}  // namespace

std::string SequenceFormat::Write(const std::vector<std::string>& files, int32_t duration)
{
    // An empty list of files still gives a complete document, {"playlist":[]}, which Read takes as
    // no entries and no type error.
    const std::string durationText = std::to_string(duration);
    std::string out = "{\"playlist\":[";
    for (size_t i = 0; i < files.size(); ++i) {
        if (i > 0)
            out += ',';
        out += "{\"file\":";
        AppendString(out, files[i]);
        out += ",\"duration\":";
        out += durationText;
        out += '}';
    }
    out += "]}";
    return out;
}

SequenceRead SequenceFormat::Read(std::string_view bytes)
{
    SequenceRead result;
    const Json doc = TolerantJson::Parse(bytes);
    // Must come before the object test: a discarded value is no object either, so text that is not
    // JSON would otherwise be reported as a type error.
    if (doc.is_discarded())
        return result;
    if (!doc.is_object()) {
        result.TypeError = true;
        return result;
    }
    const auto playlist = doc.find("playlist");
    if (playlist == doc.end())
        return result;
    if (!playlist->is_array()) {
        result.TypeError = true;
        return result;
    }
    for (const Json& element : *playlist) {
        if (!element.is_object()) {
            // Entries already collected stay in the result: from [{"file":"a"},5,{"file":"b"}] the
            // caller gets "a" and TypeError, and "b" is not looked at.
            result.TypeError = true;
            return result;
        }
        const auto file = element.find("file");
        if (file == element.end())
            continue;
        std::optional<std::string> name = FileText(*file);
        if (!name)
            continue;
        TPlaylistItem item;
        item.FileName = std::move(*name);
        const auto duration = element.find("duration");
        // Digit strings count as well: "12" gives 12 seconds, while 5.5 or null gives 30.
        item.Duration = duration == element.end() ? kDefaultDuration
                                                  : ProfileFormat::ReadInteger(*duration).value_or(kDefaultDuration);
        result.Items.push_back(std::move(item));
    }
    return result;
}

bool SequenceFormat::IsPlainFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // The backslash is refused on every system, so a sequence file is judged the same way wherever
    // it is read.
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return false;
    // A drive letter ("C:x", "C:") makes the name absolute or drive-relative.
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    // The length test keeps name[1] within the text. Only a single letter before the colon counts:
    // "C:x" is refused, "ab:c" and "1:x" pass.
    if (name.size() >= 2 && isLetter(name[0]) && name[1] == ':')
        return false;
    return true;
}
