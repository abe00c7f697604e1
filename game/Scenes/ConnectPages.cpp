// What pages need of one another, wired once every page exists: the game selection's buttons and
// their activities, and for every activity its rewards room and the activity offered after it.
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "QuillfernLib/Pages/PageBase.h"
#include "QuillfernLib/Pages/Widgets/UIButtonNavigateTo.h"
#include "engine/core/SceneObject.h"
#include "game/Pages/SelectGame/MenuButtonLockable.h"
#include "game/Pages/ShapesGamesPageBase.h"
#include "game/Scenes/PageBuilders.h"

namespace game::Scenes {

namespace {

struct Activity {
    const char* button;
    const char* page;
};

// Which activity each button of the game selection opens.
constexpr std::array<Activity, 5> kActivities = {{
    {"LearnButton", "LearnGame"},
    {"SortButton", "SortGame"},
    {"IdentifyButton", "IdentifyGame"},
    {"FindButton", "FindGame"},
    {"MemoryButton", "MemoryGame"},
}};

QuillfernLib::Pages::PageBase* PageOf(engine::SceneObject& root, const char* name) {
    engine::SceneObject* object = root.Find(name);
    return object ? object->GetComponent<QuillfernLib::Pages::PageBase>() : nullptr;
}

const char* ActivityOf(std::string_view button) {
    for (const Activity& a : kActivities) {
        if (button == a.button) return a.page;
    }
    return nullptr;
}

// Aims the game selection's buttons at their activities and gives the activities in the order the
// child sees the buttons, left to right; any activity without a button follows in the table's order.
std::vector<QuillfernLib::Pages::PageBase*> ConnectSelection(engine::SceneObject& root) {
    std::vector<engine::SceneObject*> row;
    if (engine::SceneObject* buttons = root.Find("SelectGame/Buttons")) {
        for (int i = 0; i < buttons->ChildCount(); ++i) {
            if (engine::SceneObject* button = buttons->GetChild(i)) row.push_back(button);
        }
    }
    std::stable_sort(row.begin(), row.end(), [](engine::SceneObject* a, engine::SceneObject* b) {
        return a->GetTransform().LocalPosition().x < b->GetTransform().LocalPosition().x;
    });
    std::vector<QuillfernLib::Pages::PageBase*> order;
    for (engine::SceneObject* button : row) {
        auto* menu = button->GetComponent<MenuButtonLockable>();
        const char* pageName = ActivityOf(button->Name());
        if (!menu || !pageName) continue;
        QuillfernLib::Pages::PageBase* page = PageOf(root, pageName);
        menu->TargetGamePage = engine::Handle<QuillfernLib::Pages::PageBase>(page);
        if (page) order.push_back(page);
    }
    // Activities without a button (a scene that holds only some of the pages) still lead on.
    for (const Activity& a : kActivities) {
        QuillfernLib::Pages::PageBase* page = PageOf(root, a.page);
        if (page && std::find(order.begin(), order.end(), page) == order.end()) order.push_back(page);
    }
    return order;
}

}  // namespace

void ConnectPages(engine::SceneObject& root, Application&) {
    engine::SceneObject* rewards = root.Find("Rewards");
    QuillfernLib::Pages::PageBase* rewardsPage = PageOf(root, "Rewards");

    // The rewards room offers the activities one after another in the game selection's order, and
    // after the last one the first again.
    const std::vector<QuillfernLib::Pages::PageBase*> order = ConnectSelection(root);
    for (std::size_t i = 0; i < order.size(); ++i) {
        auto* game = dynamic_cast<ShapesGamesPageBase*>(order[i]);
        if (!game) continue;
        game->RewardsPage = engine::Handle<QuillfernLib::Pages::PageBase>(rewardsPage);
        game->NextGame = engine::Handle<QuillfernLib::Pages::PageBase>(order[(i + 1) % order.size()]);
        if (!game->HomeButton) {
            game->HomeButton = engine::Handle<engine::SceneObject>(game->GetSceneObject().Find("HomeButton"));
        }
    }

    if (engine::SceneObject* button = root.Find("SelectGame/RewardsButton")) {
        if (auto* navigate = button->GetComponent<QuillfernLib::Pages::UIButtonNavigateTo>()) {
            navigate->TargetPanel = engine::Handle<engine::SceneObject>(rewards);
        }
    }
}

}  // namespace game::Scenes
