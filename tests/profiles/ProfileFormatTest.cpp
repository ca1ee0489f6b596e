/*
 * Pins down the JSON text of a profile in both directions: the exact bytes Write produces, and
 * what Read makes of good, odd and broken text. Read can fail at two levels, which the tests keep
 * apart: an empty result means the text is no profile at all, while an empty integer or a switch
 * that is off concerns one member of a readable profile. The larger tests are tables whose rows
 * are each put through Read, with SCOPED_TRACE naming the row that fails. The tests share no state
 * but the constant byte-order mark.
 */
#include "profiles/ProfileFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The UTF-8 byte-order mark. Write puts it in front of the object; Read accepts text with or
// without it.
const std::string kBom = "\xEF\xBB\xBF";

// Compared byte for byte, so a changed default, member order or spacing fails here even when the
// JSON would still mean the same.
TEST(ProfileFormatWrite, PanelAfterStartUpGivesTheKnownBytes)
{
    EXPECT_EQ(ProfileFormat::Write(ProfileSettings{}),
              kBom + R"({"background_index":0,"sprite_index":0,"speed":5,"count":40,"showtime":0,)"
                     R"("direction_index":0,"variance_index":0,"alertness_index":0,"verfolger":false,)"
                     R"("show_timer":false})");
}

TEST(ProfileFormatWrite, EveryMemberReadsBackAsWritten)
{
    ProfileSettings s;
    // Every value differs from its default, so a member that Write or Read forgets cannot pass by
    // chance. The -1 indexes must survive as they are.
    s.background_index = -1;
    s.sprite_index = 14;
    s.speed = 20;
    s.count = 100;
    s.showtime = 30;
    s.direction_index = 1;
    s.variance_index = -1;
    s.alertness_index = 3;
    s.verfolger = true;
    s.show_timer = true;
    const std::string bytes = ProfileFormat::Write(s);
    EXPECT_EQ(bytes, kBom + R"({"background_index":-1,"sprite_index":14,"speed":20,"count":100,"showtime":30,)"
                            R"("direction_index":1,"variance_index":-1,"alertness_index":3,"verfolger":true,)"
                            R"("show_timer":true})");

    // The integers are optionals, and an empty optional never equals a number, so these
    // comparisons also prove that each member was found.
    const std::optional<ProfileRead> r = ProfileFormat::Read(bytes);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->background_index, -1);
    EXPECT_EQ(r->sprite_index, 14);
    EXPECT_EQ(r->speed, 20);
    EXPECT_EQ(r->count, 100);
    EXPECT_EQ(r->showtime, 30);
    EXPECT_EQ(r->direction_index, 1);
    EXPECT_EQ(r->variance_index, -1);
    EXPECT_EQ(r->alertness_index, 3);
    EXPECT_TRUE(r->verfolger);
    EXPECT_TRUE(r->show_timer);
}

// The integer rule, seen through "speed".
TEST(ProfileFormatRead, IntegerMembersCountOnlyWholeNumbersInRange)
{
    // `json` is the raw text of the value, with its quotes if it is a string. An empty `speed`
    // means that the member counts as missing while the profile itself still reads.
    struct Case {
        const char* json;
        std::optional<int32_t> speed;
    };
    // A bare number must be written without fraction or exponent, so 12.0 and 1e2 are refused
    // although their values are whole. A string must consist of at most one sign and decimal
    // digits: "007" gives 7, but a space, a second sign or a lone "-" spoils it. Both forms must
    // fit 32 bits: 2147483647 passes and 2147483648 does not.
    const Case cases[] = {
        {"12", 12},
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"3000000000", std::nullopt},
        {"18446744073709551616", std::nullopt},  // beyond 64 bits: parsed as a fraction
        {"5.5", std::nullopt},
        {"1e2", std::nullopt},
        {"12.0", std::nullopt},
        {R"("7")", 7},
        {R"("-3")", -3},
        {R"("+4")", 4},
        {R"("007")", 7},
        {R"("-2147483648")", INT32_MIN},
        {R"("2147483647")", INT32_MAX},
        {R"("2147483648")", std::nullopt},
        {R"("-2147483649")", std::nullopt},
        {R"("99999999999999999999999")", std::nullopt},
        {R"(" 7")", std::nullopt},
        {R"("7 ")", std::nullopt},
        {R"("0x10")", std::nullopt},
        {R"("5.5")", std::nullopt},
        {R"("")", std::nullopt},
        {R"("-")", std::nullopt},
        {R"("+-4")", std::nullopt},
        {R"("fast")", std::nullopt},
        {"null", std::nullopt},
        {"true", std::nullopt},
        {"[]", std::nullopt},
        {"[7]", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // For the case "+4" with its quotes the text becomes {"speed":"+4"}. The plus sign is
        // possible only there, as JSON allows none before a bare number.
        const std::optional<ProfileRead> r = ProfileFormat::Read(std::string(R"({"speed":)") + c.json + "}");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->speed, c.speed);
    }
}

