// The child lock driven by real pointer input: touches and the mouse through the UI camera and the
// buttons' box colliders.

#include "../Pages/NavigationFixture.h"
#include "ChildLockFixture.h"

using namespace locktest;

namespace {

// Screen pixels of a point given in units from the screen centre.
engine::Vector2 ScreenAt(engine::Vector2 units) {
    // Works because one UI unit covers one pixel in this scene. On a 1920 x 1200 screen the point
    // (-400, 300) becomes (-400 + 960, 300 + 600) = (560, 900).
    return units + engine::Vector2(engine::Screen::width(), engine::Screen::height()) * 0.5f;
}

}  // namespace

TEST_F(ChildLockTest, TouchHeldOnALockedButtonClicksOnceAfterTheHold) {
    UIButtonLockable& button = Button("Button", {-400.0f, 300.0f});
    Frame();
    const engine::Vector2 at = ScreenAt({-400.0f, 300.0f});
    // Queued input takes effect in the next frame, so the balloon is looked for after Frame().
    engine::Input::QueueTouchDown(0, at);
    Frame();
    ASSERT_NE(Balloon(), nullptr);
    EXPECT_EQ(Balloon()->CurrentButton(), &button);
    // The two waits straddle the 2 s hold: no click at 1.9 s, one at 2.1 s.
    Seconds(1.9f);
    EXPECT_EQ(clicks["Button"], 0);
    Seconds(0.2f);
    EXPECT_EQ(clicks["Button"], 1);
    EXPECT_EQ(Balloon(), nullptr);
    // Letting go over the button makes the UI camera send a click as well, which must not be added
    // to the one from the hold.
    engine::Input::QueueTouchUp(0, at);
    Frames(2);
    EXPECT_EQ(clicks["Button"], 1) << "the release's click does not count with the lock on";
    EXPECT_EQ(UIButtonLockableBase::PressedButton(), nullptr);
}

TEST_F(ChildLockTest, TouchTapOnALockedButtonOnlyShowsTheBalloon) {
    Button("Button", {-400.0f, 300.0f});
    Frame();
    const engine::Vector2 at = ScreenAt({-400.0f, 300.0f});
    engine::Input::QueueTouchDown(0, at);
    Frames(3);
    engine::Input::QueueTouchUp(0, at);
    Frame();
    ASSERT_NE(Balloon(), nullptr);
    EXPECT_TRUE(Balloon()->IsWaitingBeforeHide());
    // Long enough for the 2 s wait and the 0.7 s fade, 2.7 s together.
    Seconds(3.0f);
    EXPECT_EQ(Balloon(), nullptr);
    EXPECT_EQ(clicks["Button"], 0);
}

TEST_F(ChildLockTest, SlidingTheFingerOffTheButtonEndsTheHold) {
    Button("Button", {-400.0f, 300.0f});
    Frame();
    engine::Input::QueueTouchDown(0, ScreenAt({-400.0f, 300.0f}));
    Seconds(0.8f);
    ASSERT_EQ(SecondsShown(), "2");
    // The finger stays down but leaves the collider. That alone must end the hold and put the
    // countdown, already at "2" after its 0.7 s step, back to "3".
    engine::Input::QueueTouchMove(0, ScreenAt({300.0f, -300.0f}));
    Frame();
    EXPECT_EQ(UIButtonLockableBase::PressedButton(), nullptr);
    EXPECT_EQ(SecondsShown(), "3");
    // 2.8 s after the touch began, so a hold that was still running would have clicked.
    Seconds(2.0f);
    engine::Input::QueueTouchUp(0, ScreenAt({300.0f, -300.0f}));
    Frame();
    EXPECT_EQ(clicks["Button"], 0);
}

TEST_F(ChildLockTest, MouseClickOnAnOpenButtonClicksOnce) {
    Button("Button", {-400.0f, 300.0f}, /*locked=*/false);
    Frame();
    const engine::Vector2 at = ScreenAt({-400.0f, 300.0f});
    engine::Input::QueueMouseMove(at);
    engine::Input::QueueMouseDown(engine::MouseLeft, at);
    Frame();
    engine::Input::QueueMouseUp(engine::MouseLeft, at);
    // Without the lock the click comes from the release, not from the press, and no balloon
    // appears at any point.
    Frames(2);
    EXPECT_EQ(clicks["Button"], 1);
    EXPECT_EQ(Balloon(), nullptr);
}

// Uses the navigation tests' game in place of the fixture, because the button here has to be made
// by a running entry point.
TEST(ChildLockEntryPoint, ButtonsMadeByTheEntryPointUseItsBalloonTemplate) {
    auto balloon = BalloonTemplate();
    // Sets the template on the entry point alone. The button is given none by hand, so the
    // comparison further down shows that it was passed on.
    navtest::Game g([&](navtest::TestEntryPoint& e) { e.ChildLockTemplate = balloon; });
    g.Frames(1);
    engine::SceneObject& o = engine::SceneObject::Create("MoreGames", g.root->Find("Start"));
    o.AddComponent<engine::UISprite>().SetDimensions(100, 100);
    UIButtonLockableBase* button = navtest::EntryPointBase::Current->CreateUiButtonLockable(o);
    ASSERT_NE(button, nullptr);
    EXPECT_NE(dynamic_cast<UIButtonLockable*>(button), nullptr);
    button->UseChildLock = true;
    int clicked = 0;
    auto heard = button->Click.Subscribe([&](QuillfernLib::Pages::UIButtonSimpleBase&) { ++clicked; });
    g.Frames(1);
    EXPECT_EQ(button->ChildLockTemplate, balloon);
    static_cast<UIButtonLockable*>(button)->OnPress(true);
    ASSERT_NE(UIButtonLockableBase::CurrentBanner(), nullptr);
    EXPECT_EQ(UIButtonLockableBase::CurrentBanner()->GetSceneObject().Parent(), &o);
    // Past the 2 s hold, which is not set here and so is the button's own default.
    g.Seconds(2.1f);
    EXPECT_EQ(clicked, 1);
}
