#pragma once
// The identify activity's scene values, shared by its page builder and by the tests that build pieces
// of it on their own.
//
// The train, the rails and the row of shape buttons are designed at 1920 x 1200 and scaled to fit the
// screen; the background fills it, the progress bar hangs from its top edge.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"

namespace engine {
class Prefab;
class SceneObject;
}  // namespace engine

namespace game {
class Train;
}

namespace game::Scenes {

// Wagons per visit.
constexpr int IdentifyCountWagons = 8;

// The shapes of the button row, left to right: the catalogue's shapes in its order.
std::vector<std::string> IdentifyShapeButtonNames();

// A wagon: its body, the object and its shape's shadow, two wheels with motion lines, and a collider
// over the body and the object.
std::shared_ptr<engine::Prefab> WagonTemplate();

// A wheel `size` units across at `position` under `parent`: the rolling picture and, behind it to the
// right, the motion lines (hidden until a ride).
engine::SceneObject& AddTrainWheel(engine::SceneObject& parent, const std::string& name,
                                   engine::Vector2 position, float size, int depth);

// Where the train waits: off screen to the right even on a 21:9 screen.
engine::Vector3 TrainStartPosition();
// A ride starts and ends gently.
engine::AnimationCurve TrainMovieCurve();

// "Train" under `parent`: the locomotive with its wheels and the wagon container, with the wagon
// template, start position and curve set.
game::Train& AddTrain(engine::SceneObject& parent);

}  // namespace game::Scenes
