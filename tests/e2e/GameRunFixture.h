#pragma once
// Plays the real game headless, in this process, the way `shapes-game --headless` does: a fresh
// preference file in a folder of its own, a seed, driver commands, and the trace it leaves.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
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
        folder = std::filesystem::path(::testing::TempDir()) /
                 (std::string("e2e-") + info->test_suite_name() + "-" + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Log::SetStandardError(false);
    }
    void TearDown() override {
        run.reset();
        engine::Log::SetStandardError(true);
        FreshProcess();
        engine::Resources::ResetForTests();
        // Named after this process, so no later run would clear it.
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }

    // What a new process starts from: no preferences in memory, no quit request, no overrides.
    static void FreshProcess() {
        engine::PlayerPrefs::ResetForTests();
        engine::Application::ResetForTests();
        engine::Random::Unseed();
        engine::Screen::ResetForTests();
    }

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

    std::filesystem::path folder;
    std::unique_ptr<game::Launch::GameRun> run;
};

}  // namespace e2e
