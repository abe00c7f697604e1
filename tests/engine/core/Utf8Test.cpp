/*
 * Checks that ValidUtf8 replaces malformed bytes and keeps well-formed text, and that IsValidUtf8
 * agrees with it, using one table for both.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Utf8Case {
    const char* what;
    std::string bytes;
    std::string valid;  // what ValidUtf8 makes of it
};

// U+FFFD, the replacement character, in its three UTF-8 bytes.
const std::string R = "\xEF\xBF\xBD";

TEST(Utf8, ReplacesEveryByteThatIsNotPartOfAWellFormedSequence) {
    // Each bad byte gets its own replacement: in the cut sequence E2 82 before z, both bytes are
    // replaced and z is kept.
    const Utf8Case cases[] = {
        {"ascii", "plain text", "plain text"},
        {"two, three and four bytes", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82"},
        {"lone byte", "\xff", R},
        {"cut sequence at the end", "key \xc3", "key " + R},
        {"cut sequence inside", "a\xE2\x82z", "a" + R + R + "z"},
        {"latin-1 path", "/x/\xe9.png", "/x/" + R + ".png"},
        {"overlong slash", "\xC0\xAF", R + R},
        {"overlong three bytes", "\xE0\x80\xAF", R + R + R},
        {"surrogate", "\xED\xA0\x80", R + R + R},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
        {"stray continuation", "\x80x", R + "x"},
        {"nul stays", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::ValidUtf8(c.bytes), c.valid);
        // Text is valid exactly when it comes back unchanged, so the table needs no column for
        // this flag.
        EXPECT_EQ(engine::IsValidUtf8(c.bytes), c.bytes == c.valid);
        EXPECT_TRUE(engine::IsValidUtf8(engine::ValidUtf8(c.bytes)));
    }
}

}  // namespace
