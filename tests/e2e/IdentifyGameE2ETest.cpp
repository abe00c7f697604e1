// The identify activity in the real game, headless, played through the driver as a child would:
// from the game selection, reading what each wagon carries and tapping the button of its shape,
// wagon after wagon, to the rewards room; and leaving at any moment, by Escape or the home button,
// without a sound left behind.
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>

#include "tests/e2e/ActivityPlayers.h"
#include "tests/e2e/GameRunFixture.h"

namespace e2e {
namespace {

constexpr int kWagons = IdentifyPlayer::kWagons;
constexpr const char* kRightClick = "SoundEffects/Identify/correct_answer_click";
constexpr const char* kWrongClick = "SoundEffects/Identify/click_shape";

class IdentifyGameEndToEnd : public GameRunTest {
  protected:
    IdentifyPlayer train{Commands()};
    json Get(const std::string& target, const std::string& field) { return train.Get(target, field); }

    // From the start menu into the identify activity (its first wagon on the way).
    void OpenIdentifyGame(int width = 1920, int height = 1200) {
        OpenActivity("@IdentifyButton", width, height);
        Run("wait 0.4");
    }

    std::vector<std::string> FinishedTrace() {
        if (!engine::Application::isQuitRequested()) engine::Application::Quit();
        return run->GetTrace().Lines();
    }

