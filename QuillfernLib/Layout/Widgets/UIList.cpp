/*
 * Positions child objects one after another by a running offset. Start does the first layout;
 * after that Update repeats it when Reposition is set, or on every frame when RunOnlyOnce is off.
 * OnReposition can also be called directly and clears the request as it begins.
 */
#include "QuillfernLib/Layout/Widgets/UIList.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

namespace QuillfernLib::Layout {

void UIList::Start() {
    mStarted = true;
    OnReposition();
}

void UIList::Update() {
    if (!RunOnlyOnce || Reposition) OnReposition();
}

bool UIList::SortByName(const engine::SceneObject* a, const engine::SceneObject* b) {
    return a->Name() < b->Name();
}

void UIList::OnReposition() {
    // In play mode a call before Start is only remembered in Reposition. Outside play mode the
    // layout runs at once, whatever mStarted says.
    if (engine::Application::isPlaying() && !mStarted) {
        Reposition = true;
        return;
    }
    Reposition = false;

    std::vector<engine::SceneObject*> children;
    if (sorted) {
        for (engine::SceneObject* child : GetSceneObject().Children()) {
            if (child->IsDestroyRequested()) continue;
            if (hideInactive && !child->ActiveSelf()) continue;
            children.push_back(child);
        }
        // A stable sort keeps children with equal names in their child order.
        std::stable_sort(children.begin(), children.end(), &UIList::SortByName);
    } else {
        children = GetSceneObject().Children();
    }

    float sx = 0.0f;
    float sy = 0.0f;
    for (std::size_t i = 0; i < children.size(); ++i) {
        engine::SceneObject* child = children[i];
        if (hideInactive && !child->ActiveSelf()) continue;
        const engine::BoxCollider* collider = child->GetComponent<engine::BoxCollider>();
        if (!collider) continue;
        const float a = collider->Size().x;
        const float b = collider->Size().y;
        // Starting half a size back cancels the half size added below, which puts the first child
        // at 0 along the stacking axis.
        if (i == 0) {
            if (arrangement == Arrangement::Vertical) {
                sy -= b / 2.0f;
            } else {
                sx -= a / 2.0f;
            }
        }
        engine::Transform& t = child->GetTransform();
        // In a column with heights 40 and 20, sy starts at -20, so the first child lands at y = 0.
        // sy is then 20, and the second lands at -(10 + 20) = -30, touching the first. The child's
        // own z is kept.
        t.SetLocalPosition({a / 2.0f + sx, -(b / 2.0f + sy), t.LocalPosition().z});
        if (arrangement == Arrangement::Vertical) {
            sy += b;
        } else {
            sx += a;
        }
    }

    // The toolkit's scroll views have no scrollbars and measure their content when asked; what is left
    // is to have the moved content drawn at once.
    if (engine::UIScrollView* scrollView = GetComponentInParent<engine::UIScrollView>()) {
        if (engine::UIPanel* panel = scrollView->Panel()) panel->SetDirty();
    }
}

const engine::FieldTable& UIList::Fields() const {
    static const auto table = engine::FieldTable::Of<UIList>()
                                  .Add("arrangement", &UIList::arrangement)
                                  .Add("animateSmoothly", &UIList::animateSmoothly)
                                  .Add("sorted", &UIList::sorted)
                                  .Add("hideInactive", &UIList::hideInactive)
                                  .Add("mStarted", &UIList::mStarted)
                                  .Add("Reposition", &UIList::Reposition)
                                  .Add("RunOnlyOnce", &UIList::RunOnlyOnce);
    return table;
}

}  // namespace QuillfernLib::Layout
