/*
 * Plays the identify page with simulated touches and compares the train, the hint hand, the
 * progress bar, the log and the started sounds with the expected course of a visit. Each page test
 * builds its own game, opens the page and usually waits for the train to stop, because answers
 * count only while it stands. Sounds are checked by remembering how many had started before a tap
 * and looking at those after it; their spacing comes from the audio device's events, not from the
 * game clock. The scene tests at the end compare the button row and wagon count with the data
 * files and measure the layout on four screens.
 */
#include <gtest/gtest.h>

#include <any>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <stdexcept>

#include "QuillfernLib/ProgressTools/ProgressItemBase.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/TasksManagers/RewardsPageNavigationArgs.h"
#include "tests/game/IdentifyGame/IdentifyFixture.h"
#include "tests/game/Scripts/AssetSources.h"

namespace {

using game::Wagon;
using identifytest::IdentifyGame;

// The fixture gives both click clips a length of 0.3 s, from which the tests work out when the
// phrase after a click must start.
constexpr const char* kRightClick = "SoundEffects/Identify/correct_answer_click";
constexpr const char* kWrongClick = "SoundEffects/Identify/click_shape";

// The time of the last start of a clip, in mixer seconds (-1 if it never started).
double LastStart(const IdentifyGame& g, const std::string& clip) {
    // The events are read to the end and later matches overwrite earlier ones, so the last start
    // remains.
    double at = -1.0;
    for (const auto& e : g.device.Events()) {
        if (e.kind == engine::AudioEventKind::Started && e.clip == clip) at = e.time;
    }
    return at;
}

// The whole name must match: "correct([1-9]|10)" takes "correct10" but neither "correct11" nor the
// click clip, whose path also contains "correct".
bool Matches(const std::string& text, const char* pattern) {
    return std::regex_match(text, std::regex(pattern));
}

// The screen rectangle (x0, y0, x1, y1) of a widget.
engine::Vector4 ScreenRect(const engine::UIWidget& widget) {
    // Starts inside out, with the minimum huge and the maximum hugely negative, so the first
    // corner sets all four sides. A turned widget gets the upright box around its corners.
    engine::Vector4 r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::Vector3& corner : widget.WorldCorners()) {
        const engine::Vector2 s = engine::UICamera::WorldToScreenPoint(corner);
        r = {std::min(r.x, s.x), std::min(r.y, s.y), std::max(r.z, s.x), std::max(r.w, s.y)};
    }
    return r;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x = 100 and one beginning there are apart.
bool Overlap(const engine::Vector4& a, const engine::Vector4& b) {
    return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

// The course is a 1 s pause and a 2 s ride, sampled at 0.95 s, 2.95 s and 3.1 s after the start,
// just before and just after each change that matters.
TEST(IdentifyGamePage, EachVisitBringsCountWagonsByTheChoiceRulesTheFirstAfterASecondsPause) {
    IdentifyGame g;
    g.OpenAndStart();
    EXPECT_EQ(g.Train().WagonCount(), g.page->CountWagons);
    EXPECT_EQ(g.page->CountWagons, 8);
    std::set<std::string> objects;
    for (int i = 0; i < g.Train().WagonCount(); ++i)
        objects.insert(g.Train().Wagons()[std::size_t(i)]->ObjectName);
    EXPECT_EQ(objects.size(), 8u) << "no object twice";
    EXPECT_EQ(g.Bar().ProgressItems.size(), 9u) << "a star for the start and one per wagon";
    // The bar has nine stars, but the one for the start is not counted as marked.
    EXPECT_EQ(g.Bar().ItemsAlreadyMarked, 0);

    const float startX = g.Train().GetTransform().LocalPosition().x;
    EXPECT_FLOAT_EQ(startX, game::Scenes::TrainStartPosition().x);
    g.Seconds(0.95f);
    EXPECT_FLOAT_EQ(g.Train().GetTransform().LocalPosition().x, startX) << "the pause before the first ride";
    // The flag is already set during the pause, so waiting for the train to stop covers the pause
    // as well as the ride.
    EXPECT_TRUE(g.Train().IsAnimationStarted);
    g.Seconds(2.0f);
    // The index moves on at the end of a ride, not at its beginning, so it is still -1 at 2.95 s.
    EXPECT_EQ(g.Train().IndexCurrentWagon, -1);
    g.Seconds(0.15f);
    EXPECT_EQ(g.Train().IndexCurrentWagon, 0) << "a 2 s ride";
    EXPECT_FLOAT_EQ(g.Train().GetTransform().LocalPosition().x, -0.5f * Wagon::Width);
    EXPECT_EQ(g.Count("train_intro"), 1);
    EXPECT_EQ(g.Count("trainMoving"), 1);
}

TEST(IdentifyGamePage, TheHandTapsTheRightButtonAfterTheIntroOnTheFirstVisitAndAPeriodLaterOnTheNext) {
    IdentifyGame g;
    struct Visit {
        float quietUntil;  // seconds after the start
        float hintBy;
    };
    // The intro lasts 2 s and the hint period 3 s, so the hand must appear between 1.9 and 2.1 s
    // on the first visit and between 4.9 and 5.1 s on the second.
    for (const Visit v : {Visit{identifytest::kIntroSeconds - 0.1f, identifytest::kIntroSeconds + 0.1f},
                          Visit{identifytest::kIntroSeconds + 2.9f, identifytest::kIntroSeconds + 3.1f}}) {
        SCOPED_TRACE(v.hintBy);
        g.OpenAndStart();
        while (engine::Time::time() - g.StartedAt < v.quietUntil) {
            // Looks after each frame, so a hand that shows up only briefly is caught too.
            g.Frame();
            ASSERT_FALSE(g.Hand().IsAnimating()) << engine::Time::time() - g.StartedAt;
        }
        g.Seconds(v.hintBy - v.quietUntil);
        ASSERT_TRUE(g.Hand().IsAnimating());
        const engine::Vector3 p = g.Button(g.RightShape()).GetTransform().Position();
        EXPECT_NEAR(g.Hand().TargetPosition.x, p.x, 1e-4f);
        EXPECT_NEAR(g.Hand().TargetPosition.y, p.y, 1e-4f);
        // The hand sets out from nine tenths of the button's position, measured from the origin:
        // for a button at (500, -300) that is (450, -270).
        EXPECT_NEAR(g.Hand().InitPosition.x, 0.9f * p.x, 1e-4f);
        EXPECT_NEAR(g.Hand().InitPosition.y, 0.9f * p.y, 1e-4f);
        // Leaves the page but keeps the same game, so the next round of the loop really is a
        // second visit.
        g.GoHome();
    }
}

TEST(IdentifyGamePage, ClicksWhileTheTrainMovesAreIgnoredButTheHintWaitsAFullPeriodAgain) {
    IdentifyGame g;
    g.OpenAndStart();
    // Halfway between start and stop: the ride runs from 1 s to 3 s after the start.
    g.Seconds(1.5f);
    const std::string right = g.RightShape();
    g.log.Clear();
    g.Tap(right);
    g.Tap(g.WrongShape());
    EXPECT_FALSE(g.log.Contains("Correct"));
    EXPECT_FALSE(g.log.Contains("Incorrect"));
    EXPECT_EQ(g.Count(kRightClick) + g.Count(kWrongClick), 0);
    // Taken after the second tap, since the later tap is the one that sets the hint period running
    // again.
    const float tappedAt = engine::Time::time();
    // Without the taps the hand would come with the end of the intro (2 s).
    while (engine::Time::time() - tappedAt < 2.9f) {
        g.Frame();
        ASSERT_FALSE(g.Hand().IsAnimating()) << engine::Time::time() - tappedAt;
    }
    // Now about 3.1 s after the last tap, just past a full period.
    g.Seconds(0.2f);
    EXPECT_TRUE(g.Hand().IsAnimating());
    EXPECT_EQ(g.Train().IndexCurrentWagon, 0) << "the train went on to its stop, and no further";
}

TEST(IdentifyGamePage, ARightAnswerClicksPraisesAddsAStarAndDrivesOnAtOnce) {
    IdentifyGame g;
    g.OpenAndWaitForFirstWagon();
    // A count of starts, not a time, so whatever begins after it belongs to the tap.
    const std::size_t before = g.StartedSounds().size();
    g.log.Clear();
    g.Tap(g.RightShape());
    EXPECT_TRUE(g.log.Contains("Correct"));
    EXPECT_TRUE(g.Train().IsAnimationStarted) << "no pause after the first ride";
    g.Seconds(1.0f);
    const auto started = g.StartedSince(before);
    ASSERT_GE(started.size(), 2u);
    EXPECT_EQ(started[0], kRightClick);
    // The praise is searched for by name, because other sounds, such as the moving train, may
    // start between it and the click.
    const auto praise = std::find_if(started.begin(), started.end(),
                                     [](const std::string& s) { return Matches(s, "correct([1-9]|10)"); });
    ASSERT_NE(praise, started.end());
    // The click's 0.3 s and a gap of 0.1 s put the praise 0.4 s after the start of the click, with
    // 0.03 s allowed for frames.
    EXPECT_NEAR(LastStart(g, *praise) - LastStart(g, kRightClick), identifytest::kClickSeconds + 0.1, 0.03)
        << "the praise follows the click";
    EXPECT_EQ(g.Bar().ItemsAlreadyMarked, 1);
    g.WaitUntilStopped();
    EXPECT_EQ(g.Train().IndexCurrentWagon, 1);
}

// Only the voice is limited, not the judging: a second wrong tap inside 1.5 s is still logged as
// wrong but starts no click and does not cut off the correction being spoken.
TEST(IdentifyGamePage, WrongAnswersSpeakAtMostOnceInOneAndAHalfSecondsWhileRightOnesAreNeverHeldBack) {
    IdentifyGame g;
    g.OpenAndWaitForFirstWagon();
    g.log.Clear();
    g.Tap(g.WrongShape());
    EXPECT_TRUE(g.log.Contains("Incorrect"));
    // Long enough for the correction to have started, short enough for the next tap to fall inside
    // the 1.5 s.
    g.Seconds(0.6f);
    EXPECT_EQ(g.Count(kWrongClick), 1);
    const auto started = g.StartedSounds();
    const auto correction = std::find_if(started.begin(), started.end(),
                                         [](const std::string& s) { return Matches(s, "incorrect[1-7]"); });
    ASSERT_NE(correction, started.end());
    g.Tap(g.WrongShape());
    g.Seconds(0.5f);
    // Both taps were judged, while the click count below stays at one.
    EXPECT_EQ(g.log.Count("Incorrect"), 2);
    EXPECT_EQ(g.Count(kWrongClick), 1) << "within 1.5 s of the last one";
    // ... and the correction that was playing plays to its end.
    bool endedByItself = false;
    for (const auto& e : g.device.Events()) {
        if (e.kind == engine::AudioEventKind::Stopped && e.clip == *correction) {
            EXPECT_EQ(e.reason, engine::AudioStopReason::End) << "cut off";
            endedByItself = true;
        }
    }
    // Without this the loop would also pass if the correction had no stop event at all.
    EXPECT_TRUE(endedByItself);
    // A right answer right after a wrong one is answered at once.
    g.Tap(g.RightShape());
    EXPECT_TRUE(g.log.Contains("Correct"));
    g.Frames(2);
    EXPECT_EQ(g.Count(kRightClick), 1);
    g.WaitUntilStopped();
    // The ride and this half second together put the next wrong tap well beyond 1.5 s after the
    // last spoken one.
    g.Seconds(0.5f);
    g.Tap(g.WrongShape());
    g.Frames(2);
    EXPECT_EQ(g.Count(kWrongClick), 2) << "1.5 s later a wrong answer is answered again";
    EXPECT_EQ(g.Train().IndexCurrentWagon, 1) << "wrong answers keep the train where it is";
}

// The taps come at about 0, 2.5 and a little over 3 s. The last one speaks, which also shows that
// the ignored tap in the middle did not begin a new wait of three seconds.
TEST(IdentifyGamePage, TappingTheWagonNamesItsObjectAndShapeAtMostOnceInThreeSeconds) {
    IdentifyGame g;
    g.OpenAndWaitForFirstWagon();
    g.Seconds(identifytest::kIntroSeconds);
    const std::size_t before = g.StartedSounds().size();
    g.TapWagon();
    g.Seconds(2.5f);
    // The comparison is exact, so an additional sound or a different order fails as well.
    EXPECT_EQ(g.StartedSince(before),
              (std::vector<std::string>{"object", g.CurrentObject(), "shape", g.RightShape()}));
    g.TapWagon();
    g.Seconds(0.4f);
    EXPECT_EQ(g.StartedSince(before).size(), 4u) << "2.5 s after the last";
    g.Seconds(0.1f);
    g.TapWagon();
    g.Seconds(0.2f);
    // Only the first clip of the new phrase has started after 0.2 s.
    EXPECT_EQ(g.StartedSince(before).size(), 5u);
    EXPECT_EQ(g.StartedSince(before).back(), "object");
}

TEST(IdentifyGamePage, AnObjectOfTwoShapesIsRightForBothButtonsAndIsNamedAndHintedByTheFirst) {
    IdentifyGame g;
    g.OpenAndWaitForFirstWagon();
    // Replaces the wagons drawn at the start by a known row. Two clocks are needed, one for each
    // of the two right buttons, and the ball shows that both answers moved the train on.
    g.Train().Init({"clock", "clock", "ball"});
    g.Train().ShowNextWagon();
    g.WaitUntilStopped();
    ASSERT_EQ(g.CurrentObject(), "clock");
    // The catalogue lists the clock under circle and square, and the circle comes first.
    EXPECT_EQ(g.RightShape(), "circle");

    // Called directly, so the test does not have to wait for the hint timer.
    g.page->ShowHint();
    const engine::Vector3 circle = g.Button("circle").GetTransform().Position();
    EXPECT_NEAR(g.Hand().TargetPosition.x, circle.x, 1e-4f);
    // Taken before the three seconds of waiting, so the comparison below also shows that neither
    // the hint nor the wait started a sound.
    const std::size_t before = g.StartedSounds().size();
    g.Seconds(3.0f);
    g.TapWagon();
    g.Seconds(2.5f);
    EXPECT_EQ(g.StartedSince(before), (std::vector<std::string>{"object", "clock", "shape", "circle"}));

    // The square goes first: it must be accepted although naming and hinting use the circle.
    for (const char* shape : {"square", "circle"}) {
        SCOPED_TRACE(shape);
        g.log.Clear();
        g.Tap(shape);
        EXPECT_TRUE(g.log.Contains("Correct"));
        EXPECT_FALSE(g.log.Contains("Incorrect"));
        g.WaitUntilStopped();
    }
    EXPECT_EQ(g.CurrentObject(), "ball");
}

// The same call is harmless during a ride and an error once the train stands, so the check for
// movement must come before the check of the button's type.
TEST(IdentifyGamePage, AClickFromAButtonWithoutAShapeButtonIsASceneError) {
    IdentifyGame g;
    g.OpenAndStart();
    engine::SceneObject& stray = engine::SceneObject::Create("Stray", g.stage.Get());
    auto& button = stray.AddComponent<QuillfernLib::Pages::UIButtonSimple>();
    EXPECT_NO_THROW(g.page->CheckAnswer(button)) << "ignored while the train moves";
    g.WaitUntilStopped();
    try {
        g.page->CheckAnswer(button);
        // Reached only if nothing was thrown. An exception of another type is not caught here and
        // fails the test by itself.
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "IdentifyGamePage.CheckAnswer: object is not ShapeButton");
    }
}

// A right answer starts the ride at once, and clicks during a ride are ignored. The checks hold
// whichever finger is handled first: a wrong answer before the right one leaves the train
// standing, so the right one still counts.
TEST(IdentifyGamePage, TwoFingersOnTwoButtonsAtOnceGiveOneAnswerAndOneRide) {
    IdentifyGame g;
    g.OpenAndWaitForFirstWagon();
    const auto at = [&](const std::string& shape) {
        return engine::UICamera::WorldToScreenPoint(g.Button(shape).GetTransform().Position());
    };
    const std::string right = g.RightShape();
    g.log.Clear();
    engine::Input::QueueTouchDown(0, at(right));
    // Both touches are queued before a frame runs, so they go down in the same frame.
    engine::Input::QueueTouchDown(1, at(g.WrongShape()));
    g.Frame();
    engine::Input::QueueTouchUp(0, at(right));
    engine::Input::QueueTouchUp(1, at(g.WrongShape()));
    g.Frame();
    g.WaitUntilStopped();
    EXPECT_EQ(g.log.Count("Correct"), 1);
    EXPECT_EQ(g.Train().IndexCurrentWagon, 1);
    EXPECT_EQ(g.Bar().ItemsAlreadyMarked, 1);
}

TEST(IdentifyGamePage, TheLastRightAnswerPlaysTheFinishCountsTheRewardAndOpensTheRewardsRoom) {
    IdentifyGame g;
    g.OpenAndStart();
    const int before = g.RewardsCount();
    // Seven right answers, which leaves the eighth and last wagon for the checks below.
    for (int i = 0; i < g.page->CountWagons - 1; ++i) {
        g.WaitUntilStopped();
        g.Tap(g.RightShape());
        EXPECT_EQ(g.Bar().ItemsAlreadyMarked, i + 1);
    }
    g.WaitUntilStopped();
    EXPECT_TRUE(g.Train().IsLastWagon());
    EXPECT_EQ(g.RewardsCount(), before);
    g.Tap(g.RightShape());
    const float answeredAt = engine::Time::time();
    EXPECT_TRUE(g.page->IsGameFinished());
    // The reward must not wait for the finishing line, or leaving the page while it plays would
    // lose it.
    EXPECT_EQ(g.RewardsCount(), before + 1) << "counted at once";
    EXPECT_FALSE(g.Train().IsAnimationStarted) << "the train stays";
    g.Seconds(1.0f);
    // Eight marks for eight wagons; the ninth star, the one for the start, is not in this count.
    EXPECT_EQ(g.Bar().ItemsAlreadyMarked, 8);
    EXPECT_EQ(g.Count("train_finish"), 1);
    EXPECT_NEAR(LastStart(g, "train_finish") - LastStart(g, kRightClick), identifytest::kClickSeconds + 0.1,
                0.03);

    // Nothing answers any more: taps, the wagon, the hint.
    g.log.Clear();
    g.Tap(g.WrongShape());
    g.TapWagon();
    EXPECT_FALSE(g.log.Contains("Incorrect"));
    // The wagon was not tapped earlier in this test, so the count over the whole game can be zero.
    EXPECT_EQ(g.Count("object"), 0);
    // About 1 s after the answer, while the rewards page is due at 0.3 + 0.1 + 1.5 = 1.9 s.
    EXPECT_TRUE(g.rewards->Arrivals.empty());
    g.Seconds(1.5f);
    ASSERT_EQ(g.rewards->Arrivals.size(), 1u);
    // The click, the gap and the finishing line add up to 1.9 s; the tolerance of 0.06 s leaves
    // room for a few frames.
    EXPECT_NEAR(g.rewards->ArrivalTimes[0] - answeredAt,
                identifytest::kClickSeconds + 0.1f + identifytest::kFinishSeconds, 0.06f)
        << "when the line is over";
    // The pointer form of any_cast gives null for a wrong type instead of throwing, so the next
    // line can report it.
    const auto* args = std::any_cast<game::RewardsPageNavigationArgs>(&g.rewards->Arrivals[0]);
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->NextPage.Get(), g.root->Find("FindGame")->GetComponent<QuillfernLib::Pages::PageBase>());
    EXPECT_FALSE(args->IsBackNavigation);
    // Asked again after the arrival, because opening the rewards page must not count the same
    // reward twice.
    EXPECT_EQ(g.RewardsCount(), before + 1);
}

