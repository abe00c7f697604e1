/*
 * These tests run the streaming-assets loader and the from-asset-bundle loader against real bundle
 * files written to a temporary folder. The fixture writes two bundles, points the application at
 * their folder and unloads bundles before and after each test, because loaded bundles are
 * process-wide state. A loader looks for its helper while it is constructed, so the log sink or
 * the scene with the helper has to exist first. After that, LoadBundles fills two parallel lists,
 * file names and bundles, which lookups and unloads work on. The last test feeds the loader
 * mutated bundle files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "QuillfernLib/ResourcesLoader/ResourcesLoaderFromAssetBundle.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderStreamingAssets.h"
#include "QuillfernLib/ResourcesLoader/StreamingAssetsHelperBase.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/BundleWriter.h"
#include "engine/resources/TextAsset.h"
#include "tests/lib/ResourcesHelpers/TempResources.h"
#include "tests/support/Mutator.h"
#include "tests/support/TempFolder.h"

using QuillfernLib::ResourcesLoader::AssetBundleList;
using QuillfernLib::ResourcesLoader::ResourcesLoaderFromAssetBundle;
using QuillfernLib::ResourcesLoader::ResourcesLoaderStreamingAssets;
using QuillfernLib::ResourcesLoader::StreamingAssetsHelperBase;

namespace {

// The colour is the same for each picture here, so tests tell pictures apart by width.
std::vector<unsigned char> Png(int width, int height) {
    return engine::Texture2D::Create(width, height, engine::Color32{1, 2, 3, 255})->EncodeToPNG();
}
std::vector<unsigned char> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Log lines written while it lives.
struct LogLines {
    // The sink captures `this`, so the object must stay where it was built, and the destructor has
    // to remove the sink before `lines` is gone. The text arrives as a view and is copied into a
    // string of its own.
    LogLines() {
        token = engine::Log::AddSink(
            [this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    ~LogLines() { engine::Log::RemoveSink(token); }
    // Only a complete line matches; a part of a longer line does not count.
    bool Has(const std::string& text) const {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    std::vector<std::string> lines;
    int token;
};

// A streaming-assets folder with two bundles: "pictures" (a longer name first in its order) and "data".
class StreamingFolder : public ::testing::Test {
  protected:
    // A failed ASSERT_TRUE in here makes gtest skip the test body, so no test runs on a
    // half-written folder.
    void SetUp() override {
        engine::AssetBundle::UnloadAllAssetBundles(true);
        folder = temp.Path();
        engine::Application::SetStreamingAssetsPath(folder.string());
        engine::BundleWriter pictures;
        pictures.SetBundleName("pictures");
        // The order of the Add calls matters: this longer name has to come before sun.png, because
        // the prefix tests rely on meeting it first. It is 8 pixels wide and has no description,
        // while sun.png is 2 wide and describes a single 1x1 sprite.
        pictures.Add("Assets/Resources/Art/sun-big.png", Png(8, 8));
        pictures.Add("Assets/Resources/Art/sun.png", Png(2, 2),
                     Bytes("TextureImporter:\n  spritePixelsToUnits: 100\n  spriteSheet:\n    sprites:\n"
                           "    - name: a\n      rect:\n        x: 0\n        y: 0\n        width: 1\n       "
                           " height: 1\n"
                           "      pivot: {x: 0.5, y: 0.5}\n"));
        ASSERT_TRUE(pictures.WriteToFile(folder / "pictures.bundle"));
        engine::BundleWriter data;
        data.Add("Assets/Resources/Shapes.json", Bytes("{}"));
        ASSERT_TRUE(data.WriteToFile(folder / "data.bundle"));
    }
    void TearDown() override {
        engine::AssetBundle::UnloadAllAssetBundles(true);
        engine::Application::SetStreamingAssetsPath("");
    }
    testsupport::TempFolder temp{"streaming"};
    std::filesystem::path folder;
};

// Loads the bundles it is told to when the loader finds it.
class TestHelper : public StreamingAssetsHelperBase {
  public:
    // The loader calls this from its own constructor, so LoadBundles runs on an object that is
    // still being set up. The test below finds both bundles right after construction, without
    // stepping the runner, although the load is asked for as asynchronous.
    void Init(ResourcesLoaderStreamingAssets& loader) override {
        ++inits;
        loader.LoadBundles({"pictures.bundle", "data.bundle"}, /*isLoadAsync=*/true);
    }
    void InitNavigationControllerActions(QuillfernLib::Pages::NavigationControllerBase*) override {
        ++navigations;
    }
    int inits = 0;
    int navigations = 0;
};

}  // namespace

