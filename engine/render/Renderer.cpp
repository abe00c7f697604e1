#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SdlImage.h"

namespace engine {

namespace {

std::atomic<std::uint64_t> releaseRequests{0};

SDL_Color ToSdl(Color32 c) { return {c.r, c.g, c.b, c.a}; }

// SDL's software renderer samples textures narrower or lower than this from their first texel only.
constexpr int softwareMinTextureSide = 8;

// SDL's software triangle filler overflows (and crashes) when a triangle's area times the size of its
// texture grows too large (about 2^28); bigger quads are cut into pieces whose side stays below
// sqrt(pieceBudget / texture side), and never above softwareMaxPieceSide.
constexpr float softwareMaxPieceSide = 512.0f;
constexpr float pieceBudget = 2e8f;

bool Same(float a, float b) { return std::abs(a - b) < 0.01f; }

// An upright rectangle showing an upright part of its picture (possibly mirrored): the software
// renderer blits it. Fills the source rectangle in texels of a picture of tw x th, the target
// rectangle and the mirroring.
bool UprightBlit(const DrawQuad& q, int tw, int th, SDL_Rect& src, SDL_FRect& dst, SDL_RendererFlip& flip) {
    const auto& p = q.position;
    const auto& uv = q.uv;
    if (!(Same(p[0].x, p[1].x) && Same(p[2].x, p[3].x) && Same(p[1].y, p[2].y) && Same(p[0].y, p[3].y))) return false;
    if (!(uv[0].x == uv[1].x && uv[2].x == uv[3].x && uv[1].y == uv[2].y && uv[0].y == uv[3].y)) return false;
    dst.x = std::min(p[0].x, p[2].x);
    dst.y = std::min(p[0].y, p[1].y);
    dst.w = std::abs(p[2].x - p[0].x);
    dst.h = std::abs(p[0].y - p[1].y);
    int f = SDL_FLIP_NONE;
    if ((p[2].x < p[0].x) != (uv[2].x < uv[0].x)) f |= SDL_FLIP_HORIZONTAL;
    if ((p[1].y > p[0].y) != (uv[1].y > uv[0].y)) f |= SDL_FLIP_VERTICAL;
    flip = SDL_RendererFlip(f);
    const int x0 = int(std::lround(std::min(uv[0].x, uv[2].x) * tw));
    const int x1 = int(std::lround(std::max(uv[0].x, uv[2].x) * tw));
    const int y0 = int(std::lround(std::min(uv[0].y, uv[1].y) * th));
    const int y1 = int(std::lround(std::max(uv[0].y, uv[1].y) * th));
    src = {std::clamp(x0, 0, tw - 1), std::clamp(y0, 0, th - 1), 0, 0};
    src.w = std::clamp(x1, src.x + 1, tw) - src.x;
    src.h = std::clamp(y1, src.y + 1, th) - src.y;
    return dst.w > 0 && dst.h > 0;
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

const Renderer::Uploaded* Renderer::Upload(const DrawQuad& quad) {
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
    if (u.texture && u.version == quad.textureVersion) return &u;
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
        u.uploadedWidth = uw;
        u.uploadedHeight = uh;
    }
    u.opaque = true;
    for (std::size_t i = 3; i < std::size_t(w) * h * 4; i += 4) {
        if (pixels[i] != 255) {
            u.opaque = false;
            break;
        }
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
    return &u;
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
    if (_software) {
        DrawSoftware(list);
    } else {
        DrawBatched(list);
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    ++_drawnFrames;
    DropExpiredTextures();
}

void Renderer::SetClip(const DrawList& list, int clip) {
    if (clip >= 0 && clip < int(list.clips.size())) {
        const PixelRect& c = list.clips[std::size_t(clip)];
        const SDL_Rect r{c.x, c.y, c.w, c.h};
        SDL_RenderSetClipRect(_renderer, &r);
    } else {
        SDL_RenderSetClipRect(_renderer, nullptr);
    }
}

namespace {
bool ClippedAway(const DrawList& list, int clip) {
    if (clip < 0 || clip >= int(list.clips.size())) return false;
    const PixelRect& c = list.clips[std::size_t(clip)];
    return c.w <= 0 || c.h <= 0;
}
}  // namespace

void Renderer::DrawBatched(const DrawList& list) {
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
            const Uploaded* u = Upload(q);
            if (!u) continue;
            texture = u->texture;
        }
        if (ClippedAway(list, q.clip)) continue;
        if (q.clip != runClip || texture != runTexture) {
            flush();
            if (q.clip != runClip) SetClip(list, q.clip);
            runClip = q.clip;
            runTexture = texture;
        }
        const int base = int(vertices.size());
        for (int i = 0; i < 4; ++i) {
            vertices.push_back(SDL_Vertex{{q.position[i].x, q.position[i].y}, ToSdl(q.color), {q.uv[i].x, q.uv[i].y}});
        }
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    flush();
}

void Renderer::DrawSoftware(const DrawList& list) {
    int clip = -2;
    for (const DrawQuad& q : list.quads) {
        const Uploaded* u = nullptr;
        if (q.texture) {
            u = Upload(q);
            if (!u) continue;
        }
        if (ClippedAway(list, q.clip)) continue;
        if (q.clip != clip) {
            SetClip(list, q.clip);
            clip = q.clip;
        }
        SDL_Rect src;
        SDL_FRect dst;
        SDL_RendererFlip flip;
        if (!u) {
            const auto& p = q.position;
            if (Same(p[0].x, p[1].x) && Same(p[2].x, p[3].x) && Same(p[1].y, p[2].y) && Same(p[0].y, p[3].y)) {
                const SDL_FRect r{std::min(p[0].x, p[2].x), std::min(p[0].y, p[1].y), std::abs(p[2].x - p[0].x),
                                  std::abs(p[0].y - p[1].y)};
                SDL_SetRenderDrawBlendMode(_renderer, q.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(_renderer, q.color.r, q.color.g, q.color.b, q.color.a);
                SDL_RenderFillRectF(_renderer, &r);
            } else {
                DrawSoftwareTriangles(q, nullptr, 1);
            }
        } else if (UprightBlit(q, u->uploadedWidth, u->uploadedHeight, src, dst, flip)) {
            SDL_SetTextureColorMod(u->texture, q.color.r, q.color.g, q.color.b);
            SDL_SetTextureAlphaMod(u->texture, q.color.a);
            SDL_SetTextureBlendMode(u->texture,
                                    u->opaque && q.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            if (flip == SDL_FLIP_NONE) {
                SDL_RenderCopyF(_renderer, u->texture, &src, &dst);
            } else {
                SDL_RenderCopyExF(_renderer, u->texture, &src, &dst, 0.0, nullptr, flip);
            }
        } else {
            SDL_SetTextureBlendMode(u->texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(u->texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(u->texture, 255);
            DrawSoftwareTriangles(q, u->texture, std::max(u->uploadedWidth, u->uploadedHeight));
        }
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
}

void Renderer::DrawSoftwareTriangles(const DrawQuad& q, SDL_Texture* texture, int textureSide) {
    // Each triangle goes in a call of its own: SDL's software renderer takes two triangles that share
    // an edge for a rectangle and blits quarter-turned pictures unturned.
    float minX = q.position[0].x, maxX = minX, minY = q.position[0].y, maxY = minY;
    for (const Vector2& p : q.position) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const float side = std::min(softwareMaxPieceSide, std::sqrt(pieceBudget / float(std::max(1, textureSide))));
    const int n = std::max(1, int(std::ceil(std::max(maxX - minX, maxY - minY) / side)));
    // Corners of the quad as a bilinear patch: s runs from the left edge (0, 1) to the right (3, 2),
    // t from the bottom edge (0, 3) to the top (1, 2). Exact for the parallelograms widgets make.
    auto at = [&](float s, float t, Vector2& pos, Vector2& uv) {
        const auto lerp4 = [&](const std::array<Vector2, 4>& c) {
            const Vector2 bottom = c[0] + (c[3] - c[0]) * s, top = c[1] + (c[2] - c[1]) * s;
            return bottom + (top - bottom) * t;
        };
        pos = lerp4(q.position);
        uv = lerp4(q.uv);
    };
    const SDL_Color color = ToSdl(q.color);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const float s0 = float(i) / n, s1 = float(i + 1) / n, t0 = float(j) / n, t1 = float(j + 1) / n;
            Vector2 pos[4], uv[4];
            at(s0, t0, pos[0], uv[0]);
            at(s0, t1, pos[1], uv[1]);
            at(s1, t1, pos[2], uv[2]);
            at(s1, t0, pos[3], uv[3]);
            static constexpr int triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
            for (const auto& tri : triangles) {
                SDL_Vertex v[3];
                for (int k = 0; k < 3; ++k) {
                    const int c = tri[k];
                    v[k] = SDL_Vertex{{pos[c].x, pos[c].y}, color, {uv[c].x, uv[c].y}};
                }
                SDL_RenderGeometry(_renderer, texture, v, 3, nullptr, 0);
            }
        }
    }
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
