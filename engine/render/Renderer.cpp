#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/DrawDamage.h"
#include "engine/render/SdlImage.h"

namespace engine {

namespace {

std::atomic<std::uint64_t> releaseRequests{0};

SDL_Color ToSdl(Color32 c) {
    return {c.r, c.g, c.b, c.a};
}

// SDL's software renderer samples textures narrower or lower than this from their first texel only.
constexpr int softwareMinTextureSide = 8;

// SDL's software triangle filler overflows (and crashes) when a triangle's area times the size of its
// texture grows too large (about 2^28); bigger quads are cut into pieces whose side stays below
// sqrt(pieceBudget / texture side), and never above softwareMaxPieceSide.
constexpr float softwareMaxPieceSide = 512.0f;
constexpr float pieceBudget = 2e8f;

// Pages: the largest picture that goes on one, the border of repeated edge pixels around each picture
// (no bleeding under bilinear filtering), and the width: two of the largest pictures fit side by side.
// A page is a strip of pageStrip rows (or as tall as a taller picture needs), not a full square: a
// driver keeps every page whole in memory however little it holds.
constexpr int maxPagedSide = 1024;
constexpr int pagePadding = 2;
constexpr int pageSide = 2 * (maxPagedSide + 2 * pagePadding);
constexpr int pageStrip = 512;
constexpr int maxPages = 32;

bool Same(float a, float b) {
    return std::abs(a - b) < 0.01f;
}

// An upright rectangle on the target (either winding).
bool Upright(const DrawQuad& q) {
    const auto& p = q.position;
    return (Same(p[0].x, p[1].x) && Same(p[2].x, p[3].x) && Same(p[1].y, p[2].y) && Same(p[0].y, p[3].y)) ||
           (Same(p[0].y, p[1].y) && Same(p[2].y, p[3].y) && Same(p[1].x, p[2].x) && Same(p[0].x, p[3].x));
}

// An upright rectangle showing an upright part of its picture (possibly mirrored): the software
// renderer blits it. Fills the source rectangle in texels of a picture of tw x th, the target
// rectangle and the mirroring.
bool UprightBlit(const DrawQuad& q, const SDL_Rect& region, SDL_Rect& src, SDL_FRect& dst,
                 SDL_RendererFlip& flip) {
    const int tw = region.w, th = region.h;
    const auto& p = q.position;
    const auto& uv = q.uv;
    if (!(Same(p[0].x, p[1].x) && Same(p[2].x, p[3].x) && Same(p[1].y, p[2].y) && Same(p[0].y, p[3].y)))
        return false;
    if (!(uv[0].x == uv[1].x && uv[2].x == uv[3].x && uv[1].y == uv[2].y && uv[0].y == uv[3].y)) return false;
    // Whole pixels, rounded edge by edge, so that neighbouring pieces (sliced sprites, repeated
    // textures) meet without gaps or overlaps.
    const float left = std::round(std::min(p[0].x, p[2].x)), right = std::round(std::max(p[0].x, p[2].x));
    const float top = std::round(std::min(p[0].y, p[1].y)), bottom = std::round(std::max(p[0].y, p[1].y));
    dst = {left, top, right - left, bottom - top};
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
    src.x += region.x;
    src.y += region.y;
    return dst.w > 0 && dst.h > 0;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* target) : _renderer(target), _releaseGeneration(releaseRequests.load()) {
    SDL_RendererInfo info;
    if (_renderer && SDL_GetRendererInfo(_renderer, &info) == 0) {
        if (info.max_texture_width > 0)
            _maxTextureSide = std::min(info.max_texture_width, info.max_texture_height);
        _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // Never on the software renderer: its scaled blits come out wrong when a clip cuts them
        // narrow.
        _retainedCapable = !_software && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    }
    _retainedOn = _retainedCapable;
    _paged = !_software;
}

Renderer::~Renderer() {
    if (_retained) SDL_DestroyTexture(_retained);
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

void Renderer::ReleaseCachedTextures() {
    ++releaseRequests;
}

void Renderer::DropAllTextures() {
    for (auto& [id, u] : _textures) {
        if (u.texture && u.page < 0) SDL_DestroyTexture(u.texture);
    }
    _textures.clear();
    for (Page& p : _pages) {
        if (p.texture) SDL_DestroyTexture(p.texture);
    }
    _pages.clear();
}

void Renderer::SetPagedTextures(bool paged) {
    if (paged == _paged) return;
    DropAllTextures();
    _paged = paged;
}

int Renderer::PageCount() const {
    return int(
        std::count_if(_pages.begin(), _pages.end(), [](const Page& p) { return p.texture != nullptr; }));
}

long Renderer::PagePixels() const {
    long texels = 0;
    for (const Page& p : _pages) {
        if (p.texture) texels += long(pageSide) * p.height;
    }
    return texels;
}

void Renderer::DropPage(int page) {
    for (auto it = _textures.begin(); it != _textures.end();) {
        it = it->second.page == page ? _textures.erase(it) : std::next(it);
    }
    SDL_DestroyTexture(_pages[std::size_t(page)].texture);
    _pages[std::size_t(page)] = Page{};
}

void Renderer::DropExpiredTextures() {
    std::vector<long> live(_pages.size(), 0);
    for (auto it = _textures.begin(); it != _textures.end();) {
        Uploaded& u = it->second;
        const std::shared_ptr<const Texture> source = u.source.lock();
        // Released pictures give their uploaded copies back as well.
        if (!source || !source->IsLoaded()) {
            if (u.texture && u.page < 0) SDL_DestroyTexture(u.texture);
            it = _textures.erase(it);
            continue;
        }
        if (u.page >= 0) {
            live[std::size_t(u.page)] += long(u.region.w + 2 * pagePadding) * (u.region.h + 2 * pagePadding);
        }
        ++it;
    }
    // A page mostly filled with pictures nobody draws any more is emptied; its live pictures are
    // uploaded again, packed anew, the next time they are drawn.
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        const Page& p = _pages[i];
        if (p.texture && p.used > long(pageSide) * p.height / 2 && live[i] * 3 < p.used) DropPage(int(i));
    }
}

bool Renderer::PlaceOnPage(Uploaded& u, engine::FilterMode filter, int w, int h) {
    const int pw = w + 2 * pagePadding, ph = h + 2 * pagePadding;
    auto fits = [&](Page& p) {
        if (!p.texture || p.filter != filter) return false;
        if (p.x + pw > pageSide) {  // next row
            p.y += p.shelf;
            p.x = 0;
            p.shelf = 0;
        }
        return p.y + ph <= p.height;
    };
    int chosen = -1;
    for (std::size_t i = 0; i < _pages.size() && chosen < 0; ++i) {
        if (fits(_pages[i])) chosen = int(i);
    }
    if (chosen < 0) {
        if (PageCount() >= maxPages) return false;
        Page fresh;
        fresh.height = std::max(pageStrip, (ph + 63) / 64 * 64);
        fresh.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                          pageSide, fresh.height);
        if (!fresh.texture) return false;
        SDL_SetTextureBlendMode(fresh.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(fresh.texture,
                                filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        fresh.filter = filter;
        auto slot = std::find_if(_pages.begin(), _pages.end(), [](const Page& p) { return !p.texture; });
        if (slot == _pages.end()) {
            _pages.push_back(fresh);
            chosen = int(_pages.size()) - 1;
        } else {
            *slot = fresh;
            chosen = int(slot - _pages.begin());
        }
    }
    Page& p = _pages[std::size_t(chosen)];
    u.page = chosen;
    u.texture = p.texture;
    u.region = {p.x + pagePadding, p.y + pagePadding, w, h};
    u.textureWidth = pageSide;
    u.textureHeight = p.height;
    p.x += pw;
    p.shelf = std::max(p.shelf, ph);
    p.used += long(pw) * ph;
    return true;
}

const Renderer::Uploaded* Renderer::Upload(const DrawQuad& quad) {
    const Texture& source = *quad.texture;
    if (!source.IsLoaded()) return nullptr;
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
    if (u.texture && (u.width != w || u.height != h ||
                      (u.page >= 0 && _pages[std::size_t(u.page)].filter != source.FilterMode()))) {
        if (u.page < 0) SDL_DestroyTexture(u.texture);
        u.texture = nullptr;
        u.page = -1;
    }
    // Asked for only now: a picture kept encoded is decoded here.
    const std::uint8_t* pixels = source.PixelData();
    if (!pixels) {
        if (!u.texture) _textures.erase(quad.textureId);
        return nullptr;
    }
    if (!u.texture) {
        u.width = w;
        u.height = h;
        const bool paged = _paged && k == 1 && w <= maxPagedSide && h <= maxPagedSide &&
                           PlaceOnPage(u, source.FilterMode(), w, h);
        if (!paged) {
            u.region = {0, 0, uw, uh};
            u.textureWidth = uw;
            u.textureHeight = uh;
            u.texture =
                SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, uw, uh);
            if (!u.texture) {
                Log::Error(std::string("Renderer: can not upload texture ") + source.Name() + ": " +
                           SDL_GetError());
                _textures.erase(quad.textureId);
                return nullptr;
            }
            SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
        }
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
                std::copy_n(pixels + (std::size_t(y / k) * w + x / k) * 4, 4,
                            grown.begin() + (std::ptrdiff_t(y) * uw + x) * 4);
            }
        }
        pixels = grown.data();
    }
    if (u.page >= 0) {
        // The picture with its edge pixels repeated into the padding around it.
        const int pw = w + 2 * pagePadding, ph = h + 2 * pagePadding;
        std::vector<std::uint8_t> padded(std::size_t(pw) * ph * 4);
        for (int y = 0; y < ph; ++y) {
            const int sy = std::clamp(y - pagePadding, 0, h - 1);
            for (int x = 0; x < pw; ++x) {
                const int sx = std::clamp(x - pagePadding, 0, w - 1);
                std::copy_n(pixels + (std::size_t(sy) * w + sx) * 4, 4,
                            padded.begin() + (std::ptrdiff_t(y) * pw + x) * 4);
            }
        }
        std::vector<std::uint8_t> converted(padded.size());
        SDL_ConvertPixels(pw, ph, SDL_PIXELFORMAT_RGBA32, padded.data(), pw * 4, SDL_PIXELFORMAT_ARGB8888,
                          converted.data(), pw * 4);
        const SDL_Rect target{u.region.x - pagePadding, u.region.y - pagePadding, pw, ph};
        SDL_UpdateTexture(u.texture, &target, converted.data(), pw * 4);
    } else {
        // Both targets take ARGB8888 natively; the software renderer blits it fastest.
        std::vector<std::uint8_t> converted(std::size_t(uw) * uh * 4);
        SDL_ConvertPixels(uw, uh, SDL_PIXELFORMAT_RGBA32, pixels, uw * 4, SDL_PIXELFORMAT_ARGB8888,
                          converted.data(), uw * 4);
        SDL_UpdateTexture(u.texture, nullptr, converted.data(), uw * 4);
        SDL_SetTextureScaleMode(
            u.texture, source.FilterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    u.version = quad.textureVersion;
    u.source = quad.texture;
    // The uploaded copy is the one that is drawn; a picture that can decode itself again need not
    // keep a second one.
    source.DropDecodedPixels();
    return &u;
}

void Renderer::BeginFrame() {
    const std::uint64_t requested = releaseRequests.load();
    if (requested != _releaseGeneration) {
        DropAllTextures();
        _releaseGeneration = requested;
    }
}

void Renderer::EndFrame() {
    SDL_RenderSetClipRect(_renderer, nullptr);
    ++_drawnFrames;
    DropExpiredTextures();
}

void Renderer::DrawQuads(const DrawList& list, std::size_t first) {
    if (_software) {
        DrawSoftware(list, first);
    } else {
        DrawBatched(list, first);
    }
}

void Renderer::Draw(const DrawList& list) {
    if (!_renderer) return;
    BeginFrame();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, list.clearColor.r, list.clearColor.g, list.clearColor.b,
                           list.clearColor.a);
    SDL_RenderClear(_renderer);
    DrawQuads(list, FirstVisibleQuad(list));
    EndFrame();
}

void Renderer::SetRetained(bool retained) {
    _retainedOn = retained && _retainedCapable;
    _hasPresented = false;
    _retainedStale = true;
    _shownValid = false;
    if (!retained && _retained) {
        SDL_DestroyTexture(_retained);
        _retained = nullptr;
    }
}

void Renderer::SetBackBufferAge(int age) {
    _backBufferAge = std::clamp(age, 0, MaxBackBufferAge);
    _shownValid = false;
}

int Renderer::ProbeBackBufferAge() {
    if (!_renderer) return 0;
    // Dark shades far enough apart to tell even on a 16-bit output.
    static constexpr std::uint8_t shades[] = {0x10, 0x28, 0x40};
    constexpr int count = int(std::size(shades));
    int age = 0;
    SDL_RenderSetClipRect(_renderer, nullptr);
    for (int i = 0; i < count; ++i) {
        SDL_SetRenderDrawColor(_renderer, shades[i], shades[i], shades[i], 255);
        SDL_RenderClear(_renderer);
        SDL_RenderPresent(_renderer);
        if (i == 0) continue;
        std::uint8_t px[4] = {0, 0, 0, 0};
        const SDL_Rect one{0, 0, 1, 1};
        if (SDL_RenderReadPixels(_renderer, &one, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) return 0;
        int seen = -1;
        for (int j = 0; j <= i; ++j) {
            if (std::abs(int(px[0]) - shades[j]) <= 6 && std::abs(int(px[1]) - shades[j]) <= 6 &&
                std::abs(int(px[2]) - shades[j]) <= 6) {
                seen = j;
            }
        }
        if (seen < 0 || (age != 0 && age != i - seen + 1)) return 0;
        age = i - seen + 1;
    }
    return std::min(age, MaxBackBufferAge);
}

bool Renderer::InDamage(const DrawList& list, const DrawQuad& q) const {
    return !_damage || Overlap(QuadBounds(list, q), *_damage);
}

bool Renderer::DrawRetained(const DrawList& list, std::vector<PixelRect> rects, bool showWhole) {
    const int w = std::max(1, list.width), h = std::max(1, list.height);
    if (!_retained || _retainedWidth != w || _retainedHeight != h) {
        if (_retained) SDL_DestroyTexture(_retained);
        _retained = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!_retained) return false;
        // Scaled to the window: filtered, so that a window smaller than the list drops no rows.
        SDL_SetTextureScaleMode(_retained, SDL_ScaleModeLinear);
        _retainedWidth = w;
        _retainedHeight = h;
        _retainedStale = true;
    }
    if (_retainedStale) {
        rects = {PixelRect{0, 0, w, h}};
        showWhole = true;
    }
    if (SDL_SetRenderTarget(_renderer, _retained) != 0) return false;
    BeginFrame();
    const std::size_t first = FirstVisibleQuad(list);
    _lastDamagedPixels = 0;
    for (const PixelRect& r : rects) {
        const SDL_Rect area{r.x, r.y, r.w, r.h};
        SDL_RenderSetClipRect(_renderer, &area);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, list.clearColor.r, list.clearColor.g, list.clearColor.b,
                               list.clearColor.a);
        SDL_RenderFillRect(_renderer, &area);
        _damage = &r;
        DrawQuads(list, first);
        _damage = nullptr;
        _lastDamagedPixels += long(r.w) * r.h;
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderTarget(_renderer, nullptr);
    _retainedStale = false;
    ShowRetained(rects, showWhole || !_shownValid, list.clearColor);
    EndFrame();
    return true;
}

void Renderer::ShowRetained(const std::vector<PixelRect>& rects, bool whole, const Color32& clear) {
    const PixelRect target{0, 0, _retainedWidth, _retainedHeight};
    // The back buffer holds the frame shown `age` presents ago: what changed since then is this
    // frame's changes and those of the age - 1 frames before it.
    std::vector<PixelRect> region;
    const int age = _backBufferAge;
    if (age < 1 || int(_shownChanges.size()) < age - 1) whole = true;
    float sx = 0.0f, sy = 0.0f;
    SDL_RenderGetScale(_renderer, &sx, &sy);
    const float scale = std::min(sx, sy);
    if (!(scale > 0.0f)) whole = true;
    long area = 0;
    if (!whole) {
        region = rects;
        for (int i = 0; i + 1 < age; ++i) {
            const auto& earlier = _shownChanges[std::size_t(i)];
            region.insert(region.end(), earlier.begin(), earlier.end());
        }
        // A scaled copy filters: output pixels along a changed rectangle's edge sample texels on
        // both sides of it, and the output's clip is the rectangle scaled and rounded (SDL may
        // round its far edge down by a pixel as well as its near one). Grown by this much, each
        // rectangle holds every output pixel its changes reach, also at the target's edges, so the
        // clip may reach past them. The copy is the same whole-target copy, only clipped: every
        // pixel it writes is the one a whole copy writes.
        const int grow = 1 + int(std::ceil(2.0f / scale));
        const PixelRect reach{-grow, -grow, target.w + 2 * grow, target.h + 2 * grow};
        for (PixelRect& r : region) {
            r = Intersection({r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow}, reach);
            const PixelRect inside = Intersection(r, target);
            area += long(inside.w) * inside.h;
        }
        if (area * 4 > long(target.w) * target.h * 3) whole = true;
    }
    SDL_SetTextureBlendMode(_retained, SDL_BLENDMODE_NONE);
    if (whole) {
        // The bars beside a letterboxed picture are cleared too.
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(_renderer);
        SDL_RenderCopy(_renderer, _retained, nullptr, nullptr);
        _lastShownPixels = long(target.w) * target.h;
    } else {
        for (const PixelRect& r : region) {
            if (r.w <= 0 || r.h <= 0) continue;
            const SDL_Rect clip{r.x, r.y, r.w, r.h};
            SDL_RenderSetClipRect(_renderer, &clip);
            SDL_RenderCopy(_renderer, _retained, nullptr, nullptr);
        }
        SDL_RenderSetClipRect(_renderer, nullptr);
        _lastShownPixels = area;
    }
    _shownChanges.insert(_shownChanges.begin(), whole ? std::vector<PixelRect>{target} : rects);
    if (_shownChanges.size() > std::size_t(MaxBackBufferAge - 1)) _shownChanges.resize(MaxBackBufferAge - 1);
    _shownValid = true;
}

void Renderer::SetClip(const DrawList& list, int clip) {
    PixelRect r{0, 0, 0, 0};
    bool clipped = false;
    if (clip >= 0 && clip < int(list.clips.size())) {
        r = list.clips[std::size_t(clip)];
        clipped = true;
    }
    if (_damage) {
        r = clipped ? Intersection(r, *_damage) : *_damage;
        clipped = true;
    }
    if (clipped) {
        const SDL_Rect sr{r.x, r.y, r.w, r.h};
        SDL_RenderSetClipRect(_renderer, &sr);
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

std::size_t Renderer::FirstVisibleQuad(const DrawList& list) {
    // Quads are in the list's own pixels (the logical screen), whatever the window's size.
    const int w = list.width, h = list.height;
    if (w <= 0 || h <= 0) return 0;
    for (std::size_t i = list.quads.size(); i-- > 0;) {
        const DrawQuad& q = list.quads[i];
        if (q.color.a != 255 || !Upright(q)) continue;
        if (q.clip >= 0 && q.clip < int(list.clips.size())) {
            const PixelRect& c = list.clips[std::size_t(q.clip)];
            if (c.x > 0 || c.y > 0 || c.x + c.w < w || c.y + c.h < h) continue;
        }
        float minX = q.position[0].x, maxX = minX, minY = q.position[0].y, maxY = minY;
        for (const Vector2& p : q.position) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        if (minX > 0.0f || minY > 0.0f || maxX < float(w) || maxY < float(h)) continue;
        if (q.texture) {
            const Uploaded* u = Upload(q);
            if (!u || !u->opaque) continue;
        }
        return i;
    }
    return 0;
}

void Renderer::DrawBatched(const DrawList& list, std::size_t first) {
    // Runs of quads that share texture, blending and clip go to SDL in one call. Opaque pictures drawn
    // opaque skip blending (the full-screen backgrounds).
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* runTexture = nullptr;
    SDL_BlendMode runBlend = SDL_BLENDMODE_BLEND;
    int runClip = -2;
    const auto quads = std::span(list.quads).subspan(first);
    auto flush = [&] {
        if (!indices.empty()) {
            if (runTexture) SDL_SetTextureBlendMode(runTexture, runBlend);
            SDL_SetRenderDrawBlendMode(_renderer, runBlend);
            SDL_RenderGeometry(_renderer, runTexture, vertices.data(), int(vertices.size()), indices.data(),
                               int(indices.size()));
        }
        vertices.clear();
        indices.clear();
    };
    for (const DrawQuad& q : quads) {
        SDL_Texture* texture = nullptr;
        const Uploaded* uploaded = nullptr;
        if (q.texture) {
            uploaded = Upload(q);
            if (!uploaded) continue;
            texture = uploaded->texture;
        }
        if (ClippedAway(list, q.clip) || !InDamage(list, q)) continue;
        const bool opaque = q.color.a == 255 && (uploaded ? uploaded->opaque : true);
        const SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (q.clip != runClip || texture != runTexture || blend != runBlend) {
            flush();
            if (q.clip != runClip) SetClip(list, q.clip);
            runClip = q.clip;
            runTexture = texture;
            runBlend = blend;
        }
        const int base = int(vertices.size());
        for (int i = 0; i < 4; ++i) {
            const Vector2 uv = uploaded ? uploaded->MapUv(q.uv[i]) : q.uv[i];
            vertices.push_back(SDL_Vertex{{q.position[i].x, q.position[i].y}, ToSdl(q.color), {uv.x, uv.y}});
        }
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    flush();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
}

void Renderer::DrawSoftware(const DrawList& list, std::size_t first) {
    int clip = -2;
    for (const DrawQuad& q : std::span(list.quads).subspan(first)) {
        const Uploaded* u = nullptr;
        if (q.texture) {
            u = Upload(q);
            if (!u) continue;
        }
        if (ClippedAway(list, q.clip) || !InDamage(list, q)) continue;
        if (q.clip != clip) {
            SetClip(list, q.clip);
            clip = q.clip;
        }
        SDL_Rect src;
        SDL_FRect dst;
        SDL_RendererFlip flip;
        if (!u) {
            const auto& p = q.position;
            if (Same(p[0].x, p[1].x) && Same(p[2].x, p[3].x) && Same(p[1].y, p[2].y) &&
                Same(p[0].y, p[3].y)) {
                const SDL_FRect r{std::min(p[0].x, p[2].x), std::min(p[0].y, p[1].y),
                                  std::abs(p[2].x - p[0].x), std::abs(p[0].y - p[1].y)};
                SDL_SetRenderDrawBlendMode(_renderer,
                                           q.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(_renderer, q.color.r, q.color.g, q.color.b, q.color.a);
                SDL_RenderFillRectF(_renderer, &r);
            } else {
                DrawSoftwareTriangles(q, nullptr);
            }
        } else if (UprightBlit(q, u->region, src, dst, flip)) {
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
            DrawSoftwareTriangles(q, u);
        }
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
}

void Renderer::DrawSoftwareTriangles(const DrawQuad& q, const Uploaded* u) {
    SDL_Texture* texture = u ? u->texture : nullptr;
    const int textureSide = u ? std::max(u->textureWidth, u->textureHeight) : 1;
    // Each triangle goes in a call of its own: SDL's software renderer takes two triangles that share
    // an edge for a rectangle and blits quarter-turned pictures unturned.
    float minX = q.position[0].x, maxX = minX, minY = q.position[0].y, maxY = minY;
    for (const Vector2& p : q.position) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const float side =
        std::min(softwareMaxPieceSide, std::sqrt(pieceBudget / float(std::max(1, textureSide))));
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
                    const Vector2 t = u ? u->MapUv(uv[c]) : uv[c];
                    v[k] = SDL_Vertex{{pos[c].x, pos[c].y}, color, {t.x, t.y}};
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
    // What hides under a full-screen opaque quad can change at will (the start menu's intro under the
    // splash) without a redraw.
    DrawList visible;
    visible.width = list.width;
    visible.height = list.height;
    visible.clearColor = list.clearColor;
    visible.revision = list.revision;
    visible.clips = list.clips;
    const std::size_t first = FirstVisibleQuad(list);
    visible.quads.assign(list.quads.begin() + std::ptrdiff_t(first), list.quads.end());
    const PixelRect whole{0, 0, list.width, list.height};
    std::vector<PixelRect> rects{whole};
    int frameRate = 0;
    if (_hasPresented) rects = DamagedRects(_lastPresented, visible, &frameRate);
    if (rects.empty() && !exposed) return false;
    _lastChangeFrameRate = exposed ? 0 : frameRate;
    // A frame that changes almost everywhere costs the same drawn anywhere, and a copy more through
    // the retained target: it goes straight to the output, and the retained target is drawn whole
    // once changes get small again.
    const bool everywhere = rects.size() == 1 && rects[0] == whole;
    const bool retained = _retainedOn && _renderer && (exposed || !everywhere);
    if (!retained || !DrawRetained(visible, std::move(rects), exposed)) {
        if (retained) SetRetained(false);  // no target texture to be had: whole frames from now on
        Draw(visible);
        _retainedStale = true;
        _shownValid = false;
        _shownChanges.clear();
        _lastDamagedPixels = long(list.width) * list.height;
        _lastShownPixels = 0;
    }
    Present();
    _lastPresented = std::move(visible);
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

std::shared_ptr<Texture2D> Renderer::CaptureRetained() const {
    if (!_renderer || !_retained || SDL_SetRenderTarget(_renderer, _retained) != 0) return nullptr;
    auto shot = Capture();
    SDL_SetRenderTarget(_renderer, nullptr);
    return shot;
}

std::shared_ptr<Texture2D> Renderer::Capture() const {
    if (!_renderer) return nullptr;
    int w = 0, h = 0;
    if (SDL_GetRenderTarget(_renderer)) {
        SDL_QueryTexture(SDL_GetRenderTarget(_renderer), nullptr, nullptr, &w, &h);
    } else {
        SDL_GetRendererOutputSize(_renderer, &w, &h);
    }
    if (w <= 0 || h <= 0) return nullptr;
    std::vector<std::uint8_t> pixels(std::size_t(w) * h * 4);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0)
        return nullptr;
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