    // The names of the sounds that started, in order, from trace line `from` on.
    static std::vector<std::string> Started(const std::vector<std::string>& lines, std::size_t from = 0) {
        std::vector<std::string> out;
        for (std::size_t i = from; i < lines.size(); ++i) {
            const json e = json::parse(lines[i]);
            if (e["ev"] == "sound" && e["kind"] == "started") out.push_back(e["name"]);
        }
        return out;
    }
    // Sounds that are playing or waiting to play when the trace ends (the music aside).
    static std::vector<std::string> LeftPlaying(const std::vector<std::string>& lines) {
        std::map<std::string, std::string> state;
        for (const json& e : Events(lines, "sound")) {
            const std::string kind = e["kind"];
            state[e["name"]] = kind == "stopped" ? "" : kind;
        }
        std::vector<std::string> out;
        for (const auto& [name, kind] : state) {
            if (!kind.empty() && name.find("BackgroundMusic") == std::string::npos)
                out.push_back(name + " " + kind);
        }
        return out;
    }
    static double FirstTime(const std::vector<std::string>& lines, const std::string& ev,
                            const std::string& key, const std::string& value) {
        for (const json& e : Events(lines, ev)) {
            if (e.contains(key) && e[key] == value) return e["t"].get<double>();
        }
        return -1.0;
    }
};

bool Matches(const std::string& text, const char* pattern) {
    return std::regex_match(text, std::regex(pattern));
}

TEST_F(IdentifyGameEndToEnd, EveryWagonAnsweredByItsShapeLeadsToTheRewardsRoom) {
    OpenIdentifyGame();
    ASSERT_EQ(train.Index(), -1);
    Run("wait 1.6");
    ASSERT_TRUE(train.Moving());
    Screenshot("identify_rolling_in.png");
    train.WaitUntilStopped();
    ASSERT_EQ(train.Index(), 0);
    Screenshot("identify_first_wagon.png");

    // On the first visit the hand comes when the intro is over, on its way to the right button.
    Run("wait 1.0");
    const std::string first = train.CurrentObject();
    const std::string firstShape = train.ShapeOf(first);
    ASSERT_FALSE(firstShape.empty()) << first;
    ASSERT_EQ(Get("@IdentifyGame/Hint/Hand", "TapHandHint.IsAnimating"), true);
    Screenshot("identify_hint.png");
    const json target = Get("@IdentifyGame/Hint/Hand", "TapHandHint.TargetPosition");
    const json button = Command("pos @IdentifyGame/ShapeButtons/" + firstShape)["world"];
    EXPECT_NEAR(target[0].get<double>(), button[0].get<double>(), 1e-3);
    EXPECT_NEAR(target[1].get<double>(), button[1].get<double>(), 1e-3);

    // The wagon names what it carries; a wrong shape is corrected and the train stays.
    Run("tap @IdentifyGame/Wagon:0");
    Run("wait 3");
    train.TapShape(train.AnotherShape(firstShape));
    Run("wait 1.6");
    EXPECT_EQ(train.Index(), 0);

    for (int wagon = 0; wagon < kWagons; ++wagon) {
        SCOPED_TRACE(wagon);
        train.AnswerRightly();
        if (wagon == 0) {
            Run("wait 0.9");
            Screenshot("identify_driving_on.png");
        }
    }
    Run("wait 0.6");
    Screenshot("identify_all_stars.png");
    EXPECT_EQ(Get("@IdentifyGame/ProgressBar", "ProgressBar.ItemsAlreadyMarked"), kWagons);
    Run("wait 3.5");
    const std::vector<std::string> lines = FinishedTrace();

    // The voice lines, in order.
    std::vector<std::string> voices;
    for (const std::string& name : Started(lines)) {
        if (name == "train_intro" || name == "object" || name == "shape" || name == first ||
            name == firstShape || name == kRightClick || name == kWrongClick || name == "train_finish" ||
            Matches(name, "(in)?correct[0-9]+")) {
            voices.push_back(name);
        }
    }
    std::vector<std::string> expected{"train_intro", "object", first, "shape", firstShape, kWrongClick};
    ASSERT_GE(voices.size(), expected.size() + 1) << Joined(lines);
    EXPECT_EQ(std::vector<std::string>(voices.begin(), voices.begin() + 6), expected);
    EXPECT_TRUE(Matches(voices[6], "incorrect[1-7]")) << voices[6];
    std::size_t at = 7;
    for (int wagon = 0; wagon + 1 < kWagons; ++wagon) {
        SCOPED_TRACE(wagon);
        ASSERT_LT(at + 1, voices.size());
        EXPECT_EQ(voices[at++], kRightClick);
        EXPECT_TRUE(Matches(voices[at++], "correct([1-9]|10)"));
    }
    ASSERT_EQ(voices.size(), at + 2) << Joined(lines);
    EXPECT_EQ(voices[at], kRightClick);
    EXPECT_EQ(voices[at + 1], "train_finish");

    // The reward is written with the last answer, and the rewards room comes when the line is over.
    const double rewardAt = FirstTime(lines, "pref", "key", "RewardsCountValue");
    ASSERT_GE(rewardAt, 0.0);
    const double rewardsRoomAt = FirstTime(lines, "navigate", "to", "Rewards");
    ASSERT_GE(rewardsRoomAt, 0.0) << "the rewards room was opened";
    EXPECT_LT(rewardAt, rewardsRoomAt);
    double finishEnd = -1.0;
    for (const json& e : Events(lines, "sound")) {
        if (e["name"] == "train_finish" && e["kind"] == "stopped") finishEnd = e["at"].get<double>();
    }
    EXPECT_NEAR(rewardsRoomAt, finishEnd, 0.05) << "when the finishing voice ends";
    for (const json& e : Events(lines, "pref")) {
        if (e["key"] == "RewardsCountValue") {
            EXPECT_EQ(e["value"], 1);
        }
    }
}

TEST_F(IdentifyGameEndToEnd, EscapeOrTheHomeButtonLeaveAtAnyMomentWithoutASoundLeftAndTheNextVisitIsFresh) {
    struct Moment {
        const char* name;
        int rightAnswers;  // before leaving
        double wait;       // after them
        const char* leave;
    };
    const Moment moments[] = {
        {"the pause before the first ride", 0, 0.3, "key escape"},
        {"the first ride, with the intro", 0, 1.8, "tap @IdentifyGame/HomeButton"},
        {"a ride with the praise", 1, 0.5, "key escape"},
        {"the hint", 0, 4.0, "tap @IdentifyGame/HomeButton"},
        {"the finishing line", kWagons, 0.5, "key escape"},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        FreshProcess();
        OpenIdentifyGame();
        for (int i = 0; i < m.rightAnswers; ++i) train.AnswerRightly();
        Run("wait " + std::to_string(m.wait));
        const std::size_t before = run->GetTrace().Lines().size();
        Run(m.leave);
        Run("wait 1");
        EXPECT_EQ(Get("@IdentifyGame", "IdentifyGamePage.IsGameFinished"), m.rightAnswers == kWagons);
        EXPECT_EQ(Get("@IdentifyGame/Train", "Train.IsAnimationStarted"), false);

        // Back in (the home button leads to the start menu): a fresh train waiting for its first
        // ride, an empty bar.
        if (std::string(m.leave).find("HomeButton") != std::string::npos) {
            Run("tap @PlayButton");
            Run("wait 1.5");
        }
        Run("tap @IdentifyButton");
        Run("wait 0.4");
        EXPECT_EQ(train.Index(), -1);
        EXPECT_EQ(Get("@IdentifyGame/ProgressBar", "ProgressBar.ItemsAlreadyMarked"), 0);
        EXPECT_EQ(Get("@IdentifyGame", "IdentifyGamePage.IsGameFinished"), false);
        Run("key escape");
        Run("wait 1");

        const std::vector<std::string> lines = FinishedTrace();
        EXPECT_EQ(LeftPlaying(lines), std::vector<std::string>{}) << Joined(lines);
        EXPECT_EQ(FirstTime(lines, "navigate", "to", "Rewards"), -1.0) << "leaving cancels the rewards room";
        const auto afterLeaving = Started(lines, before);
        EXPECT_EQ(std::count(afterLeaving.begin(), afterLeaving.end(), "train_intro"), 1)
            << "only the new visit's";
        if (m.rightAnswers == kWagons) {
            EXPECT_GE(FirstTime(lines, "pref", "key", "RewardsCountValue"), 0.0)
                << "the reward stays counted";
        }
        run.reset();
    }
}

TEST_F(IdentifyGameEndToEnd, TappingEverywhereDuringTheRidesChangesNothing) {
    OpenIdentifyGame(2400, 1080);
    // Every button, the wagons and the sky while the first wagon rolls in.
    Run("wait 1.2");
    for (const auto& [shape, objects] : Player::Catalogue()) train.TapShape(shape);
    Run("tap 1200 700");
    Run("touch down 1 300 100");
    Run("touch down 2 2100 100");
    Run("frames 2");
    Run("touch up 1 300 100");
    Run("touch up 2 2100 100");
    train.WaitUntilStopped();
    EXPECT_EQ(train.Index(), 0);
    EXPECT_EQ(Get("@IdentifyGame/ProgressBar", "ProgressBar.ItemsAlreadyMarked"), 0);
    Screenshot("identify_2400x1080.png");
    const std::vector<std::string> lines = FinishedTrace();
    const auto started = Started(lines);
    EXPECT_EQ(std::count(started.begin(), started.end(), kRightClick), 0);
    EXPECT_EQ(std::count(started.begin(), started.end(), kWrongClick), 0);
}

TEST_F(IdentifyGameEndToEnd, TheWagonAndTheButtonsOnAFourToThreeScreen) {
    OpenIdentifyGame(1024, 768);
    train.WaitUntilStopped();
    train.AnswerRightly();
    Run("wait 1.0");
    Screenshot("identify_1024x768_ride.png");
    train.WaitUntilStopped();
    Screenshot("identify_1024x768.png");
    for (const auto& [shape, objects] : Player::Catalogue()) {
        const json at = Command("pos @IdentifyGame/ShapeButtons/" + shape);
        ASSERT_EQ(at["ok"], true) << at.dump();
        EXPECT_GT(at["screen"][0].get<double>(), 0.0);
        EXPECT_LT(at["screen"][0].get<double>(), 1024.0);
        EXPECT_GT(at["screen"][1].get<double>(), 0.0);
    }
}

}  // namespace
}  // namespace e2e
