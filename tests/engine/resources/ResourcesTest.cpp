/*
 * Exercises the static Resources cache from end to end: files are written into a temporary root,
 * loaded by path as textures, sprites, clips, texts or atlases, and compared by pointer to see
 * what is shared. Path rules come first (endings, letter case, refused paths), then the import
 * description beside a picture, then the release of assets. Because root and cache are shared by
 * the whole process, the fixture resets them around each test. Several expected counts rely on who
 * still holds a pointer at that moment, so the order of statements matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UIAtlas.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

using namespace engine;
using resourcestest::Bytes;
using resourcestest::LogHas;
using resourcestest::MakeMeta;
using resourcestest::MakePng;
using resourcestest::MakeWav;
using resourcestest::TempFolder;
using resourcestest::ToBytes;

namespace {

// Colours are written as 0xRRGGBBAA, the form MakePng takes, so kBlue, 0x0000FFFF, reads back as
// Color32{0, 0, 255, 255}.
constexpr std::uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kWhite = 0xFFFFFFFF;

// 4 x 2: top row red red green green, bottom row blue blue white white.
Bytes QuadPng() {
    // Here y counts from the top, while GetPixel counts from the bottom. The red and green row, y
    // = 0, is therefore read back at y = 1, and pixel (0, 0) of the texture is blue.
    return MakePng(4, 2,
                   [](int x, int y) { return y == 0 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite); });
}

// Gives each test an empty root folder and a fresh cache. The reset in SetUp clears what an
// earlier user of Resources left behind, and the one in TearDown runs while the temporary folder
// still exists, since members are destroyed after it.
class ResourcesFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        Resources::ResetForTests();
        Resources::SetRoot(root.Str());
    }
    void TearDown() override { Resources::ResetForTests(); }

    TempFolder root;
};

}  // namespace

TEST_F(ResourcesFolder, LoadsEachTypeByPathWithoutEnding) {
    root.Write("Art/Shapes/circle.png", QuadPng());
    root.Write("Sounds/hello.wav", MakeWav(22050, 44100, 1));
    root.Write("Shapes.json", "{\"shapes\": []}");

    auto texture = Resources::Load<Texture2D>("Art/Shapes/circle");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Name(), "circle");
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->GetPixel(0, 0), (Color32{0, 0, 255, 255})) << "the bottom-left pixel";
    EXPECT_EQ(texture->GetPixel(3, 1), (Color32{0, 255, 0, 255}));
    // Asking for the base type must find the same cached object, not read a second copy.
    EXPECT_EQ(Resources::Load<Texture>("Art/Shapes/circle"), texture);

    auto clip = Resources::Load<AudioClip>("Sounds/hello");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "hello");
    // 22050 frames at 44100 frames per second last 0.5 seconds.
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);

    auto text = Resources::Load<TextAsset>("Shapes");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Name(), "Shapes");
    EXPECT_EQ(text->Text(), "{\"shapes\": []}");
    EXPECT_EQ(text->Bytes(), ToBytes("{\"shapes\": []}"));

    auto sprite = Resources::Load<Sprite>("Art/Shapes/circle");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Name(), "circle");
    EXPECT_EQ(sprite->GetTexture(), texture) << "the sprite shows the cached texture";
    // No .meta file lies beside circle.png, so the sprite covers the whole picture, with its pivot
    // in the middle and 100 pixels per unit.
    EXPECT_EQ(sprite->GetRect(), Rect(0, 0, 4, 2));
    EXPECT_EQ(sprite->Pivot(), Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 100.0f);
}

TEST_F(ResourcesFolder, EachTypeTakesOnlyItsEndingsInOrder) {
    // This text cannot be decoded as a picture, so the load of "both" only succeeds if the .png is
    // chosen.
    root.Write("both.jpg", ToBytes("not even a picture"));
    root.Write("both.png", MakePng(1, 1, kRed));
    root.Write("data.txt", "from txt");
    root.Write("data.json", "from json");
    root.Write("bare", "no ending");
    root.Write("pic.png", MakePng(1, 1, kGreen));
    root.Write("tune.wav", MakeWav(10));
    root.Write("config.yaml", "a: 1");
    root.Write("table.csv", "a,b");
    root.Write("blob.bytes", Bytes{1, 2, 3});
    root.Write("page.xml", "<a/>");

    // The capture starts before the first load so that the check at the end covers every lookup
    // below, including those that ask for the wrong type. A type that does not fit counts as
    // missing, not as damage.
    engine::LogCapture log;
    auto both = Resources::Load<Texture2D>("both");
    ASSERT_TRUE(both) << ".png comes before .jpg";
    EXPECT_EQ(both->GetPixel(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Resources::Load<TextAsset>("data")->Text(), "from json");
    EXPECT_EQ(Resources::Load<TextAsset>("bare")->Text(), "no ending");
    EXPECT_EQ(Resources::Load<TextAsset>("config")->Text(), "a: 1");
    EXPECT_EQ(Resources::Load<TextAsset>("table")->Text(), "a,b");
    EXPECT_EQ(Resources::Load<TextAsset>("blob")->Bytes(), (Bytes{1, 2, 3}));
    EXPECT_EQ(Resources::Load<TextAsset>("page")->Text(), "<a/>");

    // The ending search of a text does not include .png, but a path with its full file name skips
    // that search.
    EXPECT_FALSE(Resources::Load<TextAsset>("pic")) << "a picture is not a text resource by its path";
    auto picBytes = Resources::Load<TextAsset>("pic.png");
    ASSERT_TRUE(picBytes) << "but naming the whole file gives its raw bytes";
    EXPECT_EQ(picBytes->Bytes(), MakePng(1, 1, kGreen));
    EXPECT_FALSE(Resources::Load<AudioClip>("pic"));
    EXPECT_FALSE(Resources::Load<Texture2D>("tune"));
    EXPECT_FALSE(Resources::Load<Texture2D>("data"));
    EXPECT_TRUE(log.Lines().empty()) << "nothing here is damaged";
}

TEST_F(ResourcesFolder, LoadingAgainGivesTheSameObjectWhateverTheLetterCase) {
    root.Write("Art/Circle.png", MakePng(2, 2, kRed));
    root.Write("Data/Shapes.json", "[]");
    auto a = Resources::Load<Texture2D>("Art/Circle");
    EXPECT_EQ(Resources::Load<Texture2D>("Art/Circle"), a);
    EXPECT_EQ(Resources::Load<Texture2D>("art/circle"), a);
    EXPECT_EQ(Resources::Load<Texture2D>("./Art//Circle"), a);
    auto t = Resources::Load<TextAsset>("data/shapes");
    ASSERT_TRUE(t);
    EXPECT_EQ(Resources::Load<TextAsset>("Data/Shapes"), t);
    // All spellings of a path must end in one cache entry: one texture and one text make 2. A
    // separate entry for "art/circle" or "./Art//Circle" would raise the count.
    EXPECT_EQ(Resources::CachedCount(), 2u);
}

TEST_F(ResourcesFolder, PathsLeavingTheRootAreRefusedWithALogLine) {
    root.Write("inside/x.png", MakePng(1, 1, kRed));
    root.Write("secret.json", "{}");
    // secret.json really exists one level above the new root, and the ending is left off as in a
    // normal load. A path that got through would find the file, so an empty result here cannot
    // come from a missing file.
    const std::string absolute = (root.Path() / "secret").string();
    Resources::SetRoot((root.Path() / "inside").string());

    // The second path starts inside the root and then climbs two levels, which comes to the same
    // place as "../secret". Looking only at the start of a path would miss it.
    const std::string refused[] = {"../secret", "x/../../secret", absolute};
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        // A new capture for each path keeps the log line of an earlier refusal from satisfying
        // this one.
        engine::LogCapture log;
        EXPECT_FALSE(Resources::Load<TextAsset>(path));
        EXPECT_TRUE(Resources::LoadAll<Sprite>(path).empty());
        EXPECT_TRUE(LogHas(log, {"refused path", path}));
    }
    EXPECT_TRUE(Resources::Load<Texture2D>("x"));
}

TEST_F(ResourcesFolder, AMissingPathGivesNothingQuietly) {
    engine::LogCapture log;
    EXPECT_FALSE(Resources::Load<Texture2D>("Art/none"));
    EXPECT_FALSE(Resources::Load<Sprite>("Art/none"));
    EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/none"));
    EXPECT_FALSE(Resources::Load<TextAsset>("none"));
    // For a single asset the empty path names nothing. LoadAll reads the same path as the whole
    // root folder.
    EXPECT_FALSE(Resources::Load<TextAsset>(""));
    EXPECT_TRUE(Resources::LoadAll<Sprite>("Art/none").empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesFolder, LoadAllCutsAPictureByItsImportDescription) {
    root.Write("Art/atlas.png", QuadPng());
    // The numbers after each name are x, y, width and height, then the pivot and the left border.
    // "whites" thus has its pivot at (0.5, 0.5) and a left border of 1. Pixels per unit are given
    // once for the picture, so both sprites must report 2.
    root.Write("Art/atlas.png.meta",
               MakeMeta({{"reds", 0, 1, 2, 1, 0, 0}, {"whites", 2, 0, 2, 1, 0.5f, 0.5f, 1}},
                        /*pixelsPerUnit=*/2, /*wrapMode=*/0, /*filterMode=*/0));

    auto sprites = Resources::LoadAll<Sprite>("Art/atlas");
    ASSERT_EQ(sprites.size(), 2u);
    auto texture = Resources::Load<Texture2D>("Art/atlas");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->WrapMode(), TextureWrapMode::Repeat);
    EXPECT_EQ(texture->FilterMode(), FilterMode::Point);

    EXPECT_EQ(sprites[0]->Name(), "reds");
    EXPECT_EQ(sprites[0]->GetTexture(), texture);
    EXPECT_EQ(sprites[0]->GetRect(), Rect(0, 1, 2, 1));
    EXPECT_EQ(sprites[0]->Pivot(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(sprites[0]->PixelsPerUnit(), 2.0f);
    // The rectangle starts at y = 1, the upper of two rows when counting from the bottom, where
    // the left half is red. Counting from the top would land on blue.
    const Rect r = sprites[0]->GetRect();
    EXPECT_EQ(texture->GetPixel(static_cast<int>(r.x), static_cast<int>(r.y)), (Color32{255, 0, 0, 255}))
        << "rectangles count from the bottom-left corner";
    EXPECT_EQ(sprites[1]->Name(), "whites");
    EXPECT_EQ(sprites[1]->Border(), Vector4(1, 0, 0, 0));
    EXPECT_FLOAT_EQ(sprites[1]->PixelsPerUnit(), 2.0f);
    EXPECT_EQ(texture->GetPixel(2, 0), (Color32{255, 255, 255, 255}));

    // The elements are compared as pointers, so this holds only if the second call returns the
    // same sprite objects.
    EXPECT_EQ(Resources::LoadAll<Sprite>("Art/atlas"), sprites) << "cached";
    EXPECT_EQ(Resources::Load<Sprite>("Art/atlas"), sprites[0]);
}

TEST_F(ResourcesFolder, ADescriptionWithoutSpritesSetsTheWholePictureSprite) {
    root.Write("Art/plain.png", MakePng(8, 4, kRed));
    // MakeMeta writes wrap mode 1 unless told otherwise, and that must arrive as Clamp on the
    // texture.
    root.Write("Art/plain.png.meta", MakeMeta({}, /*pixelsPerUnit=*/50));
    root.Write("Art/bare.png", MakePng(8, 4, kRed));
    auto plain = Resources::LoadAll<Sprite>("Art/plain");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0]->Name(), "plain");
    EXPECT_EQ(plain[0]->GetRect(), Rect(0, 0, 8, 4));
    EXPECT_FLOAT_EQ(plain[0]->PixelsPerUnit(), 50.0f);
    EXPECT_EQ(Resources::Load<Texture2D>("Art/plain")->WrapMode(), TextureWrapMode::Clamp);
    // The expected value comes from a newly built texture, so the test keeps working if the
    // default wrap mode changes.
    EXPECT_EQ(Resources::Load<Texture2D>("Art/bare")->WrapMode(), Texture2D(1, 1).WrapMode())
        << "without a description the texture keeps its defaults";
    EXPECT_FLOAT_EQ(Resources::Load<Sprite>("Art/bare")->PixelsPerUnit(), 100.0f);
    auto metaText = Resources::Load<TextAsset>("Art/plain.png.meta");
    ASSERT_TRUE(metaText) << "the description is a text resource under its own name";
    EXPECT_EQ(metaText->Text(), MakeMeta({}, 50));
}