TEST(IdentifyGamePage, LeavingMidRideSilencesAndStopsTheTrainAndTheNextVisitStartsFresh) {
    IdentifyGame g;
    g.OpenAndWaitForFirstWagon();
    g.Tap(g.RightShape());
    g.Seconds(0.8f);
    ASSERT_TRUE(g.Train().IsAnimationStarted);
    // Emptied just before leaving, so the list afterwards holds only pictures given back by the
    // departure.
    g.loads.unloadedPictures.clear();
    g.GoHome();
    EXPECT_FALSE(g.Train().IsAnimationStarted);
    // The wagons gave their pictures back.
    for (const auto& wagon : g.Train().Wagons()) {
        EXPECT_EQ(wagon->View->MainTexture(), nullptr);
        const auto& gone = g.loads.unloadedPictures;
        // An empty view alone would not prove that the picture was unloaded, so the loader's list
        // must name it too.
        EXPECT_NE(std::find(gone.begin(), gone.end(), "Art/Shapes/100_percents/" + wagon->ObjectName),
                  gone.end());
    }
    // The train goes back to its starting place on leaving, not only when the next visit begins.
    EXPECT_EQ(g.Train().GetTransform().LocalPosition(), game::Scenes::TrainStartPosition());
    EXPECT_EQ(g.Bar().ItemsAlreadyMarked, 0) << "redrawn empty";
    // Goes through all sounds of the player, since any of them might have been playing; entries
    // without a source are passed over.
    for (const auto& [name, source] : game::Application::Game()->AppMediaPlayer->NameSoundMap()) {
        EXPECT_FALSE(source && source->IsPlaying()) << name << " still plays";
    }

    engine::Random::InitState(99);  // another draw of objects
    g.OpenAndStart();
    EXPECT_EQ(g.Train().IndexCurrentWagon, -1);
    EXPECT_EQ(g.Train().WagonCount(), 8);
    EXPECT_EQ(g.Train().GetTransform().LocalPosition(), game::Scenes::TrainStartPosition());
    EXPECT_EQ(g.Bar().ItemsAlreadyMarked, 0);
    g.Frame();
    // The wheels turn already during the pause, one frame after the start, while the train itself
    // has not moved.
    for (const auto& wheel : g.Train().AllWheels()) EXPECT_TRUE(wheel->Animator->IsInState("Roll"));
    // Together with the frame above this stays under the 1 s pause.
    g.Seconds(0.9f);
    EXPECT_FLOAT_EQ(g.Train().GetTransform().LocalPosition().x, game::Scenes::TrainStartPosition().x)
        << "the first ride waits again";
    g.WaitUntilStopped();
    EXPECT_EQ(g.Train().IndexCurrentWagon, 0);
}

