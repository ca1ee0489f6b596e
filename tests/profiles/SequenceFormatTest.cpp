/*
 * Pins down, by example, how playlist text is written and read and which names count as plain file
 * names. The writing tests compare exact bytes and then feed them back through Read, so the two
 * directions are checked against each other. The reading tests hand Read JSON text and look at two
 * results: the Items it collected and the TypeError flag, which separates a value of the wrong
 * kind from text that merely yields no entries. Most tests loop over a table of cases and keep no
 * state between them.
 */
#include "profiles/SequenceFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// The same three bytes serve two purposes below: as the mark in front of a text, where one is
// tolerated, and as an ordinary character inside a name, where it has to survive.
const std::string kBom = "\xEF\xBB\xBF";
const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

TEST(SequenceFormatWrite, GivesTheKnownCompactBytes)
{
    // The bytes are compared whole, so spacing and member order count: no blanks, "file" before
    // "duration". One duration goes to each name, and a repeated name stays a separate entry.
    EXPECT_EQ(SequenceFormat::Write({"MeinProfil.json", "MeinProfil.json"}, 45),
              R"({"playlist":[{"file":"MeinProfil.json","duration":45},{"file":"MeinProfil.json","duration":45}]})");
    EXPECT_EQ(SequenceFormat::Write({"MeinProfil.json"}, 60),
              R"({"playlist":[{"file":"MeinProfil.json","duration":60}]})");
    EXPECT_EQ(SequenceFormat::Write({}, 60), R"({"playlist":[]})");
    // The lowest 32-bit integer has to come out with its sign and all ten digits.
    EXPECT_EQ(SequenceFormat::Write({"a"}, -2147483648), R"({"playlist":[{"file":"a","duration":-2147483648}]})");
}

