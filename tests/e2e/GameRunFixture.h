#pragma once
// Plays the real game headless, in this process, the way `shapes-game --headless` does: a fresh
// preference file in a folder of its own, a seed, driver commands, and the trace it leaves.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/driver/Driver.h"
#include "engine/driver/TraceRecorder.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/Launch/GameRun.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/TempFolder.h"

namespace e2e {

using json = nlohmann::ordered_json;

// The trace lines of one kind of event, parsed.
inline std::vector<json> Events(const std::vector<std::string>& lines, const std::string& ev) {
    std::vector<json> out;
    for (const std::string& l : lines) {
        json e = json::parse(l);
        if (e["ev"] == ev) out.push_back(std::move(e));
    }
    return out;
}

inline std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

class GameRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FreshProcess();
        if (engine::Resources::Root().empty() ||
            !std::filesystem::exists(std::filesystem::path(engine::Resources::Root()) / "Shapes.json")) {
            GTEST_SKIP() << "no built Resources/ folder (SHAPES_RESOURCES): build the resources target";
        }
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        temp = std::make_unique<testsupport::TempFolder>(std::string("e2e-") + info->test_suite_name() + "-" +
                                                         info->name());
        folder = temp->Path();
        engine::Log::SetStandardError(false);
    }
    void TearDown() override {
        run.reset();
        engine::Log::SetStandardError(true);
        FreshProcess();
        engine::Resources::ResetForTests();
    }

    static void FreshProcess() { testsupport::FreshProcess(); }

    game::Launch::LaunchOptions Options() const {
        game::Launch::LaunchOptions o;
        o.headless = true;
        o.driver = true;
        o.prefsPath = (folder / "prefs").string();
        o.seed = 7;
        return o;
    }

    // Starts the game (its first frame has run when this returns).
    void Start(const game::Launch::LaunchOptions& options) {
        run = std::make_unique<game::Launch::GameRun>(options);
        ASSERT_TRUE(run->Ready()) << run->Error();
        run->Start();
    }

    json Command(const std::string& line) {
        const std::string answer = run->GetDriver().Execute(line);
        json parsed = json::parse(answer, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << line << " -> " << answer;
        return parsed;
    }

    // Runs the game from start to end (the end of the commands quits, as the program does) and
    // gives the whole trace.
    std::vector<std::string> Play(const game::Launch::LaunchOptions& options,
                                  const std::vector<std::string>& script) {
        FreshProcess();
        Start(options);
        for (const std::string& line : script) {
            const json a = Command(line);
            EXPECT_EQ(a["ok"], true) << line << " -> " << a.dump();
            if (run->GetDriver().Finished()) break;
        }
        if (!engine::Application::isQuitRequested()) engine::Application::Quit();
        run->Finish();
        std::vector<std::string> lines = run->GetTrace().Lines();
        run.reset();
        return lines;
    }

    // The options of a run without its splash screen on a screen of that size.
    game::Launch::LaunchOptions OptionsWithoutSplash(int width = 1920, int height = 1200) const {
        auto options = Options();
        options.splash = false;
        options.screenWidth = width;
        options.screenHeight = height;
        return options;
    }

    // Starts the game without its splash screen on a screen of that size (its preferences kept in
    // the test's folder) and taps on to the game selection, which has come in when this returns.
    void StartAtSelection(std::uint32_t seed = 7, int width = 1920, int height = 1200) {
        auto options = OptionsWithoutSplash(width, height);
        options.seed = seed;
        Start(options);
        Run("wait 2");
        Run("tap @PlayButton");
        Run("wait 1.5");
    }
    // From the game selection, taps the button of an activity ("@FindButton"); the activity's page
    // is on its way in.
    void OpenActivity(const std::string& button, int width = 1920, int height = 1200,
                      std::uint32_t seed = 7) {
        StartAtSelection(seed, width, height);
        Run("tap " + button);
    }
    // This run's driver, for the activity players (tests/e2e/ActivityPlayers.h).
    std::function<json(const std::string&)> Commands() {
        return [this](const std::string& line) { return Command(line); };
    }
    // A driver command that must succeed.
    void Run(const std::string& line) {
        const json a = Command(line);
        ASSERT_EQ(a["ok"], true) << line << " -> " << a.dump();
    }
    // A registered field's value ("@Train" "Train.IndexCurrentWagon"); the command must succeed.
    json Get(const std::string& target, const std::string& field) {
        const json a = Command("get " + target + " " + field);
        EXPECT_EQ(a["ok"], true) << target << " " << field << " -> " << a.dump();
        return a["value"];
    }
    // A screenshot into SHAPES_SCREENSHOTS when it names a folder, else beside the test's preferences.
    void Screenshot(const std::string& name) {
        const char* dir = std::getenv("SHAPES_SCREENSHOTS");
        const std::string path = ((dir && *dir) ? std::filesystem::path(dir) : folder) / name;
        Run("screenshot " + path);
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
    // The sound events of a kind ("started", "stopped", "scheduled"), of one name or of all.
    static std::vector<json> SoundEvents(const std::vector<std::string>& lines, const std::string& kind,
                                         const std::string& name = {}) {
        std::vector<json> out;
        for (const json& e : Events(lines, "sound")) {
            if (e["kind"] == kind && (name.empty() || e["name"] == name)) out.push_back(e);
        }
        return out;
    }
    // The end of an activity: the first reward is written as the finishing sound starts, and the
    // rewards room opens from the activity's page when that sound is over.
    static void ExpectRewardThenRewardsRoom(const std::vector<std::string>& lines, const std::string& page,
                                            const std::string& finishSound) {
        const auto finish = SoundEvents(lines, "started", finishSound);
        ASSERT_EQ(finish.size(), 1u) << finishSound;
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
            if (e["to"] == "Rewards") {
                EXPECT_EQ(e["from"], page);
                rewardsRoomAt = e["t"].get<double>();
            }
        }
        ASSERT_GE(rewardsRoomAt, 0.0) << "the rewards room was opened";
        EXPECT_NEAR(rewardAt, finish[0]["t"].get<double>(), 0.05);
        EXPECT_LT(rewardAt, rewardsRoomAt);
        const auto stopped = SoundEvents(lines, "stopped", finishSound);
        ASSERT_FALSE(stopped.empty());
        EXPECT_NEAR(rewardsRoomAt, stopped.front()["at"].get<double>(), 0.05)
            << "when the finishing sound ends";
    }

    // The test's own folder (its preference file, screenshots): removed after the test.
    std::unique_ptr<testsupport::TempFolder> temp;
    std::filesystem::path folder;
    std::unique_ptr<game::Launch::GameRun> run;
};

}  // namespace e2e
