#pragma once
// Rasterises draw lists with an SDL_Renderer: a window's (made by the window backend) or, headless, a
// software renderer on an in-memory surface of the logical size. The same drawing code serves both.
//
// Window backends call DrawIfChanged once a frame: it rasterises and presents only when the list
// differs from the last one presented, or when the window was exposed. Headless runs call Draw only
// when someone wants pixels (a screenshot, a pixel test) and then Capture or SaveScreenshot.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Renderer {
  public:
    // Draws through `target`, which stays the caller's.
    explicit Renderer(SDL_Renderer* target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A software renderer on its own surface; needs no display and no video initialisation.
    // Null (logged) when SDL cannot make one.
    static std::unique_ptr<Renderer> CreateHeadless(int width, int height);

    SDL_Renderer* Native() const { return _renderer; }
    // The headless target surface; null for a window target.
    SDL_Surface* Surface() const { return _surface; }

    // Clears and draws every quad of the list; does not present.
    void Draw(const DrawList& list);
    void Present();
    // Draws and presents when the list differs from the last one presented or when `exposed`;
    // returns whether it drew. On GPU renderers with target textures, frames are kept on a retained
    // target of the list's size, where only the rectangles that changed are drawn again; what
    // reaches the output depends on the back buffer's age (SetBackBufferAge): with a known age only
    // the changed parts are copied, otherwise the whole retained frame. Frames that change almost
    // everywhere (page slides) are drawn straight to the output, and the retained target catches up
    // when changes get small again. SetRetained(false) draws every changed frame whole.
    bool DrawIfChanged(const DrawList& list, bool exposed = false);
    void SetRetained(bool retained);
    // Target pixels drawn again by the last DrawIfChanged that drew (its damaged rectangles).
    long LastDamagedPixels() const { return _lastDamagedPixels; }
    // Pixels of the list's size copied from the retained target to the output by the last
    // DrawIfChanged that drew (0 when it drew straight to the output).
    long LastShownPixels() const { return _lastShownPixels; }
    // Frames a second the changes of the last DrawIfChanged that drew need (see DamagedRects);
    // 0: every frame.
    int LastChangeFrameRate() const { return _lastChangeFrameRate; }

    // What the output's back buffer holds after a present: 0 nothing known (each frame is shown
    // whole), n the frame presented n presents before (1: the swap keeps the back buffer, as under
    // a software GL driver on X). At most MaxBackBufferAge.
    static constexpr int MaxBackBufferAge = 3;
    void SetBackBufferAge(int age);
    int BackBufferAge() const { return _backBufferAge; }
    // Presents a few plain dark frames and reads back what the back buffer held after each: the age
    // as above, 0 when it was not the same every time or could not be read.
    int ProbeBackBufferAge();
    // The first quad that shows: the last one that covers the whole target opaquely (a full-screen
    // splash or background) hides every quad before it, which is then neither drawn nor compared.
    std::size_t FirstVisibleQuad(const DrawList& list);
    // Frames rasterised so far (by Draw or DrawIfChanged).
    long DrawnFrames() const { return _drawnFrames; }

    // The pixels drawn last, read back: screen coordinates with the origin at the bottom-left, as
    // Input and Camera use. Transparent black outside the target.
    Color32 ReadPixel(int x, int y) const;
    // The whole target as a texture (GetPixel counts from the bottom-left too).
    std::shared_ptr<Texture2D> Capture() const;
    // The retained frame of DrawIfChanged (null when frames are not retained).
    std::shared_ptr<Texture2D> CaptureRetained() const;
    bool Retained() const { return _retainedOn; }
    bool SaveScreenshot(const std::string& path) const;

    // Every renderer drops its uploaded copies of textures before its next frame (when pages give
    // their pictures back).
    static void ReleaseCachedTextures();
    int CachedTextureCount() const { return int(_textures.size()); }
    // Small pictures share page textures: on for GPU renderers (each change of texture costs them a
    // draw call), off for the software renderer unless turned on (tests check pages with it).
    void SetPagedTextures(bool paged);
    bool PagedTextures() const { return _paged; }
    // Page textures in use, and the texels they hold in all.
    int PageCount() const;
    long PagePixels() const;

  private:
    struct Uploaded {
        std::weak_ptr<const Texture> source;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;  // of the source texture
        // Where the picture's texels are in `texture` (tiny pictures are grown for the software
        // renderer; pictures on a page sit somewhere on it), and that texture's size.
        SDL_Rect region{0, 0, 0, 0};
        int textureWidth = 0, textureHeight = 0;
        bool opaque = false;  // every pixel fully opaque
        int page = -1;        // the page it shares, or -1 for a texture of its own
        Vector2 MapUv(Vector2 uv) const {
            return {(float(region.x) + uv.x * float(region.w)) / float(textureWidth),
                    (float(region.y) + uv.y * float(region.h)) / float(textureHeight)};
        }
    };
    // GPU renderers pay for every change of texture; small pictures share big page textures, so that
    // consecutive quads mostly draw from one texture.
    struct Page {
        SDL_Texture* texture = nullptr;  // null: a freed slot
        engine::FilterMode filter = FilterMode::Bilinear;
        int height = 0;               // pages are as tall as their first picture needs, at least a strip
        int x = 0, y = 0, shelf = 0;  // shelf packing: the free spot and the height of the current row
        long used = 0;                // area handed out, padding included
    };
    bool PlaceOnPage(Uploaded& u, engine::FilterMode filter, int w, int h);
    void DropPage(int page);
    const Uploaded* Upload(const DrawQuad& quad);
    void SetClip(const DrawList& list, int clip);
    void DrawQuads(const DrawList& list, std::size_t first);
    void BeginFrame();
    void EndFrame();
    // Draws the rectangles of the list onto the retained target (all of it when the target is new
    // or stale) and shows it on the output.
    bool DrawRetained(const DrawList& list, std::vector<PixelRect> rects, bool showWhole);
    // Copies the retained target to the output: only what changed since the frame the back buffer
    // holds (`rects` are this frame's changes), or all of it.
    void ShowRetained(const std::vector<PixelRect>& rects, bool whole, const Color32& clear);
    // Whether a quad can touch the rectangle being drawn again (always, outside a damaged redraw).
    bool InDamage(const DrawList& list, const DrawQuad& q) const;
    // Batches of triangles (the GPU renderers).
    void DrawBatched(const DrawList& list, std::size_t first);
    // Blits for upright rectangles, small separate triangles for the rest (the software renderer).
    void DrawSoftware(const DrawList& list, std::size_t first);
    void DrawSoftwareTriangles(const DrawQuad& q, const Uploaded* texture);
    void DropAllTextures();
    void DropExpiredTextures();

    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;
    bool _owns = false;
    bool _software = false;
    bool _paged = true;
    int _maxTextureSide = 16384;
    std::unordered_map<std::uint64_t, Uploaded> _textures;
    std::vector<Page> _pages;
    std::uint64_t _releaseGeneration = 0;
    bool _retainedOn = false;
    bool _retainedCapable = false;
    SDL_Texture* _retained = nullptr;
    int _retainedWidth = 0, _retainedHeight = 0;
    bool _retainedStale = true;  // the retained target misses frames drawn straight to the output
    int _backBufferAge = 0;
    // The changes of the frames shown before this one from the retained target, latest first, for
    // as many frames as the back buffer's age reaches back; empty when the output holds something
    // else (a frame drawn straight to it).
    std::vector<std::vector<PixelRect>> _shownChanges;
    bool _shownValid = false;
    long _lastShownPixels = 0;
    int _lastChangeFrameRate = 0;
    const PixelRect* _damage = nullptr;  // the rectangle being drawn again, during a damaged redraw
    long _lastDamagedPixels = 0;
    DrawList _lastPresented;
    bool _hasPresented = false;
    long _drawnFrames = 0;
};

}  // namespace engine
