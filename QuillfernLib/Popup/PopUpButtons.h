#pragma once
// Small helpers the pop-up kinds share for their button objects.

#include "engine/core/SceneObject.h"
#include "engine/ui/BoxCollider.h"

namespace QuillfernLib::Popup {

// Switches off the button's box collider, when there are both.
inline void DisableButtonCollider(engine::SceneObject* button) {
    if (!button) return;
    if (auto* collider = button->GetComponent<engine::BoxCollider>()) collider->SetEnabled(false);
}

}  // namespace QuillfernLib::Popup
