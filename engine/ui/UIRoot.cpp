#include "engine/ui/UIRoot.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {
std::vector<UIRoot*>& Registry() {
    // Never destroyed: objects that outlive static destruction order (prefab specimens) still leave it.
    static auto* all = new std::vector<UIRoot*>();
    return *all;
}
}  // namespace

UIRoot::UIRoot() {
    Registry().push_back(this);
}

UIRoot::~UIRoot() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

int UIRoot::ActiveHeight() {
    return Screen::height();
}

void UIRoot::UpdateScale() {
    const float s = 2.0f / float(ActiveHeight());
    GetTransform().SetLocalScale(Vector3(s, s, s));
}

void UIRoot::UpdateAllScales() {
    for (UIRoot* r : Registry()) {
        if (r->IsActiveAndEnabled()) r->UpdateScale();
    }
}

}  // namespace engine
