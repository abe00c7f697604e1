#include "engine/ui/UIDragScrollView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIScrollView.h"

namespace engine {

void UIDragScrollView::Start() {
    Target();
}

UIScrollView* UIDragScrollView::Target() {
    if (!ScrollView) ScrollView = Handle<UIScrollView>(GetComponentInParent<UIScrollView>());
    UIScrollView* view = ScrollView.Get();
    // A view on this same object hears the collider itself; forwarding would count everything twice.
    if (!view || !view->IsActiveAndEnabled() || &view->GetSceneObject() == &GetSceneObject()) return nullptr;
    return view;
}

void UIDragScrollView::OnPress(bool pressed) {
    if (UIScrollView* view = Target()) view->Press(pressed);
}

void UIDragScrollView::OnDrag(Vector2 delta) {
    if (UIScrollView* view = Target()) view->Drag(delta);
}

}  // namespace engine
