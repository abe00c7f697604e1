#pragma once
// Collects the frame's draw list from every widget, panel and geometry source in the scene: panels in
// depth order (ties by creation), inside each panel its widgets by depth (ties by creation), each
// widget's colour multiplied by the final alpha of everything above it, clipped by its clipping
// panels, projected through the camera that shows its panel's layer (a centred size-1 view when no
// camera does). Cheap: nothing is rasterised here.

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

class UIDrawCollector {
  public:
    // For a target of the logical screen size.
    static void Collect(DrawList& out);
    static DrawList Collect();
    // For a target of another size: the logical screen is stretched over it.
    static void Collect(DrawList& out, int targetWidth, int targetHeight);

    // Headless: collect and rasterise now, without presenting.
    static void DrawFrame(Renderer& renderer);
    // Window: collect, then rasterise and present only when the list changed or the window was
    // exposed. Returns whether it drew.
    static bool DrawFrameIfChanged(Renderer& renderer, bool exposed = false);
};

}  // namespace engine
