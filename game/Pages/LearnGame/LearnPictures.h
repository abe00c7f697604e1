#pragma once
// Picture swaps of the learn activity's pieces, through the shared resource loader.

#include <string>

namespace engine {
class UITexture;
}

namespace game::LearnPictures {

// Gives the widget's picture back to the loader and leaves the widget empty.
void Unload(engine::UITexture* view);
// Unload, then the picture at `path`.
void Replace(engine::UITexture* view, const std::string& path);

}  // namespace game::LearnPictures
