/*
 * Checks that a TextAsset keeps its bytes exactly as given while its text is always valid UTF-8.
 * The table feeds good and broken sequences through Bytes, Text and IsValidUtf8 and counts the log
 * lines. The other tests cover releasing an asset and loading one from a file.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "engine/resources/TextAsset.h"

using engine::TextAsset;
using resourcestest::Bytes;

TEST(TextAsset, TextIsUtf8AndBytesAreUntouched) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::string text;
        bool valid;
    };
    // EF BF BD is U+FFFD, which stands in for each byte that cannot be decoded, not for each
    // broken sequence: the cut-off E2 82 gives two of them and F4 90 80 80 gives four. The text
    // with a zero byte needs its length of 3 spelled out, or the string would end after "a".
    const Case cases[] = {
        {"ascii", {'h', 'i'}, "hi", true},
        {"byte-order mark dropped from the text", {0xEF, 0xBB, 0xBF, 'a'}, "a", true},
        {"two- three- and four-byte forms",
         {0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x99, 0x82},
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82",
         true},
        {"latin-1 byte", {'c', 'a', 'f', 0xE9}, "caf\xEF\xBF\xBD", false},
        {"cut-off sequence at the end", {'a', 0xE2, 0x82}, "a\xEF\xBF\xBD\xEF\xBF\xBD", false},
        {"overlong form", {0xC0, 0xAF}, "\xEF\xBF\xBD\xEF\xBF\xBD", false},
        {"surrogate", {0xED, 0xA0, 0x80}, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", false},
        {"past U+10FFFF",
         {0xF4, 0x90, 0x80, 0x80},
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
         false},
        {"empty", {}, "", true},
        {"zero bytes kept", {'a', 0, 'b'}, std::string("a\0b", 3), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        TextAsset asset(c.bytes, "t");
        EXPECT_EQ(asset.Bytes(), c.bytes);
        EXPECT_EQ(asset.Text(), c.text);
        EXPECT_EQ(asset.Text(), c.text) << "asking again gives the same text";
        EXPECT_EQ(TextAsset::IsValidUtf8(c.bytes), c.valid);
        // Text was asked for twice above, so a count of 1 shows that the second call does not
        // report the damage again.
        EXPECT_EQ(log.Lines().size(), c.valid ? 0u : 1u) << "broken text is reported once";
    }
}

TEST(TextAsset, ReleaseDropsBytesAndText) {
    TextAsset asset(resourcestest::ToBytes("{\"a\": 1}"), "Shapes");
    EXPECT_EQ(asset.Text(), "{\"a\": 1}");
    asset.Release();
    EXPECT_TRUE(asset.IsReleased());
    EXPECT_TRUE(asset.Bytes().empty());
    EXPECT_TRUE(asset.Text().empty());
    // Only the contents go; the name remains usable after the release.
    EXPECT_EQ(asset.Name(), "Shapes");
}

TEST(TextAsset, LoadFromFileNamesTheAssetAfterTheFileAndLogsAMissingOne) {
    resourcestest::TempFolder t;
    const auto file = t.Write("data/Shapes.json", "[1]");
    auto asset = TextAsset::LoadFromFile(file.string());
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->Name(), "Shapes");
    EXPECT_EQ(asset->Text(), "[1]");

    engine::LogCapture log;
    const std::string missing = (t.Path() / "nothing.json").string();
    EXPECT_FALSE(TextAsset::LoadFromFile(missing));
    EXPECT_TRUE(resourcestest::LogHas(log, {missing}));
}
