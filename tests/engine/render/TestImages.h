#pragma once
// Small pictures made in the tests themselves, encoded in every format the textures read.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace rendertest {

// True when some captured line contains `part`.
template <class Capture>
bool AnyLineContains(const Capture& log, const std::string& part) {
    for (const auto& l : log.Lines()) {
        if (l.text.find(part) != std::string::npos) return true;
    }
    return false;
}

// A 4 x 2 picture: bottom row red, green, blue, white; top row all black (fully opaque).
inline engine::Color32 Expected(int x, int y) {
    if (y == 1) return {0, 0, 0, 255};
    const engine::Color32 bottom[4] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    return bottom[x];
}

inline std::shared_ptr<engine::Texture2D> ReferenceTexture() {
    auto t = std::make_shared<engine::Texture2D>(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) t->SetPixel(x, y, Expected(x, y));
    return t;
}

// The reference picture as an SDL surface (rows from the top), each pixel grown to a block of
// `scale` x `scale` (lossy formats need blocks to keep their colours).
inline SDL_Surface* ReferenceSurface(int scale = 1) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4 * scale, 2 * scale, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 2 * scale; ++y) {
        for (int x = 0; x < 4 * scale; ++x) {
            const engine::Color32 c = Expected(x / scale, 1 - y / scale);
            auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return s;
}

inline std::vector<unsigned char> FromRW(SDL_RWops* rw, std::vector<unsigned char>& buffer) {
    const Sint64 size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    buffer.resize(size > 0 ? std::size_t(size) : 0);
    return buffer;
}

inline std::vector<unsigned char> EncodeBMP() {
    SDL_Surface* s = ReferenceSurface();
    std::vector<unsigned char> buffer(4096);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    SDL_SaveBMP_RW(s, rw, 0);
    SDL_FreeSurface(s);
    return FromRW(rw, buffer);
}

// Blocks of 16 x 16 pixels, one chroma block each.
constexpr int JpegScale = 16;
inline std::vector<unsigned char> EncodeJPG() {
    SDL_Surface* s = ReferenceSurface(JpegScale);
    std::vector<unsigned char> buffer(65536);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    IMG_SaveJPG_RW(s, rw, 0, 100);
    SDL_FreeSurface(s);
    return FromRW(rw, buffer);
}

// Uncompressed 32-bit true-colour TGA, rows from the bottom (the format's default).
inline std::vector<unsigned char> EncodeTGA() {
    std::vector<unsigned char> out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 2, 0, 32, 8};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            const engine::Color32 c = Expected(x, y);
            out.insert(out.end(), {c.b, c.g, c.r, c.a});
        }
    }
    return out;
}

inline std::vector<unsigned char> EncodePNG() {
    return ReferenceTexture()->EncodeToPNG();
}

}  // namespace rendertest
