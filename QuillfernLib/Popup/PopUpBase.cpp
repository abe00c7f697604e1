/*
 * Runs the opening and closing of a pop-up and makes sure its owner hears of the end. Awake only
 * notes that an opening is due, OnEnable starts the routine, and the routine waits for the end of
 * the frame before it moves anything. Close stores the completion in a field that both the close
 * animation and OnDisable read, so a pop-up disabled halfway still delivers it. Movement and
 * background progress run side by side on one storyboard, and the progress goes out through the
 * tick event for the derived kinds to apply.
 */
#include "QuillfernLib/Popup/PopUpBase.h"

#include <chrono>
#include <memory>

#include "QuillfernLib/Animations/DoubleAnimation.h"
#include "QuillfernLib/Animations/EasingFunction/BackEase.h"
#include "QuillfernLib/Animations/Storyboard.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"

namespace QuillfernLib::Popup {

namespace {
constexpr std::chrono::milliseconds kAnimationDuration{600};
}  // namespace

bool PopUpBase::AnimateOpenClose = true;

void PopUpBase::OnClosedEvent() {
    if (!ClosedEvent.Empty()) ClosedEvent.Invoke();
}

void PopUpBase::Awake() {
    // Frame routines can only start once the component is enabled, which follows at once.
    _openRoutinePending = AnimateOpenClose && ObjectForOpenCloseAnimation() != nullptr;
}

void PopUpBase::OnEnable() {
    if (!_openRoutinePending) return;
    // Cleared so that disabling and enabling the pop-up later does not play the opening again.
    _openRoutinePending = false;
    StartCoroutine(AnimateOpenRoutine());
}

engine::Coroutine PopUpBase::AnimateOpenRoutine() {
    engine::Transform* target = ObjectForOpenCloseAnimation();
    if (!target) co_return;
    // The target may be destroyed during the wait below; the handle then gives null, where the
    // plain pointer would dangle.
    engine::Handle<engine::Transform> handle(target);
    // Hiding the pop-up's own object would stop this routine with it; only a moving part is hidden.
    const bool ownObject = &target->GetSceneObject() == &GetSceneObject();
    if (!ownObject) target->GetSceneObject().SetActive(false);
    co_await engine::WaitForEndOfFrame{};
    engine::Transform* t = handle.Get();
    if (!AnimateOpenClose || !t) co_return;
    t->GetSceneObject().SetActive(true);
    RunOpenAnimation(*t);
}

float PopUpBase::AnimationHeight() const {
    // Local positions are multiplied by the scale on screen, so the height is divided by it: 1080
    // pixels at a scale of 0.5 need a distance of 2160. A zero scale falls back to the plain
    // height instead of dividing by zero.
    const float scaleY = GetTransform().LocalScale().y;
    const float height = static_cast<float>(engine::Screen::height());
    return scaleY != 0.0f ? height / scaleY : height;
}

void PopUpBase::RunOpenAnimation(engine::Transform& target) {
    const float h = AnimationHeight();
    const float x = target.LocalPosition().x;
    // Placed at the start point before the storyboard begins, so the panel is not seen at its
    // resting place first.
    target.SetLocalPosition({x, h, 0.0f});

    engine::Handle<engine::Transform> moved(target);
    auto& board = GetSceneObject().AddComponent<Animations::Storyboard>();
    auto& drop = board.Add<Animations::DoubleAnimation>();
    drop.From = h;
    drop.To = 0.0f;
    drop.Duration = kAnimationDuration;
    drop.SetEasingFunction(std::make_shared<Animations::BackEase>(Animations::EasingMode::EaseOut));
    // This handler holds only a handle and a number, so it needs no owner. The fade handler uses
    // this pop-up and is kept in its subscriptions.
    drop.Tick
        .Subscribe([moved, x](float value) {
            if (auto* t = moved.Get()) t->SetLocalPosition({x, value, 0.0f});
        })
        .Forever();
    auto& fade = board.Add<Animations::DoubleAnimation>();
    fade.From = 0.0f;
    fade.To = 1.0f;
    fade.Duration = kAnimationDuration;
    fade.SetEasingFunction(std::make_shared<Animations::BackEase>(Animations::EasingMode::EaseOut));
    _animationSubscriptions += fade.Tick.Subscribe([this](float value) { RaiseAnimationTick(value); });
    board.Begin();
}

void PopUpBase::Close(std::function<void()> onComplete) {
    // Stored before anything moves, so OnDisable can find it from the first moment of closing. A
    // second Close replaces it.
    _onPopupDestroy = onComplete;
    engine::Transform* target = ObjectForOpenCloseAnimation();
    if (AnimateOpenClose && target) {
        DisableTouches();
        RunCloseAnimation(*target);
        return;
    }
    if (onComplete) onComplete();
}

void PopUpBase::RunCloseAnimation(engine::Transform& target) {
    const float x = target.LocalPosition().x;
    // The fall starts from the resting height, so a pop-up closed while still dropping in jumps
    // there first.
    target.SetLocalPosition({x, 0.0f, 0.0f});
    const float h = AnimationHeight();

    engine::Handle<engine::Transform> moved(target);
    auto& board = GetSceneObject().AddComponent<Animations::Storyboard>();
    auto& fall = board.Add<Animations::DoubleAnimation>();
    fall.From = 0.0f;
    // Mirrors the opening: in at +h, out at -h, both with 0 as the resting height.
    fall.To = -h;
    fall.Duration = kAnimationDuration;
    fall.SetEasingFunction(std::make_shared<Animations::BackEase>(Animations::EasingMode::EaseIn, 1.0f));
    fall.Tick
        .Subscribe([moved](float value) {
            if (auto* t = moved.Get()) {
                const engine::Vector3 p = t->LocalPosition();
                t->SetLocalPosition({p.x, value, p.z});
            }
        })
        .Forever();
    auto& fade = board.Add<Animations::DoubleAnimation>();
    fade.From = 0.0f;
    fade.To = 1.0f;
    fade.Duration = kAnimationDuration;
    fade.SetEasingFunction(std::make_shared<Animations::BackEase>(Animations::EasingMode::EaseIn, 1.0f));
    // The animation counts up while the background must fade out, so the value is turned round:
    // 0.25 is passed on as 0.75.
    _animationSubscriptions += fade.Tick.Subscribe([this](float value) { RaiseAnimationTick(1.0f - value); });
    // The storyboard gets its own copy of the completion, so it does not depend on the field when
    // it ends.
    board.Completed
        .Subscribe([onComplete = _onPopupDestroy](Animations::Storyboard&) {
            if (onComplete) onComplete();
        })
        .Forever();
    board.Begin();
}

void PopUpBase::OnDisable() {
    if (!_onPopupDestroy) return;
    // A completion that deactivates this pop-up comes back here from inside its own run; it works on
    // its own copy, so forgetting the field below cannot pull it away from under the running call.
    std::function<void()> completion = _onPopupDestroy;
    completion();
    _onPopupDestroy = nullptr;
}

void PopUpBase::OnDestroy() {
    // Raised on destruction rather than in Close, so listeners also hear of a pop-up that was
    // destroyed without being closed.
    OnClosedEvent();
}

const engine::FieldTable& PopUpBase::Fields() const {
    static const auto table = engine::FieldTable::Of<PopUpBase>().Add("MaxAlphaForGrayBackground",
                                                                      &PopUpBase::MaxAlphaForGrayBackground);
    return table;
}

}  // namespace QuillfernLib::Popup