TEST_F(ResourcesFolder, LoadAllOfAFolderGivesTheSpritesOfEveryPictureInPathOrder) {
    root.Write("Art/b.png", MakePng(2, 2, kRed));
    root.Write("Art/a/sheet.png", MakePng(4, 2, kRed));
    root.Write("Art/a/sheet.png.meta", MakeMeta({{"s1", 0, 0, 2, 2}, {"s2", 2, 0, 2, 2}}));
    root.Write("Art/c.json", "{}");
    root.Write("Other/d.png", MakePng(1, 1, kRed));

    std::vector<std::string> names;
    for (const auto& s : Resources::LoadAll<Sprite>("Art")) names.push_back(s->Name());
    // Order follows the path: Art/a/sheet.png comes before Art/b.png, and the sprites of one
    // picture keep the order of its description. c.json adds nothing, and Other/d.png lies outside
    // the folder; with it the whole root has 4 sprites.
    EXPECT_EQ(names, (std::vector<std::string>{"s1", "s2", "b"}));
    EXPECT_EQ(Resources::LoadAll<Sprite>("").size(), 4u) << "the empty path is the whole folder";
}

TEST_F(ResourcesFolder, UnloadAssetReleasesTheDataAndTheNextLoadReadsAgain) {
    root.Write("Art/pic.png", MakePng(2, 2, kRed));
    root.Write("Shapes.json", "[1]");
    auto texture = Resources::Load<Texture2D>("Art/pic");
    auto sprites = Resources::LoadAll<Sprite>("Art/pic");
    ASSERT_EQ(sprites.size(), 1u);

    // Unloading works on the shared object itself, so every holder sees it emptied. The cached
    // sprites must go as well, or a later LoadAll would return sprites that show the released
    // texture.
    Resources::UnloadAsset(texture);
    EXPECT_FALSE(texture->IsLoaded()) << "the holder keeps an empty texture";
    EXPECT_EQ(Resources::CachedCount(), 0u) << "the sprites cut from it went too";
    auto again = Resources::Load<Texture2D>("Art/pic");
    ASSERT_TRUE(again);
    // The old pointers are still held here, so their addresses cannot be reused, and a different
    // pointer proves that a new object was made.
    EXPECT_NE(again, texture);
    EXPECT_TRUE(again->IsLoaded());
    auto newSprites = Resources::LoadAll<Sprite>("Art/pic");
    ASSERT_EQ(newSprites.size(), 1u);
    EXPECT_NE(newSprites[0], sprites[0]);
    EXPECT_EQ(newSprites[0]->GetTexture(), again);

    auto text = Resources::Load<TextAsset>("Shapes");
    Resources::UnloadAsset(text);
    EXPECT_TRUE(text->Bytes().empty());
    EXPECT_EQ(Resources::Load<TextAsset>("Shapes")->Text(), "[1]");

    auto loose = Texture2D::Create(2, 2);
    Resources::UnloadAsset(loose);
    EXPECT_FALSE(loose->IsLoaded()) << "an asset from elsewhere is released as well";
    Resources::UnloadAsset(nullptr);
}

