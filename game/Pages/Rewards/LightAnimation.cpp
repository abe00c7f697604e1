/*
 * Keeps the light's animator at rest after each enable, wakes it to play from the start on
 * request, and passes the clip's end message on to an optional callback.
 */
#include "game/Pages/Rewards/LightAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"

namespace game {

void LightAnimation::Awake() {
    _animator = engine::Handle<engine::Animator>(GetComponent<engine::Animator>());
}

void LightAnimation::OnEnable() {
    if (auto* animator = _animator.Get()) animator->SetEnabled(false);
}

void LightAnimation::ShowLightAnimation() {
    if (auto* animator = _animator.Get()) {
        // The object must be active before this call, since a later OnEnable would disable the
        // animator again.
        animator->SetEnabled(true);
        animator->Play("light anim", 0.0f);
    }
}

void LightAnimation::HideLightAnimation() {
    if (auto* animator = _animator.Get()) animator->SetTrigger("final");
}

void LightAnimation::OnAnimationFinished() {
    if (AnimationFinish) AnimationFinish();
}

bool LightAnimation::HandleMessage(std::string_view name) {
    if (name != "OnAnimationFinished") return false;
    OnAnimationFinished();
    return true;
}

}  // namespace game
