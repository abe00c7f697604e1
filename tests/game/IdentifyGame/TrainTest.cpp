/*
 * Runs a Train on a test stage and checks its wagons, rides, sounds and taps against the clock.
 * Each test makes its own TrainGame, calls Init with the object names, starts a ride with
 * ShowNextWagon and then advances time with Frame and Seconds before reading position, wheels or
 * audio events. The first ride waits one second and moves for two, while the following ride moves
 * at once, and the durations passed to Seconds are chosen around those moments. IndexCurrentWagon
 * stays at -1 until the first wagon has arrived.
 */
#include <gtest/gtest.h>

#include "QuillfernLib/Application/EntryPointBase.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UITexture.h"
#include "game/Scripts/MediaPlayer.h"
#include "tests/game/IdentifyGame/IdentifyFixture.h"

namespace {

using game::Train;
using game::Wagon;
using identifytest::Game;

// A train of the scene's making on the test's stage.
struct TrainGame : Game {
    engine::Handle<Train> train;

    TrainGame()
        : Game(identifytest::IdentifySetup(),
               [](engine::SceneObject& stage) { game::Scenes::AddTrain(stage); }) {
        // The base constructor has already run the callback that adds the train, so it can be
        // looked up by its name here.
        train = engine::Handle<Train>(stage->Find("Train")->GetComponent<Train>());
    }
    float X() const { return train->GetTransform().LocalPosition().x; }
    // Every wheel of the train rolls (true) or stands (false).
    bool AllWheels(bool rolling) const {
        for (const auto& wheel : train->AllWheels()) {
            if (wheel->Animator->IsInState(rolling ? "Roll" : "Idle") != true) return false;
        }
        // An empty wheel list gives false for either question, so a train that lost its wheels
        // cannot pass as rolling or as standing.
        return !train->AllWheels().empty();
    }
    // Reads the first wheel only, as a sample for the whole train; the list must not be empty.
    float SpeedlineAlpha() const { return train->AllWheels().front()->Speedline->Alpha(); }
    // Picks the device's events for one clip and one kind, keeping their order, so that tests can
    // check both how often something happened and when.
    std::vector<engine::AudioEvent> Events(const std::string& clip, engine::AudioEventKind kind) const {
        std::vector<engine::AudioEvent> out;
        for (const auto& e : device.Events()) {
            if (e.clip == clip && e.kind == kind) out.push_back(e);
        }
        return out;
    }
};

std::string TextureName(const engine::UITexture* widget) {
    // A missing widget or texture gives an empty name, so the comparison fails with a readable
    // message instead of dereferencing null.
    return widget && widget->MainTexture() ? widget->MainTexture()->Name() : std::string();
}

TEST(Train, InitLinesUpOneWagonPerObjectBehindTheLocomotiveAtTheStartPosition) {
    TrainGame g;
    g.train->Init({"ball", "dice", "clock"});
    EXPECT_EQ(g.train->IndexCurrentWagon, -1);
    EXPECT_EQ(g.train->GetTransform().LocalPosition(), game::Scenes::TrainStartPosition());
    // The loop below indexes three wagons, so the test must stop here if there are fewer.
    ASSERT_EQ(g.train->WagonCount(), 3);
    // The locomotive's four wheels and two for each wagon.
    EXPECT_EQ(g.train->AllWheels().size(), 4u + 3u * 2u);
    struct Expected {
        const char* object;
        const char* shadow;
        const char* body;
    };
    const Expected expected[] = {
        {"ball", "circle", "wagon_1"}, {"dice", "square", "wagon_2"}, {"clock", "circle", "wagon_1"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Wagon& wagon = *g.train->Wagons()[static_cast<std::size_t>(i)];
        EXPECT_EQ(wagon.GetSceneObject().Path(), "Root/Stage/Train/Wagons/Wagon:" + std::to_string(i));
        // Wagon centres lie at 0.5, 1.5 and 2.5 widths from the train's origin. That is why the
        // ride tests expect the train at -0.5 widths for wagon 0 and at -1.5 widths for wagon 1:
        // the centre then falls on 0.
        EXPECT_EQ(wagon.GetTransform().LocalPosition(),
                  engine::Vector3(Wagon::Width * (float(i) + 0.5f), 0, 0));
        EXPECT_EQ(wagon.ObjectName, expected[i].object);
        EXPECT_EQ(TextureName(wagon.View.Get()),
                  std::string("Art/Shapes/100_percents/") + expected[i].object);
        EXPECT_EQ(TextureName(wagon.Shadow.Get()),
                  std::string("Art/Shapes/100_percents/Shadow/") + expected[i].shadow);
        EXPECT_EQ(TextureName(wagon.Background.Get()), std::string("Art/IdentifyGame/") + expected[i].body);
    }
    EXPECT_EQ(g.SpeedlineAlpha(), 0.0f);
    // With the index still at -1 and wagons present, the current wagon falls back to the first
    // one.
    EXPECT_EQ(g.train->GetCurrentWagon(), g.train->Wagons()[0].Get()) << "wagon 0 before any has arrived";
    EXPECT_FALSE(g.train->IsLastWagon());
}

TEST(Train, AFreshInitReplacesTheWagonsAndGivesTheirPicturesBack) {
    TrainGame g;
    g.train->Init({"ball", "dice"});
    g.Frame();
    // Forgets what was unloaded so far, so that the checks below see only what the second Init
    // gives back.
    g.loads.unloadedPictures.clear();
    g.train->Init({"tent"});
    // The results are read one frame after Init, which leaves the removal of the old wagon objects
    // that long to take effect.
    g.Frame();
    EXPECT_EQ(g.stage->Find("Train/Wagons")->Children().size(), 1u);
    EXPECT_EQ(g.train->Wagons()[0]->ObjectName, "tent");
    EXPECT_EQ(g.train->AllWheels().size(), 4u + 2u) << "the old wagons' wheels are gone";
    const auto& gone = g.loads.unloadedPictures;
    for (const char* picture : {"Art/Shapes/100_percents/ball", "Art/Shapes/100_percents/dice",
                                "Art/Shapes/100_percents/Shadow/circle", "Art/IdentifyGame/wagon_2"}) {
        EXPECT_NE(std::find(gone.begin(), gone.end(), picture), gone.end()) << picture;
    }
    // The new wagon shows its body although the old wagon 0 gave the same picture back.
    EXPECT_EQ(TextureName(g.train->Wagons()[0]->Background.Get()), "Art/IdentifyGame/wagon_1");
}

TEST(Train, TheFirstRideWaitsASecondThenBringsWagonZeroToTheMiddleInTwo) {
    TrainGame g;
    g.train->Init({"ball", "dice"});
    // Read after Init, because Init is what puts the train at its start position.
    const float start = g.X();
    g.train->ShowNextWagon();
    EXPECT_TRUE(g.train->IsAnimationStarted);
    g.Frame();
    EXPECT_TRUE(g.AllWheels(true)) << "the wheels roll from the call";
    g.Seconds(0.9f);
    EXPECT_FLOAT_EQ(g.X(), start) << "still waiting";
    g.Seconds(1.1f);  // 1 s into the ride: half way, the motion lines at their fullest
    // The ride goes from start to -0.5 widths, so half way is the mean of the two. The wide
    // tolerance leaves room for the sample not falling exactly on the middle of the ride, as the
    // single frame above also took time.
    EXPECT_NEAR(g.X(), (start - 0.5f * Wagon::Width) / 2.0f, 40.0f);
    EXPECT_GT(g.SpeedlineAlpha(), 0.9f);
    EXPECT_EQ(g.train->IndexCurrentWagon, -1);
    // Brings the total to just over 3.05 s, past the end of the ride at 1 + 2 = 3 s.
    g.Seconds(1.05f);
    EXPECT_FALSE(g.train->IsAnimationStarted);
    EXPECT_FLOAT_EQ(g.X(), -0.5f * Wagon::Width) << "wagon 0 in the middle";
    EXPECT_EQ(g.train->IndexCurrentWagon, 0);
    EXPECT_NEAR(g.SpeedlineAlpha(), 0.0f, 1e-4f);
    // The wheels' state is read one frame after the arrival, as it was read one frame after the
    // start.
    g.Frame();
    EXPECT_TRUE(g.AllWheels(false));

    // The next ride starts at once and moves one wagon on.
    g.train->ShowNextWagon();
    // Being past the stop after half a second shows that this ride has no waiting second. The
    // total of 2.1 s below then covers its two seconds of movement.
    g.Seconds(0.5f);
    EXPECT_LT(g.X(), -0.5f * Wagon::Width);
    g.Seconds(1.6f);
    EXPECT_FLOAT_EQ(g.X(), -1.5f * Wagon::Width);
    EXPECT_EQ(g.train->IndexCurrentWagon, 1);
    EXPECT_EQ(g.train->GetCurrentWagon()->ObjectName, "dice");
    EXPECT_TRUE(g.train->IsLastWagon());
}

TEST(Train, ARidePlaysTheMovingSoundQuietlyFromFourHundredMillisecondsToItsEnd) {
    TrainGame g;
    auto* player = game::Application::Game()->AppMediaPlayer;
    // The intro is started before the ride so that the end of the test can tell whether the ride
    // cut it short.
    player->PlaySound("train_intro");
    g.train->Init({"ball"});
    // Taken from the mixer's clock, the one the event times are compared with.
    const double calledAt = g.mixer.Now();
    g.train->ShowNextWagon();
    // Long enough for the ride's end at 3 s and the stop event that goes with it.
    g.Seconds(3.2f);
    const auto started = g.Events("trainMoving", engine::AudioEventKind::Started);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NEAR(started[0].time - calledAt, 0.4, 0.02);
    const auto stopped = g.Events("trainMoving", engine::AudioEventKind::Stopped);
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_NEAR(stopped[0].time - calledAt, 3.0, 0.05) << "stopped when the ride ends";
    EXPECT_FLOAT_EQ(player->LoadSound("trainMoving")->Volume(), 0.3f);
    const auto intro = g.Events("train_intro", engine::AudioEventKind::Stopped);
    ASSERT_EQ(intro.size(), 1u);
    // The reason End means the clip played out; a stop forced by the ride would carry another
    // reason.
    EXPECT_EQ(intro[0].reason, engine::AudioStopReason::End) << "the ride stops no other sound";
}

TEST(Train, ARideAskedForDuringARideIsDropped) {
    TrainGame g;
    g.train->Init({"ball", "dice", "tent"});
    g.train->ShowNextWagon();
    g.Seconds(1.5f);
    g.train->ShowNextWagon();
    // At 3.5 s the first ride has been over for half a second. A ride that had been queued instead
    // of dropped would by now have moved the train on from wagon 0, which the position check would
    // show even though the index would still be 0.
    g.Seconds(2.0f);
    EXPECT_EQ(g.train->IndexCurrentWagon, 0);
    EXPECT_FLOAT_EQ(g.X(), -0.5f * Wagon::Width);
}

TEST(Train, StopAnimationsHaltsTheRideWhereItIsAndStandsTheWheels) {
    TrainGame g;
    g.train->Init({"ball", "dice"});
    g.train->ShowNextWagon();
    // One second into the movement, so the train is between its start and the first stop.
    g.Seconds(2.0f);
    g.train->StopAnimations();
    const float x = g.X();
    EXPECT_FALSE(g.train->IsAnimationStarted);
    // Runs past the moment the ride would have ended, so a leftover arrival step would show up as
    // a changed position or index.
    g.Seconds(2.0f);
    EXPECT_FLOAT_EQ(g.X(), x);
    EXPECT_EQ(g.train->IndexCurrentWagon, -1) << "the wagon never arrived";
    EXPECT_TRUE(g.AllWheels(false));
    // Stopping leaves the train where it is; going back to the start is a separate call.
    g.train->MoveToStartPosition();
    EXPECT_EQ(g.train->GetTransform().LocalPosition(), game::Scenes::TrainStartPosition());

    // A new ride after the stop rolls the wheels again (no stale "stop" halts them).
    g.train->ShowNextWagon();
    g.Seconds(0.5f);
    EXPECT_TRUE(g.AllWheels(true));
}

TEST(Train, AWagonTapReachesTheTrainsCallbackOnlyWhileTheTrainStands) {
    TrainGame g;
    int taps = 0;
    g.train->OnWagonTap = [&] { ++taps; };
    g.train->Init({"ball", "dice"});
    // Belongs to a wagon made by this Init; another Init replaces the wagons, so the reference
    // must not be kept across one.
    auto& button = *g.train->Wagons()[0]->ButtonSimple;
    button.HandleUsersAction();
    EXPECT_EQ(taps, 1);
    g.train->ShowNextWagon();
    // Tapped before any time has passed: the block has to come from the ShowNextWagon call itself,
    // not from the first frame of movement.
    button.HandleUsersAction();
    g.Seconds(0.5f);
    button.HandleUsersAction();
    EXPECT_EQ(taps, 1) << "ignored while moving, the start pause included";
    // 0.5 + 3.0 = 3.5 s after the call the ride is over and taps count again.
    g.Seconds(3.0f);
    button.HandleUsersAction();
    EXPECT_EQ(taps, 2);
}

TEST(Train, WithoutWagonsThereIsNoCurrentWagon) {
    TrainGame g;
    g.train->Init({});
    // The fallback to wagon 0 needs a wagon to fall back to; with an empty list the result is
    // null, so callers have to check.
    EXPECT_EQ(g.train->GetCurrentWagon(), nullptr);
}

}  // namespace
