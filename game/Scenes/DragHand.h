#pragma once
// The hand that shows a child what to drag, for every page that hints a drag.

#include <string>

#include "engine/math/Math.h"

namespace engine {
class SceneObject;
}
namespace QuillfernLib::HandHint {
class DragHandHint;
}

namespace game::Scenes {

// `name` under `parent`, with a child "Hand" that carries the hint and its animator, and the hand's
// picture ("Picture", fingertip at the hand's origin) drawn at `depth`. The hand appears and closes
// ("Taken"), holds while it moves, opens ("VisualUnpressed") and fades ("UnpressFinished").
QuillfernLib::HandHint::DragHandHint& AddDragHand(engine::SceneObject& parent, const std::string& name,
                                                  int depth, engine::Vector2 pictureSize);

}  // namespace game::Scenes
