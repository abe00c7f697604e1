// Widgets that only slow idle loops change tell the window how few frames their changes need; any
// other change needs every frame.

#include "WidgetTestScene.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/render/DrawDamage.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;

// "turn" loops a whole turn in 8 s, needing `frameRate` frames a second.
std::shared_ptr<engine::AnimatorController> Turning(int frameRate) {
    auto clip = std::make_shared<engine::AnimationClip>("turn");
    clip->SetCurve("", AnimatedProperty::LocalRotationZ, AnimationCurve::Linear(0, 0, 8, 360));
    auto c = std::make_shared<engine::AnimatorController>();
    auto& turn = c->AddState("turn", clip);
    turn.loop = true;
    turn.frameRate = frameRate;
    return c;
}

class SlowLoopFrameRate : public uitest::WidgetScene {
  protected:
    // A picture turned by an animator on its own object, inside a holder.
    void SetUp() override {
        WidgetScene::SetUp();
        holder = &engine::SceneObject::Create("Holder", &panel->GetSceneObject());
        light = &AddSolid("Light", uitest::kWhite, 60, 60, holder);
        lightAnimator = &light->GetSceneObject().AddComponent<engine::Animator>();
        lightAnimator->SetController(Turning(15));
        plain = &AddSolid("Plain", uitest::kWhite, 20, 20);
        plain->GetTransform().SetLocalPosition({150, 0, 0});
        Step();
    }
    // One frame: the frame rate its changes need (or -1 when nothing changed).
    int Step() {
        runner.Step(uitest::kFrame);
        engine::DrawList list = engine::UIDrawCollector::Collect();
        int rate = 0;
        const bool changed = !engine::DamagedRects(last, list, &rate).empty();
        last = std::move(list);
        return changed ? rate : -1;
    }
    engine::DrawList last;
    engine::SceneObject* holder = nullptr;
    engine::UITexture* light = nullptr;
    engine::Animator* lightAnimator = nullptr;
    engine::UITexture* plain = nullptr;
};

}  // namespace

TEST_F(SlowLoopFrameRate, ChangesOfASlowLoopAloneNeedItsRateAndAnyOtherChangeEveryFrame) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Step(), 15) << "the light turning, frame " << i;
    plain->GetTransform().SetLocalPosition({140, 0, 0});
    EXPECT_EQ(Step(), 0) << "a widget no loop moves";
    lightAnimator->SetEnabled(false);
    EXPECT_EQ(Step(), -1) << "nothing changes";
    plain->GetTransform().SetLocalPosition({130, 0, 0});
    EXPECT_EQ(Step(), 0);
}

TEST_F(SlowLoopFrameRate, ALoopCarriedAlongNeedsWhatMovesItsHolder) {
    struct Case {
        const char* holderMovedBy;
        int holderLoopRate;  // -1: moved by hand each frame
        int expected;
    } cases[] = {
        {"hand, each frame", -1, 0},
        {"a loop of its own needing more frames", 30, 30},
        {"a loop of its own needing fewer frames", 5, 15},
        {"a loop that needs every frame", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holderMovedBy);
        engine::Animator* holderAnimator = holder->GetComponent<engine::Animator>();
        if (!holderAnimator) holderAnimator = &holder->AddComponent<engine::Animator>();
        holderAnimator->SetEnabled(c.holderLoopRate >= 0);
        if (c.holderLoopRate >= 0) holderAnimator->SetController(Turning(c.holderLoopRate));
        for (int i = 0; i < 4; ++i) {
            if (c.holderLoopRate < 0) holder->GetTransform().SetLocalPosition({float(i), 0, 0});
            const int rate = Step();
            // The first frame may not know yet.
            if (i > 0) {
                EXPECT_EQ(rate, c.expected) << "frame " << i;
            }
        }
    }
}