TEST_F(StreamingFolder, WithoutAHelperTheLoaderWarnsAndFindsNothing) {
    // The sink has to be listening before the loader is built, since the warning is logged during
    // construction.
    LogLines log;
    ResourcesLoaderStreamingAssets loader;
    EXPECT_TRUE(log.Has("Can't find StreamingAssetsHelper."));
    EXPECT_TRUE(loader.GetLoadedAssetBundles().empty());
    loader.SetNavigationController(nullptr);  // no one to hand it to
    try {
        loader.Load<engine::TextAsset>("Shapes");
        FAIL() << "expected an argument error";
    } catch (const std::invalid_argument& e) {
        // The message carries the name that was searched for, not the one passed in: "Shapes" is
        // lower-cased and put behind "assets/resources/".
        EXPECT_STREQ(e.what(), "Incorrect asset name:assets/resources/shapes");
    }
}

TEST_F(StreamingFolder, TheHelperInTheSceneLoadsTheBundlesAndGetsTheNavigationController) {
    engine::Runner runner;
    engine::SceneObject& root = runner.GetScene().CreateRoot("Root");
    // The helper must be in the scene before the next line, because the loader's constructor is
    // what finds it and calls Init.
    auto& helper = engine::SceneObject::Create("Helper", &root).AddComponent<TestHelper>();
    ResourcesLoaderStreamingAssets loader;
    EXPECT_EQ(helper.inits, 1);
    ASSERT_EQ(loader.GetLoadedAssetBundles().size(), 2u);
    EXPECT_EQ(loader.LoadedAssetBundlesFileNames(),
              (std::vector<std::string>{"pictures.bundle", "data.bundle"}));
    loader.SetNavigationController(nullptr);
    EXPECT_EQ(helper.navigations, 1);
}

TEST_F(StreamingFolder, LoadMatchesTheLowerCasedFullNameByPrefixInBundleOrder) {
    ResourcesLoaderStreamingAssets loader;
    loader.LoadBundles({"pictures.bundle", "data.bundle"}, false);
    // "SHAPES" turns into "assets/resources/shapes", which is the start of the stored shapes.json
    // name, so neither letter case nor extension has to be given.
    const auto text = loader.Load<engine::TextAsset>("SHAPES");
    ASSERT_TRUE(text) << "any letter case finds the lower-case name";
    EXPECT_EQ(text->Text(), "{}");
    // "art/sun" is a prefix of "art/sun-big.png", which the bundle lists first.
    EXPECT_EQ(loader.Load<engine::Texture2D>("Art/Sun")->Width(), 8);
    // The trailing dot rules out sun-big.png, whose next character is a dash, so the search goes
    // on to sun.png with width 2.
    EXPECT_EQ(loader.Load<engine::Texture2D>("Art/sun.")->Width(), 2);
    // A name that matches with the wrong type ends in the same argument error as a name that
    // matches nothing.
    EXPECT_THROW(loader.Load<engine::Texture2D>("Shapes"), std::invalid_argument) << "a text is no texture";
}

TEST_F(StreamingFolder, ExtractSpritesTakesTheFirstAssetWithSpritesUnderThePathWithoutExtension) {
    ResourcesLoaderStreamingAssets loader;
    loader.LoadBundles({"pictures.bundle"}, false);
    // Without its extension the path is "Art/sun", which again is a prefix of sun-big.png. The
    // texture argument may be null here, since the sprites come out of the bundle.
    const auto sprites = loader.ExtractSprites("Art/sun.png", nullptr);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0]->GetTexture()->Width(), 8) << "the longer name comes first and has a whole sprite";
    // Unlike Load, a path that matches nothing gives an empty list and no exception.
    EXPECT_TRUE(loader.ExtractSprites("Art/moon.png", nullptr).empty());
}

