/*
 * Checks the helper functions that read and set the size, position and scale of a texture widget,
 * and LoadTexture, which fetches a picture through the global resources loader. TextureLoader
 * stands in for that loader and records the requested paths, while InstalledLoader puts it into
 * EntryPointBase for the length of a test. The helpers accept null and then return zeros or do
 * nothing.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/Layout/Widgets/TextureWidgetExtendedMethods.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBase.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UITexture.h"

using QuillfernLib::Application::EntryPointBase;
using QuillfernLib::Layout::TextureWidgetExtendedMethods;
using QuillfernLib::ResourcesLoader::AssetKind;

namespace {

// A loader that knows a few textures by path and records what it was asked.
class TextureLoader : public QuillfernLib::ResourcesLoader::ResourcesLoaderBase {
  public:
    std::map<std::string, std::shared_ptr<engine::Texture2D>> textures;
    std::vector<std::string> asked;

    // The path is recorded before the kind is checked, so refused requests show up in asked as
    // well. Another kind than Texture, or an unknown path, gives null.
    std::shared_ptr<engine::Asset> LoadAsset(const std::string& path, AssetKind kind) override {
        asked.push_back(path);
        if (kind != AssetKind::Texture) return nullptr;
        const auto it = textures.find(path);
        return it == textures.end() ? nullptr : it->second;
    }
    // Unloading is a no-op: the textures stay owned by the map until the loader is destroyed.
    void Unload(const std::shared_ptr<engine::Asset>&) override {}
    void Unload(engine::SceneObject*) override {}
    void Unload(engine::Component*) override {}
    std::vector<std::shared_ptr<engine::Sprite>> ExtractSprites(
        const std::string&, const std::shared_ptr<engine::Texture2D>&) override {
        return {};
    }
    void SetNavigationController(QuillfernLib::Pages::NavigationControllerBase*) override {}
};

// Swaps the global loader pointer and puts the earlier one back on destruction, also when a failed
// ASSERT leaves the test early. It doesn't own the loader, so it must be declared after it and
// thus be destroyed first; otherwise the global pointer would dangle for a moment.
class InstalledLoader {
  public:
    explicit InstalledLoader(QuillfernLib::ResourcesLoader::ResourcesLoaderBase* loader)
        : _previous(EntryPointBase::ResourcesLoader) {
        EntryPointBase::ResourcesLoader = loader;
    }
    ~InstalledLoader() { EntryPointBase::ResourcesLoader = _previous; }

  private:
    QuillfernLib::ResourcesLoader::ResourcesLoaderBase* _previous;
};

}  // namespace

TEST(TextureWidgetExtendedMethods, SizesPositionsAndScalesOfAWidget) {
    engine::Runner runner;
    engine::SceneObject& object = runner.GetScene().CreateRoot("Picture");
    auto& widget = object.AddComponent<engine::UITexture>();
    // The local scale differs from the widget's size and between the axes, so a helper that reads
    // the wrong property or swaps x and y is noticed.
    object.GetTransform().SetLocalScale({0.5f, 2.0f, 1.0f});
    object.GetTransform().SetLocalPosition({3.0f, -4.0f, 5.0f});

    // SetScale changes the widget's size, not its transform. 120.9 becomes 120, where rounding
    // would give 121.
    TextureWidgetExtendedMethods::SetScale(&widget, {120.9f, 64.2f});
    EXPECT_EQ(widget.Width(), 120) << "cut to whole units";
    EXPECT_EQ(widget.Height(), 64);
    EXPECT_EQ(TextureWidgetExtendedMethods::GetScale(&widget), engine::Vector2(120.0f, 64.0f));
    EXPECT_EQ(TextureWidgetExtendedMethods::Widht(&widget), 0.5f) << "the local scale, not the size";
    EXPECT_EQ(TextureWidgetExtendedMethods::Height(&widget), 2.0f);
    EXPECT_EQ(TextureWidgetExtendedMethods::X(&widget), 3.0f);
    EXPECT_EQ(TextureWidgetExtendedMethods::Y(&widget), -4.0f);
    TextureWidgetExtendedMethods::SetPosition(&widget, {7.0f, 8.0f, 9.0f});
    EXPECT_EQ(TextureWidgetExtendedMethods::GetPosition(&widget), engine::Vector3(7.0f, 8.0f, 9.0f));
    // The overload for textures returns the size of the picture itself.
    EXPECT_EQ(TextureWidgetExtendedMethods::GetScale(engine::Texture2D::Create(33, 17)),
              engine::Vector2(33.0f, 17.0f));

    // The variable gives the null a type, which selects the widget overload of GetScale; the empty
    // shared_ptr further down selects the texture overload.
    const engine::UITexture* none = nullptr;
    EXPECT_EQ(TextureWidgetExtendedMethods::GetScale(none), engine::Vector2(0.0f));
    EXPECT_EQ(TextureWidgetExtendedMethods::Widht(none), 0.0f);
    EXPECT_EQ(TextureWidgetExtendedMethods::Height(none), 0.0f);
    EXPECT_EQ(TextureWidgetExtendedMethods::GetPosition(none), engine::Vector3(0.0f));
    EXPECT_EQ(TextureWidgetExtendedMethods::GetScale(std::shared_ptr<engine::Texture>()),
              engine::Vector2(0.0f));
}

TEST(TextureWidgetExtendedMethods, LoadTextureShowsThePictureThroughTheLoaderAtItsOwnSize) {
    TextureLoader loader;
    loader.textures["Art/Backgrounds/Sky"] = engine::Texture2D::Create(300, 150);
    InstalledLoader installed(&loader);
    engine::Runner runner;
    engine::SceneObject& object = runner.GetScene().CreateRoot("Background");
    auto& widget = object.AddComponent<engine::UITexture>();
    object.GetTransform().SetLocalPosition({0.4f, 0.6f, 0.0f});

    TextureWidgetExtendedMethods::LoadTexture(&widget, "Art/Backgrounds/Sky");
    // Comparing the whole vector also shows that the texture was requested just once.
    EXPECT_EQ(loader.asked, std::vector<std::string>{"Art/Backgrounds/Sky"});
    // Compares shared pointers, so the widget must show the very object the loader returned and
    // not a copy.
    EXPECT_EQ(widget.MainTexture(), loader.textures["Art/Backgrounds/Sky"]);
    EXPECT_EQ(widget.Width(), 300);
    EXPECT_EQ(widget.Height(), 150);

    // The widget is checked before the loader is asked, so the count stays at the one request made
    // above.
    TextureWidgetExtendedMethods::LoadTexture(nullptr, "Art/Backgrounds/Sky");
    EXPECT_EQ(loader.asked.size(), 1u) << "no widget, nothing loaded";
}
