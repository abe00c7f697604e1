/*
 * Builds an animated hand that taps twice, and the small object tree that it plays on. AddTapHand
 * creates the tree and gives its animator a controller that all hands share. The clips address the
 * sprite by the name "Picture", so that name must match in both halves. Events at the end of the
 * clips mark when a movement is over.
 */
#include "game/Scenes/TapHand.h"

#include <memory>

#include "QuillfernLib/HandHint/TapHandHint.h"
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

// The states the tap hint plays: idle (hidden), appear (fade and settle in, then "Appeared") and taps
// (press twice, fade out, then "Finished"); the hint itself moves between them.
std::shared_ptr<const engine::AnimatorController> TapHandController() {
    // Built at the first call and reused afterwards; it is const because every hand plays from the
    // same clips.
    static const auto controller = [] {
        auto idle = std::make_shared<engine::AnimationClip>("hand idle");
        idle->SetCurve("Picture", AnimatedProperty::WidgetAlpha, AnimationCurve::Constant(0, 0.1f, 0));
        auto appear = std::make_shared<engine::AnimationClip>("hand appear");
        appear->SetCurve("Picture", AnimatedProperty::WidgetAlpha, AnimationCurve({{0, 0}, {0.25f, 1}}));
        appear->SetCurve("Picture", AnimatedProperty::LocalScaleX, AnimationCurve({{0, 1.3f}, {0.25f, 1}}));
        appear->SetCurve("Picture", AnimatedProperty::LocalScaleY, AnimationCurve({{0, 1.3f}, {0.25f, 1}}));
        appear->AddSpriteKey("Picture", 0, "hand_point");
        // Fires at the moment the last keys are reached, when the hand is opaque and has shrunk
        // from 1.3 to its normal size.
        appear->AddEvent(0.25f, "Appeared");
        auto taps = std::make_shared<engine::AnimationClip>("hand taps");
        taps->AddSpriteKey("Picture", 0, "hand_point");
        // Each press holds the tapping picture for 0.12 s, from 0.08 to 0.2 and again from 0.3 to
        // 0.42.
        taps->AddSpriteKey("Picture", 0.08f, "hand_tap");
        taps->AddSpriteKey("Picture", 0.2f, "hand_point");
        taps->AddSpriteKey("Picture", 0.3f, "hand_tap");
        taps->AddSpriteKey("Picture", 0.42f, "hand_point");
        // The fade starts at 0.5, after the second press has been released, and ends at 0.7
        // together with the event.
        taps->SetCurve("Picture", AnimatedProperty::WidgetAlpha,
                       AnimationCurve({{0, 1}, {0.5f, 1}, {0.7f, 0}}));
        taps->AddEvent(0.7f, "Finished");
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("hand_Idle", idle);
        c->AddState("hand_Appears", appear);
        c->AddState("hand_Taps", taps);
        return c;
    }();
    return controller;
}

}  // namespace

QuillfernLib::HandHint::TapHandHint& AddTapHand(engine::SceneObject& parent, const std::string& name,
                                                int depth, engine::Vector2 pictureSize) {
    engine::SceneObject& outer = AddObject(parent, name);
    engine::SceneObject& hand = AddObject(outer, "Hand");
    hand.AddComponent<engine::Animator>().SetController(TapHandController());
    engine::UISprite& picture =
        AddSprite(hand, "Picture", "Art/Common/Hand", "hand_point", {20, 10}, depth, pictureSize);
    picture.SetPivot(engine::UIWidget::Pivot::Top);
    // Keeps the hand invisible until a clip drives its alpha.
    picture.SetAlpha(0.0f);
    return hand.AddComponent<QuillfernLib::HandHint::TapHandHint>();
}

}  // namespace game::Scenes