TEST(ProfileFormatRead, SwitchesAreOnOnlyForTheLiteralTrue)
{
    // Unlike the integers, the switches have no missing state: whatever is not the literal true
    // reads as off. The string "true" is therefore off, although a string "7" counts as an
    // integer.
    struct Case {
        const char* member;  // nullptr: missing
        bool on;
    };
    const Case cases[] = {
        {"true", true}, {"false", false}, {"1", false}, {R"("true")", false},
        {"null", false}, {"[true]", false}, {nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member ? c.member : "missing");
        // Both switches get the same value in one text, so each row checks the two together.
        const std::string json =
            c.member ? std::string(R"({"verfolger":)") + c.member + R"(,"show_timer":)" + c.member + "}" : "{}";
        const std::optional<ProfileRead> r = ProfileFormat::Read(json);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->verfolger, c.on);
        EXPECT_EQ(r->show_timer, c.on);
    }
}

TEST(ProfileFormatRead, OnlyAnObjectIsAProfile)
{
    // `bytes` is a std::string rather than a char pointer because the binary row starts with a
    // zero byte, at which a C string would end.
    struct Case {
        const char* name;
        std::string bytes;
        bool read;
    };
    // One byte-order mark is skipped and a second is an error. White space may surround the
    // object, but any other text after it, a comment or a top-level value of another type makes
    // the whole text unreadable.
    const Case cases[] = {
        {"with byte-order mark", kBom + R"({"speed":3})", true},
        {"without byte-order mark", R"({"speed":3})", true},
        {"white space around", " \r\n\t{ \"speed\" : 3 }\n", true},
        {"two byte-order marks", kBom + kBom + R"({"speed":3})", false},
        {"only a byte-order mark", kBom, false},
        {"empty", "", false},
        {"cut short", kBom + R"({"speed":3,)", false},
        {"trailing text", R"({"speed":3}x)", false},
        {"two objects", R"({"speed":3}{})", false},
        {"comment", R"({"speed":3 /* fast */})", false},
        {"single quotes", "{'speed':3}", false},
        {"top-level array", R"([{"speed":3}])", false},
        {"top-level number", "3", false},
        {"top-level string", R"("speed")", false},
        {"top-level null", "null", false},
        {"binary", std::string("\0\xff\xfe{", 4), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ProfileRead> r = ProfileFormat::Read(c.bytes);
        ASSERT_EQ(r.has_value(), c.read);
        // All the readable rows hold speed 3, so the mark or white space must not disturb the
        // members either.
        if (r) {
            EXPECT_EQ(r->speed, 3);
        }
    }
}

TEST(ProfileFormatRead, OnlySpeedLeavesTheOtherIntegersMissingAndTheSwitchesOff)
{
    const std::optional<ProfileRead> r = ProfileFormat::Read(R"({"speed":12})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->speed, 12);
    // These test presence, not value: an integer read as 0 would fail here, so a reader of the
    // result can tell "not given" from zero.
    EXPECT_FALSE(r->background_index);
    EXPECT_FALSE(r->sprite_index);
    EXPECT_FALSE(r->count);
    EXPECT_FALSE(r->showtime);
    EXPECT_FALSE(r->direction_index);
    EXPECT_FALSE(r->variance_index);
    EXPECT_FALSE(r->alertness_index);
    EXPECT_FALSE(r->verfolger);
    EXPECT_FALSE(r->show_timer);
}

TEST(ProfileFormatRead, WrongMembersDoNotSpoilTheOthers)
{
    // Bad members beside good ones: "viele", [1] and 2.0 are dropped, while "3" and 71 are kept.
    // Apart from the 32-bit limit, Read does not check that an index is sensible.
    const std::optional<ProfileRead> r = ProfileFormat::Read(
        R"({"Speed":1,"count":"viele","extra":{"speed":2},"showtime":[1],"sprite_index":"3",)"
        R"("alertness_index":2.0,"background_index":71,"verfolger":true})");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->speed);  // names are case-sensitive; a nested "speed" is not the member
    EXPECT_FALSE(r->count);
    EXPECT_FALSE(r->showtime);
    EXPECT_FALSE(r->alertness_index);
    EXPECT_EQ(r->sprite_index, 3);
    EXPECT_EQ(r->background_index, 71);
    EXPECT_TRUE(r->verfolger);
}

// A byte that is not UTF-8, in a member the program does not know, leaves
// the profile readable.
TEST(ProfileFormatRead, MalformedUtf8DoesNotSpoilTheProfile)
{
    // The first text holds two Latin-1 bytes inside a string, the second a three-byte UTF-8
    // sequence cut off after two bytes. The speed stands after the bad bytes in one and before
    // them in the other.
    for (const std::string& bytes : {std::string("{\"note\":\"Gr\xFC\xDF\",\"speed\":12}"),
                                    std::string("\xEF\xBB\xBF{\"speed\":12,\"x\":\"\xE2\x82\"}")}) {
        const std::optional<ProfileRead> r = ProfileFormat::Read(bytes);
        ASSERT_TRUE(r.has_value()) << bytes;
        EXPECT_EQ(r->speed, 12);
    }
}

// A value no JSON parser holds spoils only its own member.
TEST(ProfileFormatRead, AMemberNoParserCanHoldCountsAsMissing)
{
    // The expected `speed` and `verfolger` vary by row; `count` is 12 in all of them and shows
    // that the healthy member survived.
    struct Case {
        std::string json;
        std::optional<int32_t> speed;
        bool verfolger;
    };
    const Case cases[] = {
        {R"({"speed":1e400,"count":12,"verfolger":true})", std::nullopt, true},
        {R"({"speed":-1.5E+400,"count":12})", std::nullopt, false},
        {R"({"speed" : 1e400 ,"count":12})", std::nullopt, false},
        {R"({"count":12,"speed":1)" + std::string(400, '0') + "}", std::nullopt, false},
        {R"({"speed":"\ud800","count":12})", std::nullopt, false},
        {R"({"speed":"7\udc00","count":12})", std::nullopt, false},
        {R"({"speed":"\ud800\ud800","count":12})", std::nullopt, false},
        {R"({"verfolger":1e400,"count":12,"speed":3})", 3, false},
        {R"({"verfolger":"\uDBFF","count":12,"speed":3})", 3, false},
        // The last of duplicate keys decides, also when it is the bad one.
        {R"({"speed":3,"speed":1e400,"count":12})", std::nullopt, false},
        {R"({"speed":1e400,"speed":3,"count":12})", 3, false},
        // In a member of a nested object, or in a member's name.
        {R"({"x":{"y":1e400,"z":"\ud800"},"count":12,"speed":3})", 3, false},
        {R"({"sp\ud800eed":3,"count":12})", std::nullopt, false},
        // Tiny numbers read as 0, a paired escape is one character: both as before.
        {R"({"x":1e-400,"y":"\ud83d\ude00","count":12,"speed":3})", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::optional<ProfileRead> r = ProfileFormat::Read(c.json);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->speed, c.speed);
        EXPECT_EQ(r->count, 12);
        EXPECT_EQ(r->verfolger, c.verfolger);
    }

    // Elsewhere such a value, or any other fault beside it, still spoils the text.
    for (const char* json : {"1e400", R"("\ud800")", R"({"count":12,"x":[1e400]})", R"({"count":12,"x":["\ud800"]})",
                             R"({"count":12,"speed":"\ud800\x"})", R"({"count":12,"speed":"\ud800)",
                             R"({"count":12,"speed":1e400)", R"({"count":12,"speed":1e400x})",
                             R"({"count":12,"speed":1e400,})", R"({"count":12,"speed":1e400.5})",
                             R"({"count":12 "speed":1e400})", "{\"count\":12,\"speed\":\"\x01\\ud800\"}"}) {
        // The leniency covers values of object members only, so 1e400 inside an array or at top
        // level is refused. It also excuses no second fault: an unclosed string or object, a bad
        // escape such as \x, a comma too many or too few, and a raw control character each still
        // make Read return nothing.
        SCOPED_TRACE(json);
        EXPECT_FALSE(ProfileFormat::Read(json));
    }
}

TEST(ProfileFormatRead, DuplicateKeysAndDeepNestingAreHarmless)
{
    // The unusable "fast" in the middle neither blocks the later 9 nor brings back the earlier 3.
    const std::optional<ProfileRead> dup = ProfileFormat::Read(R"({"speed":3,"speed":"fast","speed":9})");
    ASSERT_TRUE(dup);
    EXPECT_EQ(dup->speed, 9);

    // Deep nesting must neither overflow the stack nor be taken for a profile member.
    const std::string deep = R"({"speed":4,"x":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The brackets are balanced, so this is valid JSON 100000 levels deep, and it must be read,
    // not refused for its depth.
    const std::optional<ProfileRead> r = ProfileFormat::Read(deep);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->speed, 4);
}

}  // namespace
