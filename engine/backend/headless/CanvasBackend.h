#pragma once
// What every backend shows of the logical screen when asked for pixels: the offscreen canvas's
// picture, drawn on demand by the software renderer at the logical size, so that headless runs and
// screenshots of the window give the same pictures.

#include <memory>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/backend/headless/OffscreenCanvas.h"

namespace engine {

class CanvasBackend : public Backend {
  public:
    std::shared_ptr<Texture2D> Capture() override { return _canvas.Capture(); }
    Color32 ReadPixel(int x, int y) override { return _canvas.ReadPixel(x, y); }
    bool SaveScreenshot(const std::string& path) override { return _canvas.SaveScreenshot(path); }

  protected:
    OffscreenCanvas _canvas;
};

}  // namespace engine
