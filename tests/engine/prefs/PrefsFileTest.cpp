/*
 * Checks the text format that PrefsFile writes and reads: a header with a version, one
 * tab-separated line for an entry, and an end line that counts the entries. The writing side is
 * compared with texts spelled out byte by byte, the reading side with round trips and a table of
 * damaged texts. Escaping has tests of its own because the line structure rests on it: a raw tab
 * or newline in a key or value would read as a separator. The tests share no state and can run in
 * any order.
 */
#include "engine/prefs/PrefsFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

namespace engine {
namespace {

TEST(PrefsFile, WritesHeaderSortedTypedEntriesAndCountingTrailer) {
    // Given as b, a, c and expected as a, b, c, so the output depends on the keys and not on the
    // order of insertion.
    const PrefsEntries entries{{"b", 0.5f}, {"a", 7}, {"c", std::string("x y")}};
    EXPECT_EQ(PrefsFile::Encode(entries),
              "shapes-game-prefs 1\n"
              "i\ta\t7\n"
              "f\tb\t0.5\n"
              "s\tc\tx y\n"
              "end\t3\n");
    // No entries still give a header and a count of 0, which tells an empty store from an empty
    // file; Decode refuses the latter.
    EXPECT_EQ(PrefsFile::Encode({}), "shapes-game-prefs 1\nend\t0\n");
}

TEST(PrefsFile, EscapesOnlyBackslashAndControlBytes) {
    struct Case {
        std::string raw;
        std::string escaped;
    };
    // The length 9 keeps the NUL inside the string, which would otherwise end there. UTF-8 bytes
    // pass unchanged while 0x7F is escaped.
    const Case cases[] = {
        {"plain", "plain"},
        {"a\\b", "a\\\\b"},
        {"tab\there", "tab\\there"},
        {"line\nbreak\r", "line\\nbreak\\r"},
        {std::string("nul\0bell\a", 9), "nul\\x00bell\\x07"},
        {"del\x7f", "del\\x7F"},
        {"\"quoted\" = 'x'", "\"quoted\" = 'x'"},
        {"\xC3\xA9t\xC3\xA9 \xE2\x98\x83", "\xC3\xA9t\xC3\xA9 \xE2\x98\x83"},
        {"\\n", "\\\\n"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escaped);
        EXPECT_EQ(PrefsFile::Escape(c.raw), c.escaped);
        // The way back matters most for a backslash followed by the letter n: it must return as
        // those two characters and not as a newline.
        std::string back;
        ASSERT_TRUE(PrefsFile::Unescape(c.escaped, back));
        EXPECT_EQ(back, c.raw);
    }
}

TEST(PrefsFile, UnescapeRefusesWhatEscapeNeverWrites) {
    // Cut-off escapes, an unknown letter, bad hex digits, and control bytes that should have been
    // escaped.
    const std::string bad[] = {"dangling\\", "\\q",   "\\x4",         "\\x",
                               "\\xZZ",      "\\x4G", "raw\rcontrol", std::string("raw\0nul", 7),
                               "raw\ttab"};
    for (const std::string& text : bad) {
        SCOPED_TRACE(PrefsFile::Escape(text));
        std::string out;
        EXPECT_FALSE(PrefsFile::Unescape(text, out));
    }
}

TEST(PrefsFile, DecodeReadsBackWhatEncodeWrote) {
    // Covers the limits of int and float, a key equal to the trailer's own word, and an empty key
    // with an empty value.
    const PrefsEntries entries{
        {"int", std::numeric_limits<int>::min()},
        {"max", std::numeric_limits<int>::max()},
        {"float", 0.1f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", -std::numeric_limits<float>::max()},
        {"inf", std::numeric_limits<float>::infinity()},
        {"weird key\n\t=\"", std::string("value\\with\nall\tof\r it")},
        {"end", std::string("end\t0")},
        {"", std::string()},
    };
    PrefsEntries decoded;
    std::string error;
    ASSERT_TRUE(PrefsFile::Decode(PrefsFile::Encode(entries), decoded, error)) << error;
    ASSERT_EQ(decoded.size(), entries.size());
    for (const auto& [key, value] : entries) {
        SCOPED_TRACE(PrefsFile::Escape(key));
        ASSERT_EQ(decoded.count(key), 1u);
        const PrefsValue& got = decoded.at(key);
        // The type is checked before the value, since std::get<float> throws if the entry came
        // back as another type.
        ASSERT_EQ(got.index(), value.index());
        if (const float* f = std::get_if<float>(&value)) {
            // Compared by bits because == takes 0 and -0 as equal; 0.1f must return as the very
            // same 32 bits.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(got)), std::bit_cast<std::uint32_t>(*f));
        } else {
            EXPECT_EQ(got, value);
        }
    }
}

TEST(PrefsFile, DecodeRejectsDamagedTexts) {
    const std::string header = "shapes-game-prefs 1\n";
    struct Case {
        const char* what;
        std::string text;
        const char* errorPart;
    };
    const Case cases[] = {
        {"empty", "", "empty"},
        {"header cut off", "shapes-game-prefs", "header"},
        {"garbage", "\x89PNG\r\n\x1a\n\0\0\0", "header"},
        {"another format", "[settings]\nvolume=3\n", "header"},
        {"newer version", "shapes-game-prefs 2\nend\t0\n", "version \"2\""},
        {"no trailer", header + "i\ta\t1\n", "no end line"},
        {"cut inside a line", header + "i\ta\t1\ns\tb\tsome te", "line 3"},
        {"trailer cut off", header + "i\ta\t1\nend\t1", "line 3"},
        {"count too high", header + "i\ta\t1\nend\t2\n", "counts 2"},
        {"count too low", header + "i\ta\t1\ni\tb\t2\nend\t1\n", "counts 1"},
        {"bad count", header + "end\tmany\n", "count"},
        {"data after trailer", header + "end\t0\ni\ta\t1\n", "after the end"},
        {"unknown type", header + "x\ta\t1\nend\t1\n", "type"},
        {"long type", header + "int\ta\t1\nend\t1\n", "not an entry"},
        {"missing value", header + "i\ta\nend\t1\n", "not an entry"},
        {"extra field", header + "s\ta\tb\tc\nend\t1\n", "not an entry"},
        {"bad key escape", header + "s\ta\\q\tv\nend\t1\n", "escape in the key"},
        {"bad value escape", header + "s\ta\tv\\\nend\t1\n", "escape in the value"},
        {"windows line ends", header + "s\ta\tv\r\nend\t1\r\n", "escape in the value"},
        {"int with letters", header + "i\ta\t12a\nend\t1\n", "integer"},
        {"int with plus", header + "i\ta\t+1\nend\t1\n", "integer"},
        {"int too large", header + "i\ta\t2147483648\nend\t1\n", "integer"},
        {"empty int", header + "i\ta\t\nend\t1\n", "integer"},
        {"float garbage", header + "f\ta\t1.5.2\nend\t1\n", "float"},
        {"float with space", header + "f\ta\t 1.5\nend\t1\n", "float"},
        {"duplicate key", header + "i\ta\t1\ni\ta\t2\nend\t2\n", "twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stale entry shows that a failed Decode empties the output and does not leave old
        // values to be taken for read ones.
        PrefsEntries entries{{"stale", 1}};
        std::string error;
        EXPECT_FALSE(PrefsFile::Decode(c.text, entries, error));
        EXPECT_TRUE(entries.empty());
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
