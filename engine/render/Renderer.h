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
    // returns whether it drew.
    bool DrawIfChanged(const DrawList& list, bool exposed = false);
    // Frames rasterised so far (by Draw or DrawIfChanged).
    long DrawnFrames() const { return _drawnFrames; }

    // The pixels drawn last, read back: screen coordinates with the origin at the bottom-left, as
    // Input and Camera use. Transparent black outside the target.
    Color32 ReadPixel(int x, int y) const;
    // The whole target as a texture (GetPixel counts from the bottom-left too).
    std::shared_ptr<Texture2D> Capture() const;
    bool SaveScreenshot(const std::string& path) const;

    // Every renderer drops its uploaded copies of textures before its next frame (when pages give
    // their pictures back).
    static void ReleaseCachedTextures();
    int CachedTextureCount() const { return int(_textures.size()); }

private:
    struct Uploaded {
        std::weak_ptr<const Texture> source;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;                  // of the source texture
        int uploadedWidth = 0, uploadedHeight = 0;  // of the copy (tiny pictures are grown)
        bool opaque = false;                        // every pixel fully opaque
    };
    const Uploaded* Upload(const DrawQuad& quad);
    void SetClip(const DrawList& list, int clip);
    // Batches of triangles (the GPU renderers).
    void DrawBatched(const DrawList& list);
    // Blits for upright rectangles, small separate triangles for the rest (the software renderer).
    void DrawSoftware(const DrawList& list);
    void DrawSoftwareTriangles(const DrawQuad& q, SDL_Texture* texture, int textureSide);
    void DropAllTextures();
    void DropExpiredTextures();

    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;
    bool _owns = false;
    bool _software = false;
    int _maxTextureSide = 16384;
    std::unordered_map<std::uint64_t, Uploaded> _textures;
    std::uint64_t _releaseGeneration = 0;
    DrawList _lastPresented;
    bool _hasPresented = false;
    long _drawnFrames = 0;
};

}  // namespace engine
