// The rewards room's pieces on their own: a toy, the gift box, the light and the reset pop-up.
#include <gtest/gtest.h>

#include <memory>

#include "QuillfernLib/Animations/Storyboard.h"
#include "QuillfernLib/Animations/Widgets/SpriteAnimationAdapter.h"
#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/render/UIAtlas.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "game/Pages/Rewards/BoxAnimation.h"
#include "game/Pages/Rewards/LightAnimation.h"
#include "game/Pages/Rewards/ResetAllPopup.h"
#include "game/Pages/Rewards/Reward.h"
#include "tests/support/GameFrames.h"

namespace {

using game::Reward;

// Adds bare states and trigger parameters, with no transitions and no clips. A trigger set by a
// piece therefore has no transition here to use it up, so a test can read it back with
// IsTriggerSet. No key frame fires by itself either, which is why the tests send the animation
// messages by hand.
std::shared_ptr<engine::AnimatorController> Controller(std::initializer_list<const char*> states,
                                                       std::initializer_list<const char*> triggers) {
    auto c = std::make_shared<engine::AnimatorController>();
    for (const char* t : triggers) c->AddParameter(t, engine::AnimatorParameterType::Trigger);
    for (const char* s : states) c->AddState(s);
    return c;
}

// One toy in a room, built detached and then handed to the runner's scene. The raw pointers are
// taken while the tree is still local and are used after AddRoot has taken it over, so they rely
// on the scene keeping these same objects alive as long as runner lives.
struct ToyScene {
    engine::Runner runner;
    // Must stay below runner: members are built in the order they are declared, and this one takes
    // runner in its initialiser.
    testsupport::GameFrames frames{runner};
    engine::Handle<engine::SceneObject> root;
    Reward* toy = nullptr;
    engine::UISprite* body = nullptr;
    engine::UISprite* hidden = nullptr;
    engine::UISprite* shadow = nullptr;
    QuillfernLib::Animations::SpriteAnimationAdapter* adapter = nullptr;
    engine::SceneObject* from = nullptr;

