/*
 * Checks AssetBundle against a real bundle file that the fixture writes into a temporary folder
 * with BundleWriter. A test loads that file, asks for assets by full or short name, and compares
 * shared pointers to see whether a request was answered from the bundle's cache. Ownership is the
 * other theme: which objects survive Unload, the Resources sweep, or the last reference going. The
 * list of loaded bundles and the streaming assets path are shared by the whole process, so the
 * fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UIAtlas.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/BundleWriter.h"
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

constexpr std::uint32_t kRed = 0xFF0000FF;

class Bundles : public ::testing::Test {
  protected:
    // The path has to be set before a test body runs, because WriteShapesBundle builds its file
    // name from it.
    void SetUp() override {
        Resources::ResetForTests();
        Application::SetStreamingAssetsPath(folder.Str());
    }
    // Bundles left loaded would show up in the next test's GetAllLoadedAssetBundles, which is
    // compared with an exact list. The folder member is destroyed after this runs, so the bundles
    // are unloaded while their files' folder object still exists.
    void TearDown() override {
        AssetBundle::UnloadAllAssetBundles(false);
        Application::ResetForTests();
    }

    // A bundle of a picture with two sprites, a lone picture, a sound and two texts.
    std::string WriteShapesBundle(const std::string& file = "shapes") {
        BundleWriter writer;
        writer.SetBundleName("shapes");
        // The mixed case is deliberate: the listing test expects this name back in lower case. The
        // two sprites split the 4x2 picture into 2x2 halves, one at x = 0 and one at x = 2.
        writer.Add("Assets/Resources/Art/Atlas.png", MakePng(4, 2, kRed),
                   ToBytes(MakeMeta({{"left", 0, 0, 2, 2}, {"right", 2, 0, 2, 2}}, 100, /*wrapMode=*/0)));
        writer.Add("assets/resources/art/circle.png", MakePng(3, 3, kRed));
        // 4410 samples are expected to play for 0.1 s, which means 44100 samples a second.
        writer.Add("assets/resources/sounds/hello.wav", MakeWav(4410));
        writer.Add("assets/resources/shapes.json", ToBytes("[\"circle\"]"));
        writer.Add("assets/resources/readme", ToBytes("plain"));
        const std::string path = Application::StreamingAssetsPath() + "/" + file;
        // A failed write marks the test as failed but still returns the path; the caller's ASSERT
        // on the loaded bundle then ends the test.
        EXPECT_TRUE(writer.WriteToFile(path));
        return path;
    }

    TempFolder folder;
};

}  // namespace

TEST_F(Bundles, ListsAssetsByFullNameInTheirOrder) {
    auto bundle = AssetBundle::LoadFromFile(WriteShapesBundle());
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->Name(), "shapes");
    // The order is that of the Add calls, not alphabetical: hello.wav comes before shapes.json.
    EXPECT_EQ(bundle->GetAllAssetNames(),
              (std::vector<std::string>{"assets/resources/art/atlas.png", "assets/resources/art/circle.png",
                                        "assets/resources/sounds/hello.wav", "assets/resources/shapes.json",
                                        "assets/resources/readme"}));
    // Contains ignores case but wants the full name with its ending, so the same name without
    // ".wav" is not found.
    EXPECT_TRUE(bundle->Contains("Assets/Resources/Sounds/Hello.wav"));
    EXPECT_FALSE(bundle->Contains("assets/resources/sounds/hello"));
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), (std::vector<std::shared_ptr<AssetBundle>>{bundle}));
}

TEST_F(Bundles, LoadsEachTypeByFullNameInAnyCaseOrByShortName) {
    auto bundle = AssetBundle::LoadFromFile(WriteShapesBundle());
    ASSERT_TRUE(bundle);
    auto circle = bundle->LoadAsset<Texture2D>("Assets/Resources/Art/Circle.png");
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->Name(), "circle");
    EXPECT_EQ(circle->Width(), 3);
    // The same pointer must come back for another spelling, for the short name and for the base
    // type Texture, so all of these lead to one cached object.
    EXPECT_EQ(bundle->LoadAsset<Texture2D>("assets/resources/art/circle.png"), circle);
    EXPECT_EQ(bundle->LoadAsset<Texture>("circle"), circle);

    auto clip = bundle->LoadAsset<AudioClip>("assets/resources/sounds/hello.wav");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->Length(), 0.1f);
    auto text = bundle->LoadAsset<TextAsset>("assets/resources/shapes.json");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "[\"circle\"]");
    // An asset's own name drops both folder and ending, whatever name it was asked by.
    EXPECT_EQ(text->Name(), "shapes");
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("readme")->Text(), "plain");

    // This picture was added without a description, so it yields one sprite that covers all of its
    // 3x3 pixels and shares the texture already loaded.
    auto sprite = bundle->LoadAsset<Sprite>("assets/resources/art/circle.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetTexture(), circle);
    EXPECT_EQ(sprite->GetRect(), Rect(0, 0, 3, 3));
}

