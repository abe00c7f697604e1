// The find activity in the real game, headless, played through the driver as a child would: from the
// game selection, reading which hidden objects have the asked shape and tapping them, to the rewards
// room; and leaving it at any moment.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "tests/e2e/ActivityPlayers.h"
#include "tests/e2e/GameRunFixture.h"

namespace e2e {
namespace {

class FindGameEndToEnd : public GameRunTest {
  protected:
    FindPlayer room{Commands()};
    json Field(int id, const std::string& field) { return room.Field(id, field); }
    void Tap(int id) { Run("tap #" + std::to_string(id)); }
    // The objects of each shape, from the game's own catalogue.
    static std::map<std::string, std::set<std::string>> Catalogue() {
        std::map<std::string, std::set<std::string>> out;
        for (const auto& [shape, objects] : Player::Catalogue())
            out[shape].insert(objects.begin(), objects.end());
        return out;
    }

    void OpenFindGame(int width = 1920, int height = 1200) {
        OpenActivity("@FindButton", width, height);
        Run("wait 0.5");
    }

    std::vector<std::string> Lines() {
        if (!engine::Application::isQuitRequested()) engine::Application::Quit();
        return run->GetTrace().Lines();
    }
    static int LogCount(const std::vector<std::string>& lines, const std::string& text) {
        int n = 0;
        for (const json& e : Events(lines, "log")) n += e["text"] == text ? 1 : 0;
        return n;
    }
    // Names of the sounds that started in order, without the background music.
    static std::vector<std::string> Voices(const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const json& e : SoundEvents(lines, "started")) {
            if (e["name"] != "BackgroundMusic") out.push_back(e["name"].get<std::string>());
        }
        return out;
    }
    // Sounds (but the music) that started and were still playing, or were still scheduled, at `time`.
    static std::vector<std::string> PlayingAt(const std::vector<std::string>& lines, double time) {
        std::map<std::string, bool> playing;
        for (const json& e : Events(lines, "sound")) {
            if (e["name"] == "BackgroundMusic" || e["t"].get<double>() > time + 1e-6) continue;
            const std::string name = e["name"].get<std::string>();
            if (e["kind"] == "started" || e["kind"] == "scheduled") playing[name] = true;
            if (e["kind"] == "stopped") playing[name] = false;
        }
        std::vector<std::string> out;
        for (const auto& [name, on] : playing) {
            if (on) out.push_back(name);
        }
        return out;
    }
};

TEST_F(FindGameEndToEnd, EveryObjectOfTheAskedShapeFoundLeadsToTheRewardsRoom) {
    OpenFindGame();
    const std::string shape = room.Shape();
    const auto catalogue = Catalogue();
    ASSERT_TRUE(catalogue.count(shape)) << shape;

    // Twelve objects (three of the shape), three toys, each on its own place.
    const auto places = room.Shown("Places");
    const auto toyPlaces = room.Shown("ToyPlaces");
    int toys = 0, ofShape = 0;
    for (const auto* list : {&places, &toyPlaces}) {
        for (const auto& p : *list) {
            toys += p.object.rfind("toy-", 0) == 0 ? 1 : 0;
            ofShape += catalogue.at(shape).count(p.object) ? 1 : 0;
        }
    }
    EXPECT_EQ(places.size() + toyPlaces.size(), 15u);
    EXPECT_EQ(toys, 3);
    EXPECT_EQ(ofShape, 3);
    Run("wait 1");
    Screenshot("find_start.png");

    // The first hint comes as the intro ends, on its way to an object of the shape.
    const auto introEnd = [&] {
        const auto lines = run->GetTrace().Lines();
        const auto ended = SoundEvents(lines, "stopped", shape);
        return ended.empty() ? -1.0 : ended.front()["at"].get<double>();
    };
    for (int i = 0; i < 100 && Command("get @FindGame/Hint/Hand TapHandHint.IsAnimating")["value"] != true;
         ++i) {
        Run("wait 0.1");
    }
    ASSERT_EQ(Command("get @FindGame/Hint/Hand TapHandHint.IsAnimating")["value"], true);
    ASSERT_GE(introEnd(), 0.0) << "the hint waits for the intro";
    EXPECT_NEAR(Command("wait 0")["t"].get<double>(), introEnd(), 0.15);
    Screenshot("find_hint.png");
    const json target = Command("get @FindGame/Hint/Hand TapHandHint.TargetPosition")["value"];
    bool onAnObjectOfTheShape = false;
    for (int id : room.ToFind()) {
        const json world = Command("pos #" + std::to_string(id))["world"];
        onAnObjectOfTheShape =
            onAnObjectOfTheShape || (std::abs(world[0].get<double>() - target[0].get<double>()) < 1e-3 &&
                                     std::abs(world[1].get<double>() - target[1].get<double>()) < 1e-3);
    }
    EXPECT_TRUE(onAnObjectOfTheShape) << target.dump();

    // A toy does not answer; two quick wrong taps both shake, and only the first is voiced.
    for (const auto* list : {&places, &toyPlaces}) {
        for (const auto& p : *list) {
            if (p.object.rfind("toy-", 0) == 0) Tap(p.id);
        }
    }
    const auto wrong = room.Distractors();
    ASSERT_GE(wrong.size(), 2u);
    Tap(wrong[0]);
    Tap(wrong[1]);
    EXPECT_EQ(Command("get #" + std::to_string(wrong[0]) + " Animator.CurrentState")["value"], "incorrect");
    EXPECT_EQ(Command("get #" + std::to_string(wrong[1]) + " Animator.CurrentState")["value"], "incorrect");
    Screenshot("find_wrong_tap.png");
    Run("wait 3");

    for (int found = 0; found < 3; ++found) {
        SCOPED_TRACE(found);
        const auto toFind = room.ToFind();
        ASSERT_EQ(toFind.size(), static_cast<std::size_t>(3 - found));
        Tap(toFind[0]);
        // During the flight every tap is ignored.
        Run("wait 0.4");
        if (toFind.size() > 1) Tap(toFind[1]);
        Tap(wrong[0]);
        if (found == 0) Screenshot("find_flight.png");
        Run("wait 1.7");
        EXPECT_EQ(Field(toFind[0], "IsSnapped"), true);
        EXPECT_EQ(Field(toFind[0], "IsAnimationRun"), false);
        EXPECT_EQ(Command("get @FindGame FindGamePage.CurrentTargetPositionIndex")["value"], found + 1);
        // The object rests on its slot.
        const json at = Command("pos #" + std::to_string(toFind[0]))["world"];
        const json slot = Command("pos @FindGame/Slots/Slot" + std::to_string(found))["world"];
        EXPECT_NEAR(at[0].get<double>(), slot[0].get<double>(), 1e-3);
        EXPECT_NEAR(at[1].get<double>(), slot[1].get<double>(), 1e-3);
        if (found < 2) Run("wait 1.5");
    }
    Screenshot("find_all_found.png");
    Run("wait 4");
    const std::vector<std::string> lines = Lines();

    EXPECT_EQ(LogCount(lines, "CorrectAnswer"), 3);
    EXPECT_EQ(LogCount(lines, "IncorrectAnswer"), 2) << "toys and taps during flights do not answer";

    // The voice lines in their order: the task, one correction line, then for each found object the
    // insertion and a praise, the finish for the last one.
    const auto voices = Voices(lines);
    ASSERT_GE(voices.size(), 2u + 2u + 2u * 3u);
    EXPECT_EQ(voices[0], "find_intro");
    EXPECT_EQ(voices[1], shape);
    EXPECT_EQ(voices[2], "SoundEffects/Identify/click_shape");
    EXPECT_EQ(voices[3].rfind("incorrect", 0), 0u) << voices[3];
    std::size_t at = 4;
    for (int found = 0; found < 3; ++found) {
        ASSERT_LT(at + 1, voices.size());
        EXPECT_EQ(voices[at], "SoundEffects/FindActivity/item_insertion");
        if (found < 2) {
            EXPECT_EQ(voices[at + 1].rfind("correct", 0), 0u) << voices[at + 1];
        } else {
            EXPECT_EQ(voices[at + 1], "find_finish");
        }
        at += 2;
    }
    EXPECT_EQ(SoundEvents(lines, "started", "SoundEffects/Identify/click_shape").size(), 1u);

    // The praise 899 ms after the tap: the insertion starts at the tap.
    const auto insertions = SoundEvents(lines, "started", "SoundEffects/FindActivity/item_insertion");
    ASSERT_EQ(insertions.size(), 3u);
    const auto finish = SoundEvents(lines, "started", "find_finish");
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_NEAR(finish[0]["t"].get<double>() - insertions[2]["t"].get<double>(), 0.9, 0.04);

    ExpectRewardThenRewardsRoom(lines, "FindGame", "find_finish");
}

TEST_F(FindGameEndToEnd, LeavingAtAnyMomentStopsEverySoundAndTheNextVisitStartsAfresh) {
    struct Moment {
        const char* name;
        const char* leave;  // the driver command that leaves
        double after;       // seconds after the first found object's tap (negative: during the intro)
    };
    for (const Moment m : {Moment{"escape during the intro", "key escape", -1.0},
                           Moment{"home button during a flight", "tap @FindGame/HomeButton", 0.3},
                           Moment{"escape during the praise", "key escape", 1.0}}) {
        SCOPED_TRACE(m.name);
        FreshProcess();
        OpenFindGame();
        const std::string first = room.Shape();
        if (m.after < 0) {
            Run("wait 0.5");
        } else {
            Run("wait 3");
            const auto toFind = room.ToFind();
            ASSERT_FALSE(toFind.empty());
            Tap(toFind[0]);
            Run("wait " + std::to_string(m.after));
        }
        Run(m.leave);
        const double leftAt = Command("wait 0")["t"].get<double>();
        Run("wait 2");
        EXPECT_EQ(Command("find FindGame")["objects"][0]["active"], false);
        if (std::string(m.leave).find("Home") != std::string::npos) {
            // The home button leads to the start menu.
            Run("tap @PlayButton");
            Run("wait 1.5");
        }
        // Back in: a fresh task with the next shape, nothing found yet.
        Run("tap @FindButton");
        Run("wait 0.5");
        EXPECT_NE(room.Shape(), first);
        EXPECT_EQ(Command("get @FindGame FindGamePage.CurrentTargetPositionIndex")["value"], 0);
        EXPECT_EQ(room.ToFind().size(), 3u);
        for (const auto& p : room.Shown("Places")) {
            if (p.object.rfind("toy-", 0) != 0) {
                EXPECT_EQ(Field(p.id, "IsSnapped"), false) << p.object;
            }
        }
        const std::vector<std::string> lines = Lines();
        EXPECT_TRUE(PlayingAt(lines, leftAt + 0.05).empty()) << Joined(lines);
        for (const json& e : SoundEvents(lines, "started")) {
            const double t = e["t"].get<double>();
            if (t > leftAt + 1e-6 && t < leftAt + 2.0) {
                EXPECT_EQ(e["name"], "BackgroundMusic") << e.dump();
            }
        }
        run.reset();
    }
}

TEST_F(FindGameEndToEnd, ThePictureFitsEveryShapeOfScreen) {
    struct Shape {
        int width, height;
    };
    for (const Shape s : {Shape{1024, 768}, Shape{1920, 1200}, Shape{2400, 1080}}) {
        const std::string name = std::to_string(s.width) + "x" + std::to_string(s.height);
        SCOPED_TRACE(name);
        FreshProcess();
        OpenFindGame(s.width, s.height);
        Run("wait 1");
        // Every place and slot is whole on the screen and a fingertip large.
        std::vector<std::string> targets;
        for (const char* pattern :
             {"FindGame/Room/Places/*", "FindGame/Room/ToyPlaces/*", "FindGame/Room/Slots/*"}) {
            const json found = Command(std::string("find ") + pattern);
            for (const json& o : found["objects"]) {
                if (o["active"].get<bool>() &&
                    (FindPlayer::IsPlace(o) || std::string(pattern).find("Slots") != std::string::npos))
                    targets.push_back("#" + std::to_string(o["id"].get<int>()));
            }
        }
        EXPECT_EQ(targets.size(), 18u);
        for (const std::string& t : targets) {
            const json at = Command("pos " + t);
            ASSERT_EQ(at["ok"], true) << at.dump();
            const double x = at["screen"][0].get<double>(), y = at["screen"][1].get<double>();
            const double w = at["size"][0].get<double>(), h = at["size"][1].get<double>();
            EXPECT_GE(x - w / 2, 0.0) << t;
            EXPECT_LE(x + w / 2, s.width) << t;
            EXPECT_GE(y - h / 2, 0.0) << t;
            EXPECT_LE(y + h / 2, s.height) << t;
            EXPECT_GE(std::min(w, h), 0.065 * s.height) << t << " is too small to tap";
        }
        Screenshot("find_" + name + ".png");
        run.reset();
    }
}

}  // namespace
}  // namespace e2e