// How a name is written, and that it reads back unchanged.
TEST(SequenceFormatWrite, EscapesOnlyWhatJsonNeedsAndReadsBack)
{
    struct Case {
        const char* what;
        std::string name;
        std::string written;  // the string literal as it appears in the file
    };
    const Case cases[] = {
        {"plain", "MeinProfil.json", R"("MeinProfil.json")"},
        {"quotation mark", "Das \"beste\".json", R"("Das \"beste\".json")"},
        {"backslash", "a\\b", R"("a\\b")"},
        {"short escapes", "\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {"other control characters", "\x01x\x1f\x0b\x1b", R"("\u0001x\u001f\u000b\u001b")"},
        {"NUL", "a\0b"s, R"("a\u0000b")"},
        {"slash and DEL as they are", "a/b\x7f", "\"a/b\x7f\""},
        {"non-ASCII as UTF-8", "Größe ü €.json", "\"Größe ü €.json\""},
        {"four-byte UTF-8", "\xF0\x9F\x90\x9D.json", "\"\xF0\x9F\x90\x9D.json\""},
        {"byte-order mark character", kBom, "\"" + kBom + "\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = SequenceFormat::Write({c.name}, 7);
        EXPECT_EQ(bytes, R"({"playlist":[{"file":)" + c.written + R"(,"duration":7}]})");
        // Comparing bytes alone would not show that the escapes mean the right thing; reading them
        // back does. For the byte-order mark case it also shows that a mark within the text is not
        // stripped.
        const SequenceRead r = SequenceFormat::Read(bytes);
        EXPECT_FALSE(r.TypeError);
        // ASSERT rather than EXPECT, because the next lines index Items and would go out of bounds
        // if the entry were lost.
        ASSERT_EQ(r.Items.size(), 1u);
        EXPECT_EQ(r.Items[0].FileName, c.name);
        EXPECT_EQ(r.Items[0].Duration, 7);
    }
}

// Malformed UTF-8 in a name would make the file unreadable: each broken
// piece becomes U+FFFD and the rest of the name is kept.
TEST(SequenceFormatWrite, MalformedUtf8BecomesReplacementCharacters)
{
    // Keep a blank between R and a following quotation mark: written together they would start a
    // raw string literal instead of using this variable.
    const std::string R = kReplacement;
    const std::string R4 = R + R + R + R;
    struct Case {
        const char* what;
        std::string name;
        std::string readBack;
    };
    // One U+FFFD stands for the longest piece that could still have begun a valid sequence,
    // otherwise for a single byte. E2 82 is a proper start that lacks its third byte, so it gives
    // one. E0 80 AF gives three: after E0 the next byte must be at least A0, so E0 stands alone,
    // and 80 and AF are then stray. ED A0 and F4 90 fail on their second byte in the same way.
    const Case cases[] = {
        {"stray continuation byte", "a\x80z", "a" + R + "z"},
        {"invalid byte", "\xFF.json", R + ".json"},
        {"cut-off sequence at the end", "ab\xE2\x82", "ab" + R},
        {"cut-off sequence before ASCII", "\xC3z", R + "z"},
        {"overlong slash", "\xC0\xAF", R + R},
        {"overlong three bytes", "\xE0\x80\xAF", R + R + R},
        {"surrogate", "\xED\xA0\x80", R + R + R},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", R4},
        // No lead byte above F4: each byte is broken on its own.
        {"lead bytes F5 to F7", "\xF5\x80\x80\x80" "\xF6\x8F\xBF\xBF" "\xF7\xBF\xBF\xBF", R4 + R4 + R4},
        {"valid neighbours kept", "\xC3\xBC\xFF\xC3\xBC", "\xC3\xBC" + R + "\xC3\xBC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second name shows that a sequence cut off at the end of the first one does not
        // swallow the quotation mark and the entry behind it.
        const SequenceRead r = SequenceFormat::Read(SequenceFormat::Write({c.name, "next.json"}, 5));
        EXPECT_FALSE(r.TypeError);
        ASSERT_EQ(r.Items.size(), 2u);
        EXPECT_EQ(r.Items[0].FileName, c.readBack);
        EXPECT_EQ(r.Items[1].FileName, "next.json");
    }
}

// The element is pasted in as raw JSON without escaping, so callers can pass numbers, nulls or
// values a parser cannot hold.
SequenceRead ReadOne(const std::string& element)
{
    return SequenceFormat::Read(R"({"playlist":[)" + element + "]}");
}

// A duration counts if it is a whole number within 32 bits, or a string holding one; anything else
// falls back to 30 without dropping the entry or setting TypeError. Zero and negative values are
// kept, not replaced.
TEST(SequenceFormatRead, DurationIsAnIntegerOrThirtySeconds)
{
    struct Case {
        const char* duration;  // nullptr: missing
        int32_t seconds;
    };
    const Case cases[] = {
        {"45", 45}, {nullptr, 30}, {R"("15")", 15}, {"12.5", 30}, {"0", 0}, {"-5", -5}, {R"("-5")", -5},
        {"null", 30}, {R"("abc")", 30}, {"3000000000", 30}, {"true", 30}, {"[10]", 30},
        // Values no JSON parser holds count as missing.
        {"1e400", 30}, {"-1E400", 30}, {R"("\ud800")", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration ? c.duration : "missing");
        // For nullptr the whole member is left out, which differs from a JSON null; appending a
        // null pointer to a string would also be undefined behaviour.
        const std::string element = c.duration ? std::string(R"({"file":"a.json","duration":)") + c.duration + "}"
                                               : std::string(R"({"file":"a.json"})");
        const SequenceRead r = ReadOne(element);
        EXPECT_FALSE(r.TypeError);
        ASSERT_EQ(r.Items.size(), 1u);
        EXPECT_EQ(r.Items[0].FileName, "a.json");
        EXPECT_EQ(r.Items[0].Duration, c.seconds);
    }
}

// Strings, numbers, booleans and null all give a name; arrays, objects and a missing member drop
// the entry. Dropping is not a type error, so TypeError stays false throughout.
TEST(SequenceFormatRead, FileIsReadAsTextOrTheEntryIsSkipped)
{
    struct Case {
        const char* file;  // nullptr: missing
        // An empty string and nullopt are different outcomes: the first is an entry with an empty
        // name, the second no entry.
        std::optional<std::string> name;  // nullopt: entry skipped
    };
    // Numbers are turned into text by value, not by spelling, so 1e2 becomes "100".
    // 18446744073709551615 is the largest unsigned 64-bit integer and must keep each digit, which
    // a detour through double would lose.
    const Case cases[] = {
        {R"("MeinProfil.json")", "MeinProfil.json"},
        {R"("")", ""},
        {"12", "12"},
        {"-3", "-3"},
        {"18446744073709551615", "18446744073709551615"},
        {"5.5", "5.5"},
        {"1e2", "100"},
        {"true", "true"},
        {"false", "false"},
        {"null", ""},
        {nullptr, std::nullopt},
        {"[]", std::nullopt},
        {R"(["a.json"])", std::nullopt},
        {R"({"name":"a.json"})", std::nullopt},
        // Values no JSON parser holds count as missing.
        {R"("\ud800.json")", std::nullopt},
        {R"("a\udc00.json")", std::nullopt},
        {"1e400", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "missing");
        const std::string element = c.file ? std::string(R"({"file":)") + c.file + R"(,"duration":40})"
                                           : std::string(R"({"duration":40})");
        const SequenceRead r = ReadOne(element);
        EXPECT_FALSE(r.TypeError);
        if (!c.name) {
            EXPECT_TRUE(r.Items.empty());
            continue;
        }
        ASSERT_EQ(r.Items.size(), 1u);
        EXPECT_EQ(r.Items[0].FileName, *c.name);
        EXPECT_EQ(r.Items[0].Duration, 40);
    }
}

// A root that is not an object, a "playlist" that is present but not an array, or an element that
// is not an object sets TypeError and ends the reading there.
TEST(SequenceFormatRead, ValueOfTheWrongKindStopsReadingAndKeepsEntriesBefore)
{
    struct Case {
        const char* bytes;
        std::vector<std::string> names;
    };
    // In the longest case {"duration":1} is only skipped, so c.json still counts, while ["d.json"]
    // is of the wrong kind and stops the reading, so e.json is never reached.
    const Case cases[] = {
        {R"([{"playlist":[]}])", {}},
        {R"("playlist")", {}},
        {"5", {}},
        {"null", {}},
        {R"({"playlist":{"file":"a.json"}})", {}},
        {R"({"playlist":"a.json"})", {}},
        {R"({"playlist":null})", {}},
        {R"({"playlist":[{"file":"a.json"},7,{"file":"b.json"}]})", {"a.json"}},
        {R"({"playlist":[{"file":"a.json"},{"duration":1},{"file":"c.json"},["d.json"],{"file":"e.json"}]})",
         {"a.json", "c.json"}},
        {R"({"playlist":[null]})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const SequenceRead r = SequenceFormat::Read(c.bytes);
        EXPECT_TRUE(r.TypeError);
        std::vector<std::string> names;
        for (const TPlaylistItem& item : r.Items)
            names.push_back(item.FileName);
        EXPECT_EQ(names, c.names);
    }
}

TEST(SequenceFormatRead, NoEntriesWithoutATypeError)
{
    // The cut-short text yields nothing although its first entry is complete: the text must parse
    // as a whole before entries are taken. One byte-order mark is accepted, a second makes the
    // text unreadable. Member names are case-sensitive, so "Playlist" counts as missing.
    const std::string cases[] = {
        "",
        "not json",
        R"({"playlist":[{"file":"a.json"})",  // cut short
        kBom + kBom + R"({"playlist":[{"file":"a.json"}]})",
        R"({})",
        R"({"Playlist":[{"file":"a.json"}]})",
        R"({"playlist":[]})",
        R"({"playlist":[{"duration":40},{"Datei":"a.json"}]})",
        // A "playlist" no JSON parser holds is missing; as an element such a value spoils the text.
        R"({"playlist":1e400})",
        R"({"playlist":"\ud800"})",
        R"({"playlist":[{"file":"a.json"},1e400]})",
        R"({"playlist":["\ud800",{"file":"a.json"}]})",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        const SequenceRead r = SequenceFormat::Read(bytes);
        EXPECT_FALSE(r.TypeError);
        EXPECT_TRUE(r.Items.empty());
    }
}

TEST(SequenceFormatRead, EntriesInFileOrderWithOrWithoutByteOrderMark)
{
    // The two raw literals join into one text. It puts the members in both orders, adds unknown
    // ones, and repeats b.json with another duration, so merging duplicates or sorting by name
    // would show up.
    const std::string text = R"({"other":1,"playlist":[{"duration":10,"file":"b.json"},{"file":"a.json","x":[]},)"
                             R"({"file":"b.json","duration":"20"}]})";
    for (const std::string& bytes : {text, kBom + text}) {
        const SequenceRead r = SequenceFormat::Read(bytes);
        EXPECT_FALSE(r.TypeError);
        ASSERT_EQ(r.Items.size(), 3u);
        EXPECT_EQ(r.Items[0].FileName, "b.json");
        EXPECT_EQ(r.Items[0].Duration, 10);
        EXPECT_EQ(r.Items[1].FileName, "a.json");
        EXPECT_EQ(r.Items[1].Duration, 30);
        EXPECT_EQ(r.Items[2].FileName, "b.json");
        EXPECT_EQ(r.Items[2].Duration, 20);
    }
}

// One member no JSON parser holds leaves the other members and entries as they are.
TEST(SequenceFormatRead, AMemberNoParserCanHoldSpoilsOnlyItself)
{
    // The first entry loses its "file" and is skipped, the second loses its duration and gets 30,
    // the third loses only a note and stays whole: two items remain out of three.
    const SequenceRead r = SequenceFormat::Read(
        R"({"x":1e400,"playlist":[{"file":"\ud800","duration":5},{"file":"b.json","duration":1e400},)"
        R"({"file":"c.json","duration":7,"note":"\udfff"}],"y":"\ud800"})");
    EXPECT_FALSE(r.TypeError);
    ASSERT_EQ(r.Items.size(), 2u);
    EXPECT_EQ(r.Items[0].FileName, "b.json");
    EXPECT_EQ(r.Items[0].Duration, 30);
    EXPECT_EQ(r.Items[1].FileName, "c.json");
    EXPECT_EQ(r.Items[1].Duration, 7);
}

// A byte that is not UTF-8 (a name saved in Latin-1 by another program)
// reads as U+FFFD; the file and its other entries still count.
TEST(SequenceFormatRead, MalformedUtf8ReadsAsReplacementCharacters)
{
    // An ordinary literal is used because raw ones would not turn \xFC into a byte. The lone C3
    // stands right before a closing quotation mark, which must still end the string.
    const std::string text = "{\"playlist\":[{\"file\":\"M\xFCller.json\",\"duration\":5},"
                             "{\"file\":\"b.json\",\"x\":\"\xC3\"}]}";
    const SequenceRead r = SequenceFormat::Read(text);
    EXPECT_FALSE(r.TypeError);
    ASSERT_EQ(r.Items.size(), 2u);
    EXPECT_EQ(r.Items[0].FileName, "M" + kReplacement + "ller.json");
    EXPECT_EQ(r.Items[0].Duration, 5);
    EXPECT_EQ(r.Items[1].FileName, "b.json");
}

TEST(SequenceFormat, OnlyBareNamesArePlainFileNames)
{
    struct Case {
        const char* name;
        bool plain;
    };
    // Both kinds of slash are refused on whatever system the test runs. A colon is refused after a
    // single leading letter, as in a drive prefix: "a:b.json" fails, while "ab:c.json" passes. Two
    // dots matter only as the entire name, so "..json" is plain.
    const Case cases[] = {
        {"a.json", true},       {"ü.json", true},      {"..json", true},       {"a..b.json", true},
        {"ab:c.json", true},    {"MeinProfil", true},  {"../x.json", false},   {"sub/x.json", false},
        {"sub\\x.json", false}, {"..\\x.json", false}, {"/etc/passwd", false}, {"\\\\server\\x", false},
        {"C:x", false},         {"c:\\x.json", false}, {"C:", false},          {"a:b.json", false},
        {".", false},           {"..", false},         {"", false},            {"x/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SequenceFormat::IsPlainFileName(c.name), c.plain);
    }
}

}  // namespace
