/*
 * Places objects by the screen's width to height ratio, blending between a position read from the
 * scene and a given far one. Awake records the scene positions before the first placement, and
 * each placement starts from them and not from where the object stands, so repeated calls do not
 * add up. Nothing here watches the screen: a change of size needs a new call to UpdatePositions.
 */
#include "QuillfernLib/Layout/ScreenRatioManager.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

namespace QuillfernLib::Layout {

void ScreenRatioManager::Awake() {
    for (MoveRule& rule : MoveRules) {
        if (const engine::Transform* t = rule.ObjectToMove.Get())
            rule.DefaultLocalPosition = t->LocalPosition();
    }
    UpdatePositions();
}

void ScreenRatioManager::UpdatePositions() {
    if (!engine::Application::isPlaying()) return;
    const float ratio =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // With the limits 2.05 and 2.165, a ratio of 2.1075 gives 0.0575 / 0.115 = 0.5, halfway. The
    // two limits must differ, since their difference is the divisor.
    const float t =
        std::clamp((ratio - DefaultScreenRatio) / (MaxScreenRatio - DefaultScreenRatio), 0.0f, 1.0f);
    for (const MoveRule& rule : MoveRules) {
        engine::Transform* target = rule.ObjectToMove.Get();
        if (!target) continue;
        target->SetLocalPosition(rule.DefaultLocalPosition +
                                 t * (rule.MaxLocalPosition - rule.DefaultLocalPosition));
    }
}

const engine::FieldTable& ScreenRatioManager::Fields() const {
    static const auto table = engine::FieldTable::Of<ScreenRatioManager>()
                                  .Add("DefaultScreenRatio", &ScreenRatioManager::DefaultScreenRatio)
                                  .Add("MaxScreenRatio", &ScreenRatioManager::MaxScreenRatio);
    return table;
}

}  // namespace QuillfernLib::Layout