TEST_F(ResourcesFolder, UnloadUnusedAssetsDropsWhatNobodyHolds) {
    root.Write("kept.png", MakePng(1, 1, kRed));
    root.Write("dropped.png", MakePng(1, 1, kRed));
    root.Write("sheet.png", MakePng(2, 1, kRed));
    root.Write("sheet.png.meta", MakeMeta({{"l", 0, 0, 1, 1}, {"r", 1, 0, 1, 1}}));
    root.Write("sound.wav", MakeWav(100));

    auto kept = Resources::Load<Texture2D>("kept");
    // The shared pointer returned by Load ends with this statement, which leaves the cache as the
    // only owner. The weak pointer shows later whether the cache let go.
    std::weak_ptr<Texture2D> dropped = Resources::Load<Texture2D>("dropped");
    std::weak_ptr<AudioClip> sound = Resources::Load<AudioClip>("sound");
    // Only the second sprite is kept, as the returned list dies here. The sheet's other sprite
    // must still stay cached, since the sheet is kept or dropped as a whole.
    auto oneSprite = Resources::LoadAll<Sprite>("sheet")[1];
    std::weak_ptr<Texture2D> sheetTexture = Resources::Load<Texture2D>("sheet");
    // Three textures, one clip and the two sprites of the sheet make 6.
    EXPECT_EQ(Resources::CachedCount(), 6u);

    EXPECT_EQ(Resources::UnloadUnusedAssets(), 2);
    EXPECT_TRUE(dropped.expired());
    EXPECT_TRUE(sound.expired());
    EXPECT_FALSE(sheetTexture.expired()) << "a held sprite keeps its sheet and texture";
    EXPECT_EQ(Resources::Load<Texture2D>("kept"), kept);
    EXPECT_EQ(Resources::LoadAll<Sprite>("sheet")[1], oneSprite);

    oneSprite.reset();
    // The texture is free only after both sprites are gone, so one call has to notice what its own
    // removals release. Of the entries counted before, 6 - 2 - 3 leaves just "kept".
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 3) << "two sprites, then the texture they held";
    EXPECT_TRUE(sheetTexture.expired());
    EXPECT_EQ(Resources::CachedCount(), 1u);
    EXPECT_TRUE(kept->IsLoaded());
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 0);
}

