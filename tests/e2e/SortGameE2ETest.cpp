// The sort activity in the real game, headless, played through the driver as a child would: from the
// game selection, reading the bottom cabin's shape and dragging the object of that shape into it, cabin
// after cabin, to the rewards room; wrong objects, other cabins, taps and leaving on the way.
#include <algorithm>
#include <cstdlib>
#include <map>

#include "tests/e2e/ActivityPlayers.h"
#include "tests/e2e/GameRunFixture.h"

namespace e2e {
namespace {

constexpr int kCabins = SortPlayer::kCabins;

// Drives the activity with text commands and judges it from two sources: properties read from live
// objects with Get, and the trace of events. The helpers that need only trace lines are static and
// work on a whole run as well as on a chunk of it.
class SortGameEndToEnd : public GameRunTest {
  protected:
    SortPlayer sort{Commands()};
    json Get(const std::string& target, const std::string& field) { return sort.Get(target, field); }
    json Screen(const std::string& target) { return sort.Screen(target); }
    static std::string Point(const json& p) { return Player::Point(p); }

    void OpenSortGame(int width = 1920, int height = 1200) {
        OpenActivity("@SortButton", width, height);
        Run("wait 1");
    }

    // Keeps trace order and repeats, so callers can count the names, search for the first load or
    // compare the sequence. Other kinds of sound event are left out.
    static std::vector<std::string> Started(const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const json& e : Events(lines, "sound")) {
            if (e["kind"] == "started") out.push_back(e["name"].get<std::string>());
        }
        return out;
    }
    // Matches by prefix, because rfind from position 0 succeeds only at the start of a name.
    // "incorrect" therefore counts "incorrect3" and "incorrect_car" alike, but "correct" does not
    // count "incorrect3".
    static int Count(const std::vector<std::string>& names, const std::string& prefix) {
        int n = 0;
        for (const auto& s : names) n += s.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    // Every sound but the music that was playing or waiting to play at `t` is stopped by `t` + 0.05 s.
    static void ExpectSilentAfter(const std::vector<std::string>& lines, double t) {
        // Holds the latest event for a sound name, as later lines overwrite earlier ones; this
        // relies on the trace being in time order. A sound stopped and then started again counts
        // as left playing, and one without an event in the time considered isn't judged.
        std::map<std::string, json> last;
        for (const json& e : Events(lines, "sound")) {
            if (e["name"] != "BackgroundMusic" && e["t"].get<double>() <= t + 0.05) last[e["name"]] = e;
        }
        for (const auto& [name, e] : last) {
            EXPECT_EQ(e["kind"], "stopped") << name << " left playing: " << e.dump();
        }
    }
};

TEST_F(SortGameEndToEnd, EveryCabinLoadedWithTheObjectOfItsShapeLeadsToTheRewardsRoom) {
    OpenSortGame();
    Screenshot("sort_start.png");
    Run("wait 3.6");
    ASSERT_EQ(Get("@SortGame/Hint/Hand", "DragHandHint.IsAnimating"), true) << "the hand shows the drag";
    Screenshot("sort_hint.png");

    // A wrong object held over the bottom cabin: one correction however long it hovers; over another
    // empty cabin: one reminder; let go far from its slot, it flies back and lands with a thud.
    const std::string cabin = sort.BottomCabin();
    const std::string shape = Get(cabin, "Cabin.ShapeName").get<std::string>();
    auto objects = sort.ObjectsOnGround();
    std::string wrong;
    for (const auto& [s, id] : objects) {
        if (s != shape) wrong = id;
    }
    ASSERT_FALSE(wrong.empty());
    const json from = Screen(wrong);
    const json box = Screen(cabin + "/Box");
    const json other = Screen("@Cabin3/Box");
    Command("trace");
    Run("touch down 1 " + Point(from));
    Run("frames 2");
    Run("touch move 1 " + Point(box));
    Run("wait 0.5");
    // Shifts the finger 4 pixels to the right at the same height: the y part is cut out after the
    // space in the point's text, so "800 300" becomes 804 and 300. A further move inside the same
    // cabin must not bring a second correction.
    Run("touch move 1 " + std::to_string(box[0].get<double>() + 4) + " " +
        Point(box).substr(Point(box).find(' ') + 1));
    Run("wait 0.5");
    Screenshot("sort_wrong_object.png");
    Run("touch move 1 " + Point(other));
    Run("wait 0.5");
    Run("touch move 1 " + Point(box));
    Run("wait 0.3");
    Run("touch up 1 " + Point(box));
    Run("wait 1.3");
    EXPECT_EQ(Get(cabin, "Cabin.IsFull"), false);
    {
        std::vector<std::string> chunk;
        const json events = Command("trace");
        for (const json& e : events["events"]) chunk.push_back(e.dump());
        const auto heard = Started(chunk);
        EXPECT_EQ(Count(heard, "incorrect_car"), 1) << Joined(chunk);
        // The prefix "incorrect" takes in the reminder about the other cabin too, so that one is
        // subtracted: "incorrect_car" and, say, "incorrect3" give 2 - 1 = 1.
        EXPECT_EQ(Count(heard, "incorrect") - Count(heard, "incorrect_car"), 1) << "one correction per drag";
        EXPECT_EQ(Count(heard, "SoundEffects/SortActivity/item_drop_onto_the_ground"), 1);
    }
    // A new drag may correct again.
    Run("drag " + Point(Screen(wrong)) + " " + Point(box) + " 0.5");
    Run("wait 1.3");

    // Two taps on one object within 3 s name it once.
    Run("tap " + wrong);
    Run("wait 0.4");
    Run("tap " + wrong);
    Run("wait 1.5");

    for (int i = 0; i < kCabins; ++i) {
        SCOPED_TRACE(i);
        sort.LoadBottomCabin();
        if (i == 0) Screenshot("sort_after_first_cabin.png");
        // HasFailure also sees the checks made before the loop, so a failed wrong drag ends the
        // test after the first cabin. The later cabins depend on the wheel having turned.
        if (HasFailure()) return;
    }
    EXPECT_EQ(Get("@SortGame", "SortGamePage.IsGameFinished"), true);
    Screenshot("sort_wheel_full.png");
    Run("wait 6");
    if (!engine::Application::isQuitRequested()) engine::Application::Quit();
    // These are the lines of the whole run, including those already read as a chunk above. That is
    // why two corrections and two thuds are expected below: one from the first wrong drag and one
    // from the second.
    const std::vector<std::string> lines = run->GetTrace().Lines();
    const std::vector<std::string> started = Started(lines);

    // Before the first load (later drags on their way down may pass over other cabins too).
    const auto firstLoad =
        std::find(started.begin(), started.end(), "SoundEffects/SortActivity/item_gets_loaded");
    // If nothing was loaded, firstLoad is the end and `before` holds the whole run.
    const std::vector<std::string> before(started.begin(), firstLoad);
    int corrections = 0;
    for (int n = 1; n <= 7; ++n) corrections += Count(before, "incorrect" + std::to_string(n));
    EXPECT_EQ(corrections, 2) << "one per drag over the bottom cabin";
    EXPECT_EQ(Count(before, "SoundEffects/SortActivity/item_drop_onto_the_ground"), 2);
    EXPECT_EQ(std::count(before.begin(), before.end(), "object"), 1) << "two taps within 3 s";

    // The voice: the intro, then "correct" with the count of loaded cabins, 1 to 14, and the finish.
    std::vector<std::string> voice;
    for (const auto& s : started) {
        if (s == "carousel_intro" || s == "carousel_finish" || (s.rfind("correct", 0) == 0))
            voice.push_back(s);
    }
    std::vector<std::string> expected{"carousel_intro"};
    // Fourteen praises for fifteen cabins: the last load is answered by the finishing voice
    // instead of "correct15". Comparing whole vectors checks the order and rules out repeats as
    // well as missing lines.
    for (int n = 1; n < kCabins; ++n) expected.push_back("correct" + std::to_string(n));
    expected.push_back("carousel_finish");
    EXPECT_EQ(voice, expected);
    EXPECT_EQ(Count(started, "SoundEffects/SortActivity/item_gets_loaded"), kCabins);
    EXPECT_EQ(Count(started, "carousel_intro"), 1);

    double rewardAt = -1.0;
    for (const json& e : Events(lines, "pref")) {
        if (e["key"] == "RewardsCountValue") {
            EXPECT_EQ(e["value"], 1);
            rewardAt = e["t"].get<double>();
        }
    }
    ASSERT_GE(rewardAt, 0.0) << "RewardsCount was written";
    double rewardsRoomAt = -1.0;
    for (const json& e : Events(lines, "navigate")) {
        if (e["to"] == "Rewards" && !e.contains("dropped")) {
            EXPECT_EQ(e["from"], "SortGame");
            rewardsRoomAt = e["t"].get<double>();
        }
    }
    ASSERT_GE(rewardsRoomAt, 0.0) << "the rewards room was opened";
    EXPECT_LT(rewardAt, rewardsRoomAt);
    double finishStoppedAt = -1.0;
    for (const json& e : Events(lines, "sound")) {
        // Reads `at` where the other times come from `t`. If the voice is not stopped, -1 remains
        // and the comparison below fails, because rewardsRoomAt is at least 0 and the tolerance is
        // 0.05.
        if (e["name"] == "carousel_finish" && e["kind"] == "stopped") finishStoppedAt = e["at"].get<double>();
    }
    EXPECT_NEAR(rewardsRoomAt, finishStoppedAt, 0.05) << "when the finishing voice ends";
}

// Makes the same visit once for each way out, then a second visit in the same run. Two cabins are
// loaded first, so that leftovers of the earlier visit would show in the wheel index and in
// IsFull.
TEST_F(SortGameEndToEnd, LeavingMidActivityIsSilentAndTheNextVisitStartsFresh) {
    struct Way {
        const char* name;
        const char* command;
    };
    for (const Way way : {Way{"escape", "key escape"}, Way{"home button", "tap @SortGame/HomeButton"}}) {
        SCOPED_TRACE(way.name);
        FreshProcess();
        OpenSortGame();
        Run("wait 3");
        sort.LoadBottomCabin();
        sort.LoadBottomCabin();
        // Leave while the next object drops in and the praise plays.
        const std::string cabin = sort.BottomCabin();
        const std::string shape = Get(cabin, "Cabin.ShapeName").get<std::string>();
        Run("drag " + Point(Screen(sort.ObjectsOnGround().at(shape))) + " " + Point(Screen(cabin + "/Box")) +
            " 0.5");
        Run("wait 0.7");
        // A wait of zero is sent for the time in its reply, the moment just before leaving.
        const double leftAt = Command("wait 0")["t"].get<double>();
        Run(way.command);
        Run("wait 2");
        // The 0.05 s added here and the 0.05 s inside the helper make 0.1 s in all: when leaving
        // at 20.0, events up to 20.1 are judged. A sound started later than that isn't looked at.
        ExpectSilentAfter(run->GetTrace().Lines(), leftAt + 0.05);

        // After escape the sort button can be tapped at once. The home button goes further back,
        // to the play button, so it needs one more tap and time for the page change.
        if (std::string(way.name) == "escape") {
            Run("tap @SortButton");
        } else {
            Run("tap @PlayButton");
            Run("wait 1.5");
            Run("tap @SortButton");
        }
        Run("wait 1");
        EXPECT_EQ(Get("@SortGame/Wheel", "FerrisWheel.IndexCurrentCabin"), 0);
        for (int i = 0; i < kCabins; ++i)
            EXPECT_EQ(Get("@Cabin" + std::to_string(i), "Cabin.IsFull"), false) << i;
        EXPECT_EQ(sort.ObjectsOnGround().size(), 4u);
        EXPECT_EQ(Get("@SortGame", "SortGamePage.IsGameFinished"), false);
        run.reset();
    }
}

// Moves the finger in a few quick jumps, so the wrong-cabin line is still new when the object is
// dropped. The events are then compared by time: the line has to be stopped no later than the
// praise starts.
TEST_F(SortGameEndToEnd, TheRightObjectCarriedPastAnotherCabinIsPraisedWithoutTheWrongCabinLineUnderneath) {
    OpenSortGame();
    Run("wait 3");
    const std::string cabin = sort.BottomCabin();
    const std::string shape = Get(cabin, "Cabin.ShapeName").get<std::string>();
    const std::string object = sort.ObjectsOnGround().at(shape);
    Command("trace");
    // The way a child often goes: up past a cabin beside the bottom one, then down into it.
    Run("touch down 1 " + Point(Screen(object)));
    // Two frames between the steps let the game see the finger at each place; without them the
    // moves could fall together and the cabin passed would go unnoticed.
    Run("frames 2");
    Run("touch move 1 " + Point(Screen("@Cabin3/Box")));
    Run("frames 2");
    Run("touch move 1 " + Point(Screen(cabin + "/Box")));
    Run("frames 2");
    Run("touch up 1 " + Point(Screen(cabin + "/Box")));
    Run("wait 3");
    ASSERT_EQ(Get(cabin, "Cabin.IsFull"), true);
    std::vector<std::string> chunk;
    const json events = Command("trace");
    for (const json& e : events["events"]) chunk.push_back(e.dump());
    double wrongStarted = -1, wrongStopped = -1, praised = -1;
    for (const json& e : Events(chunk, "sound")) {
        const double t = e["t"].get<double>();
        if (e["name"] == "incorrect_car" && e["kind"] == "started") wrongStarted = t;
        if (e["name"] == "incorrect_car" && e["kind"] == "stopped" && wrongStopped < 0) wrongStopped = t;
        if (e["name"] == "correct1" && e["kind"] == "started") praised = t;
    }
    ASSERT_GE(wrongStarted, 0) << "the cabin passed said so: " << Joined(chunk);
    ASSERT_GE(praised, 0) << Joined(chunk);
    // Needed besides the comparison below, which a wrongStopped of -1 would pass.
    EXPECT_GE(wrongStopped, 0) << Joined(chunk);
    EXPECT_LE(wrongStopped, praised) << "the praise is spoken over the wrong-cabin line: " << Joined(chunk);
}

TEST_F(SortGameEndToEnd, TheHandCarriesACopyAsLargeAsTheObjectOnEveryScreenShape) {
    struct Shape {
        int width, height;
    };
    for (const Shape s : {Shape{1024, 768}, Shape{1920, 1200}, Shape{2560, 1080}}) {
        const std::string name = std::to_string(s.width) + "x" + std::to_string(s.height);
        SCOPED_TRACE(name);
        FreshProcess();
        OpenSortGame(s.width, s.height);
        bool shown = false;
        // Polls in steps of 0.1 s for up to 10 s, so the sizes are read soon after the hint shows
        // its copy, not after a fixed wait that might miss it.
        for (int i = 0; i < 100 && !shown; ++i) {
            Run("wait 0.1");
            shown = Command("find SortGame/Hint/Hand/CarriedObject")["objects"].size() == 1;
        }
        ASSERT_TRUE(shown) << "the hint came";
        const std::string shape = Get(sort.BottomCabin(), "Cabin.ShapeName").get<std::string>();
        const json object = Command("pos " + sort.ObjectsOnGround().at(shape));
        const json copy = Command("pos @SortGame/Hint/Hand/CarriedObject");
        ASSERT_EQ(copy["ok"], true) << copy.dump();
        for (int axis = 0; axis < 2; ++axis) {
            EXPECT_NEAR(copy["size"][axis].get<double>(), object["size"][axis].get<double>(), 2.0)
                << "copy " << copy.dump() << " object " << object.dump();
        }
        run.reset();
    }
}

// Finger 1 holds a wrong object while finger 2 tries to bring the right one, so a full cabin could
// only come from the second finger.
TEST_F(SortGameEndToEnd, TwoFingersMoveOnlyTheObjectTakenFirst) {
    OpenSortGame();
    Run("wait 3");
    const std::string cabin = sort.BottomCabin();
    const std::string shape = Get(cabin, "Cabin.ShapeName").get<std::string>();
    const auto objects = sort.ObjectsOnGround();
    std::string wrong;
    for (const auto& [s, id] : objects) {
        if (s != shape) wrong = id;
    }
    const json box = Screen(cabin + "/Box");
    Run("touch down 1 " + Point(Screen(wrong)));
    Run("touch down 2 " + Point(Screen(objects.at(shape))));
    Run("frames 2");
    Run("touch move 2 " + Point(box));
    Run("wait 0.5");
    EXPECT_EQ(Get(cabin, "Cabin.IsFull"), false) << "the second finger holds nothing";
    Run("touch up 2 " + Point(box));
    Run("touch up 1 " + Point(Screen(wrong)));
    Run("wait 1.5");
    sort.LoadBottomCabin();
    // Only the load just made may have turned the wheel. Had the second finger filled a cabin too,
    // the index would be 2.
    EXPECT_EQ(Get("@SortGame/Wheel", "FerrisWheel.IndexCurrentCabin"), 1);
}

TEST_F(SortGameEndToEnd, ACabinTappedNamesItsShapeOnceIn3SecondsAndAFullOneSaysNothing) {
    OpenSortGame();
    Run("wait 3");
    const std::string cabin = sort.BottomCabin();
    const std::string shape = Get(cabin, "Cabin.ShapeName").get<std::string>();
    Command("trace");
    Run("tap " + cabin + "/Box");
    Run("wait 0.5");
    Run("tap " + cabin + "/Box");
    // Long enough to outlast the 3 s in which a shape is named once. With this wait and the one
    // after the load, the silence of the last tap comes from the cabin being full and not from the
    // earlier naming.
    Run("wait 3");
    sort.LoadBottomCabin();
    Run("wait 3");
    Run("tap @Cabin0/Box");
    Run("wait 1");
    std::vector<std::string> chunk;
    const json events = Command("trace");
    for (const json& e : events["events"]) chunk.push_back(e.dump());
    const auto heard = Started(chunk);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "object"), 1) << Joined(chunk);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), shape), 1) << Joined(chunk);
}

