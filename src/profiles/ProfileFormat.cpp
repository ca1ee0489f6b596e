/*
 * Turns the panel's choices into JSON text and back. Write builds the text by hand through the
 * AppendMember overloads, which keeps the member order fixed; Read parses with TolerantJson and
 * looks each member up by name, so order does not matter there. Both reading paths for integers,
 * JSON numbers and digit strings, end in the same 32-bit range. Read fills in no defaults and
 * checks no panel limits: a missing integer stays empty for the caller to decide.
 */
#include "profiles/ProfileFormat.h"

#include "profiles/TolerantJson.h"

#include <limits>

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The key is copied without escaping, so it must hold no quote, backslash or control character.
void AppendMember(std::string& out, const char* key, int32_t value, bool first = false)
{
    if (!first)
        out += ',';
    out += '"';
    out += key;
    out += "\":";
    out += std::to_string(value);
}

// Writes its comma unconditionally, so a switch can't be the first member of the object.
void AppendMember(std::string& out, const char* key, bool value)
{
    out += ",\"";
    out += key;
    out += "\":";
    out += value ? "true" : "false";
}

// Whole text: optional sign, then one or more decimal digits, within int32.
std::optional<int32_t> ParseIntegerText(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Reached for "" and also for a lone sign, which the step above has reduced to nothing.
    if (text.empty())
        return std::nullopt;
    // Magnitude in 64 bits; more than ten significant digits is out of range anyway.
    int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Checked after each digit, so the 64-bit value can't overflow however long the text is.
        // The limit is 2147483648, one above the int32 maximum, to let "-2147483648" through; the
        // same digits without the minus are refused below. Leading zeros do no harm: "007" gives
        // 7.
        if (magnitude > int64_t{std::numeric_limits<int32_t>::max()} + 1)
            return std::nullopt;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace

std::string ProfileFormat::Write(const ProfileSettings& s)
{
    std::string out(kBom);
    out += '{';
    AppendMember(out, "background_index", s.background_index, true);
    AppendMember(out, "sprite_index", s.sprite_index);
    AppendMember(out, "speed", s.speed);
    AppendMember(out, "count", s.count);
    AppendMember(out, "showtime", s.showtime);
    AppendMember(out, "direction_index", s.direction_index);
    AppendMember(out, "variance_index", s.variance_index);
    AppendMember(out, "alertness_index", s.alertness_index);
    AppendMember(out, "verfolger", s.verfolger);
    AppendMember(out, "show_timer", s.show_timer);
    out += '}';
    return out;
}

std::optional<ProfileRead> ProfileFormat::Read(std::string_view bytes)
{
    const nlohmann::json doc = TolerantJson::Parse(bytes);
    if (!doc.is_object())
        return std::nullopt;

    // Uses find because doc is const: operator[] on a const object requires the key to exist.
    const auto integer = [&doc](const char* key) -> std::optional<int32_t> {
        const auto it = doc.find(key);
        return it == doc.end() ? std::nullopt : ReadInteger(*it);
    };
    // The type is tested before get<bool>, which would throw for another type. The string "true"
    // and the number 1 therefore both read as false.
    const auto literalTrue = [&doc](const char* key) {
        const auto it = doc.find(key);
        return it != doc.end() && it->is_boolean() && it->get<bool>();
    };

    ProfileRead read;
    read.background_index = integer("background_index");
    read.sprite_index = integer("sprite_index");
    read.speed = integer("speed");
    read.count = integer("count");
    read.showtime = integer("showtime");
    read.direction_index = integer("direction_index");
    read.variance_index = integer("variance_index");
    read.alertness_index = integer("alertness_index");
    read.verfolger = literalTrue("verfolger");
    read.show_timer = literalTrue("show_timer");
    return read;
}

std::optional<int32_t> ProfileFormat::ReadInteger(const nlohmann::json& value)
{
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // The parser stores whole numbers without a minus as unsigned and those with one as signed, so
    // both cases are needed: 7 arrives as unsigned, -3 as signed. Whole numbers too large for 64
    // bits arrive as floating point and end in the default case.
    switch (value.type()) {
    case nlohmann::json::value_t::number_integer: {
        const int64_t v = value.get<int64_t>();
        if (v < kMin || v > kMax)
            return std::nullopt;
        return static_cast<int32_t>(v);
    }
    case nlohmann::json::value_t::number_unsigned: {
        const uint64_t v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(kMax))
            return std::nullopt;
        return static_cast<int32_t>(v);
    }
    case nlohmann::json::value_t::string:
        return ParseIntegerText(value.get_ref<const std::string&>());
    default:
        // Fractions and exponents (even 1e2), null, switches, arrays, objects.
        return std::nullopt;
    }
}
