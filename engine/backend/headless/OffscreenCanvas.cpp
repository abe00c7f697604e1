/*
 * Turns the current UI into pixels on demand: Capture, ReadPixel and SaveScreenshot call Refresh
 * first, then read from the renderer it maintains. That renderer is kept between calls because the
 * next draw list is compared with its last one.
 */
#include "engine/backend/headless/OffscreenCanvas.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIDrawCollector.h"

namespace engine {

OffscreenCanvas::OffscreenCanvas() = default;
OffscreenCanvas::~OffscreenCanvas() = default;

bool OffscreenCanvas::Refresh() {
    const int w = Screen::width(), h = Screen::height();
    // A failed creation leaves the pointer null, so the next request tries again even at the same
    // size.
    if (!_renderer || w != _width || h != _height) {
        _renderer = Renderer::CreateHeadless(w, h);
        _width = w;
        _height = h;
    }
    if (!_renderer) return false;
    DrawList list;
    UIDrawCollector::Collect(list, w, h);
    // The software target has no screen: presenting does nothing, comparing saves the rasterising.
    const bool drew = _renderer->DrawIfChanged(list);
    if (drew) ++_rasterised;
    return drew;
}

std::shared_ptr<Texture2D> OffscreenCanvas::Capture() {
    // The result is ignored because false can also mean that the existing picture is still
    // current.
    Refresh();
    return _renderer ? _renderer->Capture() : nullptr;
}

Color32 OffscreenCanvas::ReadPixel(int x, int y) {
    Refresh();
    return _renderer ? _renderer->ReadPixel(x, y) : Color32{};
}

bool OffscreenCanvas::SaveScreenshot(const std::string& path) {
    Refresh();
    if (!_renderer) {
        Log::Error("Screenshot: no picture to write to " + path);
        return false;
    }
    return _renderer->SaveScreenshot(path);
}

}  // namespace engine