TEST_F(StreamingFolder, LoadingAFileTwiceOrAMissingFileKeepsTheListsParallel) {
    ResourcesLoaderStreamingAssets loader;
    // Four requests over two calls leave two entries. A repeated file name is skipped both within
    // a call and across calls, while the missing file still takes a slot with a null bundle, so
    // index i means the same file in both lists.
    loader.LoadBundles({"pictures.bundle", "pictures.bundle", "missing.bundle"}, false);
    loader.LoadBundles({"pictures.bundle"}, true);
    EXPECT_EQ(loader.LoadedAssetBundlesFileNames(),
              (std::vector<std::string>{"pictures.bundle", "missing.bundle"}));
    ASSERT_EQ(loader.GetLoadedAssetBundles().size(), 2u);
    EXPECT_EQ(loader.GetLoadedAssetBundles()[1], nullptr) << "a file that gave no bundle is remembered empty";
    EXPECT_TRUE(loader.Load<engine::Texture2D>("Art/sun")) << "empty entries are passed over";
}

TEST_F(StreamingFolder, UnloadBundleByNameAndUnloadOfTheBundleObject) {
    ResourcesLoaderStreamingAssets loader;
    loader.LoadBundles({"pictures.bundle", "data.bundle"}, false);
    {
        LogLines log;
        // An unknown bundle name is ignored: nothing is logged and both bundles stay.
        loader.UnloadBundle("nothing", true);
        EXPECT_TRUE(log.lines.empty());
        EXPECT_EQ(loader.GetLoadedAssetBundles().size(), 2u);
    }
    const auto texture = loader.Load<engine::Texture2D>("Art/sun");
    loader.Unload(texture);
    EXPECT_EQ(loader.GetLoadedAssetBundles().size(), 2u) << "a texture leaves the bundles loaded";
    EXPECT_TRUE(texture->IsLoaded()) << "still referenced, so not released";

    LogLines log;
    // The bundle is addressed by the name given to SetBundleName, not by its file name
    // "pictures.bundle". The flag also releases objects loaded from it, even though `texture` is
    // still held here.
    loader.UnloadBundle("pictures", true);
    EXPECT_TRUE(log.Has("Unloading Bundle pictures"));
    EXPECT_FALSE(texture->IsLoaded()) << "unloaded with the objects loaded from it";
    EXPECT_EQ(loader.LoadedAssetBundlesFileNames(), std::vector<std::string>{"data.bundle"});

    // With pictures gone, data has moved to index 0. The pointer is copied out as a plain asset,
    // so it stays valid when Unload empties the list and shows that Unload recognises a bundle
    // behind the base type.
    const std::shared_ptr<engine::Asset> data = loader.GetLoadedAssetBundles()[0];
    loader.Unload(data);
    EXPECT_TRUE(loader.GetLoadedAssetBundles().empty());
    EXPECT_TRUE(loader.LoadedAssetBundlesFileNames().empty());
    // This works only because Unload dropped the file name along with the bundle; a name left
    // behind would make LoadBundles skip the file as a repeat.
    loader.LoadBundles({"data.bundle"}, false);
    EXPECT_TRUE(loader.GetLoadedAssetBundles()[0]) << "an unloaded file can be loaded again";
}

