// The find activity's page.
#include "game/Scenes/PageBuilders.h"

namespace game::Scenes {

void BuildFindGamePage(engine::SceneObject& page, Application&) { BuildPlainActivityPage(page, "Art/FindGame/background"); }

}  // namespace game::Scenes
