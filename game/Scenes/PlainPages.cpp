// Pages whose activity is not in the game yet: each shows its background and nothing else.
#include "engine/core/SceneObject.h"
#include "game/Pages/PlainPage.h"
#include "game/Scenes/PageBuilders.h"
#include "game/Scenes/SceneKit.h"

namespace game::Scenes {

namespace {
void Plain(engine::SceneObject& page, const char* background) {
    page.AddComponent<PlainPage>();
    AddPicture(page, "Background", background, {0, 0}, 0);
}
}  // namespace

void BuildSelectGamePage(engine::SceneObject& page, Application&) { Plain(page, "Art/Backgrounds/select_game"); }
void BuildLearnGamePage(engine::SceneObject& page, Application&) { Plain(page, "Art/Backgrounds/learn"); }
void BuildSortGamePage(engine::SceneObject& page, Application&) { Plain(page, "Art/Backgrounds/sort"); }
void BuildIdentifyGamePage(engine::SceneObject& page, Application&) { Plain(page, "Art/Backgrounds/identify"); }
void BuildFindGamePage(engine::SceneObject& page, Application&) { Plain(page, "Art/FindGame/background"); }
void BuildMemoryGamePage(engine::SceneObject& page, Application&) { Plain(page, "Art/Backgrounds/memory"); }
void BuildRewardsPage(engine::SceneObject& page, Application&) { Plain(page, "Art/Rewards/room1"); }

void ConnectPages(engine::SceneObject&, Application&) {}

}  // namespace game::Scenes
