// A page whose activity is not in the game yet: its background, filling any shape of screen, and
// its home button.
#include "engine/core/SceneObject.h"
#include "engine/ui/UIStretch.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/PlainPage.h"
#include "game/Scenes/NavigationButtons.h"
#include "game/Scenes/PageBuilders.h"
#include "game/Scenes/SceneKit.h"

namespace game::Scenes {

void BuildPlainActivityPage(engine::SceneObject& page, const char* background) {
    page.AddComponent<PlainPage>();
    auto& picture = AddPicture(page, "Background", background, {0, 0}, 0);
    auto& fill = picture.GetSceneObject().AddComponent<engine::UIStretch>();
    fill.StretchStyle = engine::UIStretch::Style::FillKeepingRatio;
    fill.InitialSize = {1920.0f, 1200.0f};
    AddHomeButton(page);
}

}  // namespace game::Scenes