// --- the scene

TEST(IdentifyGameScene, TheButtonRowHasEveryShapeOfTheCatalogueInItsOrderAndTheWagonsItWasMadeFor) {
    // The ordered parser keeps the shapes in the order of the file. The plain one sorts its keys,
    // and the row would then be compared with an alphabetical list.
    const auto catalogue = nlohmann::ordered_json::parse(game::test::ReadAssetText("data/Shapes.json"));
    std::vector<std::string> shapes;
    for (const auto& [shape, objects] : catalogue.at("shapes").items()) shapes.push_back(shape);
    EXPECT_EQ(game::Scenes::IdentifyShapeButtonNames(), shapes);
    // Order does not matter here, because the value is looked up by name.
    const auto values = nlohmann::json::parse(game::test::ReadAssetText("data/ActivityValues.json"));
    EXPECT_EQ(game::Scenes::IdentifyCountWagons, values.at("identify").at("CountWagons").get<int>());
}

TEST(IdentifyGameScene, ButtonsAndTheStandingWagonAreWholeOnScreenFingerSizedAndApartAtEveryScreenShape) {
    struct Shape {
        int width, height;
    };
    // Width to height runs from 1.33 over 1.6 and 2.22 to 2.33, so both the narrow and the very
    // wide end are measured, each in a game of its own.
    for (const Shape shape : {Shape{1024, 768}, Shape{1920, 1200}, Shape{2400, 1080}, Shape{2520, 1080}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        auto setup = identifytest::IdentifySetup();
        setup.screenWidth = shape.width;
        setup.screenHeight = shape.height;
        IdentifyGame g(setup);
        g.OpenAndStart();
        g.Frame();
        // Off screen to the right while it waits.
        const auto* locomotive =
            g.Train().GetSceneObject().Find("Locomotive")->GetComponent<engine::UIWidget>();
        // The left edge lies beyond the right side of the screen, so no part of the locomotive can
        // be seen.
        EXPECT_GT(ScreenRect(*locomotive).x, float(shape.width));
        g.WaitUntilStopped();

        const auto inside = [&](const engine::Vector4& r) {
            // The borders count as inside, so a widget may touch the edge of the screen.
            return r.x >= 0.0f && r.y >= 0.0f && r.z <= float(shape.width) && r.w <= float(shape.height);
        };
        const engine::Vector4 home =
            ScreenRect(*g.root->Find("IdentifyGame/HomeButton")->GetComponent<engine::UIWidget>());
        std::vector<engine::Vector4> buttons;
        for (const auto& b : g.page->ShapeButtons) {
            const engine::Vector4 r = ScreenRect(*b->GetSceneObject().GetComponent<engine::UISprite>());
            SCOPED_TRACE(b->ShapeName);
            EXPECT_TRUE(inside(r)) << r.x << " " << r.y << " " << r.z << " " << r.w;
            // The least width is a share of the screen's height: about 92 pixels at 768 and 130 at
            // 1080.
            EXPECT_GE(r.z - r.x, 0.12f * float(shape.height)) << "finger-sized";
            EXPECT_FALSE(Overlap(r, home));
            // Compares with the buttons already measured and joins the list only afterwards, so
            // each pair is tested once and no button against itself.
            for (const auto& other : buttons) EXPECT_FALSE(Overlap(r, other));
            buttons.push_back(r);
        }
        const Wagon& wagon = *g.Train().GetCurrentWagon();
        const engine::Vector4 body = ScreenRect(*wagon.Background);
        const engine::Vector4 view = ScreenRect(*wagon.View);
        EXPECT_TRUE(inside(body));
        EXPECT_TRUE(inside(view));
        // The buttons must keep clear of the object's picture; the body of the wagon only has to
        // be on the screen.
        for (const auto& r : buttons) EXPECT_FALSE(Overlap(r, view));
        // The stars hang above the object, on the screen and clear of the home button.
        for (const auto& item : g.Bar().ProgressItems) {
            const engine::Vector4 star =
                ScreenRect(*item->GetSceneObject().GetComponentInChildren<engine::UIWidget>());
            // Screen y grows upwards, so the top of the picture must lie below the bottom of the
            // star.
            EXPECT_LT(view.w, star.y);
            EXPECT_TRUE(inside(star));
            EXPECT_FALSE(Overlap(star, home));
        }
    }
}

}  // namespace