    ToyScene() {
        auto tree = engine::SceneObject::CreateDetached("Room");
        engine::SceneObject& object = engine::SceneObject::Create("Toy", tree.get());
        object.GetTransform().SetLocalPosition({300, -200, 0});
        toy = &object.AddComponent<Reward>();
        engine::SceneObject& bodyObject = engine::SceneObject::Create("Body", &object);
        body = &bodyObject.AddComponent<engine::UISprite>();
        body->SetDepth(10);
        adapter = &bodyObject.AddComponent<QuillfernLib::Animations::SpriteAnimationAdapter>();
        // The adapter holds a depth of its own, as a float. It starts equal to the sprite's 10, so
        // a test can tell whether raising and lowering the toy keeps the two in step.
        adapter->Depth = 10;
        engine::SceneObject& extra = engine::SceneObject::Create("Sparkle", &object);
        hidden = &extra.AddComponent<engine::UISprite>();
        hidden->SetDepth(12);
        // Switched off on purpose: a search that skips inactive objects would miss this sprite,
        // and it would stay at 12 when the toy is raised.
        extra.SetActive(false);
        toy->BoxCollider = engine::Handle<engine::BoxCollider>(object.AddComponent<engine::BoxCollider>());
        toy->ButtonSimple = engine::Handle<QuillfernLib::Pages::UIButtonSimple>(
            object.AddComponent<QuillfernLib::Pages::UIButtonSimple>());
        object.AddComponent<engine::Animator>().SetController(Controller({"Idle", "play"}, {"play"}));
        // The shadow is a sibling of the toy, not a child. Switching the toy's object off does not
        // reach it through the tree, and neither does a walk over the toy's own sprites; the toy
        // knows it through its Shadow handle.
        engine::SceneObject& shadowObject = engine::SceneObject::Create("Shadow", tree.get());
        shadow = &shadowObject.AddComponent<engine::UISprite>();
        shadow->SetDepth(1);
        toy->Shadow = engine::Handle<engine::UISprite>(shadow);
        toy->SoundEffectFileName = "duck";
        toy->MoveToTargetPositionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        from = &engine::SceneObject::Create("Box", tree.get());
        // The start of the flight. Home is (300, -200), so a full flight covers +400 in x and -350
        // in y.
        from->GetTransform().SetLocalPosition({-100, 150, 0});
        root = engine::Handle<engine::SceneObject>(runner.GetScene().AddRoot(std::move(tree)));
        // The tests start after one frame has run, unlike those on BoxScene, which begin straight
        // after AddRoot.
        runner.Step(1 / 60.0f);
    }
    void Seconds(float s) { frames.Seconds(s); }
};

// Raising adds the same 300 to each sprite below the toy, so their order among themselves is kept:
// 10 becomes 310 and 12 becomes 312. StopAnimation has to take off exactly what was added.
TEST(Reward, RaisingTheToyMovesEverySpriteAndItsAdapterAbove) {
    ToyScene s;
    s.toy->MoveUp();
    EXPECT_EQ(s.body->Depth(), 310);
    EXPECT_EQ(s.hidden->Depth(), 312) << "inactive sprites too";
    EXPECT_FLOAT_EQ(s.adapter->Depth, 310.0f) << "so the adapter does not put the old depth back";
    EXPECT_EQ(s.shadow->Depth(), 1) << "the shadow stays on the floor";
    // Running frames matters here: the adapter gets its chance to write its own depth to the
    // sprite, and 310 must survive that.
    s.Seconds(0.1f);
    EXPECT_EQ(s.body->Depth(), 310);
    s.toy->StopAnimation();
    EXPECT_EQ(s.body->Depth(), 10);
    EXPECT_EQ(s.hidden->Depth(), 12);
    EXPECT_FLOAT_EQ(s.adapter->Depth, 10.0f);
    EXPECT_EQ(s.toy->GetAnimator()->CurrentStateName(), "Idle");
}

// The animator and the collider are checked by their own Enabled flags, not through the inactive
// object, so UpdatedActiv has to switch them itself in both directions.
TEST(Reward, SwitchingAToyOffTakesItsAnimatorColliderAndShadowAlong) {
    ToyScene s;
    s.toy->UpdatedActiv(false);
    EXPECT_FALSE(s.toy->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(s.toy->GetAnimator()->Enabled());
    EXPECT_FALSE(s.toy->BoxCollider->Enabled());
    EXPECT_FALSE(s.shadow->GetSceneObject().ActiveSelf());
    s.toy->UpdatedActiv(true);
    EXPECT_TRUE(s.toy->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(s.toy->GetAnimator()->Enabled());
    EXPECT_TRUE(s.toy->BoxCollider->Enabled());
    EXPECT_TRUE(s.shadow->GetSceneObject().ActiveSelf());
}

// Follows one flight through its phases: placed at the box at once, under way for 0.75 s, then a
// short fade of the shadow, and the callback at the end of that fade rather than on landing.
TEST(Reward, FliesHomeAlongItsCurveInThreeQuartersOfASecondAndThenShowsItsShadow) {
    ToyScene s;
    s.toy->UpdatedActiv(false);
    // A curve that is at 0.8 of the way half way through the flight.
    s.toy->MoveToTargetPositionCurve =
        engine::AnimationCurve({{0, 0, 1.6f, 1.6f}, {0.5f, 0.8f, 0.4f, 0.4f}, {1, 1, 0.4f, 0.4f}});
    int done = 0;
    s.toy->Animate(s.from->GetTransform(), [&] { ++done; });
    EXPECT_TRUE(s.toy->GetSceneObject().ActiveSelf());
    EXPECT_EQ(s.body->Depth(), 310) << "in front of the box while it flies";
    EXPECT_FALSE(s.toy->BoxCollider->Enabled()) << "not to be tapped in the air";
    EXPECT_TRUE(s.shadow->GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(s.shadow->Alpha(), 0.0f);
    EXPECT_EQ(s.toy->GetTransform().Position(), s.from->GetTransform().Position());
    // Half of the 0.75 s flight. The curve gives 0.8 at time 0.5, so x is -100 + 0.8 * 400 = 220
    // and y is 150 - 0.8 * 350 = -130. A straight-line flight would be at (100, -25), well outside
    // the tolerance of 2.
    s.Seconds(0.375f);
    const engine::Vector3 half = s.toy->GetTransform().LocalPosition();
    EXPECT_NEAR(half.x, -100 + 0.8f * 400, 2.0f);
    EXPECT_NEAR(half.y, 150 - 0.8f * 350, 2.0f);
    EXPECT_FLOAT_EQ(s.shadow->Alpha(), 0.0f) << "the shadow waits for the landing";
    // 0.775 s in total, just past the landing: the toy is exactly home, the shadow is part way
    // through its fade and the callback is still to come.
    s.Seconds(0.4f);
    EXPECT_EQ(s.toy->GetTransform().LocalPosition(), s.toy->StartLocalPosition);
    EXPECT_GT(s.shadow->Alpha(), 0.0f);
    EXPECT_LT(s.shadow->Alpha(), 1.0f);
    EXPECT_EQ(done, 0);
    s.Seconds(0.2f);
    EXPECT_FLOAT_EQ(s.shadow->Alpha(), 1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(s.body->Depth(), 10);
    EXPECT_TRUE(s.toy->BoxCollider->Enabled());
    EXPECT_TRUE(s.toy->GetAnimator()->Enabled());
    EXPECT_FALSE(s.toy->IsFlying());
}

TEST(Reward, ASwitchedOffToyDropsItsFlightAndIsBackHome) {
    ToyScene s;
    int done = 0;
    s.toy->Animate(s.from->GetTransform(), [&] { ++done; });
    s.Seconds(0.3f);
    // Set by hand, since a flight is not a played animation. It lets the test show that switching
    // the object off clears this flag as well as the flight.
    s.toy->IsAnimationStart = true;
    s.toy->GetSceneObject().SetActive(false);
    EXPECT_EQ(s.toy->GetTransform().LocalPosition(), s.toy->StartLocalPosition);
    EXPECT_FALSE(s.toy->IsAnimationStart);
    EXPECT_FALSE(s.toy->IsFlying());
    s.toy->GetSceneObject().SetActive(true);
    // Longer than the whole flight with its shadow fade, which the flight test sees finished after
    // 0.975 s. A flight that was merely paused would end within this second and raise done.
    s.Seconds(1.0f);
    EXPECT_EQ(done, 0) << "the dropped flight never completes";
    EXPECT_EQ(s.toy->GetTransform().LocalPosition(), s.toy->StartLocalPosition);
}

TEST(Reward, APlayedToyAnswersTheEndOfItsAnimation) {
    ToyScene s;
    int starts = 0;
    s.toy->OnItemAnimationStart = [&] { ++starts; };
    // Both taps come with no frame between them, so the second can be turned away only by state
    // that the first one set directly.
    s.toy->ButtonSimple->HandleUsersAction();
    s.toy->ButtonSimple->HandleUsersAction();
    EXPECT_EQ(starts, 1) << "a second tap while it plays is ignored";
    EXPECT_TRUE(s.toy->IsAnimationStart);
    EXPECT_TRUE(s.toy->GetAnimator()->IsTriggerSet("play"));
    EXPECT_EQ(s.body->Depth(), 310);
    // Stands in for the key frame at the end of the toy's clip. It lowers the sprites and clears
    // IsAnimationStart, without which the third tap below would be ignored like the second.
    EXPECT_TRUE(s.toy->GetSceneObject().SendMessage("OnAnimationFinish"));
    EXPECT_FALSE(s.toy->IsAnimationStart);
    EXPECT_EQ(s.body->Depth(), 10);
    s.toy->ButtonSimple->HandleUsersAction();
    EXPECT_EQ(starts, 2);
}

// The gift box and its light side by side. The callbacks write to calls in the order they arrive
// and capture this, so a BoxScene must not be copied or moved once built.
struct BoxScene {
    engine::Runner runner;
    game::BoxAnimation* box = nullptr;
    game::LightAnimation* light = nullptr;
    engine::BoxCollider* collider = nullptr;
    engine::UISprite* front = nullptr;
    std::vector<std::string> calls;

    BoxScene() {
        auto tree = engine::SceneObject::CreateDetached("BoxContainer");
        engine::SceneObject& boxObject = engine::SceneObject::Create("GiftBox", tree.get());
        box = &boxObject.AddComponent<game::BoxAnimation>();
        boxObject.AddComponent<engine::Animator>().SetController(
            Controller({"Box anim", "Box open"}, {"tapped"}));
        collider = &boxObject.AddComponent<engine::BoxCollider>();
        box->ButtonSimple = engine::Handle<QuillfernLib::Pages::UIButtonSimple>(
            boxObject.AddComponent<QuillfernLib::Pages::UIButtonSimple>());
        front = &engine::SceneObject::Create("Front", &boxObject).AddComponent<engine::UISprite>();
        // The list SetAtlas works through; with this one sprite in it, front shows whether the new
        // look arrived.
        box->ViewComponents.emplace_back(front);
        box->BoxShown = [this] { calls.push_back("shown"); };
        box->ShowRewardItem = [this] { calls.push_back("item"); };
        box->BoxAnimationFinish = [this] { calls.push_back("finish"); };
        engine::SceneObject& lightObject = engine::SceneObject::Create("Light", tree.get());
        light = &lightObject.AddComponent<game::LightAnimation>();
        lightObject.AddComponent<engine::Animator>().SetController(
            Controller({"light anim", "light final"}, {"final"}));
        light->AnimationFinish = [this] { calls.push_back("light"); };
        // No frame is stepped afterwards, so whatever the tests find at first, such as the resting
        // animators, comes from joining the scene and not from an update.
        runner.GetScene().AddRoot(std::move(tree));
    }
};

TEST(BoxAnimation, RestsUntilShownThenDropsInTappableAndOpensOnTheTrigger) {
    BoxScene s;
    EXPECT_FALSE(s.box->GetAnimator()->Enabled()) << "switched on, the box's animator rests";
    EXPECT_FALSE(s.light->GetAnimator()->Enabled());
    // Wakes the animator at its first state and makes the box tappable at once, with no frame in
    // between. OpenBoxAnimation then takes the collider away in the same call that sets the
    // trigger, so a box that is opening cannot be tapped again.
    s.box->ShowBoxAnimation();
    EXPECT_TRUE(s.box->GetAnimator()->Enabled());
    EXPECT_EQ(s.box->GetAnimator()->CurrentStateName(), "Box anim");
    EXPECT_TRUE(s.collider->Enabled());
    EXPECT_TRUE(s.box->IsTappable());
    s.box->OpenBoxAnimation();
    EXPECT_FALSE(s.collider->Enabled());
    EXPECT_TRUE(s.box->GetAnimator()->IsTriggerSet("tapped"));
    EXPECT_FALSE(s.box->IsTappable());
    s.box->GetSceneObject().SetActive(false);
    s.box->GetSceneObject().SetActive(true);
    EXPECT_FALSE(s.box->GetAnimator()->Enabled()) << "and rests again when switched on again";
}

// The messages are found by name, so these strings must match the handlers exactly. The box ends
// with OnAnimationFinish, the light with OnAnimationFinished. The order in calls also shows that
// each message reached its own callback.
TEST(BoxAnimation, KeyFramesCallThePage) {
    BoxScene s;
    for (const char* message : {"OnBoxShown", "OnShowRewardItem", "OnAnimationFinish"}) {
        EXPECT_TRUE(s.box->GetSceneObject().SendMessage(message));
    }
    EXPECT_TRUE(s.light->GetSceneObject().SendMessage("OnAnimationFinished"));
    EXPECT_EQ(s.calls, (std::vector<std::string>{"shown", "item", "finish", "light"}));
}

// An atlas with no sprites is enough, because the test compares which atlas the sprite holds and
// not what it draws.
TEST(BoxAnimation, TakesTheLookOfAnAtlas) {
    BoxScene s;
    auto atlas =
        std::make_shared<engine::UIAtlas>(nullptr, std::vector<std::shared_ptr<engine::Sprite>>{}, "Yellow");
    s.box->SetAtlas(atlas);
    EXPECT_EQ(s.front->Atlas(), atlas);
}

TEST(LightAnimation, ShowsFromItsStartAndFadesOnFinal) {
    BoxScene s;
    s.light->ShowLightAnimation();
    EXPECT_TRUE(s.light->GetAnimator()->Enabled());
    EXPECT_EQ(s.light->GetAnimator()->CurrentStateName(), "light anim");
    s.light->HideLightAnimation();
    EXPECT_TRUE(s.light->GetAnimator()->IsTriggerSet("final"));
}

// A small pop-up built in code. Its panel starts at alpha 0, so any visibility comes from the
// pop-up itself. NoButton gets a collider but is not handed to the pop-up through a handle as
// YesButton is.
std::shared_ptr<engine::Prefab> ResetTemplate() {
    return engine::Prefab::Make("Reset", [](engine::SceneObject& root) {
        auto& panel = root.AddComponent<engine::UIPanel>();
        panel.SetAlpha(0.0f);
        auto& popUp = root.AddComponent<game::ResetAllPopup>();
        popUp.RootLayou = engine::Handle<engine::UIPanel>(panel);
        engine::SceneObject& layout = engine::SceneObject::Create("MessageLayout", &root);
        popUp.MessageLayout = engine::Handle<engine::SceneObject>(layout);
        engine::SceneObject& yes = engine::SceneObject::Create("YesButton", &layout);
        yes.AddComponent<engine::BoxCollider>();
        popUp.YesButton = engine::Handle<QuillfernLib::Pages::UIButtonSimpleBase>(
            yes.AddComponent<QuillfernLib::Pages::UIButtonSimple>());
        engine::SceneObject::Create("NoButton", &layout).AddComponent<engine::BoxCollider>();
    });
}

TEST(ResetAllPopup, TheWholePopUpFadesInAsTheMessageDropsIn) {
    engine::Runner runner;
    // The template is a temporary, and this test lets go of it at the end of the statement;
    // everything below works on the copy.
    engine::SceneObject& copy = engine::Instantiate(*ResetTemplate(), &runner.GetScene().CreateRoot("Page"));
    auto* popUp = copy.GetComponent<game::ResetAllPopup>();
    EXPECT_EQ(popUp->ObjectForOpenCloseAnimation(), &popUp->MessageLayout->GetTransform());
    float highest = 0.0f;
    // 45 frames of 1/60 s are 0.75 s, by which time the fade must have reached full alpha and
    // stayed there.
    for (int i = 0; i < 45; ++i) {
        runner.Step(1 / 60.0f);
        highest = std::max(highest, popUp->RootLayou->Alpha());
    }
    EXPECT_GT(highest, 0.99f);
    EXPECT_FLOAT_EQ(popUp->RootLayou->Alpha(), 1.0f);
    popUp->Close(nullptr);
    // Read before any further frame, so Close itself has to switch the colliders off. NoButton
    // must be included although the pop-up was given no handle to it.
    for (const char* button : {"YesButton", "NoButton"}) {
        EXPECT_FALSE(popUp->MessageLayout->Find(button)->GetComponent<engine::BoxCollider>()->Enabled())
            << button;
    }
    for (int i = 0; i < 40; ++i) runner.Step(1 / 60.0f);
    EXPECT_FLOAT_EQ(popUp->RootLayou->Alpha(), 0.0f);
}

TEST(ResetAllPopup, WithoutAnimationsItIsVisibleAtOnce) {
    engine::Runner runner;
    // The flag is static and shared by all pop-ups, so it is put back right after the copy is
    // made; otherwise later tests in the same process would run without animations. The copy must
    // take its final look while it is being created, as no frame follows.
    QuillfernLib::Popup::PopUpBase::AnimateOpenClose = false;
    engine::SceneObject& copy = engine::Instantiate(*ResetTemplate(), &runner.GetScene().CreateRoot("Page"));
    QuillfernLib::Popup::PopUpBase::AnimateOpenClose = true;
    EXPECT_FLOAT_EQ(copy.GetComponent<game::ResetAllPopup>()->RootLayou->Alpha(), 1.0f);
    EXPECT_TRUE(copy.Find("MessageLayout")->ActiveSelf());
}

}  // namespace
