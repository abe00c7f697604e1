#pragma once
// The round navigation buttons of the game's pages, pinned into a screen corner at a size that
// follows the screen (about 136 pixels on a 1920 x 1200 screen), with the corner's margin reacting to
// touches too.

#include <string>

#include "QuillfernLib/Layout/Position.h"

namespace engine {
class SceneObject;
}

namespace game::Scenes {

// A sprite of "Art/Common/Navigation" with a collider, pinned into `corner`. `size` is the size on
// the corner layout's reference screen. Depth is in the page's panel.
engine::SceneObject& AddCornerButton(engine::SceneObject& parent, const std::string& name,
                                     const std::string& sprite, QuillfernLib::Layout::Position corner,
                                     float size = 46.0f, int depth = 50);

// "HomeButton": straight back to the start menu.
engine::SceneObject& AddHomeButton(engine::SceneObject& page);

}  // namespace game::Scenes