TEST_F(Bundles, AnotherTypeOrAnUnknownNameGivesNothingQuietly) {
    auto bundle = AssetBundle::LoadFromFile(WriteShapesBundle());
    ASSERT_TRUE(bundle);
    // The capture starts after the bundle is loaded, so it holds what the lookups below log, and
    // that must be nothing: a wrong type or an unknown name is an ordinary answer, not a fault.
    engine::LogCapture log;
    EXPECT_FALSE(bundle->LoadAsset<AudioClip>("assets/resources/art/circle.png"));
    EXPECT_FALSE(bundle->LoadAsset<TextAsset>("assets/resources/art/circle.png"));
    EXPECT_FALSE(bundle->LoadAsset<Texture2D>("assets/resources/shapes.json"));
    // The short name "circle" would match, but a path with folders has to carry its ending.
    EXPECT_FALSE(bundle->LoadAsset<Texture2D>("assets/resources/art/circle")) << "no prefix matching here";
    EXPECT_FALSE(bundle->LoadAsset<Texture2D>("assets/resources/art/square.png"));
    EXPECT_TRUE(bundle->LoadAssetWithSubAssets<Sprite>("assets/resources/shapes.json").empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Bundles, LoadsAPictureWithItsSprites) {
    auto bundle = AssetBundle::LoadFromFile(WriteShapesBundle());
    ASSERT_TRUE(bundle);
    // The sprites come in the order of the description. They are loaded before the texture on
    // purpose: the later texture request must give the object the sprites already use.
    auto sprites = bundle->LoadAssetWithSubAssets<Sprite>("assets/resources/art/atlas.png");
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0]->Name(), "left");
    EXPECT_EQ(sprites[1]->Name(), "right");
    EXPECT_EQ(sprites[1]->GetRect(), Rect(2, 0, 2, 2));
    auto texture = bundle->LoadAsset<Texture2D>("assets/resources/art/atlas.png");
    EXPECT_EQ(sprites[0]->GetTexture(), texture);
    EXPECT_EQ(texture->WrapMode(), TextureWrapMode::Repeat) << "from the description";
    // Vectors of shared pointers compare by pointer, so this proves that the sprites are the
    // cached ones and not equal copies.
    EXPECT_EQ(bundle->LoadAssetWithSubAssets<Sprite>("atlas"), sprites);
    // A picture with several sprites gives the first one when a single sprite is asked for.
    EXPECT_EQ(bundle->LoadAsset<Sprite>("atlas"), sprites[0]);
    EXPECT_EQ(bundle->LoadAssetWithSubAssets<Texture2D>("atlas"),
              (std::vector<std::shared_ptr<Texture2D>>{texture}));
    // An asset with no parts gives a list holding just itself.
    EXPECT_EQ(bundle->LoadAssetWithSubAssets<TextAsset>("shapes").size(), 1u);

    auto atlas = bundle->LoadAsset<UIAtlas>("assets/resources/art/atlas.png");
    ASSERT_TRUE(atlas);
    // The atlas hands out the same sprite objects as the bundle does, not ones of its own.
    EXPECT_EQ(atlas->GetSprite("right"), sprites[1]);
    EXPECT_EQ(atlas->GetTexture(), texture);
    EXPECT_EQ(bundle->LoadAsset<UIAtlas>("atlas"), atlas);
    EXPECT_FALSE(bundle->LoadAsset<UIAtlas>("shapes"));
}

TEST_F(Bundles, UnloadKeepingObjectsLeavesThemUsable) {
    auto bundle = AssetBundle::LoadFromFile(WriteShapesBundle());
    ASSERT_TRUE(bundle);
    auto circle = bundle->LoadAsset<Texture2D>("circle");
    auto text = bundle->LoadAsset<TextAsset>("shapes");
    // Passing false closes the bundle but leaves the objects already handed out intact. The bundle
    // object itself is still held here, yet it leaves the list of loaded bundles and lists no
    // names.
    bundle->Unload(false);
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_TRUE(circle->IsLoaded());
    EXPECT_EQ(text->Text(), "[\"circle\"]");
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_TRUE(bundle->GetAllAssetNames().empty());

    engine::LogCapture log;
    // Unlike an unknown name, asking an unloaded bundle is logged, with the bundle's name and the
    // asset asked for.
    EXPECT_FALSE(bundle->LoadAsset<Texture2D>("circle"));
    EXPECT_TRUE(LogHas(log, {"shapes", "unloaded", "circle"}));
}

TEST_F(Bundles, UnloadWithObjectsReleasesEverythingLoadedFromIt) {
    auto bundle = AssetBundle::LoadFromFile(WriteShapesBundle());
    ASSERT_TRUE(bundle);
    auto circle = bundle->LoadAsset<Texture2D>("circle");
    auto sprites = bundle->LoadAssetWithSubAssets<Sprite>("atlas");
    auto text = bundle->LoadAsset<TextAsset>("shapes");
    // The test still holds its pointers, so the objects outlive this call; they are emptied, not
    // destroyed. The sprites stay in the vector, but their texture is no longer loaded.
    bundle->Unload(true);
    EXPECT_FALSE(circle->IsLoaded());
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_FALSE(sprites[0]->GetTexture()->IsLoaded());
    EXPECT_TRUE(text->Bytes().empty());
}

