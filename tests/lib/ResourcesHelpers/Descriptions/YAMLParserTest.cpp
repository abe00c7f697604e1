/*
 * Checks how a sprite sheet description is read line by line into sprites, a texture wrap mode and
 * a sprite size. The shared sample text kSheet feeds the sheet and size tests and is also the text
 * that the fuzz test damages. A sprite is collected from the lines after the sprites key and is
 * finished by its height line, so the order of lines decides what ends up in it. Bad rectangle
 * numbers and a missing size raise FormatError, while an unusable wrap mode quietly becomes
 * Repeat.
 */
#include <gtest/gtest.h>

#include <string>

#include "QuillfernLib/ResourcesHelpers/Descriptions/YAMLParser.h"
#include "tests/support/Mutator.h"

using QuillfernLib::ResourcesHelpers::FormatError;
using QuillfernLib::ResourcesHelpers::YAMLParser;

namespace {

// The description the asset pipeline writes beside a sprite sheet.
const char* const kSheet =
    "TextureImporter:\n"
    "  spritePixelsToUnits: 100\n"
    "  textureSettings:\n"
    "    filterMode: 1\n"
    "    wrapMode: 1\n"
    "  spriteSheet:\n"
    "    sprites:\n"
    "    - name: star\n"
    "      rect:\n"
    "        x: 0\n"
    "        y: 64\n"
    "        width: 64\n"
    "        height: 32\n"
    "      pivot: {x: 0.5, y: 0.5}\n"
    "      border: {x: 0, y: 0, z: 0, w: 0}\n"
    "    - name: moon \n"
    "      rect:\n"
    "        width: 16\r\n"
    "        x: 8\r\n"
    "        y: 4\r\n"
    "        height: 12\r\n";

}  // namespace

TEST(YAMLParser, ReadsEverySpriteOfASheetInTextOrder) {
    const auto sprites = YAMLParser::ParseSpritesRect(kSheet);
    ASSERT_TRUE(sprites);
    ASSERT_EQ(sprites->size(), 2u);
    EXPECT_EQ((*sprites)[0].Name, "star");
    EXPECT_EQ((*sprites)[0].Rect.x, 0);
    EXPECT_EQ((*sprites)[0].Rect.y, 64);
    EXPECT_EQ((*sprites)[0].Rect.width, 64);
    EXPECT_EQ((*sprites)[0].Rect.height, 32);
    EXPECT_EQ((*sprites)[0].Size, 0.0f) << "the size line comes before the sprite section";
    EXPECT_EQ((*sprites)[1].Name, "moon ") << "the name runs to the end of the line, spaces included";
    EXPECT_EQ((*sprites)[1].Rect.x, 8) << "the numbers may come in any order before the height";
    EXPECT_EQ((*sprites)[1].Rect.y, 4);
    EXPECT_EQ((*sprites)[1].Rect.width, 16);
    EXPECT_EQ((*sprites)[1].Rect.height, 12);
}

