/*
 * Ranks colliders under a pointer so that the one drawn on top wins. UIHitOrderOf builds the rank
 * from a widget on the collider's object, else from the frontmost widget below it, else from the
 * nearest panel, and InFrontOf compares two ranks. cameraDepth stays 0 here, so a caller comparing
 * across cameras has to fill it in.
 */
#include "engine/ui/UIHitOrder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine {

namespace {

void TakeWidget(UIHitOrder& o, const UIWidget& w) {
    if (const UIPanel* p = w.Panel()) {
        o.panelDepth = p->Depth();
        o.panelOrder = p->CreationOrder();
    }
    o.widgetDepth = w.Depth();
    o.widgetOrder = w.CreationOrder();
}

// Compares only the drawing part of the order.
bool DrawnInFront(const UIHitOrder& a, const UIHitOrder& b) {
    if (a.panelDepth != b.panelDepth) return a.panelDepth > b.panelDepth;
    if (a.panelOrder != b.panelOrder) return a.panelOrder > b.panelOrder;
    if (a.widgetDepth != b.widgetDepth) return a.widgetDepth > b.widgetDepth;
    return a.widgetOrder > b.widgetOrder;
}

}  // namespace

UIHitOrder UIHitOrderOf(const BoxCollider& collider, float hitZ) {
    UIHitOrder o;
    o.z = hitZ;
    o.creation = collider.CreationIndex();
    const SceneObject& object = collider.GetSceneObject();
    if (const UIWidget* own = object.GetComponent<UIWidget>()) {
        TakeWidget(o, *own);
        return o;
    }
    // `found` makes the first widget replace the bare rank whatever its depth; after that only a
    // widget drawn further in front does.
    bool found = false;
    for (const UIWidget* w : object.GetComponentsInChildren<UIWidget>()) {
        UIHitOrder candidate = o;
        TakeWidget(candidate, *w);
        if (!found || DrawnInFront(candidate, o)) {
            o = candidate;
            found = true;
        }
    }
    if (found) return o;
    if (const UIPanel* p = UIPanel::Find(object)) {
        o.panelDepth = p->Depth();
        o.panelOrder = p->CreationOrder();
    }
    return o;
}

bool InFrontOf(const UIHitOrder& a, const UIHitOrder& b) {
    if (a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
    // z and creation decide only when both ranks name the same panel and widget. With widget
    // depths 5 and 3 in one panel, the 5 wins even if its hit point lies farther away.
    if (a.panelDepth != b.panelDepth || a.panelOrder != b.panelOrder || a.widgetDepth != b.widgetDepth ||
        a.widgetOrder != b.widgetOrder) {
        return DrawnInFront(a, b);
    }
    if (a.z != b.z) return a.z < b.z;
    return a.creation > b.creation;
}

}  // namespace engine