TEST_F(Bundles, AFileLoadsOnceWhileItsBundleIsLoaded) {
    const std::string path = WriteShapesBundle();
    auto first = AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(first);
    {
        engine::LogCapture log;
        // The "/./" spelling differs from the path loaded first, so the check for a file already
        // loaded can't be a plain comparison of the given strings.
        EXPECT_FALSE(AssetBundle::LoadFromFile(folder.Str() + "/./shapes"));
        EXPECT_TRUE(LogHas(log, {"shapes", "already loaded"}));
    }
    // Unloading frees the file for a new load even though "first" still holds the old bundle
    // object.
    first->Unload(false);
    auto second = AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(second);
    // The list of loaded bundles must not own them: once "second" is reset no strong reference
    // remains, and the weak pointer shows it.
    std::weak_ptr<AssetBundle> watch = second;
    second.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty()) << "the last reference going unloads it";
    EXPECT_TRUE(AssetBundle::LoadFromFile(path));
}

TEST_F(Bundles, AsynchronousLoadGivesTheBundleWhenAskedAndReportsFaultsOnTheCallersThread) {
    const std::string path = WriteShapesBundle();
    auto request = AssetBundle::LoadFromFileAsync(path);
    // Asking for the bundle right after the request gives the finished result, without polling
    // isDone first. Asking again gives the same bundle.
    auto bundle = request.assetBundle();
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(request.isDone());
    EXPECT_EQ(request.assetBundle(), bundle);
    EXPECT_TRUE(bundle->LoadAsset<Texture2D>("circle"));

    // The text is 36 bytes, longer than the 24-byte header, so the load fails on the content and
    // not on the length.
    folder.Write("garbage", "not a bundle at all, but long enough");
    engine::LogCapture log;
    auto bad = AssetBundle::LoadFromFileAsync(folder.Str() + "/garbage");
    EXPECT_FALSE(bad.assetBundle());
    EXPECT_TRUE(LogHas(log, {"garbage", "not an asset bundle"}));
}

TEST_F(Bundles, AssetsNobodyHoldsAreReleasedByTheResourcesSweep) {
    auto bundle = AssetBundle::LoadFromFile(WriteShapesBundle());
    ASSERT_TRUE(bundle);
    auto circle = bundle->LoadAsset<Texture2D>("circle");
    // Only weak pointers are kept for the text and the sprite, so nothing but the bundle's cache
    // keeps them until the sweep.
    std::weak_ptr<TextAsset> text = bundle->LoadAsset<TextAsset>("shapes");
    std::weak_ptr<Sprite> sprite = bundle->LoadAssetWithSubAssets<Sprite>("atlas")[0];
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 4) << "a text, two sprites and the texture they held";
    EXPECT_TRUE(text.expired());
    EXPECT_TRUE(sprite.expired());
    EXPECT_EQ(bundle->LoadAsset<Texture2D>("circle"), circle) << "a held asset stays cached";
    EXPECT_TRUE(bundle->IsLoaded()) << "the sweep leaves bundles loaded";
}

TEST_F(Bundles, UnloadAssetDropsABundleAssetFromItsCache) {
    auto bundle = AssetBundle::LoadFromFile(WriteShapesBundle());
    ASSERT_TRUE(bundle);
    auto circle = bundle->LoadAsset<Texture2D>("circle");
    // UnloadAsset belongs to Resources but must also reach the bundle's cache; otherwise the next
    // load would give back the emptied texture.
    Resources::UnloadAsset(circle);
    EXPECT_FALSE(circle->IsLoaded());
    auto again = bundle->LoadAsset<Texture2D>("circle");
    ASSERT_TRUE(again);
    // "circle" still holds the old texture, so the new one can't reuse its address and the
    // comparison is sound.
    EXPECT_NE(again, circle);
    EXPECT_TRUE(again->IsLoaded());
}

TEST_F(Bundles, TwoBundlesAreListedInLoadOrder) {
    auto a = AssetBundle::LoadFromFile(WriteShapesBundle("a"));
    BundleWriter other;
    other.SetBundleName("other");
    other.Add("assets/x.txt", ToBytes("x"));
    // The second file differs in both path and content, and the list must show the bundles in the
    // order they were loaded.
    ASSERT_TRUE(other.WriteToFile(folder.Path() / "b"));
    auto b = AssetBundle::LoadFromFile(folder.Str() + "/b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), (std::vector<std::shared_ptr<AssetBundle>>{a, b}));
    AssetBundle::UnloadAllAssetBundles(false);
    EXPECT_FALSE(a->IsLoaded());
    EXPECT_FALSE(b->IsLoaded());
}
