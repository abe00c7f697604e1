// The learn page through whole visits: the row, dragging and loading, the lever, the transformation
// with its lines, the hints, the end, and leaving in the middle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "engine/animation/Animator.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/LearnGame/Conveyor.h"
#include "tests/game/LearnGame/LearnFixture.h"

namespace learntest {
namespace {

// Runs the learn page through whole visits on simulated time and checks the row, the box, the
// lever, the hints and the sounds. The tests build their own LearnGame, open the page, mostly wait
// out the slide, and then act through finger reports and lever swipes. Results are read back from
// the live page and from the record of started and stopped clips. Order matters: a box has to be
// loaded before the lever can start a transformation. Pieces() gives the row as it is at that
// moment, so an index names a different piece once another has been loaded.
std::vector<float> RowXs(const LearnGame& game) {
    std::vector<float> xs;
    for (const game::Shape* piece : game.Pieces()) xs.push_back(piece->GetTransform().LocalPosition().x);
    return xs;
}

// Taken from the template's specimen rather than from a piece in the row, so the spacing checks do
// not depend on what has arrived or been loaded.
float Width(const LearnGame& game) {
    return static_cast<float>(game.page->ShapeTemplate.Specimen()->View->Width());
}

// Checks the page twice: during the slide, when the lever's collider is off and the roller
// hotspots are on, and after it, when both have swapped. Open returns as soon as the row is
// filled, which is what makes the first look possible.
TEST(LearnPage, ShapesArriveSideBySideEndingAtTheRowEndWithTheLeverLocked) {
    LearnGame game;
    game.Open();
    // Two shapes in the catalogue times two objects each, the fixture's default count.
    ASSERT_EQ(game.Pieces().size(), 4u);
    EXPECT_FALSE(game.Lever().Collider->Enabled());
    EXPECT_TRUE(game.page->RollerHotspots->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(game.Pieces()[0]->IsAnimationStart);
    game.Seconds(3.2f);
    const float w = Width(game);
    const auto xs = RowXs(game);
    // The row is anchored at its right end: piece 3 stands at 750, piece 2 at 750 - w, and piece 0
    // at 750 - 3w.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(xs[static_cast<std::size_t>(i)], 750.0f - (3 - i) * w, 1e-3f);
    EXPECT_TRUE(game.Lever().Collider->Enabled());
    EXPECT_FALSE(game.page->RollerHotspots->GetSceneObject().ActiveSelf());
    // The pieces of one shape lie together.
    EXPECT_EQ(game.Pieces()[0]->ShapeName, game.Pieces()[1]->ShapeName);
    EXPECT_EQ(game.Pieces()[2]->ShapeName, game.Pieces()[3]->ShapeName);
    EXPECT_EQ(game.CountStarted("RobotVoiceOver/learning_intro"), 1);
    EXPECT_EQ(game.CountStarted("SoundEffects/Learn/bottom_conveyor"), 1);
    // Started once and no longer heard: the belt's sound has to end with the slide, or it would
    // run on under the rest of the visit.
    EXPECT_FALSE(game.Playing("SoundEffects/Learn/bottom_conveyor"));
}

// The draw of objects has to outlive a visit. With three circles and two taken per visit, the
// second visit finishes the first round and begins the next, so a reshuffle on each opening could
// repeat an object too early.
TEST(LearnPage, EveryShapesObjectsComeShuffledWithoutRepeatsAcrossVisits) {
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        LearnGame game(LearnSetup(), 2);
        // Seeded after the game is built but before the first visit, so the random calls made
        // while the fixture starts up do not shift the sequence.
        engine::Random::InitState(seed);
        std::vector<std::string> circles;
        for (int visit = 0; visit < 3; ++visit) {
            game.Open();
            for (const game::Shape* piece : game.Pieces()) {
                if (piece->ShapeName == "circle") circles.push_back(piece->ObjectName);
            }
            game.GoHome();
        }
        // Three objects, two a visit: the first three and the next three are each all of them.
        ASSERT_EQ(circles.size(), 6u);
        // Entries 0 to 2 are both circles of the first visit and the first of the second; a set of
        // size 3 means no object came twice among them.
        EXPECT_EQ(std::set<std::string>(circles.begin(), circles.begin() + 3).size(), 3u);
        EXPECT_EQ(std::set<std::string>(circles.begin() + 3, circles.end()).size(), 3u);
    }
}

// The piece is lifted 150 pixels and let go away from the box. Its place and the whole row are
// compared without a tolerance, so the old position must be put back as stored, not worked out
// again.
TEST(LearnPage, AShapeDroppedShortGoesBackToItsExactPlace) {
    LearnGame game;
    game.OpenAndSettle();
    const auto before = RowXs(game);
    game::Shape* piece = game.Pieces()[2];
    const engine::Vector3 place = piece->GetTransform().LocalPosition();
    game.DragTo(*piece, game.Centre(*piece) + engine::Vector3(0, 150, 0));
    EXPECT_FALSE(game.page->ActivShape);
    EXPECT_EQ(piece->GetTransform().LocalPosition(), place);
    EXPECT_EQ(RowXs(game), before);
    EXPECT_TRUE(game.page->CurrentBox->IsEmpty);
    // The silhouette belongs to the drag, so it has to vanish when the piece is dropped short as
    // well as when it is loaded.
    EXPECT_FALSE(game.page->CurrentBox->Silhouette->GetSceneObject().ActiveSelf());
}

TEST(LearnPage, APieceShowsItsSilhouetteWhileDraggedAndDropsInWithinTheRadius) {
    LearnGame game;
    game.OpenAndSettle();
    game::Shape* piece = game.Pieces()[3];
    const std::string silhouette = piece->SilhouetteName;
    // The last argument keeps the finger down, so the state in the middle of a drag can be
    // examined.
    game.DragTo(*piece, game.Centre(*piece) + engine::Vector3(0, 40, 0), false);
    ASSERT_TRUE(game.page->ActivShape);
    EXPECT_TRUE(game.page->CurrentBox->Silhouette->GetSceneObject().ActiveSelf());
    EXPECT_EQ(game.page->CurrentBox->Silhouette->MainTexture()->Name(),
              "Art/Shapes/66_percents/" + silhouette);
    // A report with no pointers is how a lift reaches the page here. It ends the first drag and
    // puts the piece back, so the load below starts with a full row.
    game.page->OnManipulated({});
    game.Load(*game.Pieces()[3]);
    EXPECT_FALSE(game.page->CurrentBox->IsEmpty);
    EXPECT_EQ(game.Pieces().size(), 3u);
    EXPECT_EQ(game.CountStarted("SoundEffects/Learn/shape_placed_on_conveyor"), 1);
}

// Covers both ways the row reacts to a load. Taking the leftmost piece leaves no hole because the
// others are already packed against the right end, while taking one from the middle makes those to
// its left slide over.
TEST(LearnPage, LoadingTheLeftmostLeavesTheRowAndAnyOtherClosesTheGap) {
    LearnGame game;
    game.OpenAndSettle();
    const float w = Width(game);
    auto before = RowXs(game);
    game.Load(*game.Pieces()[0]);
    game.Seconds(3.2f);
    before.erase(before.begin());
    // With the first entry erased, the other three x positions must match exactly: nothing in the
    // row has moved.
    EXPECT_EQ(RowXs(game), before);
    EXPECT_EQ(game.CountStarted("SoundEffects/Learn/bottom_conveyor"), 1) << "no gap to close";

    game.RunTransformation();
    ASSERT_TRUE(game.page->CurrentBox);
    ASSERT_TRUE(game.page->CurrentBox->IsEmpty);
    // Three pieces stand at 750 - 2w, 750 - w and 750. Taking the middle one sends the left piece
    // one width to the right, so the row ends as 750 - w and 750.
    game.Load(*game.Pieces()[1]);
    EXPECT_TRUE(game.page->RollerHotspots->GetSceneObject().ActiveSelf());
    game.Seconds(3.2f);
    const auto xs = RowXs(game);
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_NEAR(xs[0], 750.0f - w, 1e-3f);
    EXPECT_NEAR(xs[1], 750.0f, 1e-3f);
    EXPECT_FALSE(game.page->RollerHotspots->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(game.Playing("SoundEffects/Learn/bottom_conveyor"));
}

// Both fingers go down in the same report, and the piece under the first one listed becomes the
// active one. The page must keep following pointer 4, whatever pointer 5 does.
TEST(LearnPage, TwoFingersDragOnePieceTheSecondIsIgnored) {
    LearnGame game;
    game.OpenAndSettle();
    game::Shape* first = game.Pieces()[0];
    game::Shape* second = game.Pieces()[3];
    const engine::Vector3 secondPlace = second->GetTransform().LocalPosition();
    game.page->OnManipulated({Pointer(4, PointerActionEnum::Down, game.Centre(*first), {0, 0}),
                              Pointer(5, PointerActionEnum::Down, game.Centre(*second), {0, 0})});
    EXPECT_EQ(game.page->ActivShape.Get(), first);
    game.page->OnManipulated(
        {Pointer(4, PointerActionEnum::Move, game.Centre(*first) + engine::Vector3(0, 60, 0), {0, 0}),
         Pointer(5, PointerActionEnum::Move, game.Centre(*second) + engine::Vector3(0, 90, 0), {0, 0})});
    EXPECT_EQ(second->GetTransform().LocalPosition(), secondPlace);
    // The dragging finger lifts while the other stays: the piece goes back.
    game.page->OnManipulated({Pointer(4, PointerActionEnum::Up, game.Centre(*first), {0, 0}),
                              Pointer(5, PointerActionEnum::Move, game.Centre(*second), {0, 0})});
    // Pointer 5 is still down in this report, so the drag has to end on the lift of its own
    // pointer and not wait for an empty report.
    EXPECT_FALSE(game.page->ActivShape);
}

// IsFirstLeverHint lives on the page and survives going home. The first load therefore brings the
// hand within three frames, while a load on the second visit has to wait for the ordinary hint
// timer.
TEST(LearnPage, OnlyTheFirstLoadOfARunBringsTheLeverHintAtOnce) {
    LearnGame game;
    game.OpenAndSettle();
    EXPECT_TRUE(game.page->IsFirstLeverHint);
    game.Load(*game.Pieces()[0]);
    game.Frames(3);
    EXPECT_TRUE(game.Hand().IsAnimating());
    EXPECT_FALSE(game.page->IsFirstLeverHint);
    // The hand pulls the lever handle down.
    const engine::Vector3 handle = game.Lever().Handle->GetTransform().Position();
    // The hand's path is set in world units around the handle, from 0.1 above it to 0.2 below it.
    EXPECT_NEAR(game.Hand().InitPosition.y, handle.y + 0.1f, 1e-4f);
    EXPECT_NEAR(game.Hand().TargetPosition.y, handle.y - 0.2f, 1e-4f);
    game.GoHome();

    game.OpenAndSettle();
    game.Load(*game.Pieces()[0]);
    game.Seconds(1.0f);
    // One second after the load the hand is still resting; at 3.5 seconds it moves. The hint
    // period must fall between these two checks.
    EXPECT_FALSE(game.Hand().IsAnimating());
    game.Seconds(2.5f);
    EXPECT_TRUE(game.Hand().IsAnimating()) << "after a full hint period";
}

// Pulling with nothing loaded must not start a transformation. Once the lever reaches its low
// point, the hand instead shows how to drag a shape into the box.
TEST(LearnPage, PullingTheLeverWithAnEmptyBoxShowsTheDragHintFromTheRightmostShape) {
    LearnGame game;
    game.OpenAndSettle();
    game.Seconds(0.2f);
    game.PullLever();
    game.Seconds(0.4f);  // the lever's low point
    ASSERT_TRUE(game.Hand().IsAnimating());
    const game::Shape* rightmost = game.Pieces().back();
    const engine::Vector3 view = rightmost->View->GetTransform().Position();
    // Half of the world scale, so multiplying by the view's width gives half its width in world
    // units. The hand starts half a width to the left of the view's position and half a height
    // above it.
    const float s = rightmost->View->GetTransform().LossyScale().x / 2.0f;
    EXPECT_NEAR(game.Hand().InitPosition.x, view.x - s * rightmost->View->Width(), 1e-4f);
    EXPECT_NEAR(game.Hand().InitPosition.y, view.y + s * rightmost->View->Height(), 1e-4f);
    const engine::Vector3 silhouette = game.page->CurrentBox->Silhouette->GetTransform().Position();
    EXPECT_NEAR(game.Hand().TargetPosition.x, silhouette.x, 1e-4f);
    EXPECT_NEAR(game.Hand().TargetPosition.y, silhouette.y, 1e-4f);
    EXPECT_FALSE(game.page->IsAnimationStarted());
    // It carries a faint copy of the shape, gone once the hint stops.
    engine::SceneObject* copy = game.Hand().GetTransform().Parent()->GetSceneObject().Find("HintShape");
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->GetComponent<engine::UITexture>()->Alpha(), 0.75f);
    game.page->StopHint();
    game.Frames(1);
    EXPECT_EQ(game.Hand().GetTransform().Parent()->GetSceneObject().Find("HintShape"), nullptr);
}

// A drag and a lever pull exclude each other: with a piece in hand, the swipe starts neither the
// lever's clip nor its sound.
TEST(LearnPage, TheLeverStaysStillWhileAShapeIsDragged) {
    LearnGame game;
    game.OpenAndSettle();
    game::Shape* piece = game.Pieces()[1];
    game.DragTo(*piece, game.Centre(*piece) + engine::Vector3(0, 50, 0), false);
    ASSERT_TRUE(game.page->ActivShape);
    game.PullLever();
    EXPECT_FALSE(game.Lever().IsAnimationStarted());
    EXPECT_EQ(game.CountStarted("SoundEffects/Learn/robot_lever"), 0);
}

// Follows one full box through its stages: it rides to the robot at x = 20, is transformed while
// the voice lines play, and parks at x = -650. A new empty box then waits at x = 650 and the page
// accepts input again.
TEST(LearnPage, ATransformationSpeaksTheShapeThenTheObjectAndParksTheBox) {
    GameSetup setup = LearnSetup();
    LearnGame game(setup);
    game.OpenAndSettle();
    game::Shape* piece = game.Pieces()[0];
    const std::string shape = piece->ShapeName;
    const std::string object = piece->ObjectName;
    game.Load(*piece);
    game::Box* box = game.page->CurrentBox.Get();
    game.PullLever();
    game.Seconds(0.4f);
    EXPECT_TRUE(game.page->IsAnimationStarted());
    EXPECT_TRUE(game.Playing("SoundEffects/Learn/top_conveyor"));
    EXPECT_TRUE(game.page->Conveyor->IsAnimate);
    // Drags are ignored while the full box rides.
    game.DragTo(*game.Pieces()[0], game.Centre(*game.Pieces()[0]) + engine::Vector3(0, 50, 0), false);
    EXPECT_FALSE(game.page->ActivShape);
    game.Seconds(2.0f);
    EXPECT_NEAR(box->GetTransform().LocalPosition().x, 20.0f, 1e-3f);
    EXPECT_FALSE(game.page->Conveyor->IsAnimate);
    game.Seconds(12.0f);
    EXPECT_NEAR(box->GetTransform().LocalPosition().x, -650.0f, 1e-3f);
    EXPECT_EQ(game.page->PrevBox.Get(), box);
    ASSERT_TRUE(game.page->CurrentBox);
    EXPECT_NEAR(game.page->CurrentBox->GetTransform().LocalPosition().x, 650.0f, 1e-3f);
    EXPECT_FALSE(game.page->IsAnimationStarted());

    std::vector<std::string> voices;
    for (const auto& s : game.StartedSounds()) {
        // rfind with position 0 tests for a prefix. The intro is left out because it belongs to
        // the opening of the page, not to the transformation.
        if (s.rfind("RobotVoiceOver/", 0) == 0 && s != "RobotVoiceOver/learning_intro") voices.push_back(s);
    }
    ASSERT_EQ(voices.size(), 4u);
    EXPECT_EQ(voices[0], "RobotVoiceOver/object");
    EXPECT_EQ(voices[1], "RobotVoiceOver/" + shape);
    // Just the start of the name is compared, so the test does not depend on which
    // learning_object_ phrase was picked.
    EXPECT_EQ(voices[2].rfind("RobotVoiceOver/learning_object_", 0), 0u);
    EXPECT_EQ(voices[3], "RobotVoiceOver/" + object);
    EXPECT_EQ(game.CountStarted("SoundEffects/Learn/transformation"), 1);
    EXPECT_EQ(box->StaticShape->MainTexture()->Name(), "Art/Shapes/66_percents/" + object);

    // A tap on the parked box names the object again.
    const int named = game.CountStarted(object);
    box->ButtonSimple->HandleUsersAction();
    game.Seconds(1.5f);
    EXPECT_EQ(game.CountStarted(object), named + 1);
}

// A catalogue with a single shape of two objects makes the visit short: two pieces, two
// transformations. The reward and the praise must wait for the second box, so the count is still 0
// after the first.
TEST(LearnPage, TheBoxWithTheLastShapeParkedEndsTheVisitWithPraiseAndTheRewardsRoom) {
    GameSetup setup = LearnSetup();
    setup.catalogue =
        R"({"shapes": {"star": ["starfish", "star_cookie"]}, "blackList": [], "invalidPositions": {},
                          "thinObjects": []})";
    LearnGame game(setup);
    game.OpenAndSettle();
    ASSERT_EQ(game.Pieces().size(), 2u);
    // Taking the right piece makes the other slide one width into its place, hence the wait before
    // the lever is used.
    game.Load(*game.Pieces()[1]);
    game.Seconds(3.2f);
    game.RunTransformation();
    EXPECT_EQ(game.RewardsCount(), 0);
    game.Load(*game.Pieces()[0]);
    game.PullLever();
    bool counted = false;
    // The limit of 1200 frames lets the test fail on the checks below instead of hanging if the
    // rewards room never opens.
    for (int i = 0; i < 60 * 20 && game.rewards->ArrivalTimes.empty(); ++i) {
        game.Frame();
        // Latched on each frame, so a count of 1 is noticed even if it changes again by the time
        // the rewards room has opened.
        counted = counted || game.RewardsCount() == 1;
    }
    EXPECT_TRUE(counted);
    ASSERT_EQ(game.rewards->ArrivalTimes.size(), 1u) << "the rewards room opened";
    int praise = 0;
    for (const auto& s : game.StartedSounds()) praise += s.rfind("correct", 0) == 0 ? 1 : 0;
    EXPECT_EQ(praise, 1);
}

