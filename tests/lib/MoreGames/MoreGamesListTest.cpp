/*
 * Checks the list of further applications, from the catalogue data through to the widgets that
 * show it. Two helpers build the prefabs in code, the fixture instantiates the list under a
 * detached page, and a test then calls Init and reads back the children of ItemsList. Init has to
 * come before Items, since the list starts without items. Store calls end in a recording bridge,
 * so no real store page opens. The header widget needs none of this and is tested alone at the
 * end.
 */
#include <gtest/gtest.h>

#include "../NativePlugins/RecordingNativePlugin.h"
#include "../Pages/NavigationFixture.h"
#include "CatalogueFixture.h"
#include "QuillfernLib/MoreGames/Widgets/UIMoreGames.h"
#include "QuillfernLib/MoreGames/Widgets/UIMoreGamesHeader.h"
#include "QuillfernLib/MoreGames/Widgets/UIMoreGamesItem.h"
#include "engine/core/Prefab.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"

using QuillfernLib::MoreGames::UIMoreGames;
using QuillfernLib::MoreGames::UIMoreGamesItem;

namespace {

// The root is placed at (5, 7, 0) rather than at the origin, so that a list which resets or
// recomputes the position of its items is noticed. Icon and Label sit on child objects, and the
// handles on the item are what the list code reaches them through.
std::shared_ptr<engine::Prefab> ItemTemplate() {
    return engine::Prefab::Make("Item", [](engine::SceneObject& root) {
        root.GetTransform().SetLocalPosition({5.0f, 7.0f, 0.0f});
        auto& item = root.AddComponent<UIMoreGamesItem>();
        item.Icon = engine::Handle<engine::UITexture>(
            engine::SceneObject::Create("Icon", &root).AddComponent<engine::UITexture>());
        item.Label = engine::Handle<engine::UILabel>(
            engine::SceneObject::Create("Label", &root).AddComponent<engine::UILabel>());
    });
}

// A list whose icons are cut from one 400 x 200 picture.
std::shared_ptr<engine::Prefab> ListTemplate() {
    auto texture = engine::Texture2D::Create(400, 200, {255, 255, 255, 255});
    std::vector<std::shared_ptr<engine::Sprite>> icons;
    const char* names[] = {"icon_colors", "icon_numbers", "icon_letters", "icon_animals", "icon_music"};
    // Picture i starts at x = i * 80 and y = 100 and is 80 x 100 pixels, so the five stand side by
    // side and fill the 400 pixel width. The sprite name is what an item's icon is looked up by.
    for (int i = 0; i < 5; ++i) {
        icons.push_back(engine::Sprite::Create(texture, {float(i * 80), 100.0f, 80.0f, 100.0f}, {0.5f, 0.5f},
                                               100.0f, engine::Vector4(0.0f), names[i]));
    }
    auto item = ItemTemplate();
    return engine::Prefab::Make("MoreGames", [icons, item](engine::SceneObject& root) {
        auto& list = root.AddComponent<UIMoreGames>();
        list.Icons = icons;
        list.ItemTemplate = item;
        list.ItemsList = engine::Handle<engine::SceneObject>(engine::SceneObject::Create("Items", &root));
        engine::SceneObject& reserve = engine::SceneObject::Create("ReserveEventSystem", &root);
        // Starts switched off, so that finding it active later proves that EnableForCustomLoading
        // turned it on.
        reserve.SetActive(false);
        list.ReserveEventSystem = engine::Handle<engine::SceneObject>(reserve);
    });
}

class MoreGamesListTest : public cataloguetest::CatalogueTest {
  protected:
    MoreGamesListTest() {
        Use("AppsData.json");
        // The template is stored on the entry point first and instantiated from there, so both
        // hold the same prefab. The copy is parented to page, which owns it for the length of the
        // test.
        entry.EntryPoint().MoreGamesTemplate = ListTemplate();
        list = &engine::Instantiate(*entry.EntryPoint().MoreGamesTemplate, &page);
        view = list->GetComponent<UIMoreGames>();
    }
    ~MoreGamesListTest() override = default;

    std::vector<UIMoreGamesItem*> Items() {
        std::vector<UIMoreGamesItem*> out;
        // The result follows child order, which the tests rely on when they index it. A child
        // without the item component gives a null entry, hence the ASSERT_NE before the first use.
        for (auto* child : view->ItemsList->Children()) out.push_back(child->GetComponent<UIMoreGamesItem>());
        return out;
    }

