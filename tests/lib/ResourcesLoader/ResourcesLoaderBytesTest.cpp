/*
 * These tests cover the loader that decodes pictures from byte resources and cuts sprites by the
 * descriptions stored next to them. Load finds and decodes a picture but does not remember it;
 * ExtractSprites reads the description, builds the sprites and caches them with their texture
 * under the path. From then on both calls answer from the cache until Unload drops the entry. The
 * cache is static and shared between loader objects, so the fixture clears it around each test,
 * and files go into the fixture's temporary resources folder.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "QuillfernLib/ResourcesHelpers/Descriptions/YAMLParser.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBytes.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/TextAsset.h"
#include "tests/lib/ResourcesHelpers/TempResources.h"

using QuillfernLib::ResourcesHelpers::FormatError;
using QuillfernLib::ResourcesLoader::ResourcesLoaderBytes;
using resourcestest::TempResources;

namespace {

std::vector<unsigned char> Png(int width, int height) {
    return engine::Texture2D::Create(width, height, engine::Color32{200, 100, 50, 255})->EncodeToPNG();
}

// The sheet splits an 8x4 picture into two 4x4 halves, starting at x 0 and x 4. No pivot is given,
// so the sprites are expected to get the centre, (0.5, 0.5).
const char* const kTwoSprites =
    "TextureImporter:\n"
    "  spritePixelsToUnits: 100\n"
    "  textureSettings:\n"
    "    wrapMode: 0\n"
    "  spriteSheet:\n"
    "    sprites:\n"
    "    - name: left\n"
    "      rect:\n"
    "        x: 0\n"
    "        y: 0\n"
    "        width: 4\n"
    "        height: 4\n"
    "    - name: right\n"
    "      rect:\n"
    "        x: 4\n"
    "        y: 0\n"
    "        width: 4\n"
    "        height: 4\n";

// A fresh cache and resources folder for each test.
class BytesLoader : public ::testing::Test {
  protected:
    // Clearing before the test guards against entries left by other tests in the process, and
    // clearing after it keeps this test's entries from reaching them.
    void SetUp() override { ResourcesLoaderBytes::ResetCacheForTests(); }
    void TearDown() override { ResourcesLoaderBytes::ResetCacheForTests(); }

    // Members are built in this order, so the resources root is already set when the loader is
    // constructed, and it outlives the loader.
    TempResources folder;
    ResourcesLoaderBytes loader;
};

}  // namespace

TEST_F(BytesLoader, DecodesThePictureOfTheFirstExtensionThatExistsAndNamesIt) {
    // The two pictures differ in size, so width 3 shows that .jpg is tried before .tga.
    folder.Write("Art/wall.jpg.bytes", Png(3, 2));  // PNG bytes under .jpg: the decoder reads the content
    folder.Write("Art/wall.tga.bytes", Png(9, 9));
    const auto texture = loader.Load<engine::Texture2D>("Art/wall");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Name(), "wall");
    EXPECT_EQ(texture->FilterMode(), engine::FilterMode::Bilinear);
    EXPECT_EQ(texture->WrapMode(), engine::TextureWrapMode::Clamp) << "no description of the .png name";
    EXPECT_NE(loader.Load<engine::Texture2D>("Art/wall"), texture) << "Load alone does not cache";
}

TEST_F(BytesLoader, TheWrapModeComesFromTheDescriptionOfThePngNameWhateverWasFound) {
    folder.Write("Art/wall.jpg.bytes", Png(3, 2));
    // The picture is a .jpg, yet the description of the .png name decides: its wrap mode 0 gives
    // Repeat. The .jpg description with mode 1 is there to be ignored.
    folder.Write("Art/wall.png.meta", std::string("TextureImporter:\n  textureSettings:\n    wrapMode: 0\n"));
    folder.Write("Art/wall.jpg.meta", std::string("TextureImporter:\n  textureSettings:\n    wrapMode: 1\n"));
    EXPECT_EQ(loader.Load<engine::Texture>("Art/wall")->WrapMode(), engine::TextureWrapMode::Repeat);
}

TEST_F(BytesLoader, AMissingPictureIsAnArgumentErrorNamingThePath) {
    try {
        loader.Load<engine::Texture2D>("Art/none");
        FAIL() << "expected an argument error";
    } catch (const std::invalid_argument& e) {
        // The path appears in the message exactly as the caller wrote it, without a prefix or a
        // change of case.
        EXPECT_STREQ(e.what(), "Incorrect asset name:Art/none");
    }
}

TEST_F(BytesLoader, OtherKindsComeFromTheBuiltInFolderWithoutLookingForBytes) {
    folder.Write("Shapes.json", std::string("{\"a\": 1}"));
    const auto text = loader.Load<engine::TextAsset>("Shapes");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "{\"a\": 1}");
    EXPECT_EQ(loader.Load<engine::AudioClip>("Sounds/none"), nullptr) << "no error for a missing clip";
}

TEST_F(BytesLoader, SpritesAreCutFromTheSheetAndServedFromTheCacheUntilTheTextureGoes) {
    folder.Write("Art/sheet.png.bytes", Png(8, 4));
    folder.Write("Art/sheet.png.meta", std::string(kTwoSprites));
    const auto texture = loader.Load<engine::Texture2D>("Art/sheet");
    // This call puts the texture and its sprites into the cache; without it, the later Load of the
    // same path would decode a new texture.
    const auto sprites = loader.ExtractSprites("Art/sheet", texture);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0]->Name(), "left");
    EXPECT_EQ(sprites[1]->Name(), "right");
    EXPECT_EQ(sprites[1]->GetRect().x, 4);
    EXPECT_EQ(sprites[1]->GetTexture(), texture);
    EXPECT_EQ(sprites[0]->Pivot(), (engine::Vector2{0.5f, 0.5f}));

    EXPECT_EQ(loader.ExtractSprites("Art/sheet", texture), sprites) << "the same list from the cache";
    EXPECT_EQ(loader.Load<engine::Texture2D>("Art/sheet"), texture) << "a cached path gives its texture";

    // Unloading the texture removes the whole entry, sprites included, so the next calls must
    // decode and cut again.
    loader.Unload(texture);
    EXPECT_FALSE(texture->IsLoaded()) << "the cached texture is released";
    EXPECT_TRUE(ResourcesLoaderBytes::TexturesFromBytes().empty());
    const auto again = loader.Load<engine::Texture2D>("Art/sheet");
    const auto rebuilt = loader.ExtractSprites("Art/sheet", again);
    ASSERT_EQ(rebuilt.size(), 2u);
    // The old sprites are still held by `sprites`, so the new ones cannot sit at the same address
    // and the comparison is meaningful.
    EXPECT_NE(rebuilt[0], sprites[0]) << "after the unload new sprites are built";
}

TEST_F(BytesLoader, APathWithItsExtensionGetsOneWholeSpriteSizedByThePicturesOwnDescription) {
    struct Case {
        const char* path;
        const char* description;  // stored at path + ".meta", or none
        float pixelsPerUnit;
    };
    const Case cases[] = {
        {"Art/sky.png", "TextureImporter:\n  spritePixelsToUnits: 50\n", 50.0f},
        {"Art/sky", nullptr, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Clearing here keeps sprites cached by the previous case from answering for this one.
        ResourcesLoaderBytes::ResetCacheForTests();
        // This folder takes over the global resources root from the fixture's `folder`. Its
        // destructor resets the resources and does not restore the earlier root, so files written
        // to `folder` must not be expected to load afterwards.
        TempResources own;
        own.Write("Art/sky.png.bytes", Png(6, 5));
        own.Write("Art/sky.png.meta", std::string(kTwoSprites));  // a sheet that only the bare path finds
        // For "Art/sky.png" the name is Art/sky.png.meta, the same as the sheet's, and the text
        // written now holds just the 50 pixels per unit and no sprite list.
        if (c.description) own.Write(std::string(c.path) + ".meta", std::string(c.description));
        const auto texture = engine::Texture2D::Create(6, 5);
        const auto sprites = loader.ExtractSprites(c.path, texture);
        if (!c.description) {
            EXPECT_EQ(sprites.size(), 2u) << "the bare path reads the sheet of the .png name";
            continue;
        }
        // With no sprite list the whole 6x5 picture becomes one sprite, named after the file
        // without folder or extension.
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(sprites[0]->Name(), "sky");
        EXPECT_EQ(sprites[0]->GetRect().width, 6);
        EXPECT_EQ(sprites[0]->GetRect().height, 5);
        EXPECT_FLOAT_EQ(sprites[0]->PixelsPerUnit(), c.pixelsPerUnit);
    }
}

TEST_F(BytesLoader, AWholePictureWithoutAnyDescriptionHasAHundredPixelsPerUnit) {
    // Nothing is written to the folder, so the texture comes from the caller alone and the scale
    // falls back to 100.
    const auto sprites = loader.ExtractSprites("Art/plain", engine::Texture2D::Create(4, 4));
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_FLOAT_EQ(sprites[0]->PixelsPerUnit(), 100.0f);
}

TEST_F(BytesLoader, AnEmptySheetEndsTheSearchAndAnArraySheetGoesOn) {
    // An inline empty array and, in the next file, a key with no value are two different ways to
    // have no sprites. The .bmp description lists two, so the empty result shows that the search
    // ended before reaching it.
    folder.Write("Art/a.png.meta", std::string("TextureImporter:\n  spriteSheet:\n    sprites: []\n"));
    folder.Write("Art/a.jpg.meta", std::string("TextureImporter:\n  spriteSheet:\n    sprites:\n"));
    folder.Write("Art/a.bmp.meta", std::string(kTwoSprites));
    EXPECT_TRUE(loader.ExtractSprites("Art/a", engine::Texture2D::Create(8, 4)).empty());
}

TEST_F(BytesLoader, ADamagedDescriptionFailsTheSpriteCallWithAFormatError) {
    // The two broken files take different routes: this one is reached from a bare path and has a
    // sprite with a fractional x and no width, the other from a path with extension and has no
    // pixels per unit.
    folder.Write("Art/bad.png.meta", std::string("sprites:\n- name: a\n  x: 1.5\n  height: 2\n"));
    EXPECT_THROW(loader.ExtractSprites("Art/bad", engine::Texture2D::Create(4, 4)), FormatError);
    folder.Write("Art/nosize.png.meta", std::string("TextureImporter:\n"));
    EXPECT_THROW(loader.ExtractSprites("Art/nosize.png", engine::Texture2D::Create(4, 4)), FormatError);
    EXPECT_TRUE(ResourcesLoaderBytes::TexturesFromBytes().empty()) << "nothing half-made is cached";
}

TEST_F(BytesLoader, UnloadOfATextureNoCacheEntryHoldsReleasesThatTexture) {
    folder.Write("Art/sheet.png.bytes", Png(8, 4));
    const auto cached = loader.Load<engine::Texture2D>("Art/sheet");
    // Load alone would leave the cache empty, so this call is needed for the test to have an entry
    // that must survive.
    loader.ExtractSprites("Art/sheet", cached);
    const auto other = engine::Texture2D::Create(2, 2);
    loader.Unload(other);
    EXPECT_FALSE(other->IsLoaded());
    EXPECT_TRUE(cached->IsLoaded());
    EXPECT_EQ(ResourcesLoaderBytes::TexturesFromBytes().size(), 1u);
}
