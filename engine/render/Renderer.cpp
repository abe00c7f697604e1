#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SdlImage.h"

namespace engine {

namespace {

std::atomic<std::uint64_t> releaseRequests{0};

SDL_Color ToSdl(Color32 c) { return {c.r, c.g, c.b, c.a}; }

// SDL's software renderer samples textures narrower or lower than this from their first texel only.
constexpr int softwareMinTextureSide = 8;

// An axis-aligned quad whose picture is turned by a quarter: SDL's software renderer takes such a
// pair of triangles for a plain blit and draws it unturned, so it must get them one at a time.
bool QuarterTurnedRectangle(const DrawQuad& q) {
    const auto& p = q.position;
    return p[0].y == p[1].y && p[2].y == p[3].y && p[1].x == p[2].x && p[0].x == p[3].x;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* target) : _renderer(target), _releaseGeneration(releaseRequests.load()) {
    SDL_RendererInfo info;
    if (_renderer && SDL_GetRendererInfo(_renderer, &info) == 0) {
        if (info.max_texture_width > 0) _maxTextureSide = std::min(info.max_texture_width, info.max_texture_height);
        _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
}

Renderer::~Renderer() {
    DropAllTextures();
    if (_owns) {
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_surface) SDL_FreeSurface(_surface);
    }
}

std::unique_ptr<Renderer> Renderer::CreateHeadless(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("Renderer: can not make the headless surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        Log::Error(std::string("Renderer: can not make the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto renderer = std::make_unique<Renderer>(r);
    renderer->_surface = surface;
    renderer->_owns = true;
    return renderer;
}

void Renderer::ReleaseCachedTextures() { ++releaseRequests; }

void Renderer::DropAllTextures() {
    for (auto& [id, u] : _textures) {
        if (u.texture) SDL_DestroyTexture(u.texture);
    }
    _textures.clear();
}

void Renderer::DropExpiredTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* Renderer::Upload(const DrawQuad& quad) {
    const Texture& source = *quad.texture;
    const std::uint8_t* pixels = source.PixelData();
    if (!pixels) return nullptr;
    const int w = source.Width(), h = source.Height();
    if (w > _maxTextureSide || h > _maxTextureSide) return nullptr;

    // Tiny pictures go to the software renderer grown by a whole factor (texture coordinates are
    // relative, so they stay valid).
    int k = 1;
    if (_software && (w < softwareMinTextureSide || h < softwareMinTextureSide)) {
        k = (softwareMinTextureSide + std::min(w, h) - 1) / std::min(w, h);
    }
    const int uw = w * k, uh = h * k;

    Uploaded& u = _textures[quad.textureId];
    if (u.texture && u.version == quad.textureVersion) return u.texture;
    if (u.texture && (u.width != w || u.height != h)) {
        SDL_DestroyTexture(u.texture);
        u.texture = nullptr;
    }
    if (!u.texture) {
        u.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, uw, uh);
        if (!u.texture) {
            Log::Error(std::string("Renderer: can not upload texture ") + source.Name() + ": " + SDL_GetError());
            _textures.erase(quad.textureId);
            return nullptr;
        }
        SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
        u.width = w;
        u.height = h;
    }
    std::vector<std::uint8_t> grown;
    if (k > 1) {
        grown.resize(std::size_t(uw) * uh * 4);
        for (int y = 0; y < uh; ++y) {
            for (int x = 0; x < uw; ++x) {
                std::copy_n(pixels + (std::size_t(y / k) * w + x / k) * 4, 4, grown.begin() + (std::ptrdiff_t(y) * uw + x) * 4);
            }
        }
        pixels = grown.data();
    }
    // Both targets take ARGB8888 natively; the software renderer blits it fastest.
    std::vector<std::uint8_t> converted(std::size_t(uw) * uh * 4);
    SDL_ConvertPixels(uw, uh, SDL_PIXELFORMAT_RGBA32, pixels, uw * 4, SDL_PIXELFORMAT_ARGB8888, converted.data(),
                      uw * 4);
    SDL_UpdateTexture(u.texture, nullptr, converted.data(), uw * 4);
    SDL_SetTextureScaleMode(u.texture,
                            source.FilterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    u.version = quad.textureVersion;
    u.source = quad.texture;
    return u.texture;
}

void Renderer::Draw(const DrawList& list) {
    if (!_renderer) return;
    const std::uint64_t requested = releaseRequests.load();
    if (requested != _releaseGeneration) {
        DropAllTextures();
        _releaseGeneration = requested;
    }

    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a);
    SDL_RenderClear(_renderer);

    // Runs of quads that share texture and clip go to SDL in one call.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* runTexture = nullptr;
    int runClip = -2;
    auto flush = [&] {
        if (!indices.empty()) {
            SDL_RenderGeometry(_renderer, runTexture, vertices.data(), int(vertices.size()), indices.data(),
                               int(indices.size()));
        }
        vertices.clear();
        indices.clear();
    };

    for (const DrawQuad& q : list.quads) {
        SDL_Texture* texture = nullptr;
        if (q.texture) {
            texture = Upload(q);
            if (!texture) continue;
        }
        if (q.clip != runClip || texture != runTexture) {
            flush();
            if (q.clip != runClip) {
                if (q.clip >= 0 && q.clip < int(list.clips.size())) {
                    const PixelRect& c = list.clips[std::size_t(q.clip)];
                    const SDL_Rect r{c.x, c.y, c.w, c.h};
                    SDL_RenderSetClipRect(_renderer, &r);
                } else {
                    SDL_RenderSetClipRect(_renderer, nullptr);
                }
                runClip = q.clip;
            }
            runTexture = texture;
        }
        if (q.clip >= 0 && q.clip < int(list.clips.size())) {
            const PixelRect& c = list.clips[std::size_t(q.clip)];
            if (c.w <= 0 || c.h <= 0) continue;
        }
        if (_software && texture && QuarterTurnedRectangle(q)) {
            flush();
            static constexpr int triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
            for (const auto& tri : triangles) {
                SDL_Vertex v[3];
                for (int i = 0; i < 3; ++i) {
                    const int c = tri[i];
                    v[i] = SDL_Vertex{{q.position[c].x, q.position[c].y}, ToSdl(q.color), {q.uv[c].x, q.uv[c].y}};
                }
                SDL_RenderGeometry(_renderer, texture, v, 3, nullptr, 0);
            }
            continue;
        }
        const int base = int(vertices.size());
        for (int i = 0; i < 4; ++i) {
            vertices.push_back(SDL_Vertex{{q.position[i].x, q.position[i].y}, ToSdl(q.color), {q.uv[i].x, q.uv[i].y}});
        }
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    flush();
    SDL_RenderSetClipRect(_renderer, nullptr);
    ++_drawnFrames;
    DropExpiredTextures();
}

void Renderer::Present() {
    if (_renderer) SDL_RenderPresent(_renderer);
}

bool Renderer::DrawIfChanged(const DrawList& list, bool exposed) {
    if (!exposed && _hasPresented && list == _lastPresented) return false;
    Draw(list);
    Present();
    _lastPresented = list;
    _hasPresented = true;
    return true;
}

Color32 Renderer::ReadPixel(int x, int y) const {
    if (!_renderer) return {};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    if (x < 0 || y < 0 || x >= w || y >= h) return {};
    const SDL_Rect r{x, h - 1 - y, 1, 1};
    std::uint8_t px[4] = {0, 0, 0, 0};
    if (SDL_RenderReadPixels(_renderer, &r, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) return {};
    return {px[0], px[1], px[2], px[3]};
}

std::shared_ptr<Texture2D> Renderer::Capture() const {
    if (!_renderer) return nullptr;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    if (w <= 0 || h <= 0) return nullptr;
    std::vector<std::uint8_t> pixels(std::size_t(w) * h * 4);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) return nullptr;
    auto t = std::make_shared<Texture2D>(w, h);
    t->SetPixelData(w, h, std::move(pixels));
    t->SetName("screenshot");
    return t;
}

bool Renderer::SaveScreenshot(const std::string& path) const {
    auto shot = Capture();
    if (!shot || !shot->SavePNG(path)) {
        Log::Error("Renderer: can not write screenshot " + path);
        return false;
    }
    return true;
}

}  // namespace engine
