/*
 * Converts SDL surfaces to packed RGBA rows or to PNG bytes in memory. For PNG, EncodeSurfacePNG
 * builds a custom SDL_RWops whose callbacks append to a local vector, reached through
 * hidden.unknown.data1, so the stream must not outlive that call. Both functions leave the
 * caller's surface alive.
 */
#include "engine/render/SdlImage.h"

#include <SDL_image.h>

#include <algorithm>

namespace engine::detail {

void EnsureSdlImage() {
    // The static's initialiser runs once, even when several threads arrive together.
    static const bool done = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)done;
}

bool SurfaceToRgba(SDL_Surface* surface, std::vector<std::uint8_t>& pixels, int& width, int& height) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    width = rgba->w;
    height = rgba->h;
    pixels.assign(std::size_t(width) * height * 4, 0);
    SDL_LockSurface(rgba);
    for (int row = 0; row < height; ++row) {
        // SDL may pad rows, so the source advances by pitch while the target advances by width *
        // 4.
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(row) * rgba->pitch;
        std::copy(src, src + std::size_t(width) * 4, pixels.begin() + std::ptrdiff_t(row) * width * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

namespace {

// A write-only SDL stream that appends to a byte vector.
size_t WriteToVector(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}
Sint64 SizeOfVector(SDL_RWops* rw) {
    return Sint64(static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1)->size());
}
// Ignores the requested offset and reports the end, since writes can only append.
Sint64 SeekVector(SDL_RWops* rw, Sint64, int) {
    return SizeOfVector(rw);
}
size_t ReadNothing(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
int CloseVector(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::vector<unsigned char> EncodeSurfacePNG(SDL_Surface* surface) {
    EnsureSdlImage();
    std::vector<unsigned char> out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return out;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = SizeOfVector;
    rw->seek = SeekVector;
    rw->read = ReadNothing;
    rw->write = WriteToVector;
    rw->close = CloseVector;
    rw->hidden.unknown.data1 = &out;
    // The 1 lets SDL_image close the stream, which frees it through CloseVector. Clearing on
    // failure keeps a partial PNG from being returned.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) out.clear();
    return out;
}

}  // namespace engine::detail
