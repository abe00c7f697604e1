#pragma once
// The find activity's scene values, shared by its page builder and by the tests that build the page
// with a layout of their own.
//
// The layout is the busy picture's: positions are the centres of the hiding places and target slots
// in the picture's pixels, origin at its centre, y upwards. The game reads it from the text resource
// "FindPlaces", the same data the picture was drawn from.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class AnimatorController;
class SceneObject;
}  // namespace engine
namespace game {
class Application;
}

namespace game::Scenes {

struct FindScenePlace {
    std::string group;
    engine::Vector2 position;
};

struct FindSceneLayout {
    engine::Vector2 pictureSize{1920.0f, 1200.0f};
    std::vector<engine::Vector2> targetSlots;
    std::vector<FindScenePlace> itemPlaces;
    std::vector<FindScenePlace> toyPlaces;
};

// Parses the "FindPlaces" text. Text that is not a usable layout is logged, and what could be read
// is returned (possibly nothing).
FindSceneLayout FindSceneLayoutFromJson(std::string_view text);
// The layout of the resource "FindPlaces" (an empty layout, logged, when it is missing).
FindSceneLayout LoadFindSceneLayout();

// The scale of the picture on a screen: the whole picture is shown, as large as the screen allows; the
// wall and the floor are carried on beyond its edges.
float FindRoomScale(int screenWidth, int screenHeight, engine::Vector2 pictureSize);

// The hiding places' wrong-tap animation: a shake of the picture ("View") on the trigger "incorrect",
// which restarts it when it is already playing.
std::shared_ptr<const engine::AnimatorController> WrongTapController();

// The page with the given layout (BuildFindGamePage uses the resource's).
void BuildFindGamePage(engine::SceneObject& page, Application& app, const FindSceneLayout& layout);

}  // namespace game::Scenes
