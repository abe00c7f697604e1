#include "engine/ui/UIHitOrder.h"

#include "engine/ui/BoxCollider.h"

namespace engine {

UIHitOrder UIHitOrderOf(const BoxCollider& collider, float hitZ) {
    UIHitOrder o;
    o.z = hitZ;
    o.creation = collider.CreationIndex();
    return o;
}

bool InFrontOf(const UIHitOrder& a, const UIHitOrder& b) {
    if (a.panelDepth != b.panelDepth) return a.panelDepth > b.panelDepth;
    if (a.widgetDepth != b.widgetDepth) return a.widgetDepth > b.widgetDepth;
    if (a.widgetOrder != b.widgetOrder) return a.widgetOrder > b.widgetOrder;
    if (a.z != b.z) return a.z < b.z;
    return a.creation > b.creation;
}

}  // namespace engine
