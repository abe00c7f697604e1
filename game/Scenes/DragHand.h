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

// How the hand's picture sits on the hand, and how long it takes to close on what it drags.
struct DragHandLook {
    int depth = 0;
    engine::Vector2 pictureSize{200, 200};
    // The picture's place on the hand, so that its fingertip is at the hand's origin.
    engine::Vector2 pictureOffset{20, 10};
    // Seconds into the press: the hand has faded in and shrunk to its size, shows the closed picture,
    // and has closed ("Taken": the move starts).
    float appearedAt = 0.2f;
    float closedAt = 0.25f;
    float takenAt = 0.3f;
};

// `name` under `parent`, with a child "Hand" that carries the hint and its animator, and the hand's
// picture ("Picture"). The hand appears and closes ("Taken"), holds while it moves, opens
// ("VisualUnpressed") and fades ("UnpressFinished").
QuillfernLib::HandHint::DragHandHint& AddDragHand(engine::SceneObject& parent, const std::string& name,
                                                  const DragHandLook& look);

}  // namespace game::Scenes
