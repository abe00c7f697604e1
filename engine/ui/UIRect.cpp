/*
 * Finds the rect above a widget or panel and multiplies alphas along that chain.
 */
#include "engine/ui/UIRect.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine {

UIRect* UIRect::ParentRect() const {
    const SceneObject& self = GetSceneObject();
    // Only a widget looks at its own object: a panel doing so would find itself, and FinalAlpha
    // would loop forever.
    if (dynamic_cast<const UIWidget*>(this)) {
        if (UIPanel* p = self.GetComponent<UIPanel>()) return p;
    }
    for (const SceneObject* o = self.Parent(); o; o = o->Parent()) {
        if (UIWidget* w = o->GetComponent<UIWidget>()) return w;
        if (UIPanel* p = o->GetComponent<UIPanel>()) return p;
    }
    return nullptr;
}

float UIRect::FinalAlpha() const {
    float a = Alpha();
    for (const UIRect* r = ParentRect(); r; r = r->ParentRect()) a *= r->Alpha();
    return a;
}

}  // namespace engine
