/*
 * Fits the reset question into the base pop-up's opening and closing: it names the transform to
 * move, turns the animation's tick into the panel's alpha and switches off the box's colliders on
 * request.
 */
#include "game/Pages/Rewards/ResetAllPopup.h"

#include <any>

#include "QuillfernLib/Pages/Buttons/UIButtonSimpleBase.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"

namespace game {

engine::Transform* ResetAllPopup::ObjectForOpenCloseAnimation() const {
    engine::SceneObject* layout = MessageLayout.Get();
    return layout ? &layout->GetTransform() : nullptr;
}

void ResetAllPopup::DisableTouches() {
    engine::SceneObject* layout = MessageLayout.Get();
    if (!layout) return;
    // Passing true includes inactive children, so a button hidden at this moment is disabled too.
    for (auto* collider : layout->GetComponentsInChildren<engine::BoxCollider>(true))
        collider->SetEnabled(false);
}

void ResetAllPopup::Awake() {
    EnableDisableAnimationTick
        .Subscribe([this](const std::any& value) {
            // The pointer form of any_cast gives null for a value that is not a float, so such a
            // tick is ignored instead of throwing.
            const float* alpha = std::any_cast<float>(&value);
            if (auto* panel = RootLayou.Get(); panel && alpha) panel->SetAlpha(*alpha);
        })
        .Forever();
    // The template starts transparent so that nothing shows before the fade begins; without the
    // animations there is no fade to bring it in.
    if (!AnimateOpenClose) {
        if (auto* panel = RootLayou.Get()) panel->SetAlpha(1.0f);
    }
    // The base runs last, when the tick subscription and the starting alpha are already in place.
    PopUpBase::Awake();
}

const engine::FieldTable& ResetAllPopup::Fields() const {
    static const auto table = engine::FieldTable::Of<ResetAllPopup>(&PopUpBase::Fields())
                                  .Add("Label", &ResetAllPopup::Label)
                                  .Add("YesButton", &ResetAllPopup::YesButton)
                                  .Add("MessageLayout", &ResetAllPopup::MessageLayout)
                                  .Add("RootLayou", &ResetAllPopup::RootLayou);
    return table;
}

}  // namespace game
