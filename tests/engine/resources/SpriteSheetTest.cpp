/*
 * Checks the JSON form of a sprite sheet description: Parse turns the text into settings and named
 * rectangles, and DescriptionPathFor works out where the description of a picture lies. The good
 * inputs pin down the defaults and how a sheet value passes to its sprites. The damaged ones must
 * each give no sheet and a log line that carries the origin passed to Parse.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "engine/resources/SpriteSheet.h"

using engine::SpriteSheet;

TEST(SpriteSheet, ReadsSettingsAndSpritesWithTheirDefaults) {
    const auto sheet = SpriteSheet::Parse(R"({
        "pixelsPerUnit": 50, "wrapMode": "Repeat", "filterMode": "Point",
        "sprites": [
          {"name": "a", "rect": [0, 0, 16, 8]},
          {"name": "b", "rect": [16, 0, 16, 8], "pivot": [0, 1], "border": [1, 2, 3, 4], "pixelsPerUnit": 10}
        ]})",
                                          "sheet");
    ASSERT_TRUE(sheet);
    EXPECT_FLOAT_EQ(sheet->pixelsPerUnit, 50.0f);
    EXPECT_EQ(sheet->wrapMode, engine::TextureWrapMode::Repeat);
    EXPECT_EQ(sheet->filterMode, engine::FilterMode::Point);
    EXPECT_TRUE(sheet->hasSprites);
    ASSERT_EQ(sheet->sprites.size(), 2u);
    EXPECT_EQ(sheet->sprites[0].name, "a");
    EXPECT_EQ(sheet->sprites[0].rect, engine::Rect(0, 0, 16, 8));
    EXPECT_EQ(sheet->sprites[0].pivot, engine::Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(sheet->sprites[0].pixelsPerUnit, 50.0f) << "the sheet's size is the default";
    EXPECT_EQ(sheet->sprites[1].pivot, engine::Vector2(0.0f, 1.0f));
    EXPECT_EQ(sheet->sprites[1].border, engine::Vector4(1, 2, 3, 4));
    // Sprite "b" brings its own size, which wins over the 50 of the sheet; "a" has none and takes
    // 50.
    EXPECT_FLOAT_EQ(sheet->sprites[1].pixelsPerUnit, 10.0f);

    const auto settingsOnly = SpriteSheet::Parse(R"({"wrapMode": "Clamp"})", "plain");
    ASSERT_TRUE(settingsOnly);
    // A missing "sprites" key and an empty list are different answers: both leave no sprites, but
    // only the list sets hasSprites. Likewise a filterMode that was not given stays unset instead
    // of taking a default.
    EXPECT_FALSE(settingsOnly->hasSprites);
    EXPECT_EQ(settingsOnly->wrapMode, engine::TextureWrapMode::Clamp);
    EXPECT_FALSE(settingsOnly->filterMode);
    EXPECT_FLOAT_EQ(settingsOnly->pixelsPerUnit, 100.0f);

    const auto noSprites = SpriteSheet::Parse(R"({"sprites": []})", "empty");
    ASSERT_TRUE(noSprites);
    EXPECT_TRUE(noSprites->hasSprites);
    EXPECT_TRUE(noSprites->sprites.empty());
}

TEST(SpriteSheet, DamagedDescriptionsAreRefusedWithTheirOrigin) {
    // Each text carries a single kind of fault, so a check that gets lost shows up as one failing
    // case. The boundaries matter: a size or width of 0 is refused as well as a negative x,
    // numbers in quotes are not converted, and two sprites may not share the name "a".
    const char* cases[] = {
        "",
        "{",
        "[]",
        R"({"pixelsPerUnit": "100"})",
        R"({"pixelsPerUnit": 0})",
        R"({"wrapMode": "Mirror"})",
        R"({"filterMode": 1})",
        R"({"sprites": {}})",
        R"({"sprites": [1]})",
        R"({"sprites": [{"rect": [0, 0, 1, 1]}]})",
        R"({"sprites": [{"name": "", "rect": [0, 0, 1, 1]}]})",
        R"({"sprites": [{"name": "a"}]})",
        R"({"sprites": [{"name": "a", "rect": [0, 0, 1]}]})",
        R"({"sprites": [{"name": "a", "rect": [0, 0, 0, 1]}]})",
        R"({"sprites": [{"name": "a", "rect": [-1, 0, 1, 1]}]})",
        R"({"sprites": [{"name": "a", "rect": [0, 0, "1", 1]}]})",
        R"({"sprites": [{"name": "a", "rect": [0, 0, 1, 1], "pivot": [0.5]}]})",
        R"({"sprites": [{"name": "a", "rect": [0, 0, 1, 1], "border": [0, 0, 0]}]})",
        R"({"sprites": [{"name": "a", "rect": [0, 0, 1, 1]}, {"name": "a", "rect": [1, 0, 1, 1]}]})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // A capture per text makes each one produce its own log line.
        engine::LogCapture log;
        EXPECT_FALSE(SpriteSheet::Parse(text, "Art/atlas.sheet.json"));
        EXPECT_TRUE(resourcestest::LogHas(log, {"Art/atlas.sheet.json"}));
    }
}

TEST(SpriteSheet, DescriptionLivesBesideThePicture) {
    EXPECT_EQ(SpriteSheet::DescriptionPathFor("Art/Nav/atlas.png"), "Art/Nav/atlas.sheet.json");
    // The dot in "a.b" belongs to the folder and must stay. In "x.y.jpg" only the last ending is
    // replaced.
    EXPECT_EQ(SpriteSheet::DescriptionPathFor("a.b/atlas"), "a.b/atlas.sheet.json");
    EXPECT_EQ(SpriteSheet::DescriptionPathFor("x.y.jpg"), "x.y.sheet.json");
}
