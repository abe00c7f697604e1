// The sort activity's page.
#include "game/Scenes/PageBuilders.h"

namespace game::Scenes {

void BuildSortGamePage(engine::SceneObject& page, Application&) { BuildPlainActivityPage(page, "Art/Backgrounds/sort"); }

}  // namespace game::Scenes
