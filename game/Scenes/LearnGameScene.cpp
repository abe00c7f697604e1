// The learn activity's page.
#include "game/Scenes/PageBuilders.h"

namespace game::Scenes {

void BuildLearnGamePage(engine::SceneObject& page, Application&) { BuildPlainActivityPage(page, "Art/Backgrounds/learn"); }

}  // namespace game::Scenes