TEST_F(ResourcesFolder, AnEmptyRootSearchesAgainFromTheEnvironment) {
    TempFolder other;
    other.Write("only-here.json", "1");
    const char* before = std::getenv("SHAPES_RESOURCES");
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards the
    // pointer only tells whether the variable was set, so that an unset variable is unset again
    // and not left empty.
    const std::string saved = before ? before : "";
    ::setenv("SHAPES_RESOURCES", other.Str().c_str(), 1);
    // The variable must be changed before this call, because the empty root is what starts a new
    // search.
    Resources::SetRoot("");
    EXPECT_EQ(Resources::Root(), other.Str());
    EXPECT_TRUE(Resources::Load<TextAsset>("only-here"));
    Resources::SetRoot(root.Str());
    EXPECT_EQ(Resources::Root(), root.Str());
    // The asset was loaded under the other root a moment ago. Changing the root must not let the
    // cache answer for it.
    EXPECT_FALSE(Resources::Load<TextAsset>("only-here"));
    if (before) {
        ::setenv("SHAPES_RESOURCES", saved.c_str(), 1);
    } else {
        ::unsetenv("SHAPES_RESOURCES");
    }
}

TEST_F(ResourcesFolder, AnAtlasIsThePictureWithItsSprites) {
    root.Write("Art/Nav/atlas.png", QuadPng());
    root.Write("Art/Nav/atlas.png.meta", MakeMeta({{"back", 0, 0, 2, 2}, {"home", 2, 0, 2, 2}}));
    auto atlas = Resources::Load<UIAtlas>("Art/Nav/atlas");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->Name(), "atlas");
    EXPECT_EQ(atlas->GetListOfSprites(), (std::vector<std::string>{"back", "home"}));
    EXPECT_EQ(atlas->GetTexture(), Resources::Load<Texture2D>("Art/Nav/atlas"));
    EXPECT_EQ(atlas->GetSprite("home"), Resources::LoadAll<Sprite>("Art/Nav/atlas")[1]);
    EXPECT_EQ(Resources::Load<UIAtlas>("art/nav/ATLAS"), atlas);

    // A weak pointer watches the picture without keeping it alive, so the holder under test is the
    // atlas.
    std::weak_ptr<Texture> texture = atlas->GetTexture();
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 0) << "the held atlas keeps its sprites and picture";
    Resources::UnloadAsset(atlas->GetTexture());
    // The held atlas still refers to the unloaded picture, so the cache has to build a new one.
    // Nobody keeps the new atlas after this line.
    EXPECT_NE(Resources::Load<UIAtlas>("Art/Nav/atlas"), atlas) << "unloading the picture drops its atlas";
    // This drops the last owner of the old picture. The unload that follows clears the newly
    // loaded atlas, sprites and picture, which brings the count to 0.
    atlas.reset();
    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(texture.expired());
    EXPECT_EQ(Resources::CachedCount(), 0u);
}
