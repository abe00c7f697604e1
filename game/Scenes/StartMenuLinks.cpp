// The start menu's ways out of the game (for parents) and the two pages behind them: a row of three
// small buttons in the bottom-left corner, clear of the hanging shapes, the title and the play button
// on every screen from 4:3 to 21:9; the next-step page; the more-games page and its list template.
#include <memory>

#include "QuillfernLib/ChildLock/Widgets/UIButtonLockable.h"
#include "QuillfernLib/Layout/Widgets/Scaler.h"
#include "QuillfernLib/Layout/Widgets/UIList.h"
#include "QuillfernLib/MoreGames/Widgets/UIMoreGames.h"
#include "QuillfernLib/MoreGames/Widgets/UIMoreGamesItem.h"
#include "QuillfernLib/Pages/Widgets/UIButtonGoBack.h"
#include "QuillfernLib/Pages/Widgets/UIButtonNavigateTo.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/render/UIAtlas.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/StartMenu/MoreGamesPage.h"
#include "game/Pages/StartMenu/NextStepPage.h"
#include "game/Pages/StartMenu/StartMenuPage.h"
#include "game/Scenes/NavigationButtons.h"
#include "game/Scenes/PageBuilders.h"
#include "game/Scenes/SceneKit.h"
#include "game/Scripts/Application.h"

