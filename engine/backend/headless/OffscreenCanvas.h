#pragma once
// The logical screen drawn by the software renderer into memory: what headless runs show, and what
// screenshots of the window are made of (so that both give the same pictures).
//
// Nothing is drawn until someone asks for pixels; then the scene's draw list is collected and
// rasterised only if it differs from the one rasterised last.

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class OffscreenCanvas {
  public:
    OffscreenCanvas();
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // Brings the picture up to date with the scene; returns whether it had to rasterise. A change
    // of the logical screen size makes a new surface.
    bool Refresh();

    std::shared_ptr<Texture2D> Capture();
    Color32 ReadPixel(int x, int y);
    bool SaveScreenshot(const std::string& path);

    // Frames rasterised so far.
    long Rasterised() const { return _rasterised; }
    // Null until the first request for pixels (or when SDL could not make a software renderer).
    Renderer* GetRenderer() const { return _renderer.get(); }

  private:
    std::unique_ptr<Renderer> _renderer;
    int _width = 0;
    int _height = 0;
    long _rasterised = 0;
};

}  // namespace engine
