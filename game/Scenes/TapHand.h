#pragma once
// The hand that shows a child where to tap, shared by every page that hints a tap.

#include <string>

#include "engine/math/Math.h"

namespace engine {
class SceneObject;
}
namespace QuillfernLib::HandHint {
class TapHandHint;
}

namespace game::Scenes {

// `name` under `parent`, with a child "Hand" that carries the hint and its animator, and the hand's
// picture ("Picture", fingertip at the hand's origin) drawn at `depth`.
QuillfernLib::HandHint::TapHandHint& AddTapHand(engine::SceneObject& parent, const std::string& name,
                                                int depth, engine::Vector2 pictureSize);

}  // namespace game::Scenes
