// The learn activity in the real game, headless, played through the driver as a child would: from
// the game selection, dragging the shapes it sees into the box and swiping the robot's lever down,
// box after box, to the rewards room; and leaving in the middle of a transformation.
#include <cstdlib>
#include <map>

#include "tests/e2e/ActivityPlayers.h"
#include "tests/e2e/GameRunFixture.h"

namespace e2e {
namespace {

// The tests drive the running game with text commands and through `learn`. They judge it by asking
// live objects for their fields or by reading the trace, whose sound events the two static helpers
// filter.
class LearnGameEndToEnd : public GameRunTest {
  protected:
    using Piece = LearnPlayer::Piece;
    // This one player serves every run of a test, also those begun after run.reset() and
    // FreshProcess(), so it must not depend on one particular run.
    LearnPlayer learn{Commands()};

    // Into the learn activity; with `settle`, until the row of shapes has arrived (a 1 s slide, 3 s).
    void OpenLearnGame(int width = 1920, int height = 1200, bool settle = true) {
        OpenActivity("@LearnButton", width, height);
        // Callers that pass `settle` as false do their own waiting, because they want to act or
        // take a picture while the row is still moving.
        if (settle) Run("wait 4.3");
    }

    // The events stay in the order Events gives them, which lets the voice checks address a line
    // by its position.
    static std::vector<json> Started(const std::vector<std::string>& lines) {
        std::vector<json> out;
        for (const json& e : Events(lines, "sound")) {
            if (e["kind"] == "started") out.push_back(e);
        }
        return out;
    }
    // Sounds other than the music that started and never stopped.
    static std::map<std::string, int> LeftPlaying(const std::vector<std::string>& lines) {
        // Counts per name, so a sound started twice and stopped once is still open with a count of
        // 1.
        std::map<std::string, int> open;
        for (const json& e : Events(lines, "sound")) {
            const std::string name = e["name"];
            if (name == "BackgroundMusic") continue;
            if (e["kind"] == "started") ++open[name];
            // A stop event can carry "started": false. Such an event must not cancel a real start,
            // so it is left out; an event without the field counts as a normal stop.
            if (e["kind"] == "stopped" && e.value("started", true)) --open[name];
        }
        // Balanced sounds end at 0 and are dropped, so an empty map means that nothing was left
        // playing.
        std::erase_if(open, [](const auto& entry) { return entry.second <= 0; });
        return open;
    }
};

// The loop notes the shape and object name of each piece as it is played. After the game has quit,
// the trace is compared with these notes, so the expected voice lines follow from what was on
// screen and not from a fixed order.
TEST_F(LearnGameEndToEnd, EveryShapeTurnedIntoAnObjectLeadsToTheRewardsRoom) {
    OpenLearnGame(1920, 1200, false);
    // 2.5 s here and 1.8 s below add up to the 4.3 s that `settle` would have waited, split so
    // that the picture shows the row on its way.
    Run("wait 2.5");
    Screenshot("learn_shapes_arriving.png");
    Run("wait 1.8");
    // The box comes back as a path to be put after "@" in later commands; an empty string means
    // there is no box to play with.
    std::string box = learn.WaitForEmptyBox();
    ASSERT_FALSE(box.empty());
    Run("wait 0.3");
    Screenshot("learn_drag_hint.png");

    std::vector<std::string> shapesLoaded;
    std::vector<std::string> objectsMade;
    int turn = 0;
    // The pieces are read again after each turn, since the one just played is gone. `piece` refers
    // into this vector and stays valid for the whole turn, because the vector is replaced only in
    // the loop's step.
    for (std::vector<Piece> pieces = learn.PiecesOnScreen(); !pieces.empty();
         pieces = learn.PiecesOnScreen(), ++turn) {
        SCOPED_TRACE(turn);
        // Turns 0 to 23 are expected; the limit ends the test if the pieces never run out.
        ASSERT_LE(turn, 30);
        // A child takes the shape nearest to the box first, now and then one further left.
        const Piece& piece = turn % 3 == 1 && pieces.size() > 1 ? pieces[pieces.size() / 2] : pieces.back();
        // Both names are read before the drag, while the piece is still in the row. They are the
        // expected values for the box now and for the voice lines at the end.
        const std::string shape = Command("get #" + std::to_string(piece.id) + " Shape.ShapeName")["value"];
        const std::string object = Command("get #" + std::to_string(piece.id) + " Shape.ObjectName")["value"];
        learn.DragIntoBox(piece, box);
        // Checked before the lever is swiped, so a missed drop is reported as such and not as a
        // lever that did not work.
        ASSERT_EQ(Command("get @" + box + " Box.IsEmpty")["value"], false)
            << "the shape dropped into the box";
        EXPECT_EQ(Command("get @" + box + " Box.ShapeName")["value"], shape);
        if (turn == 0) Screenshot("learn_lever_hint.png");
        Run("wait 0.4");
        learn.SwipeLever();
        Run("wait 0.6");
        ASSERT_EQ(Command("get @LearnGame LearnGamePage.IsAnimationStarted")["value"], true)
            << "the lever went";
        if (turn == 0) {
            Run("wait 6");
            Screenshot("learn_transformation.png");
        }
        shapesLoaded.push_back(shape);
        objectsMade.push_back(object);
        // The last piece ends the loop here, before waiting for another box. With 24 pieces this
        // happens in turn 23.
        if (learn.PiecesOnScreen().empty()) break;
        box = learn.WaitForEmptyBox();
        ASSERT_FALSE(box.empty());
        if (turn == 0) {
            Screenshot("learn_parked_box.png");
            // A tap on the parked box says its object's name again.
            Run("wait 0.2");
            // This tap adds two more sounds to the trace, the ones collected in `told` below. It
            // is done in the first turn only, so exactly one such pair is expected.
            Run("tap @Boxes/Box1");
            Run("wait 0.2");
        }
    }
    ASSERT_EQ(shapesLoaded.size(), 24u) << "three of each of the eight shapes";
    // Searches the raw trace lines for both pieces of text, so a line counts only if it is a
    // navigation and its target is the rewards room.
    auto rewardsOpened = [this] {
        for (const std::string& l : run->GetTrace().Lines()) {
            if (l.find("\"ev\":\"navigate\"") != std::string::npos &&
                l.find("\"to\":\"Rewards\"") != std::string::npos)
                return true;
        }
        return false;
    };
    // Waits in steps of one second, at most 40 of them, and stops as soon as the navigation
    // appears in the trace.
    for (int waited = 0; waited < 40 && !rewardsOpened(); ++waited) Run("wait 1");
    // The gift drops in; a tap opens it and the new toy lands.
    Run("wait 3");
    Run("tap @Rewards/Rooms/PageLayout/BoxContainer/GiftBox");
    Run("wait 2.5");
    Screenshot("learn_rewards_new_toy.png");
    // Quit is called only if the game has not already been asked to quit.
    if (!engine::Application::isQuitRequested()) engine::Application::Quit();
    const std::vector<std::string> lines = run->GetTrace().Lines();

    // The intro, then for every box: the shape's line, then the object's.
    std::vector<std::string> voices;
    for (const json& e : Started(lines)) {
        const std::string name = e["name"];
        // "RobotVoiceOver/" has 15 characters, so substr(15) leaves the bare name, which can be
        // compared with the shape and object names. rfind with position 0 tests for a prefix.
        if (name.rfind("RobotVoiceOver/", 0) == 0) voices.push_back(name.substr(15));
    }
    // One intro and four lines per box: 1 + 4 * 24 = 97. The size is asserted first because the
    // loop below indexes up to the last entry.
    ASSERT_EQ(voices.size(), 1u + 4u * shapesLoaded.size()) << Joined(lines);
    EXPECT_EQ(voices[0], "learning_intro");
    // Box i owns the four entries from 1 + 4 * i. For i = 2 these are 9 to 12: "object", the
    // shape, a phrase beginning with "learning_object_", and the object.
    for (std::size_t i = 0; i < shapesLoaded.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(voices[1 + 4 * i], "object");
        EXPECT_EQ(voices[2 + 4 * i], shapesLoaded[i]);
        EXPECT_EQ(voices[3 + 4 * i].rfind("learning_object_", 0), 0u);
        EXPECT_EQ(voices[4 + 4 * i], objectsMade[i]);
    }
    // The tap on the first parked box: the narrator's phrase, then the object's name.
    std::vector<std::string> told;
    for (const json& e : Started(lines)) {
        const std::string name = e["name"];
        // The names are compared from their first character, so the robot's own lines, which begin
        // with "RobotVoiceOver/", do not match and only the narrator's are kept.
        if (name.rfind("learning_object_", 0) == 0 || name == objectsMade[0]) told.push_back(name);
    }
    ASSERT_EQ(told.size(), 2u) << Joined(lines);
    EXPECT_EQ(told[0].rfind("learning_object_", 0), 0u);
    EXPECT_EQ(told[1], objectsMade[0]);

    // Every shape of the catalogue three times.
    std::map<std::string, int> perShape;
    for (const auto& s : shapesLoaded) ++perShape[s];
    // Eight names with three each account for all 24 turns, so no shape is missing and none comes
    // too often.
    EXPECT_EQ(perShape.size(), 8u);
    for (const auto& [shape, n] : perShape) EXPECT_EQ(n, 3) << shape;

    int transformations = 0;
    for (const json& e : Started(lines))
        transformations += e["name"] == "SoundEffects/Learn/transformation" ? 1 : 0;
    EXPECT_EQ(transformations, 24);

    // The praise and the reward, then the rewards room.
    double praiseAt = -1, rewardAt = -1, rewardsRoomAt = -1;
    // The times start at -1, which the assertions below take as "never happened". If an event
    // comes more than once, the last one counts.
    for (const json& e : Started(lines)) {
        if (std::string(e["name"]).rfind("correct", 0) == 0) praiseAt = e["t"].get<double>();
    }
    for (const json& e : Events(lines, "pref")) {
        if (e["key"] == "RewardsCountValue") {
            EXPECT_EQ(e["value"], 1);
            rewardAt = e["t"].get<double>();
        }
    }
    for (const json& e : Events(lines, "navigate")) {
        if (e["to"] == "Rewards") rewardsRoomAt = e["t"].get<double>();
    }
    ASSERT_GE(praiseAt, 0.0);
    ASSERT_GE(rewardAt, 0.0) << "RewardsCount was written";
    ASSERT_GE(rewardsRoomAt, 0.0) << "the rewards room was opened";
    // The reward has to be saved at the moment the praise starts, within 0.05 s, and not only when
    // the room opens.
    EXPECT_NEAR(rewardAt, praiseAt, 0.05);
    EXPECT_LT(rewardAt, rewardsRoomAt);
    // One sound for the gift appearing and one for the touch that opens it make 2.
    int giftSounds = 0;
    for (const json& e : Started(lines)) {
        giftSounds +=
            e["name"] == "SoundEffects/Rewards/gift_appear" || e["name"] == "SoundEffects/Rewards/gift_touch";
    }
    EXPECT_EQ(giftSounds, 2) << "the gift came and was opened";
}

// Each moment gets its own process and goes through two visits: the first is cut short and must
// fall silent, the second must begin as if the first had not happened.
TEST_F(LearnGameEndToEnd, LeavingAtAnyMomentLeavesNoSoundPlayingAndTheNextVisitStartsFresh) {
    struct Moment {
        const char* name;
        double afterLever;  // seconds after the swipe; negative: while the shapes arrive
        const char* leave;
    };
    // The delays step through one transformation, and the two ways out alternate, so both are
    // tried at early and late moments.
    const Moment moments[] = {
        {"shapes arriving, Escape", -1, "key escape"},
        {"box riding in, home button", 1.0, "tap @LearnGame/HomeButton"},
        {"robot naming the shape, Escape", 3.0, "key escape"},
        {"transforming, home button", 6.5, "tap @LearnGame/HomeButton"},
        {"naming the object, Escape", 10.5, "key escape"},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        FreshProcess();
        // For the negative entry the row must not have settled, so the 2 s wait below ends while
        // the shapes are still arriving.
        OpenLearnGame(1920, 1200, m.afterLever >= 0);
        if (m.afterLever < 0) {
            Run("wait 2");
        } else {
            const std::string box = learn.WaitForEmptyBox();
            ASSERT_FALSE(box.empty());
            learn.DragIntoBox(learn.PiecesOnScreen().back(), box);
            learn.SwipeLever();
            Run("wait " + std::to_string(m.afterLever));
        }
        Run(m.leave);
        if (std::string(m.leave) == "key escape") {
            // Escape goes back to the game selection.
            Run("wait 2");
        } else {
            Run("wait 2.5");
        }
        const std::vector<std::string> lines = run->GetTrace().Lines();
        // The trace is read while the game is still running, so a sound that goes on after the
        // page was left shows up here.
        EXPECT_TRUE(LeftPlaying(lines).empty()) << json(LeftPlaying(lines)).dump();
        EXPECT_EQ(Command("get @LearnGame/Stage/Hint/Hand DragHandHint.IsAnimating")["value"], false);

        // Back in: a fresh row and one empty box.
        const auto before = lines.size();
        // The home button leads further back than Escape does, so the play button has to be tapped
        // before the learn button can be reached.
        if (std::string(m.leave) != "key escape") {
            Run("tap @PlayButton");
            Run("wait 1.5");
        }
        Run("tap @LearnButton");
        Run("wait 4.3");
        const std::string box = learn.WaitForEmptyBox();
        ASSERT_FALSE(box.empty());
        // The full path shows that the boxes count from the first one again and do not carry on
        // from the earlier visit.
        EXPECT_EQ(box, "Root/LearnGame/Stage/Boxes/Box1");
        EXPECT_EQ(learn.PiecesOnScreen().size(), 24u);
        EXPECT_EQ(Command("get @LearnGame LearnGamePage.IsAnimationStarted")["value"], false);
        const std::vector<std::string> again = run->GetTrace().Lines();
        int intros = 0;
        // Starts at the trace length noted before re-entry, so the first visit's intro is not
        // counted.
        for (std::size_t i = before; i < again.size(); ++i) {
            intros +=
                again[i].find("\"started\",\"name\":\"RobotVoiceOver/learning_intro\"") != std::string::npos;
        }
        EXPECT_EQ(intros, 1);
        run.reset();
    }
}

TEST_F(LearnGameEndToEnd, TapsEverywhereAndTwoFingersDuringTheAnimationsChangeNothing) {
    // Does not settle, so that the first round of taps falls into the arrival of the row.
    OpenLearnGame(1920, 1200, false);
    // While the shapes arrive, and then while a box is transformed.
    auto tapAround = [this] {
        // Six columns (300 to 1900) by five rows (100 to 980) give 30 taps across the screen.
        for (int x = 300; x < 1920; x += 320) {
            for (int y = 100; y < 1000; y += 220) Run("tap " + std::to_string(x) + " " + std::to_string(y));
        }
        // Both fingers are down before either moves, and the frames in between let the game see
        // press, move and release separately.
        Run("touch down 1 500 250");
        Run("touch down 2 1400 250");
        Run("frames 2");
        Run("touch move 1 900 700");
        Run("touch move 2 1600 650");
        Run("frames 2");
        Run("touch up 1 900 700");
        Run("touch up 2 1600 650");
    };
    Run("wait 1.2");
    tapAround();
    Run("wait 3.5");
    // Still the full row: neither the taps nor the two fingers took a shape away.
    ASSERT_EQ(learn.PiecesOnScreen().size(), 24u);
    const std::string box = learn.WaitForEmptyBox();
    ASSERT_FALSE(box.empty());
    learn.DragIntoBox(learn.PiecesOnScreen().back(), box);
    learn.SwipeLever();
    Run("wait 1");
    tapAround();
    Run("wait 4");
    tapAround();
    const std::string next = learn.WaitForEmptyBox();
    ASSERT_FALSE(next.empty());
    // A different box shows that the first one was finished and the next one came, in spite of the
    // taps.
    EXPECT_NE(next, box);
    EXPECT_EQ(learn.PiecesOnScreen().size(), 23u);
    if (!engine::Application::isQuitRequested()) engine::Application::Quit();
    const std::vector<std::string> lines = run->GetTrace().Lines();
    int voices = 0, transformations = 0;
    for (const json& e : Started(lines)) {
        const std::string name = e["name"];
        // The intro is left out, so the four lines of the single box remain. Each comparison adds
        // 0 or 1.
        voices += name.rfind("RobotVoiceOver/", 0) == 0 && name != "RobotVoiceOver/learning_intro";
        transformations += name == "SoundEffects/Learn/transformation";
    }
    EXPECT_EQ(voices, 4) << "the shape's line and the object's, each once";
    EXPECT_EQ(transformations, 1);
    for (const json& e : Events(lines, "navigate")) EXPECT_NE(e["to"], "Rewards");
}

TEST_F(LearnGameEndToEnd, TheSceneFitsEveryScreenShape) {
    struct Shape {
        int width, height;
    };
    // The widths are about 1.33, 1.6 and 2.22 times the heights, from a squarish tablet to a long
    // phone.
    for (const Shape shape : {Shape{1024, 768}, Shape{1920, 1200}, Shape{2400, 1080}}) {
        const std::string name = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        SCOPED_TRACE(name);
        FreshProcess();
        OpenLearnGame(shape.width, shape.height);
        const std::string box = learn.WaitForEmptyBox();
        ASSERT_FALSE(box.empty());
        const auto pieces = learn.PiecesOnScreen();
        ASSERT_EQ(pieces.size(), 24u);
        // Every shape lies whole on the screen, and so do the box, the lever and the robot's head.
        const double pixelsPerWorld = shape.height / 2.0;
        for (const Piece& p : pieces) {
            const json at = Command("pos #" + std::to_string(p.id));
            // The view is taken as two world units high, so at 1200 pixels one unit is 600 pixels.
            // A piece 0.2 units wide then covers 120 pixels, and `half` is 60.
            const double half = at["worldSize"][0].get<double>() * pixelsPerWorld / 2.0;
            EXPECT_GT(p.x - half, 0.0);
            EXPECT_LT(p.x + half, shape.width);
            EXPECT_GT(p.y, 0.0);
        }
        for (const std::string& target : {"@" + box, std::string("@LearnGame/Stage/Robot/Lever"),
                                          std::string("@LearnGame/Stage/Robot/Head/Face")}) {
            const json at = Command("pos " + target);
            // Asserted first, because the lines below read the "screen" values out of this answer.
            ASSERT_EQ(at["ok"], true) << target << at.dump();
            EXPECT_GT(at["screen"][0].get<double>(), 0.0) << target;
            EXPECT_LT(at["screen"][0].get<double>(), shape.width) << target;
            EXPECT_GT(at["screen"][1].get<double>(), 0.0) << target;
            EXPECT_LT(at["screen"][1].get<double>(), shape.height) << target;
        }
        Screenshot("learn_" + name + "_hint.png");
        learn.DragIntoBox(pieces[pieces.size() / 2], box);
        Run("wait 0.3");
        learn.SwipeLever();
        Run("wait 7");
        Screenshot("learn_" + name + "_transformation.png");
        run.reset();
    }
}

}  // namespace
}  // namespace e2e
