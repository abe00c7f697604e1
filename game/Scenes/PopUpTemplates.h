#pragma once
// The pop-up templates: the entry point's text, image and input pop-ups, and the rewards room's
// reset question. Each open pop-up lies on a dim full-screen background whose collider keeps touches
// away from the page behind it.

#include <memory>

namespace engine {
class Prefab;
}
namespace game {
class Application;
}

namespace game::Scenes {

// Sets PopUpTemplate, ImagePopUpTemplate and InputPopUpTemplate on the entry point.
void BuildPopUpTemplates(Application& app);

// The question before the toy collection is reset (a ResetAllPopup).
std::shared_ptr<engine::Prefab> ResetAllPopupTemplate();

// Depth of the pop-ups' panels: above every page and below the covers (loading, splash).
inline constexpr int kPopUpDepth = 60;

}  // namespace game::Scenes