TEST_F(StreamingFolder, TheFromAssetBundleLoaderKeepsItsListButServesTheBuiltInFolder) {
    resourcestest::TempResources builtIn;
    builtIn.Write("Shapes.json", std::string("[1]"));
    auto list = std::make_shared<AssetBundleList>();
    ResourcesLoaderFromAssetBundle loader;
    // The list is handed over while still empty and filled afterwards, which proves that the
    // loader shares it instead of copying it.
    loader.SetAssetBundles(list);
    list->push_back(engine::AssetBundle::LoadFromFile((folder / "pictures.bundle").string()));
    EXPECT_TRUE(loader.IsAssetBundleLoaded("pictures")) << "the same list object, changes seen";
    EXPECT_FALSE(loader.IsAssetBundleLoaded("Pictures"));
    EXPECT_EQ(loader.Load<engine::TextAsset>("Shapes")->Text(), "[1]");
    EXPECT_EQ(loader.Load<engine::Texture2D>("Art/sun"), nullptr) << "bundles are not searched by Load";
    // This lookup does search the bundles, in any letter case. The full name with its extension
    // cannot match sun-big.png, hence width 2.
    EXPECT_EQ(loader.FindAssetByFullPath<engine::Texture2D>("Assets/Resources/Art/SUN.png")->Width(), 2);

    // The extension may be left out here too, since the start of the name is enough.
    const auto texture = loader.FindAssetByFullPath<engine::Texture2D>("assets/resources/art/sun-big");
    loader.Unload(texture);
    EXPECT_TRUE(texture->IsLoaded()) << "Unload gives nothing back";
    // The shared list itself is emptied, so the caller's `list` sees it, and textures from the
    // bundles are released even while someone holds them.
    loader.UnloadAllAssetBundles();
    EXPECT_TRUE(list->empty());
    EXPECT_FALSE(texture->IsLoaded());
}

// Damaged bundle files: the loader either serves an asset or raises its argument error, and never
// reads outside the file (the sanitizers watch).
TEST_F(StreamingFolder, DamagedBundlesNeverCrashTheLoader) {
    engine::BundleWriter writer;
    writer.SetBundleName("fuzz");
    writer.Add(
        "Assets/Resources/Art/sun.png", Png(3, 3),
        Bytes("TextureImporter:\n  spritePixelsToUnits: 100\n  spriteSheet:\n    sprites:\n    - name: a\n"
              "      rect:\n        x: 0\n        y: 0\n        width: 2\n        height: 2\n"));
    writer.Add("Assets/Resources/Shapes.json", Bytes("{\"shapes\": []}"));
    const std::vector<unsigned char> good = writer.Build();
    // The fixed seed makes each run produce the same damaged files, so a failure can be repeated.
    engine::testing_fuzz::Mutator mutator(7);
    const int inputs = 1000;
    int served = 0;
    int refused = 0;
    // Damaged files may log a lot, so standard error is silenced for the loop and has to be
    // switched back on after it.
    engine::Log::SetStandardError(false);
    for (int i = 0; i < inputs; ++i) {
        // Each round damages the intact bytes afresh, so damage does not pile up from round to
        // round.
        const std::string damaged = mutator.Mutate(std::string(good.begin(), good.end()));
        {
            // The inner block closes the stream, which flushes the file before the loader opens
            // it.
            std::ofstream out(folder / "fuzz.bundle", std::ios::binary | std::ios::trunc);
            out.write(damaged.data(), static_cast<std::streamsize>(damaged.size()));
        }
        ResourcesLoaderStreamingAssets loader;
        // Every fiftieth round, 20 of the 1000, loads with the asynchronous flag.
        loader.LoadBundles({"fuzz.bundle"}, i % 50 == 0);
        for (const auto& [path, kind] : {std::pair{"Art/sun", 0}, std::pair{"Shapes", 1}}) {
            try {
                const bool found = kind == 0 ? loader.Load<engine::Texture2D>(path) != nullptr
                                             : loader.Load<engine::TextAsset>(path) != nullptr;
                // A null result adds nothing to either counter; only a delivered asset counts as
                // served and only the argument error as refused.
                served += found;
            } catch (const std::invalid_argument&) {
                ++refused;
            }
        }
        // This call stands outside the try block, so an exception from ExtractSprites, even an
        // argument error, fails the test.
        served += !loader.ExtractSprites("Art/sun.png", nullptr).empty();
        // The same file name is used again next round, so this round's bundle must not stay
        // loaded.
        engine::AssetBundle::UnloadAllAssetBundles(true);
    }
    engine::Log::SetStandardError(true);
    RecordProperty("inputs", inputs);
    // Both counters must move, otherwise the mutations were too mild or too harsh to exercise both
    // outcomes.
    EXPECT_GT(served, 0);
    EXPECT_GT(refused, 0);
}
