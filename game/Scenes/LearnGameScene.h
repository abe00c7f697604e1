#pragma once
// The learn activity's scene values, shared by its page builder and by the tests that build pieces
// of it on their own.

#include <memory>

namespace engine {
class Prefab;
class SceneObject;
}  // namespace engine

namespace game::Scenes {

// The robot: body, head (face and loader light, with its animator), lever (base and handle, with
// its animator and touch area) and the glass dome over the place where boxes are transformed.
std::shared_ptr<engine::Prefab> LearnRobotTemplate();
// A box on the upper conveyor, with its pictures, cover, scan line and the button of a finished box.
std::shared_ptr<engine::Prefab> LearnBoxTemplate();
// A shape piece `width` units square, its picture hanging left and up from the origin.
std::shared_ptr<engine::Prefab> LearnShapeTemplate(int width);
void BuildLearnShape(engine::SceneObject& root, int width);

// The width of a piece so that a row of `pieces` ending at x = 750 starts on a stage that is
// `stageHalfWidth` wide to each side of its centre (with a margin).
int LearnShapeWidth(int pieces, float stageHalfWidth);
// The scale of the activity's stage on a screen of that size (logical pixels): the stage is 1200
// units high, and x from -830 to 830 stays on the screen.
float LearnStageScale(int screenWidth, int screenHeight);

}  // namespace game::Scenes