TEST(YAMLParser, SpriteSectionsThatGiveNoneOrNothing) {
    struct Case {
        const char* text;
        // Here none means that no list comes back at all, which differs from a list of zero
        // sprites: an explicit empty list gives the former, a text without a sprites section the
        // latter.
        bool none;
        std::size_t count;
    };
    const Case cases[] = {
        {"TextureImporter:\n  spriteSheet:\n    sprites: []\n", true, 0},
        {"TextureImporter:\n  spritePixelsToUnits: 100\n", false, 0},
        {"", false, 0},
        // Sprites before a later "sprites: []" are lost: the whole sheet is none.
        {"sprites:\n- name: a\n  height: 3\nsprites: []\n", true, 0},
        // One leading space is not the two-space key: x stays 0.
        {"sprites:\n x: 9\n  height: 1\n", false, 1},
        // A sprite without a height line is never complete.
        {"sprites:\n- name: a\n  x: 1\n  y: 2\n  width: 3\n", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto sprites = YAMLParser::ParseSpritesRect(c.text);
        EXPECT_EQ(!sprites, c.none);
        if (sprites) {
            EXPECT_EQ(sprites->size(), c.count);
            // One case yields a sprite, the one with the badly indented x: 9, so this is where its
            // x is shown to have stayed 0.
            if (!sprites->empty()) {
                EXPECT_EQ(sprites->front().Rect.x, 0);
            }
        }
    }
}

TEST(YAMLParser, ASizeLineInsideTheSectionGoesToTheSpriteBeingCollected) {
    // The 50.5 belongs to a because it comes before a's height line; that line completes a, and b
    // starts over with a size of 0.
    const auto sprites = YAMLParser::ParseSpritesRect(
        "sprites:\n- name: a\n  spritePixelsToUnits: 50.5\n  height: 4\n- name: b\n  height: 2\n");
    ASSERT_TRUE(sprites);
    ASSERT_EQ(sprites->size(), 2u);
    EXPECT_FLOAT_EQ((*sprites)[0].Size, 50.5f);
    EXPECT_EQ((*sprites)[1].Size, 0.0f);
    EXPECT_FALSE(YAMLParser::ParseSpritesRect("sprites:\n  height: 4\n")->front().Name)
        << "no name line, no name";
}

TEST(YAMLParser, ARectangleValueThatIsNotAWholeNumberIsAFormatError) {
    // The values are a fraction, a word, nothing at all, and 99999999999, which is above
    // 2147483647, the largest 32-bit int.
    for (const char* line : {"  x: 1.5", "  y: ten", "  width: ", "  height: 99999999999"}) {
        SCOPED_TRACE(line);
        EXPECT_THROW(YAMLParser::ParseSpritesRect(std::string("sprites:\n") + line + "\n"), FormatError);
    }
}

TEST(YAMLParser, WrapModeIsRepeatOnlyForZeroOrNoNumber) {
    struct Case {
        const char* text;
        engine::TextureWrapMode mode;
    };
    // The numbers 1 and 2 both give Clamp; the word clamp is no number, so it falls back to Repeat
    // just like a missing line.
    const Case cases[] = {
        {"    wrapMode: 0\n", engine::TextureWrapMode::Repeat},
        {"    wrapMode: 1\n", engine::TextureWrapMode::Clamp},
        {"    wrapMode: 2\n", engine::TextureWrapMode::Clamp},
        {"    wrapMode: clamp\n", engine::TextureWrapMode::Repeat},
        {"  wrapMode: 1\n", engine::TextureWrapMode::Repeat},  // not indented deep enough
        {"", engine::TextureWrapMode::Repeat},
        {"    wrapMode: 0\n    wrapMode: 1\n", engine::TextureWrapMode::Repeat},  // the first line counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(YAMLParser::ParseWrapMode(c.text), c.mode);
    }
}

TEST(YAMLParser, SpriteSizeIsTheFirstSizeLineAndAFormatErrorWithoutOne) {
    EXPECT_FLOAT_EQ(YAMLParser::ParseSpriteSize(kSheet), 100.0f);
    EXPECT_FLOAT_EQ(YAMLParser::ParseSpriteSize("  spritePixelsToUnits: 32.25\r"), 32.25f);
    EXPECT_THROW(YAMLParser::ParseSpriteSize("TextureImporter:\n"), FormatError);
    EXPECT_THROW(YAMLParser::ParseSpriteSize("  spritePixelsToUnits: \n"), FormatError);
}

TEST(YAMLParser, ValuesAreTheFirstPieceBetweenTheKeysCharacters) {
    EXPECT_EQ(YAMLParser::ValueOf("        width: 128", YAMLParser::widthParseRule), "128");
    EXPECT_EQ(YAMLParser::ValueOf("  spritePixelsToUnits: 64", YAMLParser::spritesSize), "64");
    // Carriage returns and line feeds both split the text and empty pieces are dropped, which
    // leaves a, b and c.
    EXPECT_EQ(YAMLParser::SplitLines("a\r\n\r\nb\rc\n").size(), 3u);
}

// Damaged descriptions: the parser either answers or raises its format error, and never reads out
// of bounds (the sanitizers watch).
TEST(YAMLParserFuzz, DamagedDescriptionsGiveAnAnswerOrAFormatError) {
    engine::testing_fuzz::Mutator mutator(2026);
    const int inputs = 10000;
    int formatErrors = 0;
    std::size_t sprites = 0;
    // Each damaged text goes through all three parsers. The try blocks are separate so that a
    // FormatError from the sprites doesn't keep the other two from running, and one text can
    // therefore add two to formatErrors. ParseWrapMode stands outside them because it is expected
    // not to throw; an escaping exception fails the test.
    for (int i = 0; i < inputs; ++i) {
        const std::string text = mutator.Mutate(kSheet);
        try {
            if (const auto list = YAMLParser::ParseSpritesRect(text)) sprites += list->size();
        } catch (const FormatError&) {
            ++formatErrors;
        }
        (void)YAMLParser::ParseWrapMode(text);
        try {
            (void)YAMLParser::ParseSpriteSize(text);
        } catch (const FormatError&) {
            ++formatErrors;
        }
    }
    RecordProperty("inputs", inputs);
    EXPECT_GT(formatErrors, 0) << "the damage reached the number parsing";
    EXPECT_GT(sprites, 0u) << "most damaged sheets still list sprites";
}
