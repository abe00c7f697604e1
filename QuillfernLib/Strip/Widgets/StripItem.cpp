/*
 * Takes an item's width from the assigned box collider, else from the object's own, else 0, and
 * passes drags and presses unchanged to the base, which raises the events.
 */
#include "QuillfernLib/Strip/Widgets/StripItem.h"

namespace QuillfernLib::Strip {

const engine::BoxCollider* StripItem::WidthCollider() const {
    if (const engine::BoxCollider* set = Collider.Get()) return set;
    return GetComponent<engine::BoxCollider>();
}

float StripItem::Width() const {
    const engine::BoxCollider* collider = WidthCollider();
    return collider ? collider->Size().x : 0.0f;
}

void StripItem::OnDrag(engine::Vector2 delta) {
    StripItemBase::OnDrag(delta);
}

void StripItem::OnPress(bool isDown) {
    StripItemBase::OnPress(isDown);
}

}  // namespace QuillfernLib::Strip
