// Pages whose activity is not in the game yet: each shows its background, filling any shape of
// screen, and the activities their home button.
#include "engine/core/SceneObject.h"
#include "engine/ui/UIStretch.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/PlainPage.h"
#include "game/Scenes/NavigationButtons.h"
#include "game/Scenes/PageBuilders.h"
#include "game/Scenes/SceneKit.h"

namespace game::Scenes {

namespace {
void Plain(engine::SceneObject& page, const char* background) {
    page.AddComponent<PlainPage>();
    auto& picture = AddPicture(page, "Background", background, {0, 0}, 0);
    auto& fill = picture.GetSceneObject().AddComponent<engine::UIStretch>();
    fill.StretchStyle = engine::UIStretch::Style::FillKeepingRatio;
    fill.InitialSize = {1920.0f, 1200.0f};
}
void Activity(engine::SceneObject& page, const char* background) {
    Plain(page, background);
    AddHomeButton(page);
}
}  // namespace

void BuildLearnGamePage(engine::SceneObject& page, Application&) { Activity(page, "Art/Backgrounds/learn"); }
void BuildSortGamePage(engine::SceneObject& page, Application&) { Activity(page, "Art/Backgrounds/sort"); }
void BuildIdentifyGamePage(engine::SceneObject& page, Application&) { Activity(page, "Art/Backgrounds/identify"); }
void BuildFindGamePage(engine::SceneObject& page, Application&) { Activity(page, "Art/FindGame/background"); }

}  // namespace game::Scenes
