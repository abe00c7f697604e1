// What pages need of one another, wired once every page exists: the game selection's buttons and
// their activities, and for every activity its rewards room and the activity offered after it.
#include <array>

#include "QuillfernLib/Pages/PageBase.h"
#include "QuillfernLib/Pages/Widgets/UIButtonNavigateTo.h"
#include "engine/core/SceneObject.h"
#include "game/Pages/SelectGame/MenuButtonLockable.h"
#include "game/Pages/ShapesGamesPageBase.h"
#include "game/Scenes/PageBuilders.h"

namespace game::Scenes {

namespace {

struct Activity {
    const char* page;
    const char* button;
};

// The order in which the rewards room offers the activities, one after another, round and round.
constexpr std::array<Activity, 5> kActivities = {{
    {"LearnGame", "LearnButton"},
    {"SortGame", "SortButton"},
    {"IdentifyGame", "IdentifyButton"},
    {"FindGame", "FindButton"},
    {"MemoryGame", "MemoryButton"},
}};

QuillfernLib::Pages::PageBase* PageOf(engine::SceneObject& root, const char* name) {
    engine::SceneObject* object = root.Find(name);
    return object ? object->GetComponent<QuillfernLib::Pages::PageBase>() : nullptr;
}

}  // namespace

void ConnectPages(engine::SceneObject& root, Application&) {
    engine::SceneObject* rewards = root.Find("Rewards");
    QuillfernLib::Pages::PageBase* rewardsPage = PageOf(root, "Rewards");

    for (std::size_t i = 0; i < kActivities.size(); ++i) {
        QuillfernLib::Pages::PageBase* page = PageOf(root, kActivities[i].page);
        if (engine::SceneObject* button =
                root.Find(std::string("SelectGame/Buttons/") + kActivities[i].button)) {
            if (auto* menu = button->GetComponent<MenuButtonLockable>()) {
                menu->TargetGamePage = engine::Handle<QuillfernLib::Pages::PageBase>(page);
            }
        }
        auto* game = dynamic_cast<ShapesGamesPageBase*>(page);
        if (!game) continue;
        game->RewardsPage = engine::Handle<QuillfernLib::Pages::PageBase>(rewardsPage);
        game->NextGame = engine::Handle<QuillfernLib::Pages::PageBase>(
            PageOf(root, kActivities[(i + 1) % kActivities.size()].page));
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
