/*
 * Plays the gift box's two stages and passes the moments its clips report on to whoever filled the
 * callbacks. ShowBoxAnimation wakes the animator and opens the tap area, OpenBoxAnimation closes
 * the tap area and fires the trigger, and HandleMessage turns clip events into BoxShown,
 * ShowRewardItem and BoxAnimationFinish. The button's collider doubles as the record of whether a
 * tap is still awaited, which IsTappable reads.
 */
#include "game/Pages/Rewards/BoxAnimation.h"

#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UISprite.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/MediaPlayer.h"

namespace game {

namespace {

engine::BoxCollider* ColliderOf(const engine::Handle<QuillfernLib::Pages::UIButtonSimple>& button) {
    auto* b = button.Get();
    return b ? b->GetComponent<engine::BoxCollider>() : nullptr;
}

}  // namespace

void BoxAnimation::Awake() {
    if (auto* app = Application::Game()) _mediaPlayer = app->AppMediaPlayer;
    _animator = engine::Handle<engine::Animator>(GetComponent<engine::Animator>());
}

// Relies on the handle stored by Awake; without an animator the box simply stays as it is.
void BoxAnimation::OnEnable() {
    if (auto* animator = _animator.Get()) animator->SetEnabled(false);
}

void BoxAnimation::ShowBoxAnimation() {
    if (auto* animator = _animator.Get()) {
        // Needed first, since OnEnable left the animator switched off.
        animator->SetEnabled(true);
        animator->Play("Box anim", 0.0f);
    }
    if (auto* collider = ColliderOf(ButtonSimple)) collider->SetEnabled(true);
    if (_mediaPlayer) _mediaPlayer->PlaySound("SoundEffects/Rewards/gift_appear", false);
}

void BoxAnimation::OpenBoxAnimation() {
    // Switched off before the opening starts, so IsTappable turns false at once and a second tap
    // cannot count while the box opens.
    if (auto* collider = ColliderOf(ButtonSimple)) collider->SetEnabled(false);
    if (auto* animator = _animator.Get()) animator->SetTrigger("tapped");
    if (_mediaPlayer) _mediaPlayer->PlaySound("SoundEffects/Rewards/gift_touch", false);
}

bool BoxAnimation::IsTappable() const {
    const engine::BoxCollider* collider = ColliderOf(ButtonSimple);
    return GetSceneObject().ActiveInHierarchy() && collider && collider->Enabled();
}

void BoxAnimation::SetAtlas(const std::shared_ptr<engine::UIAtlas>& atlas) {
    for (const auto& widget : ViewComponents) {
        if (auto* sprite = widget.Get()) sprite->SetAtlas(atlas);
    }
}

void BoxAnimation::OnBoxShown() {
    if (BoxShown) BoxShown();
}

void BoxAnimation::OnShowRewardItem() {
    if (ShowRewardItem) ShowRewardItem();
}

void BoxAnimation::OnAnimationFinish() {
    if (BoxAnimationFinish) BoxAnimationFinish();
}

// Returns true for the three known names even when the matching callback is empty; false means the
// name is not one of the box's own.
bool BoxAnimation::HandleMessage(std::string_view name) {
    if (name == "OnBoxShown") {
        OnBoxShown();
    } else if (name == "OnShowRewardItem") {
        OnShowRewardItem();
    } else if (name == "OnAnimationFinish") {
        OnAnimationFinish();
    } else {
        return false;
    }
    return true;
}

const engine::FieldTable& BoxAnimation::Fields() const {
    static const auto table = engine::FieldTable::Of<BoxAnimation>()
                                  .Add("RewardView", &BoxAnimation::RewardView)
                                  .Add("ButtonSimple", &BoxAnimation::ButtonSimple)
                                  .Add("ViewComponents", &BoxAnimation::ViewComponents);
    return table;
}

}  // namespace game
