#pragma once
// Small shared helpers over SDL_image and SDL surfaces (internal to the render area).

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine::detail {

// Initialises the PNG and JPEG decoders once.
void EnsureSdlImage();
// The surface as PNG bytes (empty on failure).
std::vector<unsigned char> EncodeSurfacePNG(SDL_Surface* surface);
// The surface's pixels as RGBA rows from the top, packed without padding, and its size; false when
// SDL can not convert it (SDL_GetError says why). The surface stays the caller's.
bool SurfaceToRgba(SDL_Surface* surface, std::vector<std::uint8_t>& pixels, int& width, int& height);

}  // namespace engine::detail
