// The identify activity's page.
#include "game/Scenes/PageBuilders.h"

namespace game::Scenes {

void BuildIdentifyGamePage(engine::SceneObject& page, Application&) { BuildPlainActivityPage(page, "Art/Backgrounds/identify"); }

}  // namespace game::Scenes
