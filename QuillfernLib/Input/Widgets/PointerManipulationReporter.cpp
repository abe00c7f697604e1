/*
 * Finds the panel around the reporter once, at the start, then answers for each pointer whether it
 * falls in that panel's clip rectangle. Start leaves the transform handle empty when the panel
 * does not clip, and IsPointInner takes either empty handle as an area without points, so a
 * wrongly set up page logs an error and gets no pointers.
 */
#include "QuillfernLib/Input/Widgets/PointerManipulationReporter.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UIPanel.h"

namespace QuillfernLib::Input {

void PointerManipulationReporter::Start() {
    engine::UIPanel* panel = engine::UIPanel::Find(GetSceneObject());
    _uiPanel = engine::Handle<engine::UIPanel>(panel);
    if (!panel) {
        engine::Log::Error("Can not find drag and drop panel.");
        return;
    }
    if (panel->GetClipping() == engine::UIPanel::Clipping::None) {
        engine::Log::Error("UIPanel must be with clipping.");
        return;
    }
    _panelTransform = engine::Handle<engine::Transform>(panel->GetTransform());
}

bool PointerManipulationReporter::IsPointInner(const engine::Vector3& point) const {
    const engine::UIPanel* panel = _uiPanel.Get();
    if (!panel) return false;
    // A panel without clipping never got its transform remembered: such an area holds no point.
    const engine::Transform* panelTransform = _panelTransform.Get();
    if (!panelTransform) return false;

    const engine::Vector4 clip = panel->FinalClipRegion();
    const float w = clip.z;
    const float h = clip.w;
    const engine::Vector3& local = panelTransform->LocalPosition();
    // The clip region's x and y move its centre away from the screen's centre, and half the size
    // leads to the edge. On a screen 1000 wide with w = 400, clip.x = 50 and local.x = 0, left is
    // 300 + 50 = 350 and the right edge 750.
    const float left = clip.x + (static_cast<float>(engine::Screen::width()) - w) * 0.5f + local.x;
    const float bottom = clip.y + (static_cast<float>(engine::Screen::height()) - h) * 0.5f + local.y;
    return left < point.x && point.x < left + w && bottom < point.y && point.y < bottom + h;
}

}  // namespace QuillfernLib::Input
