/*
 * Turns drags and presses into events that carry the item itself, so one handler can serve a whole
 * row; a screen drag gets z 0.
 */
#include "QuillfernLib/Strip/StripItemBase.h"

namespace QuillfernLib::Strip {

void StripItemBase::OnDragEvent(engine::Vector3 deltaPosition) {
    DragEvent.Invoke(*this, DragEventArgs{deltaPosition});
}

void StripItemBase::OnPressEvent(bool isDown) {
    PressEvent.Invoke(*this, PressEventArgs{isDown});
}

void StripItemBase::OnDrag(engine::Vector2 delta) {
    OnDragEvent(engine::Vector3(delta.x, delta.y, 0.0f));
}

void StripItemBase::OnPress(bool isDown) {
    OnPressEvent(isDown);
}

}  // namespace QuillfernLib::Strip