    // Members are initialised before the constructor body runs, so the recording bridge is in
    // place before the list is instantiated. The page reference needs pageOwner declared ahead of
    // it for the same reason.
    nativetest::RecordingBridge bridge;
    std::unique_ptr<engine::SceneObject> pageOwner = engine::SceneObject::CreateDetached("Page");
    engine::SceneObject& page = *pageOwner;
    engine::SceneObject* list = nullptr;
    UIMoreGames* view = nullptr;
};

}  // namespace

TEST_F(MoreGamesListTest, ItemsAreNumberedAcrossRelatedAndOtherWithoutAGap) {
    view->Init(true);
    const auto items = Items();
    ASSERT_EQ(items.size(), 5u);
    const char* ids[] = {"com.quillfern.colors.free", "com.quillfern.numbers.lite",
                         "com.quillfern.letters.free", "com.quillfern.animals", "com.quillfern.music"};
    const char* icons[] = {"icon_colors", "icon_numbers", "icon_letters", "icon_animals", "icon_music"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(items[i], nullptr);
        // Object names count from 1 while the loop counts from 0: items[0] is "Item 1" and
        // items[4] is "Item 5".
        EXPECT_EQ(items[i]->GetSceneObject().Name(), "Item " + std::to_string(i + 1));
        EXPECT_EQ(items[i]->Link(), ids[i]);
        EXPECT_EQ(items[i]->Icon->GetSceneObject().Name(), icons[i]);
        EXPECT_EQ(items[i]->GetTransform().LocalPosition(), engine::Vector3(5.0f, 7.0f, 0.0f))
            << "an item keeps the placement its template gives it";
    }
    // The fourth icon is cut from x 240 to 320 of the 400 pixels, in the top half.
    const engine::Rect uv = items[3]->Icon->UVRect();
    EXPECT_FLOAT_EQ(uv.x, 0.6f);
    EXPECT_FLOAT_EQ(uv.y, 0.5f);
    EXPECT_FLOAT_EQ(uv.width, 0.2f);
    EXPECT_FLOAT_EQ(uv.height, 0.5f);
    EXPECT_NE(items[3]->Icon->MainTexture(), nullptr);
}

TEST_F(MoreGamesListTest, AnUnknownIconShowsNothing) {
    view->Init();
    UIMoreGamesItem& item = *Items().front();
    // No sprite in the list has this name. The texture is cleared rather than left on the previous
    // icon, yet the icon object still takes the requested name.
    item.SetIcon("icon_paint");
    EXPECT_EQ(item.Icon->MainTexture(), nullptr);
    EXPECT_EQ(item.Icon->GetSceneObject().Name(), "icon_paint");
}

TEST_F(MoreGamesListTest, AnItemOpensItsStorePage) {
    view->Init();
    Items()[1]->GoToStore();
    EXPECT_EQ(bridge.Calls(), (std::vector<std::string>{"ShowOtherApp(com.quillfern.numbers.lite)"}));
}

TEST_F(MoreGamesListTest, TheReserveEventSystemIsOnOnlyWithoutAUiCamera) {
    // Switched off first, so that the active state checked below comes from EnableForCustomLoading
    // and not from instantiation.
    list->SetActive(false);
    view->EnableForCustomLoading();
    EXPECT_TRUE(list->ActiveSelf());
    EXPECT_TRUE(view->ReserveEventSystem->ActiveSelf()) << "no UI camera in this scene";
    view->DisableForCustomLoading();
    EXPECT_FALSE(list->ActiveSelf());
    EXPECT_FALSE(view->ReserveEventSystem->ActiveSelf());
}

TEST_F(MoreGamesListTest, AListForAStoreWithoutTheCurrentBuildIsEmpty) {
    // The build has to be changed before Init, which looks up the store while it fills the list. A
    // store that is not found leaves the list empty and logs a message instead of throwing.
    SetBuild("shapes", "linux");
    engine::LogCapture log;
    view->Init();
    EXPECT_TRUE(Items().empty());
    EXPECT_TRUE(log.Contains("Can not find store: linux"));
}

TEST(MoreGamesHeader, SetsItsLabel) {
    auto object = engine::SceneObject::CreateDetached("Header");
    auto& header = object->AddComponent<QuillfernLib::MoreGames::UIMoreGamesHeader>();
    header.Label = engine::Handle<engine::UILabel>(object->AddComponent<engine::UILabel>());
    header.SetLable("Related applications");
    EXPECT_EQ(header.Label->Text(), "Related applications");
}
