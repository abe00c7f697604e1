// One hiding place: putting an object or a toy there, the press, the flight to a slot and the
// wrong-tap animation.
#include <gtest/gtest.h>

#include "tests/game/FindGame/FindPageFixture.h"

namespace findtest {
namespace {

using game::HidenAnswerItem;

// The base is constructed first, so the page and its places exist when the reference is bound; it
// stays valid only as long as the page does.
struct PlaceGame : FindPageGame {
    HidenAnswerItem& place;
    PlaceGame() : FindPageGame(), place(*page->PosisibleItems.front()) {
        OpenAndStart();
        Seconds(3.0f);  // past the intro
        // Switched on by hand, so the tests do not depend on which places the current task uses.
        place.GetSceneObject().SetActive(true);
    }
};

TEST(HidenAnswerItem, TheDelayOfTheFlightsCallbackIs899Milliseconds) {
    EXPECT_EQ(HidenAnswerItem::CallbackDelayMilliseconds(), 899);
}

TEST(HidenAnswerItem, TheFlightShrinksOnItsWaySpringsBackOnTheTargetAndCallsBackJustBeforeItLands) {
    PlaceGame game;
    HidenAnswerItem& place = game.place;
    place.Init("ball_small");
    const engine::Vector3 target = game.page->TargetPositions[1]->GetTransform().Position();
    int calls = 0;
    float calledAt = -1.0f;
    place.AnimateTo(target, [&] {
        ++calls;
        calledAt = engine::Time::time();
    });
    // No frame has run since AnimateTo, so this is the moment the flight began.
    const float start = engine::Time::time();
    EXPECT_TRUE(place.IsAnimationRun);
    EXPECT_TRUE(place.IsSnapped);
    EXPECT_FALSE(place.Collider->Enabled());
    EXPECT_EQ(place.View->Depth(), 50);
    float smallest = 1.0f;
    // One second covers the callback at 0.899 s but not the end of the spring that follows.
    while (engine::Time::time() - start < 1.0f) {
        game.Frame();
        // Kept as a share of the default scale, so the expected 0.4 does not depend on how large
        // this place is in the scene.
        smallest = std::min(smallest, place.GetTransform().LocalScale().x / place.DefaultScale.x);
    }
    EXPECT_NEAR(smallest, 0.4f, 0.02f);
    EXPECT_EQ(calls, 1);
    // The callback can only run on a frame, so it may come up to a frame away from 0.899 s.
    EXPECT_NEAR(calledAt - start, 0.899f, 0.025f);
    EXPECT_TRUE(place.IsAnimationRun) << "the spring is still to come";
    game.Seconds(1.1f);
    EXPECT_FALSE(place.IsAnimationRun);
    EXPECT_EQ(calls, 1);
    const engine::Vector3 landed = place.GetTransform().Position();
    EXPECT_NEAR(landed.x, target.x, 1e-4f);
    EXPECT_NEAR(landed.y, target.y, 1e-4f);
    // A landed object keeps 0.8 of its default size; it does not grow back fully.
    EXPECT_NEAR(place.GetTransform().LocalScale().x, 0.8f * place.DefaultScale.x, 1e-4f);
    EXPECT_NEAR(place.GetTransform().LocalScale().y, 0.8f * place.DefaultScale.y, 1e-4f);

    // A new task puts the place back at rest, pressable.
    place.Init("clock_small");
    // The size suffix is left out of the object's name but stays in the sprite's.
    EXPECT_EQ(place.ObjectName, "clock");
    EXPECT_EQ(place.View->SpriteName(), "clock_small");
    EXPECT_FALSE(place.IsSnapped);
    EXPECT_FALSE(place.IsAnimationRun);
    EXPECT_TRUE(place.Collider->Enabled());
    EXPECT_EQ(place.View->Depth(), place.DefaultDepth);
    EXPECT_EQ(place.GetTransform().LocalPosition(), place.StartPosition);
    EXPECT_EQ(place.GetTransform().LocalScale(),
              engine::Vector3(place.DefaultScale.x, place.DefaultScale.y, 0.0f));
}

TEST(HidenAnswerItem, APressGoingDownCallsOnPressTheReleaseDoesNotAndAToyIsNotPressable) {
    PlaceGame game;
    HidenAnswerItem& place = game.place;
    place.Init("ball_small");
    int presses = 0;
    place.OnPress = [&](HidenAnswerItem&) { ++presses; };
    // The point is kept so that the later tap on the toy hits the same spot.
    const engine::Vector2 at = engine::UICamera::WorldToScreenPoint(place.GetTransform().Position());
    engine::Input::QueueTouchDown(0, at);
    game.Frame();
    EXPECT_EQ(presses, 1);
    engine::Input::QueueTouchUp(0, at);
    game.Frame();
    EXPECT_EQ(presses, 1);

    place.InitToy("toy-2");
    EXPECT_EQ(place.ObjectName, "toy-2");
    EXPECT_EQ(place.View->SpriteName(), "toy-2");
    EXPECT_FALSE(place.Collider->Enabled());
    game.TapAt(at);
    EXPECT_EQ(presses, 1);
}

TEST(HidenAnswerItem, AWrongTapShakesThePictureUnlessAnAnimationIsMarkedStarted) {
    PlaceGame game;
    HidenAnswerItem& place = game.place;
    place.Init("ball_small");
    place.AnimateIncorrectAnswer();
    // Six frames are enough for the trigger to reach the animator and for the picture to turn.
    game.Frames(6);
    EXPECT_EQ(place.Animator->CurrentStateName(), HidenAnswerItem::IncorrectTrigger);
    EXPECT_NE(place.View->GetTransform().LocalEulerAngles().z, 0.0f);
    game.Seconds(0.7f);
    EXPECT_EQ(place.Animator->CurrentStateName(), "Idle");

    // Only the flag is set and no animation runs: the flag alone must hold the shake back.
    place.IsAnimationStarted = true;
    place.AnimateIncorrectAnswer();
    game.Frames(6);
    EXPECT_EQ(place.Animator->CurrentStateName(), "Idle");
}

}  // namespace
}  // namespace findtest
