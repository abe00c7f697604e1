/*
 * Checks the component that loads a list of pictures into widgets, component fields and materials
 * when its page is switched on, and clears them again when the page is switched off. The fixture
 * puts a recording loader into the static EntryPointBase::ResourcesLoader and creates an inactive
 * page, so a test can fill in the lists before anything is loaded. The tests then look at the
 * targets, at the paths the loader noted and at the log. How a component is filled depends on its
 * exact type: kinds known to a setter table go through that, others through a named entry of their
 * field table.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/ResourcesHelpers/ReflectionLoader.h"
#include "QuillfernLib/ResourcesHelpers/Widgets/ResourcesLoaderSettingsWidget.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBase.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UIAtlas.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

using QuillfernLib::ResourcesHelpers::AssetToLoad;
using QuillfernLib::ResourcesHelpers::ObjectToAttach;
using QuillfernLib::ResourcesHelpers::ResourcesLoaderSettingsWidget;
using QuillfernLib::ResourcesLoader::AssetKind;

namespace {

// Hands out a fresh texture per load with two sprites, "a" and "b", and notes what it is asked.
class RecordingLoader : public QuillfernLib::ResourcesLoader::ResourcesLoaderBase {
  public:
    // The kind is ignored and a 4 by 2 texture is returned for whatever path is given. It is named
    // after the path so that Unload can note which picture came back.
    std::shared_ptr<engine::Asset> LoadAsset(const std::string& path, AssetKind) override {
        loaded.push_back(path);
        auto texture = engine::Texture2D::Create(4, 2);
        texture->SetName(path);
        return texture;
    }
    void Unload(const std::shared_ptr<engine::Asset>& asset) override {
        // A null asset is noted as an empty name, so such a call would still show up in the
        // comparison.
        unloaded.push_back(asset ? asset->Name() : "");
    }
    void Unload(engine::SceneObject*) override {}
    void Unload(engine::Component*) override {}
    std::vector<std::shared_ptr<engine::Sprite>> ExtractSprites(
        const std::string& path, const std::shared_ptr<engine::Texture2D>& texture) override {
        extracted.push_back(path);
        // Sprites are kept per texture, so asking again for the same texture returns the same
        // objects and not new ones that merely look alike.
        auto& sprites = _sprites[texture.get()];
        if (sprites.empty()) {
            for (const char* name : {"a", "b"}) {
                sprites.push_back(engine::Sprite::Create(texture, {0, 0, 2, 2}, {0.5f, 0.5f}, 100,
                                                         engine::Vector4(0.0f), name));
            }
        }
        return sprites;
    }
    void SetNavigationController(QuillfernLib::Pages::NavigationControllerBase*) override {}

    std::vector<std::string> loaded, unloaded, extracted;

  private:
    std::map<const engine::Texture2D*, std::vector<std::shared_ptr<engine::Sprite>>> _sprites;
};

// A component the setter table does not know, with fields of every picture kind.
class Holder : public engine::Component {
  public:
    std::shared_ptr<engine::Texture> Picture;
    std::shared_ptr<engine::Sprite> Icon;
    std::vector<std::shared_ptr<engine::Sprite>> Icons;
    std::vector<std::shared_ptr<engine::Texture2D>> Pages;
    const engine::FieldTable& Fields() const override {
        // Fields are looked up by these names, so a target's FieldName has to match one of them.
        // The table is a static local and is therefore built once, on the first call.
        static const auto table = engine::FieldTable::Of<Holder>()
                                      .Add("Picture", &Holder::Picture)
                                      .Add("Icon", &Holder::Icon)
                                      .Add("Icons", &Holder::Icons)
                                      .Add("Pages", &Holder::Pages);
        return table;
    }
};

// A texture widget of a kind of its own: not in the table, so filled by its field.
class OwnTexture : public engine::UITexture {
  public:
    // MainTexture stays with the base class and the table lists just Extra, so a test can tell
    // which of the two received the picture.
    std::shared_ptr<engine::Texture> Extra;
    const engine::FieldTable& Fields() const override {
        static const auto table = engine::FieldTable::Of<OwnTexture>().Add("Extra", &OwnTexture::Extra);
        return table;
    }
};

class Settings : public ::testing::Test {
  protected:
    void SetUp() override {
        previous = QuillfernLib::Application::EntryPointBase::ResourcesLoader;
        // The pointer is static and shared by the whole test program, so the previous value is
        // stored first and TearDown puts it back; otherwise later tests would find a destroyed
        // loader there.
        QuillfernLib::Application::EntryPointBase::ResourcesLoader = &loader;
        page = &runner.GetScene().CreateRoot("Page");
        page->SetActive(false);
    }
    void TearDown() override { QuillfernLib::Application::EntryPointBase::ResourcesLoader = previous; }

    template <class C>
    C& Target(const char* name) {
        // The object is a child of page, so it becomes active and inactive together with it.
        return engine::SceneObject::Create(name, page).AddComponent<C>();
    }
    static AssetToLoad Asset(const std::string& path, std::vector<ObjectToAttach> targets) {
        AssetToLoad asset;
        asset.Path = path;
        asset.ObjectsToLoading = std::move(targets);
        return asset;
    }
    static ObjectToAttach To(engine::Component& component, std::string field = {}, std::string sprite = {},
                             std::vector<bool> positions = {}) {
        ObjectToAttach target;
        target.Component = engine::Handle<engine::Component>(component);
        target.FieldName = std::move(field);
        target.SpriteName = std::move(sprite);
        // A true at index i marks element i of a list field for filling; targets that are not
        // lists leave the vector empty.
        target.PositionsInCollection = std::move(positions);
        return target;
    }

    RecordingLoader loader;
    QuillfernLib::ResourcesLoader::ResourcesLoaderBase* previous = nullptr;
    engine::Runner runner;
    engine::SceneObject* page = nullptr;
};

}  // namespace

TEST_F(Settings, EnablingLoadsIntoTheTargetsAndDisablingGivesThePicturesBack) {
    auto& widget = Target<engine::UITexture>("Sky");
    auto& settings = page->AddComponent<ResourcesLoaderSettingsWidget>();
    settings.ImagesToLoad.push_back(Asset("Art/Pages/sky.png", {To(widget)}));
    settings.ImagesToLoad.push_back(Asset("", {To(widget)}));    // skipped: no path
    settings.ImagesToLoad.push_back(Asset("Art/none.png", {}));  // skipped: no target
    std::vector<std::string> events;
    // Declared after events so that it is destroyed first; the callbacks write into that vector.
    engine::Subscriptions heard;
    heard += settings.LoadStarted.Subscribe([&] { events.push_back("load started"); });
    heard += settings.LoadFinished.Subscribe([&] { events.push_back("load finished"); });
    heard += settings.UnloadStarted.Subscribe([&] { events.push_back("unload started"); });
    heard += settings.UnloadFinished.Subscribe([&] { events.push_back("unload finished"); });

    // Of the three entries just one has both a path and a target, so one load is expected, and
    // later one unload.
    page->SetActive(true);
    EXPECT_EQ(loader.loaded, std::vector<std::string>{"Art/Pages/sky"})
        << "loaded by the path without extension";
    ASSERT_TRUE(widget.MainTexture());
    EXPECT_EQ(widget.MainTexture(), settings.ImagesToLoad[0].LoadedTexture);

    // Besides clearing the widget, switching off drops the entry's own reference in LoadedTexture,
    // so the settings no longer hold the texture.
    page->SetActive(false);
    EXPECT_EQ(widget.MainTexture(), nullptr);
    EXPECT_EQ(settings.ImagesToLoad[0].LoadedTexture, nullptr);
    EXPECT_EQ(loader.unloaded, std::vector<std::string>{"Art/Pages/sky"});
    EXPECT_EQ(events, (std::vector<std::string>{"load started", "load finished", "unload started",
                                                "unload finished"}));
}

TEST_F(Settings, WithBothFlagsOffOnlyExplicitCallsLoadAndUnload) {
    auto& widget = Target<engine::UITexture>("Sky");
    auto& settings = page->AddComponent<ResourcesLoaderSettingsWidget>();
    settings.LoadOnEnable = false;
    settings.UnloadOnDisable = false;
    settings.ImagesToLoad.push_back(Asset("Art/sky.png", {To(widget)}));
    page->SetActive(true);
    EXPECT_TRUE(loader.loaded.empty());
    // The explicit call is needed because switching the page on loaded nothing; in the same way
    // the later SetActive(false) leaves the picture until UnloadAssets.
    settings.LoadAssets();
    page->SetActive(false);
    EXPECT_TRUE(widget.MainTexture()) << "disabling leaves the picture";
    settings.UnloadAssets();
    EXPECT_FALSE(widget.MainTexture());
}

TEST_F(Settings, ASubclassOfATableKindIsFilledThroughItsNamedField) {
    auto& own = Target<OwnTexture>("Own");
    auto& settings = page->AddComponent<ResourcesLoaderSettingsWidget>();
    // OwnTexture derives from UITexture but is a different exact type, so the field name decides:
    // Extra is filled while the inherited main texture stays null.
    settings.ImagesToLoad.push_back(Asset("Art/sky.png", {To(own, "Extra")}));
    page->SetActive(true);
    EXPECT_EQ(own.MainTexture(), nullptr) << "the setter table is keyed by the exact type";
    EXPECT_TRUE(own.Extra);
    page->SetActive(false);
    EXPECT_EQ(own.Extra, nullptr);
}

TEST_F(Settings, ASpriteWidgetTargetGetsNothingOnLoadAndLosesItsAtlasMaterialOnUnload) {
    auto& sprite = Target<engine::UISprite>("Star");
    auto atlas = std::make_shared<engine::UIAtlas>(engine::Texture2D::Create(2, 2),
                                                   std::vector<std::shared_ptr<engine::Sprite>>{});
    atlas->SetSpriteMaterial(std::make_shared<engine::Material>());
    atlas->SpriteMaterial()->SetMainTexture(engine::Texture2D::Create(2, 2));
    sprite.SetAtlas(atlas);
    // Holding the old material keeps its address from being reused, so the inequality after
    // unloading really means that a different material was put in.
    const auto material = atlas->SpriteMaterial();
    auto& settings = page->AddComponent<ResourcesLoaderSettingsWidget>();
    settings.ImagesToLoad.push_back(Asset("Art/stars.png", {To(sprite, "", "a")}));
    page->SetActive(true);
    EXPECT_EQ(atlas->SpriteMaterial(), material);
    page->SetActive(false);
    EXPECT_NE(atlas->SpriteMaterial(), material) << "cleared (the atlas keeps an empty material)";
    EXPECT_EQ(atlas->GetTexture(), nullptr);
}

TEST_F(Settings, SpriteFieldsTakeTheNamedSpriteAndListsGrowToTheFlaggedPositions) {
    auto& holder = Target<Holder>("Holder");
    holder.Icons = {nullptr};  // shorter than the positions: replaced
    holder.Pages = {nullptr, nullptr, nullptr};
    const auto kept = engine::Texture2D::Create(1, 1);
    holder.Pages[2] = kept;
    auto& settings = page->AddComponent<ResourcesLoaderSettingsWidget>();
    // Icons has one element but four flags, so it is replaced by a list of four with sprite a at 1
    // and 3. Pages has three elements for two flags, so the list stays and just element 0 changes.
    settings.ImagesToLoad.push_back(
        Asset("Art/icons.png", {To(holder, "Icon", "b"), To(holder, "Icons", "a", {false, true, false, true}),
                                To(holder, "Pages", "", {true, false}), To(holder, "Picture")}));
    page->SetActive(true);
    ASSERT_TRUE(holder.Icon);
    EXPECT_EQ(holder.Icon->Name(), "b");
    ASSERT_EQ(holder.Icons.size(), 4u);
    EXPECT_EQ(holder.Icons[0], nullptr);
    ASSERT_TRUE(holder.Icons[1]);
    EXPECT_EQ(holder.Icons[1]->Name(), "a");
    EXPECT_EQ(holder.Icons[3], holder.Icons[1]);
    ASSERT_EQ(holder.Pages.size(), 3u) << "a list long enough keeps its elements";
    EXPECT_EQ(holder.Pages[0], settings.ImagesToLoad[0].LoadedTexture);
    EXPECT_EQ(holder.Pages[2], kept);
    EXPECT_EQ(holder.Picture, settings.ImagesToLoad[0].LoadedTexture);
    EXPECT_EQ(loader.extracted.front(), "Art/icons.png") << "sprites are asked for by the listed path";

    page->SetActive(false);
    EXPECT_EQ(holder.Icon, nullptr);
    EXPECT_EQ(holder.Icons[1], nullptr);
    EXPECT_EQ(holder.Pages[0], nullptr);
    // Unloading follows the same flags, so element 2, which was not flagged, keeps its texture.
    EXPECT_EQ(holder.Pages[2], kept);
    EXPECT_EQ(holder.Picture, nullptr);
}

TEST_F(Settings, ASpriteNameThatMatchesNothingGivesNone) {
    auto& holder = Target<Holder>("Holder");
    // The field starts with a sprite so that the null afterwards comes from the load and not from
    // an untouched field.
    holder.Icon = engine::Sprite::Create(engine::Texture2D::Create(1, 1), {0, 0, 1, 1});
    auto& settings = page->AddComponent<ResourcesLoaderSettingsWidget>();
    settings.ImagesToLoad.push_back(Asset("Art/icons.png", {To(holder, "Icon", "zzz")}));
    page->SetActive(true);
    EXPECT_EQ(holder.Icon, nullptr);
}

TEST_F(Settings, MaterialsGetTheirMainTextureAndAMissingMaterialIsLoggedWithoutStoppingTheOthers) {
    auto& settings = page->AddComponent<ResourcesLoaderSettingsWidget>();
    auto material = std::make_shared<engine::Material>();
    ObjectToAttach missing;
    ObjectToAttach present;
    present.Material = material;
    // The entry without a material comes first, so the filled second one shows that the work goes
    // on after the error.
    settings.MaterialsToLoad.push_back(Asset("Art/wall.png", {missing, present}));
    std::vector<std::string> errors;
    const int token = engine::Log::AddSink([&](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Error) errors.push_back(text);
    });
    page->SetActive(true);
    EXPECT_EQ(material->MainTexture(), settings.MaterialsToLoad[0].LoadedTexture);
    page->SetActive(false);
    // The sink is removed after the page is off, because the missing material is reported once on
    // loading and again on unloading. It must also go before errors leaves scope, since the sink
    // writes to it.
    engine::Log::RemoveSink(token);
    EXPECT_EQ(material->MainTexture(), nullptr);
    EXPECT_EQ(errors,
              (std::vector<std::string>{"Missing material! Art/wall.png", "Missing material! Art/wall.png"}));
    EXPECT_EQ(loader.unloaded, std::vector<std::string>{"Art/wall"});
}

TEST_F(Settings, LoadUnloadRulesNameEachFileAndItsMetaMaterialsFirst) {
    auto& settings = page->AddComponent<ResourcesLoaderSettingsWidget>();
    settings.ImagesToLoad.push_back(Asset("Art/a.png", {}));
    settings.MaterialsToLoad.push_back(Asset("Art/m.png", {}));
    // The page is not switched on here: the rules come from the listed paths alone. The material
    // comes first though the image was added first, and each path is followed by its .meta twin.
    EXPECT_EQ(settings.GetLoadUnloadRules(),
              "\nAssets/Resources/Art/m.png\nAssets/Resources/Art/m.png.meta"
              "\nAssets/Resources/Art/a.png\nAssets/Resources/Art/a.png.meta");
}

TEST_F(Settings, RemoveSafelyLeavesTheLoadedPicturesInPlace) {
    auto& widget = Target<engine::UITexture>("Sky");
    page->SetActive(true);
    auto& settings = page->AddComponent<ResourcesLoaderSettingsWidget>();
    settings.LoadOnEnable = false;
    settings.ImagesToLoad.push_back(Asset("Art/sky.png", {To(widget)}));
    // Nothing calls LoadAssets before this, yet the widget has its picture afterwards: removal
    // leaves the target filled and takes the component away without unloading.
    settings.RemoveSafely();
    EXPECT_EQ(page->GetComponent<ResourcesLoaderSettingsWidget>(), nullptr);
    EXPECT_TRUE(widget.MainTexture());
    EXPECT_TRUE(loader.unloaded.empty());
}

TEST(AssetToLoadPath, PathWithoutExtensionKeepsTheFolderAndDropsTheEnding) {
    // Backslashes come back as forward slashes, and a name without an ending stays as it is.
    const std::pair<const char*, const char*> cases[] = {{"Art/Pages/sky.png", "Art/Pages/sky"},
                                                         {"Art\\Pages\\sky.png", "Art/Pages/sky"},
                                                         {"sky.png", "sky"},
                                                         {"Art/sky", "Art/sky"}};
    for (const auto& [path, expected] : cases) {
        AssetToLoad asset;
        asset.Path = path;
        EXPECT_EQ(asset.PathWithoutExtension(), expected) << path;
    }
}