TEST_F(SortGameEndToEnd, TheWheelAndTheObjectsFitOtherScreenShapes) {
    struct Shape {
        int width, height;
    };
    for (const Shape s : {Shape{1024, 768}, Shape{2400, 1080}, Shape{1920, 1200}}) {
        const std::string name = std::to_string(s.width) + "x" + std::to_string(s.height);
        SCOPED_TRACE(name);
        FreshProcess();
        OpenSortGame(s.width, s.height);
        Run("wait 3");
        sort.LoadBottomCabin();
        Screenshot("sort_" + name + ".png");
        std::vector<std::string> targets;
        for (const auto& [shape, id] : sort.ObjectsOnGround()) targets.push_back(id);
        for (int i = 0; i < kCabins; ++i) targets.push_back("@Cabin" + std::to_string(i) + "/Box");
        for (const auto& t : targets) {
            const json at = Command("pos " + t);
            ASSERT_EQ(at["ok"], true) << at.dump();
            const double x = at["screen"][0].get<double>(), y = at["screen"][1].get<double>();
            const double w = at["size"][0].get<double>(), h = at["size"][1].get<double>();
            EXPECT_GT(x - w / 2, 0.0) << t;
            EXPECT_LT(x + w / 2, s.width) << t;
            EXPECT_GT(y - h / 2, 0.0) << t;
            EXPECT_LT(y + h / 2, s.height) << t;
            // The smaller side decides, scaled by the screen height: at least 53.76 pixels at 768,
            // 75.6 at 1080 and 84 at 1200.
            EXPECT_GE(std::min(w, h), 0.07 * s.height) << t << ": big enough for a small finger";
        }
        run.reset();
    }
}

}  // namespace
}  // namespace e2e