namespace game::Scenes {

namespace {

// Both atlas paths serve more than one builder: the row and the next-step page draw from this one,
// and the next-step page shares the icons atlas below with the list.
constexpr const char* kStartMenuAtlas = "Art/StartMenu/StartMenu";
constexpr const char* kIconsAtlas = "Art/MoreGames/Icons";
// Design size of a link button and the step between two of them, on the 1920 x 1200 design.
constexpr float kLinkSize = 130.0f;
// Button 0 stands at x 0, button 1 at 160 and button 2 at 320, which leaves 30 units free between
// two buttons of 130.
constexpr float kLinkStep = 160.0f;

// Makes the look and the touch area only. The caller adds the component that gives the button its
// action, so a link without one would take the tap and do nothing.
engine::SceneObject& AddLinkButton(engine::SceneObject& row, const char* name, const char* sprite,
                                   int index) {
    engine::UISprite& widget =
        AddSprite(row, name, kStartMenuAtlas, sprite, {kLinkStep * static_cast<float>(index), 0.0f}, 40,
                  {kLinkSize, kLinkSize});
    AddCollider(widget.GetSceneObject());
    return widget.GetSceneObject();
}

// The button carries its whole action in UIButtonGoBack, so unlike the menu's links it needs no
// target from ConnectStartMenuLinks.
engine::SceneObject& AddBackButton(engine::SceneObject& page) {
    engine::SceneObject& back =
        AddCornerButton(page, "BackButton", "back", QuillfernLib::Layout::Position::LeftTop);
    back.AddComponent<QuillfernLib::Pages::UIButtonGoBack>();
    return back;
}

// One application of the list: its icon, its name, and a tap behind the child lock.
std::shared_ptr<engine::Prefab> MoreGamesItemTemplate() {
    // The root carries the item, the collider and the button together, so a tap on the icon, the
    // name or the space between them counts as the same tap.
    return engine::Prefab::Make("MoreGamesItem", [](engine::SceneObject& root) {
        auto& item = root.AddComponent<QuillfernLib::MoreGames::UIMoreGamesItem>();
        engine::SceneObject& icon = AddObject(root, "Icon", {0, 30});
        auto& image = icon.AddComponent<engine::UITexture>();
        image.SetDimensions(180, 180);
        image.SetDepth(20);
        item.Icon = engine::Handle<engine::UITexture>(image);
        // The label starts empty and the picture has no texture yet; the item gets handles to both
        // so that it can reach them.
        item.Label = engine::Handle<engine::UILabel>(
            AddLabel(root, "Label", "", 30, {0, -95}, 21, {0.15f, 0.2f, 0.45f, 1.0f}));
        // The width does double duty: it is the touch area and also the step of the list, so a
        // change here moves the items and calls for a new start position in MoreGamesListTemplate.
        AddCollider(root, {240, 260});
        auto& button = root.AddComponent<QuillfernLib::ChildLock::UIButtonLockable>();
        button.UseChildLock = true;
        // The handler keeps a handle and looks it up at each click, so a click that comes after
        // the item is gone does nothing instead of using a dead pointer.
        engine::Handle<QuillfernLib::MoreGames::UIMoreGamesItem> target(item);
        button.Click
            .Subscribe([target](QuillfernLib::Pages::UIButtonSimpleBase&) {
                if (auto* i = target.Get()) i->GoToStore();
            })
            .Forever();
    });
}

}  // namespace

// Hangs the row in the page's corner and hands its buttons to the menu. The two navigation buttons
// leave here without a target, because their pages are looked up later, in ConnectStartMenuLinks.
void AddStartMenuLinks(engine::SceneObject& content, engine::UIPanel* page, StartMenuPage& menu) {
    engine::SceneObject& row = AddObject(content, "ExternalLinks");
    auto& anchor = row.AddComponent<engine::UIAnchor>();
    anchor.AnchorSide = engine::UIAnchor::Side::BottomLeft;
    // The offsets are shares of the container: on one 1920 wide, 0.05 puts the row's origin 96
    // units in from the left. A null page leaves the container unset.
    anchor.RelativeOffset = {0.05f, 0.1f};
    if (page) anchor.Container = engine::Handle<engine::UIRect>(page);

    // The next-step button comes last, so that the row has no gap where phones hide it.
    engine::SceneObject& more = AddLinkButton(row, "MoreGamesButton", "more_games", 0);
    more.AddComponent<QuillfernLib::Pages::UIButtonNavigateTo>();
    engine::SceneObject& rate = AddLinkButton(row, "RateButton", "rate", 1);
    // Only this link is locked in the row itself. The other two just change page, and the lock
    // waits there, on the show button or on each listed application.
    rate.AddComponent<QuillfernLib::ChildLock::UIButtonLockable>().UseChildLock = true;
    engine::SceneObject& next = AddLinkButton(row, "NextStepButton", "next_step", 2);
    next.AddComponent<QuillfernLib::Pages::UIButtonNavigateTo>();

    menu.MoreGames = engine::Handle<engine::SceneObject>(more);
    menu.RateThisApp = engine::Handle<engine::SceneObject>(rate);
    menu.NextStepButton = engine::Handle<engine::SceneObject>(next);
    // Each button is held twice, by its own handle and in this list, so a new link has to be added
    // to the list as well to be treated as one of the group.
    for (engine::SceneObject* link : {&more, &rate, &next}) menu.ExternalLinks.emplace_back(*link);
}

// The icon and the show button go under the backdrop's content and scale with it, while the back
// button hangs on the page itself, outside that Scaler.
void BuildNextStepPage(engine::SceneObject& page, Application&) {
    auto& nextStep = page.AddComponent<NextStepPage>();
    engine::SceneObject& content = AddStartMenuBackdrop(page);
    AddSprite(content, "AppIcon", kIconsAtlas, "icon_colors", {0, 170}, 10, {360, 360});
    engine::UISprite& show =
        AddSprite(content, "ShowNextStepButton", kStartMenuAtlas, "next_step", {0, -250}, 12, {220, 220});
    AddCollider(show.GetSceneObject());
    auto& button = show.GetSceneObject().AddComponent<QuillfernLib::ChildLock::UIButtonLockable>();
    button.UseChildLock = true;
    // The page script gets the button component rather than its scene object; no click handler is
    // attached here.
    nextStep.ShowNextStepButton = engine::Handle<QuillfernLib::ChildLock::UIButtonLockable>(button);
    AddBackButton(page);
}

// Lays out only the surroundings of the list, which has a template of its own in
// MoreGamesListTemplate; nothing is placed on the content, so the backdrop's result is not kept.
void BuildMoreGamesPage(engine::SceneObject& page, Application&) {
    page.AddComponent<MoreGamesPage>();
    AddStartMenuBackdrop(page);
    AddBackButton(page);
}

// The atlas and the item template are made once, outside the builder, and captured by value. They
// stay alive as long as the builder does, and every list it builds shares the same item template.
std::shared_ptr<engine::Prefab> MoreGamesListTemplate() {
    auto atlas = Atlas(kIconsAtlas);
    auto item = MoreGamesItemTemplate();
    return engine::Prefab::Make("MoreGames", [atlas, item](engine::SceneObject& root) {
        auto& scaler = root.AddComponent<QuillfernLib::Layout::Scaler>();
        scaler.IsUniform = true;
        scaler.SourceSize = {1920.0f, 1200.0f};
        auto& list = root.AddComponent<QuillfernLib::MoreGames::UIMoreGames>();
        // Without an atlas the list keeps its default icons value and the rest is still built.
        if (atlas) list.Icons = atlas->Sprites();
        list.ItemTemplate = item;
        // The list steps by the items' collider width (240); five items are centred.
        engine::SceneObject& items = AddObject(root, "Items", {-480, 0});
        auto& layout = items.AddComponent<QuillfernLib::Layout::UIList>();
        layout.arrangement = QuillfernLib::Layout::UIList::Arrangement::Horizontal;
        list.ItemsList = engine::Handle<engine::SceneObject>(items);
        engine::SceneObject& reserve = AddObject(root, "ReserveEventSystem");
        // The object starts inactive, and the list holds the handle through which it can be
        // reached.
        reserve.SetActive(false);
        list.ReserveEventSystem = engine::Handle<engine::SceneObject>(reserve);
    });
}

// Runs after the menu and both pages are under the root, since it finds them by name. The paths
// repeat the names given in AddStartMenuLinks, so a rename there must be made here too.
void ConnectStartMenuLinks(engine::SceneObject& root) {
    const struct {
        const char* button;
        const char* page;
    } links[] = {{"StartMenu/Content/ExternalLinks/NextStepButton", "NextStep"},
                 {"StartMenu/Content/ExternalLinks/MoreGamesButton", "MoreGames"}};
    for (const auto& link : links) {
        engine::SceneObject* button = root.Find(link.button);
        engine::SceneObject* target = root.Find(link.page);
        auto* navigate = button ? button->GetComponent<QuillfernLib::Pages::UIButtonNavigateTo>() : nullptr;
        // A missing button, component or page skips that link without an error, and the other link
        // is still connected.
        if (navigate && target) navigate->TargetPanel = engine::Handle<engine::SceneObject>(target);
    }
}

}  // namespace game::Scenes
