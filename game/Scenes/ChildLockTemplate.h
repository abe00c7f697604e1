#pragma once
// The child-lock balloon that locked buttons show while they are held: a speech balloon with the
// countdown digit and the word for seconds.

#include <memory>

namespace engine {
class Prefab;
}

namespace game::Scenes {

std::shared_ptr<engine::Prefab> ChildLockBalloonTemplate();

}  // namespace game::Scenes
