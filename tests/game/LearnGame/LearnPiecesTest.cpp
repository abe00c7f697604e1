// The learn activity's pieces on their own: the lever's swipe, a piece's drag limits and loading
// radius, the box's rides, taps and transformation, the belt and the robot's face.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "QuillfernLib/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "engine/animation/Animator.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/LearnGame/BoxProgressCover.h"
#include "game/Pages/LearnGame/Conveyor.h"
#include "tests/game/LearnGame/LearnFixture.h"

namespace learntest {
namespace {

using QuillfernLib::StandardClassesExtended::SceneObjectExtendetMethods;

// Checks the learn activity's pieces one at a time, without opening the learn page. PiecesGame
// starts the small game and adds copies of the robot, box and shape templates to its stage. A test
// then calls the piece directly, lets simulated time run, and reads back its position, pictures,
// callbacks and sounds. The Add methods let a frame pass before returning, and the references they
// give belong to the stage, so they are good for as long as the game lives.
struct PiecesGame : Game {
    PiecesGame() : Game(LearnSetup()) {}

    // Goes through plain Instantiate because the template is a whole scene object; the container
    // is then looked up on the copy.
    game::RobotContainer& AddRobot() {
        engine::SceneObject& copy = engine::Instantiate(*game::Scenes::LearnRobotTemplate(), stage.Get());
        Frames(1);
        return *copy.GetComponent<game::RobotContainer>();
    }
    game::Box& AddBox() {
        engine::ComponentTemplate<game::Box> t{game::Scenes::LearnBoxTemplate()};
        game::Box* box = SceneObjectExtendetMethods::AddChildByComponent(stage.Get(), t);
        Frames(1);
        return *box;
    }
    // The width selects the template. The tests here pass 60, which is 0.1 in world units on the
    // test screen and keeps the expected positions easy to work out.
    game::Shape& AddShape(int width) {
        engine::ComponentTemplate<game::Shape> t{game::Scenes::LearnShapeTemplate(width)};
        game::Shape* shape = SceneObjectExtendetMethods::AddChildByComponent(stage.Get(), t);
        Frames(1);
        return *shape;
    }
};

// A swipe has to drop by more than 30 pixels and by more than it strays sideways, both strictly.
// From y = 600, ending at 570 is a drop of 30 and fails, while 569 is 31 and pulls; a drop of 40
// passes with 39 sideways but not with 40.
TEST(LearnLever, PullsOnlyOnAMainlyDownwardSwipeOfMoreThanThirtyPixels) {
    struct Case {
        const char* name;
        engine::Vector2 to;  // from (500, 600)
        bool shapeDragged;
        bool pulls;
    };
    const Case cases[] = {
        {"exactly 30 down", {500, 570}, false, false},
        {"31 straight down", {500, 569}, false, true},
        {"40 down, 39 sideways", {539, 560}, false, true},
        {"40 down, 40 sideways", {540, 560}, false, false},
        {"40 down, 60 sideways", {440, 560}, false, false},
        {"50 up", {500, 650}, false, false},
        {"31 down while a shape is dragged", {500, 569}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PiecesGame game;
        game::RobotLever& lever = *game.AddRobot().Lever;
        int presses = 0;
        lever.OnLeverPress = [&presses] { ++presses; };
        game::Shape& dragged = game.AddShape(60);
        // The lever asks for the dragged shape through this callback, and a null answer means that
        // nothing is held. The lambda refers to locals, so it must not be called after this loop
        // pass.
        lever.GetActiveShape = [&]() -> game::Shape* { return c.shapeDragged ? &dragged : nullptr; };

        // The first report merely records where the swipe starts; the second one is measured
        // against it.
        lever.Drag({500, 600});
        ASSERT_TRUE(lever.StartSwipePosition().has_value());
        lever.Drag(c.to);
        EXPECT_EQ(lever.IsAnimationStarted(), c.pulls);
        EXPECT_EQ(presses, c.pulls ? 1 : 0);
        game.Frames(2);
        EXPECT_EQ(game.CountStarted("SoundEffects/Learn/robot_lever"), c.pulls ? 1 : 0);
        // A swipe, pulled or not, is over; a move that is no swipe keeps its start.
        const bool swiped = c.to.y < 570 && std::abs(c.to.x - 500) < 600 - c.to.y;
        EXPECT_EQ(lever.StartSwipePosition().has_value(), !swiped);
    }
}

// The lever's clip drives the rest: OnLeverDown fires about 0.3 seconds in, at the low point, and
// IsAnimated falls back when the clip ends. The page relies on the low point for what follows a
// pull.
TEST(LearnLever, TheClipReportsItsLowPointAndEndAndIsAnimatedFollowsIt) {
    PiecesGame game;
    game::RobotLever& lever = *game.AddRobot().Lever;
    float downAt = -1.0f;
    lever.OnLeverDown = [&downAt] { downAt = engine::Time::time(); };
    const float start = engine::Time::time();
    lever.Drag({500, 600});
    lever.Drag({500, 500});
    game.Frames(2);
    EXPECT_TRUE(lever.IsAnimated);
    // A second swipe while it moves does nothing.
    lever.Drag({500, 600});
    lever.Drag({500, 500});
    // The swipe during the move leaves no start behind, so it cannot turn into a pull once the
    // lever is at rest.
    EXPECT_FALSE(lever.StartSwipePosition().has_value());
    game.Seconds(0.4f);
    EXPECT_NEAR(downAt - start, 0.3f, 0.05f);
    // At a little over 0.4 seconds the low point has passed but the clip is still running; the
    // handle has yet to come back up.
    EXPECT_TRUE(lever.IsAnimationStarted());
    game.Seconds(0.6f);
    EXPECT_FALSE(lever.IsAnimationStarted());
    EXPECT_FALSE(lever.IsAnimated);
    EXPECT_EQ(game.CountStarted("SoundEffects/Learn/robot_lever"), 1);
}

// Stopping after three frames comes well before the low point at about 0.3 seconds. OnLeverDown
// must then never fire, even though a full second goes by.
TEST(LearnLever, StopEndsTheMoveAndSaysSo) {
    PiecesGame game;
    game::RobotLever& lever = *game.AddRobot().Lever;
    int downs = 0;
    lever.OnLeverDown = [&downs] { ++downs; };
    lever.Drag({500, 600});
    lever.Drag({500, 500});
    game.Frames(3);
    lever.Stop();
    game.Seconds(1.0f);
    EXPECT_FALSE(lever.IsAnimationStarted());
    EXPECT_FALSE(lever.IsAnimated);
    EXPECT_EQ(downs, 0);
    EXPECT_TRUE(game.log.Contains("Stop lever animation"));
}

// The limits differ from side to side because a piece reaches left and up from its position. With
// a size of 0.1, x runs from -1.6 + 0.1 = -1.5 to 1.6, and y from -1 to 1 - 0.1 = 0.9.
TEST(LearnShape, MoveToKeepsThePieceOnTheScreen) {
    // 1920 x 1200: the world runs from -1.6 to 1.6 across and -1 to 1 up; a 60-unit piece is 0.1.
    struct Case {
        const char* name;
        engine::Vector3 touch;
        engine::Vector3 expected;
    };
    const Case cases[] = {
        {"inside", {0.3f, 0.2f, 0}, {0.3f, 0.2f, 0}},
        {"far left", {-5, 0.2f, 0}, {0.1f - 1.6f, 0.2f, 0}},
        {"far right", {5, 0.2f, 0}, {1.6f, 0.2f, 0}},
        {"far down", {0.3f, -5, 0}, {0.3f, -1, 0}},
        {"far up", {0.3f, 5, 0}, {0.3f, 0.9f, 0}},
        {"beyond a corner", {-5, 5, 0}, {-1.5f, 0.9f, 0}},
        {"left edge just inside", {-1.49f, 0, 0}, {-1.49f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PiecesGame game;
        game::Shape& shape = game.AddShape(60);
        shape.GetTransform().SetPosition({0, 0, 0});
        shape.SaveConveyorPosition();
        // Taking the piece exactly at its position makes the hook offset zero, so the touch point
        // is also the wanted position before limiting.
        shape.SaveHookDelta({0, 0, 0});
        shape.MoveTo(c.touch);
        const engine::Vector3 at = shape.GetTransform().Position();
        EXPECT_NEAR(at.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(at.y, c.expected.y, 1e-4f);
        EXPECT_EQ(at.z, 0.0f);
    }
}

// SaveConveyorPosition stores the place and raises the depth so the piece is drawn over the
// others; BackToConveyor has to undo both. SaveHookDelta keeps the gap between the finger and the
// piece, so it does not jump to the fingertip.
TEST(LearnShape, FollowsTheFingerAtTheOffsetWhereItWasTakenAndGoesBackToItsExactPlace) {
    PiecesGame game;
    game::Shape& shape = game.AddShape(60);
    shape.GetTransform().SetLocalPosition({120, -300, 0});
    const engine::Vector3 place = shape.GetTransform().LocalPosition();
    const int depth = shape.View->Depth();
    shape.SaveConveyorPosition();
    EXPECT_EQ(shape.View->Depth(), depth + game::Shape::DraggedDepthRaise);
    const engine::Vector3 world = shape.GetTransform().Position();
    // The finger lands at (-0.02, 0.03) from the piece, so the piece stays at (0.02, -0.03) from
    // the finger. A move to (0.5, 0.1) therefore puts it at (0.52, 0.07).
    shape.SaveHookDelta(world + engine::Vector3(-0.02f, 0.03f, 0));
    shape.MoveTo({0.5f, 0.1f, 0});
    EXPECT_NEAR(shape.GetTransform().Position().x, 0.52f, 1e-4f);
    EXPECT_NEAR(shape.GetTransform().Position().y, 0.07f, 1e-4f);
    shape.BackToConveyor();
    EXPECT_EQ(shape.GetTransform().LocalPosition(), place);
    EXPECT_EQ(shape.View->Depth(), depth);
}

// The expected answer comes from the LoadingRadius constant with a strict comparison, so a piece
// exactly at the radius does not count as near. Distance is measured to the box's ItemView, not to
// the box itself.
TEST(LearnShape, IsNearTheBoxOnlyCloserThanTheLoadingRadius) {
    const float distances[] = {0.0f, 0.27f, 0.2799f, 0.28f, 0.29f, 1.0f};
    for (const float d : distances) {
        SCOPED_TRACE(d);
        PiecesGame game;
        game::Box& box = game.AddBox();
        game::Shape& shape = game.AddShape(60);
        const engine::Vector3 item = box.ItemView->GetTransform().Position();
        // Along a diagonal, so that both axes count.
        shape.GetTransform().SetPosition(item + engine::Vector3(d * 0.6f, -d * 0.8f, 0));
        EXPECT_EQ(shape.Nearly(box), d < game::Shape::LoadingRadius);
    }
}

// The coin is listed under thinObjects in the catalogue, so it gets circle_thin, and the
// silhouette's name is built on the same picture name. Init may be called again on the same piece.
TEST(LearnShape, InitPicksTheThinPictureForThinObjectsAndItsSilhouette) {
    PiecesGame game;
    game::Shape& shape = game.AddShape(60);
    shape.Init("circle", "coin");
    EXPECT_EQ(shape.SilhouetteName, "circle_thin_silhouette");
    ASSERT_TRUE(shape.View->MainTexture());
    EXPECT_EQ(shape.View->MainTexture()->Name(), "Art/Shapes/66_percents/circle_thin");
    shape.Init("circle", "ball");
    EXPECT_EQ(shape.SilhouetteName, "circle_silhouette");
    EXPECT_EQ(shape.View->MainTexture()->Name(), "Art/Shapes/66_percents/circle");
    // The second Init has to give back the picture of the first, or a reused piece would keep the
    // old one loaded.
    EXPECT_EQ(game.loads.unloadedPictures.back(), "Art/Shapes/66_percents/circle_thin");
}

// The second ride is dropped, not queued: its callback never runs and the box still ends at the
// first target of 500. Code that needs two rides has to start the second after the first has
// finished.
TEST(LearnBox, ARideAskedForWhileTheBoxRidesIsIgnored) {
    PiecesGame game;
    game::Box& box = game.AddBox();
    int first = 0, second = 0;
    box.MoveAnimate(500, [&first] { ++first; });
    game.Seconds(1.0f);
    box.MoveAnimate(-500, [&second] { ++second; });
    game.Seconds(1.5f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_NEAR(box.GetTransform().LocalPosition().x, 500.0f, 1e-3f);
    EXPECT_FALSE(box.IsAnimatoinStarted);
}

// Naming takes two clips, a learning_object_ phrase and then the object's name. A tap during that
// time must not start another pair over it.
TEST(LearnBox, TapsWhileTheObjectIsBeingNamedStaySilent) {
    PiecesGame game;
    game::Box& box = game.AddBox();
    box.ObjectName = "ball";
    int taps = 0;
    box.TapObjectAction = [&taps] { ++taps; };
    auto lines = [&game] {
        int n = 0;
        // Counts the opening phrases by prefix, whichever variant was played.
        for (const auto& s : game.StartedSounds()) n += s.rfind("learning_object_", 0) == 0 ? 1 : 0;
        return n;
    };
    box.OnTap();
    game.Frames(2);
    box.OnTap();
    game.Seconds(0.5f);
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(game.CountStarted("ball"), 0) << "the name comes after the first phrase";
    // 0.5 s + 100 ms + 0.5 s: then a tap speaks again.
    game.Seconds(0.7f);
    EXPECT_EQ(game.CountStarted("ball"), 1);
    box.OnTap();
    game.Frames(2);
    EXPECT_EQ(lines(), 2);
    // TapObjectAction ran on all three taps, including the one that stayed silent; only the speech
    // is held back.
    EXPECT_EQ(taps, 3);
}

// The change runs in three stages: BoxView is hidden at once, the cover shrinks while ItemView is
// showing, and at the end StaticShape takes over with the finished object. The callback marks the
// end.
TEST(LearnBox, TheShrinkingCoverTurnsTheShapeIntoTheObject) {
    PiecesGame game;
    game::Box& box = game.AddBox();
    game::Shape& shape = game.AddShape(60);
    shape.Init("square", "dice");
    box.SetShape(shape);
    EXPECT_FALSE(box.IsEmpty);
    EXPECT_EQ(box.ShapeName, "square");
    EXPECT_EQ(box.Shadow->MainTexture()->Name(), "Art/Shapes/66_percents/Shadow/square");
    bool done = false;
    box.AnimateMakeShape("dice", [&done] { done = true; });
    EXPECT_TRUE(box.IsAnimatoinStarted);
    EXPECT_FALSE(box.BoxView->GetSceneObject().ActiveSelf());
    auto* cover = box.GetSceneObject().GetComponent<game::BoxProgressCover>();
    // Stops partway through the change. The wide bounds ask merely that the cover has started to
    // shrink and has not finished, so the test is not tied to an exact curve.
    game.Seconds(1.625f);
    EXPECT_GT(cover->CoveredFraction(), 0.05f);
    EXPECT_LT(cover->CoveredFraction(), 0.95f);
    EXPECT_TRUE(box.ItemView->GetSceneObject().ActiveSelf());
    game.Seconds(1.7f);
    EXPECT_TRUE(done);
    // The widget's height cannot reach zero, so the covered fraction has to be reported as exactly
    // 0 separately, or a thin strip would stay covered.
    EXPECT_EQ(box.Progress->Height(), 2) << "the smallest a widget gets";
    EXPECT_EQ(cover->CoveredFraction(), 0.0f);
    EXPECT_EQ(box.StaticShape->MainTexture()->Name(), "Art/Shapes/66_percents/dice");
    EXPECT_TRUE(box.StaticShape->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(box.ItemView->GetSceneObject().ActiveSelf());
}

// The silhouette's scale swings between 0.8 and 0.9 to draw the eye to the box.
TEST(LearnBox, TheSilhouettePulsesAndHides) {
    PiecesGame game;
    game::Box& box = game.AddBox();
    game::Shape& shape = game.AddShape(60);
    shape.Init("circle", "coin");
    box.ShowSilhouette(shape);
    EXPECT_EQ(box.Silhouette->MainTexture()->Name(), "Art/Shapes/66_percents/circle_thin_silhouette");
    float smallest = 1.0f, largest = 0.0f;
    // Sampled over 60 frames so that both ends of the swing are met; the tolerance of 0.02 allows
    // for frames that fall beside the extremes.
    for (int i = 0; i < 60; ++i) {
        game.Frame();
        const float s = box.Silhouette->GetTransform().LocalScale().x;
        smallest = std::min(smallest, s);
        largest = std::max(largest, s);
    }
    EXPECT_NEAR(smallest, 0.8f, 0.02f);
    EXPECT_NEAR(largest, 0.9f, 0.02f);
    box.HideSilhouette();
    EXPECT_FALSE(box.Silhouette->GetSceneObject().ActiveSelf());
}

// Both boxes show the same cached shadow, so a box that goes may give up just its own use of it.
// Unloading at the first departure would blank the picture on the box still in view.
TEST(LearnBox, ALeavingBoxKeepsThePicturesThatTheNextBoxStillShows) {
    PiecesGame game;
    game::Box& parked = game.AddBox();
    game::Box& current = game.AddBox();
    game::Shape& shape = game.AddShape(60);
    shape.Init("circle", "ball");
    parked.SetShape(shape);
    current.SetShape(shape);
    ASSERT_EQ(parked.Shadow->MainTexture(), current.Shadow->MainTexture()) << "one cached picture";
    const std::string shadow = "Art/Shapes/66_percents/Shadow/circle";
    // Counts how often this one path was unloaded, which also catches a picture given back twice.
    auto unloads = [&game, &shadow] {
        return std::count(game.loads.unloadedPictures.begin(), game.loads.unloadedPictures.end(), shadow);
    };
    parked.GetSceneObject().SetActive(false);
    EXPECT_EQ(unloads(), 0);
    EXPECT_TRUE(current.Shadow->MainTexture());
    current.GetSceneObject().SetActive(false);
    EXPECT_EQ(unloads(), 1) << "given back with the last box that showed it";
}

// After the change the same picture sits in both StaticShape and ItemView. Those two uses belong
// to one box, so they must not keep each other alive: switching the box off has to release both.
TEST(LearnBox, AFinishedBoxGivesItsObjectPictureBackWhenItGoes) {
    PiecesGame game;
    game::Box& box = game.AddBox();
    game::Shape& shape = game.AddShape(60);
    shape.Init("square", "dice");
    box.SetShape(shape);
    // No callback is passed here, so AnimateMakeShape has to cope with an empty one when the
    // change ends.
    box.AnimateMakeShape("dice", nullptr);
    game.Seconds(3.5f);
    ASSERT_EQ(box.StaticShape->MainTexture(), box.ItemView->MainTexture()) << "its own two views show it";
    box.GetSceneObject().SetActive(false);
    const auto& unloaded = game.loads.unloadedPictures;
    EXPECT_NE(std::find(unloaded.begin(), unloaded.end(), "Art/Shapes/66_percents/dice"), unloaded.end());
}

// The belt moves by shifting the texture's UV offset: 0.6 per second over half a second gives 0.3.
// Stopping freezes the offset where it is instead of resetting it, so the picture does not jump.
TEST(LearnConveyor, TheBeltRunsOnlyWhileAnimated) {
    PiecesGame game;
    engine::SceneObject& belt = engine::SceneObject::Create("Belt", game.stage.Get());
    auto& view = belt.AddComponent<engine::UITexture>();
    auto& conveyor = belt.AddComponent<game::Conveyor>();
    conveyor.View = engine::Handle<engine::UITexture>(view);
    conveyor.XSpeed = 0.6f;
    game.Seconds(0.5f);
    EXPECT_EQ(view.UVRect().x, 0.0f);
    conveyor.IsAnimate = true;
    game.Seconds(0.5f);
    EXPECT_NEAR(view.UVRect().x, 0.3f, 0.02f);
    conveyor.IsAnimate = false;
    game.Seconds(0.5f);
    EXPECT_NEAR(view.UVRect().x, 0.3f, 0.02f);
}

// The face has a timed lip-sync, a loader flag that stays until cleared, and a delight clip that
// plays once. When a clip ends, the flag decides whether the face returns to loading or to idle.
TEST(LearnRobotHead, LipSyncLastsForTheGivenTimeAndTheLoaderLightFollowsItsFlag) {
    PiecesGame game;
    game::RobotContainer& robot = game.AddRobot();
    engine::Animator& face = *robot.Head->Animator;
    robot.Head->LipsingAnimation(std::chrono::milliseconds(1000));
    game.Frames(2);
    EXPECT_EQ(face.CurrentStateName(), "lipsing");
    // A new line replaces the running one's end.
    game.Seconds(0.5f);
    robot.Head->LipsingAnimation(std::chrono::milliseconds(1000));
    // 1.3 seconds after the first line, whose own end at 1.0 would have stopped the lips. The
    // second line started at about 0.5, so the face must keep talking until roughly 1.5.
    game.Seconds(0.8f);
    EXPECT_EQ(face.CurrentStateName(), "lipsing");
    game.Seconds(0.4f);
    EXPECT_EQ(face.CurrentStateName(), "idle");
    robot.Head->LoaderAnimation(true);
    game.Frames(2);
    EXPECT_EQ(face.CurrentStateName(), "loading");
    robot.Head->DelightAnimation();
    game.Frames(2);
    EXPECT_EQ(face.CurrentStateName(), "delight");
    // Long enough for the delight clip to finish. LoaderAnimation is not called again in between,
    // so the return to loading comes from the remembered flag.
    game.Seconds(1.6f);
    EXPECT_EQ(face.CurrentStateName(), "loading") << "back to the lights while the flag is on";
    robot.Head->LoaderAnimation(false);
    game.Frames(2);
    EXPECT_EQ(face.CurrentStateName(), "idle");
}

// The glass picture is tied to the robot being active: switching the robot off clears the texture
// from the view and unloads it, so a robot out of use does not hold the picture in memory.
TEST(LearnRobot, HoldsTheGlassPictureOnlyWhileEnabled) {
    PiecesGame game;
    game::RobotContainer& robot = game.AddRobot();
    ASSERT_TRUE(robot.Glass->MainTexture());
    EXPECT_EQ(robot.Glass->MainTexture()->Name(), "Art/LearnGame/robot_glass");
    robot.GetSceneObject().SetActive(false);
    EXPECT_FALSE(robot.Glass->MainTexture());
    EXPECT_EQ(game.loads.unloadedPictures.back(), "Art/LearnGame/robot_glass");
}

}  // namespace
}  // namespace learntest
