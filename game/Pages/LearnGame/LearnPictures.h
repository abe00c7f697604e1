#pragma once
// Picture swaps of the learn activity's pieces, through the shared resource loader.

#include <string>

namespace engine {
class SceneObject;
class UITexture;
}  // namespace engine

namespace game::LearnPictures {

// Leaves the widget empty, and gives its picture back to the loader unless a texture widget outside
// `owner` (the object going away with the widget, if any) still shows it: giving a picture back
// empties it for every holder.
void Unload(engine::UITexture* view, const engine::SceneObject* owner = nullptr);
// Unload, then the picture at `path`.
void Replace(engine::UITexture* view, const std::string& path);

}  // namespace game::LearnPictures
