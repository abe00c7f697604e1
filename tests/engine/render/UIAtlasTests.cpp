/*
 * Checks the text description that accompanies a picture, first parsed alone and then combined
 * with the picture into an atlas of named sprites. Parsing yields settings and an ordered sprite
 * list, or nothing plus a reason. Loading from files reads both parts, applies the settings to the
 * texture, and gives no atlas if either part is bad or a sprite lies outside the picture. The last
 * test shows that the atlas finds its texture through its material, while the sprites exist
 * independently of it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestImages.h"
#include "engine/core/Log.h"
#include "engine/render/TextureMeta.h"
#include "engine/render/UIAtlas.h"
#include "tests/support/TempFolder.h"

using engine::LogCapture;
using engine::Rect;
using engine::TextureMeta;
using engine::UIAtlas;

namespace {

// As the asset pipeline writes it.
const char* const kTwoSprites = R"(# Sprite sheet Art/Test.png (4 x 2), written by the asset pipeline.
TextureImporter:
  spritePixelsToUnits: 50
  textureSettings:
    filterMode: 0
    wrapMode: 1
  spriteSheet:
    sprites:
    - name: red corner
      rect:
        serializedVersion: 2
        x: 0
        y: 0
        width: 1
        height: 1
      pivot: {x: 0.5, y: 0.5}
    - name: top row
      rect:
        serializedVersion: 2
        x: 0
        y: 1
        width: 4
        height: 1
      pivot: {x: 0, y: 1}
      border: {x: 1, y: 0, z: 2, w: 0}
)";

}  // namespace

// In the sample text, filterMode 0 has to come out as Point and wrapMode 1 as Clamp. A border's x,
// y, z and w keep that order, so {x: 1, y: 0, z: 2, w: 0} becomes (1, 0, 2, 0).
TEST(TextureMeta, ReadsSettingsAndSpritesInOrder) {
    auto meta = TextureMeta::Parse(kTwoSprites);
    ASSERT_TRUE(meta);
    EXPECT_FLOAT_EQ(meta->pixelsPerUnit, 50.0f);
    EXPECT_EQ(meta->wrapMode, engine::TextureWrapMode::Clamp);
    EXPECT_EQ(meta->filterMode, engine::FilterMode::Point);
    EXPECT_TRUE(meta->hasSprites);
    ASSERT_EQ(meta->sprites.size(), 2u);
    EXPECT_EQ(meta->sprites[0].name, "red corner");
    EXPECT_EQ(meta->sprites[0].rect, Rect(0, 0, 1, 1));
    EXPECT_EQ(meta->sprites[1].name, "top row");
    EXPECT_EQ(meta->sprites[1].rect, Rect(0, 1, 4, 1));
    EXPECT_EQ(meta->sprites[1].pivot, engine::Vector2(0, 1));
    EXPECT_EQ(meta->sprites[1].border, engine::Vector4(1, 0, 2, 0));
}

// An empty list written as [] is valid input, not damage: parsing succeeds and simply reports no
// sprites.
TEST(TextureMeta, APictureWithoutSheetHasNoSprites) {
    auto meta =
        TextureMeta::Parse("TextureImporter:\n  spritePixelsToUnits: 100\n  spriteSheet:\n    sprites: []\n");
    ASSERT_TRUE(meta);
    EXPECT_FALSE(meta->hasSprites);
    EXPECT_TRUE(meta->sprites.empty());
    // The text names no wrap mode, so Clamp is the default of a description.
    EXPECT_EQ(meta->wrapMode, engine::TextureWrapMode::Clamp);
}

TEST(TextureMeta, DamagedDescriptionsAreRefused) {
    // Ends with the rect still open, so a case only has to append its numbers and can spoil one of
    // them at a time.
    const std::string sprite = "    sprites:\n    - name: a\n      rect:\n";
    struct Case {
        const char* what;
        // A std::string because the binary case contains zero bytes. Its length of 16 is passed
        // explicitly; without it the text would stop after 8 bytes, at the first zero.
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"fractional x", sprite + "        x: 0.5\n        y: 0\n        width: 2\n        height: 2\n"},
        {"word for a number",
         sprite + "        x: zero\n        y: 0\n        width: 2\n        height: 2\n"},
        {"no height", sprite + "        x: 0\n        y: 0\n        width: 2\n"},
        {"no area", sprite + "        x: 0\n        y: 0\n        width: 0\n        height: 2\n"},
        {"sprite before the list", "    - name: a\n        x: 0\n"},
        {"bad pivot",
         sprite + "        x: 0\n        y: 0\n        width: 2\n        height: 2\n      pivot: 0.5\n"},
        {"bad pixels per unit", "  spritePixelsToUnits: -3\n"},
        {"not key and value", "TextureImporter:\n  garbage line\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each case, so a reason left by an earlier one can not satisfy the check below.
        std::string why;
        EXPECT_FALSE(TextureMeta::Parse(c.text, &why));
        EXPECT_FALSE(why.empty());
    }
}

TEST(UIAtlas, LoadsPictureAndDescriptionAndCutsNamedSprites) {
    testsupport::TempFolder dir("atlas-test");
    const std::string png = dir.Write("atlas.png", rendertest::EncodePNG());
    // The description is found by the picture's full file name plus ".meta"; LoadFromFiles is
    // given only the picture's path here.
    dir.Write("atlas.png.meta", std::string(kTwoSprites));
    auto atlas = UIAtlas::LoadFromFiles(png);
    ASSERT_TRUE(atlas);
    // Names come back in the order of the sheet.
    EXPECT_EQ(atlas->GetListOfSprites(), (std::vector<std::string>{"red corner", "top row"}));
    auto s = atlas->GetSprite("top row");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetRect(), Rect(0, 1, 4, 1));
    EXPECT_FLOAT_EQ(s->PixelsPerUnit(), 50.0f);
    EXPECT_EQ(s->GetTexture(), atlas->GetTexture());
    // An unknown name is an ordinary miss that returns null.
    EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
    ASSERT_TRUE(atlas->GetTexture());
    EXPECT_EQ(atlas->GetTexture()->FilterMode(), engine::FilterMode::Point)
        << "the description's settings apply";
    EXPECT_EQ(atlas->GetTexture()->WrapMode(), engine::TextureWrapMode::Clamp);
}

TEST(UIAtlas, DamagedOrMissingFilesGiveNothingAndNameTheFile) {
    testsupport::TempFolder dir("atlas-test");
    const std::string goodPng = dir.Write("good.png", rendertest::EncodePNG());
    const auto png = rendertest::EncodePNG();
    // Keeps the first third of the PNG. The description written beside it is the good one, which
    // leaves the picture as the only broken part.
    const std::string brokenPng =
        dir.Write("broken.png", std::vector<unsigned char>(png.begin(), png.begin() + long(png.size()) / 3));
    dir.Write("broken.png.meta", std::string(kTwoSprites));
    // Not named good.png.meta, because this case passes its description's path explicitly.
    const std::string damagedMeta =
        dir.Write("good.damaged.meta", std::string("    sprites:\n    - name: a\n        x: 1.5\n"));
    // The numbers are whole and the area is not empty, but x 2 plus width 8 reaches 10 in a
    // picture 4 pixels wide. That shows only once the description is held against the picture.
    const std::string outside =
        dir.Write("outside.meta", std::string("    sprites:\n    - name: far\n        x: 2\n"
                                              "        y: 0\n        width: 8\n        height: 1\n"));
    // namedInLog is the file at fault, which is the description in three cases and the picture in
    // the last.
    struct Case {
        const char* what;
        std::string image, meta, namedInLog;
    } cases[] = {
        {"damaged description", goodPng, damagedMeta, damagedMeta},
        {"sprite outside the picture", goodPng, outside, outside},
        {"missing description", goodPng, goodPng + ".nothing", goodPng + ".nothing"},
        {"truncated picture", brokenPng, "", brokenPng},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_EQ(UIAtlas::LoadFromFiles(c.image, c.meta), nullptr);
        EXPECT_TRUE(rendertest::AnyLineContains(log, c.namedInLog));
    }
}

TEST(UIAtlas, SpritesShowWhateverTheSpriteMaterialHolds) {
    // Built from a texture and description text in memory, with no files involved.
    auto atlas = UIAtlas::Create(rendertest::ReferenceTexture(), kTwoSprites, "atlas");
    ASSERT_TRUE(atlas);
    auto material = atlas->SpriteMaterial();
    ASSERT_TRUE(material);
    // Clearing the material's texture must show through GetTexture at once, so the atlas can not
    // answer from a texture reference of its own.
    material->SetMainTexture(nullptr);
    EXPECT_EQ(atlas->GetTexture(), nullptr);
    EXPECT_TRUE(atlas->GetSprite("red corner")) << "the sprites stay";
    // Passing null does not leave the atlas without a material: SpriteMaterial must still return
    // one afterwards.
    atlas->SetSpriteMaterial(nullptr);
    EXPECT_TRUE(atlas->SpriteMaterial()) << "an atlas always has a material";
}