// Leaves three seconds after the pull, while steps of the transformation are still to come. None
// of them may run on a page that has been left, and the next visit must get its own robot, row and
// single empty box.
TEST(LearnPage, LeavingDuringATransformationStopsEverythingAndTheNextVisitStartsFresh) {
    LearnGame game;
    game.OpenAndSettle();
    // A handle rather than a plain pointer: it turns false once the robot is destroyed, which is
    // what the check after leaving reads.
    engine::Handle<game::RobotContainer> firstRobot(game.page->Robot());
    game.Load(*game.Pieces()[2]);
    game.PullLever();
    game.Seconds(3.0f);  // the robot names the shape
    ASSERT_TRUE(game.page->IsAnimationStarted());
    game.GoHome();
    // Ten more seconds give delayed steps time to show themselves if leaving did not cancel them.
    game.Seconds(10.0f);
    for (const char* sound : {"RobotVoiceOver/object", "SoundEffects/Learn/transformation",
                              "SoundEffects/Learn/top_conveyor", "SoundEffects/Learn/bottom_conveyor"}) {
        EXPECT_FALSE(game.Playing(sound)) << sound;
    }
    EXPECT_EQ(game.CountStarted("SoundEffects/Learn/transformation"), 0) << "nothing goes on after leaving";
    EXPECT_FALSE(game.Hand().IsAnimating());
    EXPECT_EQ(game.page->Robot(), nullptr);
    EXPECT_FALSE(firstRobot) << "the robot of the visit is gone";

    game.Open();
    game.Frames(2);
    ASSERT_NE(game.page->Robot(), nullptr);
    EXPECT_EQ(game.page->Robot()->Head->Animator->CurrentStateName(), "lipsing") << "the intro again";
    game.Seconds(3.2f);
    EXPECT_EQ(game.Pieces().size(), 4u);
    // A single child means the box of the abandoned visit was removed, not kept beside the new
    // one.
    EXPECT_EQ(game.page->BoxesContainer->GetSceneObject().Children().size(), 1u);
    EXPECT_TRUE(game.page->CurrentBox->IsEmpty);
    EXPECT_FALSE(game.page->IsAnimationStarted());
}

}  // namespace
}  // namespace learntest
