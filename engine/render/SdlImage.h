#pragma once
// Small shared helpers over SDL_image (internal to the render area).

#include <SDL.h>

#include <vector>

namespace engine::detail {

// Initialises the PNG and JPEG decoders once.
void EnsureSdlImage();
// The surface as PNG bytes (empty on failure).
std::vector<unsigned char> EncodeSurfacePNG(SDL_Surface* surface);

}  // namespace engine::detail
