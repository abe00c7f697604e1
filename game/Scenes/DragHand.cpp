/*
 * Builds a hand that plays a short grab-and-release animation on command. AddDragHand makes the
 * objects and gives the animator the controller that DragHandController assembles, with the press
 * timed by DragHandLook. The Press and Unpress triggers lead from the hidden Idle state through
 * Press and Hold to Unpress and back, while clip events report the stages of the gesture. The
 * clips reach the sprite by the child name "Picture", so both functions must agree on it.
 */
#include "game/Scenes/DragHand.h"

#include <memory>

#include "QuillfernLib/HandHint/DragHandHint.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "game/Scenes/SceneKit.h"

namespace game::Scenes {

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;

std::shared_ptr<const engine::AnimatorController> DragHandController(const DragHandLook& look) {
    const float appeared = look.appearedAt;
    auto idle = std::make_shared<engine::AnimationClip>("drag hand idle");
    idle->SetCurve("Picture", AnimatedProperty::WidgetAlpha, AnimationCurve::Constant(0, 0.1f, 0));
    auto press = std::make_shared<engine::AnimationClip>("drag hand press");
    press->SetCurve("Picture", AnimatedProperty::WidgetAlpha, AnimationCurve({{0, 0}, {appeared, 1}}));
    press->SetCurve("Picture", AnimatedProperty::LocalScaleX, AnimationCurve({{0, 1.3f}, {appeared, 1}}));
    press->SetCurve("Picture", AnimatedProperty::LocalScaleY, AnimationCurve({{0, 1.3f}, {appeared, 1}}));
    press->AddSpriteKey("Picture", 0, "hand_open");
    press->AddSpriteKey("Picture", look.closedAt, "hand_grab");
    // With the default look the hand is opaque and at full size at 0.2 s, closes at 0.25 s and
    // reports "Taken" at 0.3 s. Custom timings must keep this order, or the event comes before the
    // grab is seen.
    press->AddEvent(look.takenAt, "Taken");
    auto hold = std::make_shared<engine::AnimationClip>("drag hand hold");
    hold->AddSpriteKey("Picture", 0, "hand_grab");
    hold->SetCurve("Picture", AnimatedProperty::WidgetAlpha, AnimationCurve::Constant(0, 0.1f, 1));
    auto unpress = std::make_shared<engine::AnimationClip>("drag hand unpress");
    unpress->AddSpriteKey("Picture", 0, "hand_open");
    unpress->AddEvent(0.05f, "VisualUnpressed");
    unpress->SetCurve("Picture", AnimatedProperty::WidgetAlpha,
                      AnimationCurve({{0, 1}, {0.15f, 1}, {0.45f, 0}}));
    unpress->AddEvent(0.45f, "UnpressFinished");

    auto c = std::make_shared<engine::AnimatorController>();
    c->AddParameter("Press", engine::AnimatorParameterType::Trigger);
    c->AddParameter("Unpress", engine::AnimatorParameterType::Trigger);
    c->AddState("Idle", idle);
    c->AddState("Press", press);
    c->AddState("Hold", hold).loop = true;
    c->AddState("Unpress", unpress);
    // A new play starts over from wherever the hand is.
    c->AddAnyStateTransition("Press").If("Press").canTransitionToSelf = true;
    // A release during the press leads straight to the opening hand, without passing through Hold.
    c->AddTransition("Press", "Unpress").If("Unpress");
    c->AddTransition("Press", "Hold").AfterExitTime(1.0f);
    c->AddTransition("Hold", "Unpress").If("Unpress");
    c->AddTransition("Unpress", "Idle").AfterExitTime(1.0f);
    return c;
}

}  // namespace

QuillfernLib::HandHint::DragHandHint& AddDragHand(engine::SceneObject& parent, const std::string& name,
                                                  const DragHandLook& look) {
    engine::SceneObject& outer = AddObject(parent, name);
    engine::SceneObject& hand = AddObject(outer, "Hand");
    hand.AddComponent<engine::Animator>().SetController(DragHandController(look));
    engine::UISprite& picture = AddSprite(hand, "Picture", "Art/Common/Hand", "hand_open", look.pictureOffset,
                                          look.depth, look.pictureSize);
    picture.SetPivot(engine::UIWidget::Pivot::Top);
    // Idle holds the alpha at 0 as well; setting it here hides the picture before any clip has
    // been applied.
    picture.SetAlpha(0.0f);
    return hand.AddComponent<QuillfernLib::HandHint::DragHandHint>();
}

}  // namespace game::Scenes
