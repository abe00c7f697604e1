#pragma once
// Hands the pictures that each page shows from the start to a resource settings component on the
// page, so that they are loaded when the page is navigated to and given back at the end of the move
// away (the page still shows them while it slides out).

namespace engine {
class SceneObject;
}

namespace game::Scenes {

// For every page under `root`. A picture that more than one page shows keeps its own per-widget
// loading: one page giving it back at the end of its move would blank it on the page that arrived.
void UsePageResourceSettings(engine::SceneObject& root);

}  // namespace game::Scenes
