/*
 * Tests the process-wide settings that Application keeps in static state: platform, language,
 * frame rate, quit handling and data paths. Most tests read the default, set an override and read
 * it again; some also go back to the default. As the state is shared by the whole process, the
 * fixture resets it around each test, and ScopedEnv controls the environment variables that the
 * language and data path are derived from.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ScopedEnv.h"

namespace engine {
namespace {

using testing_env::ScopedEnv;

// Resetting on both sides keeps overrides left by another suite out of these tests and theirs out
// of later ones.
class ApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override { Application::ResetForTests(); }
    void TearDown() override { Application::ResetForTests(); }
};

TEST_F(ApplicationTest, RunsAsAPlayerOnLinuxUnlessOverridden) {
    EXPECT_EQ(Application::platform(), RuntimePlatform::Linux);
    EXPECT_FALSE(Application::isEditor());
    EXPECT_TRUE(Application::isPlaying());
    for (const RuntimePlatform p :
         {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer, RuntimePlatform::WebGL}) {
        Application::SetPlatform(p);
        EXPECT_EQ(Application::platform(), p);
    }
    // The loop leaves WebGL set, so this shows that a reset drops the override.
    Application::ResetForTests();
    EXPECT_EQ(Application::platform(), RuntimePlatform::Linux);
}

TEST_F(ApplicationTest, PlatformNamesParseBack) {
    // Several spellings may lead to one platform, in differing case. "other" is a real value,
    // unlike an unknown name, which gives nullopt.
    const std::pair<const char*, RuntimePlatform> names[] = {
        {"Linux", RuntimePlatform::Linux},
        {"android", RuntimePlatform::Android},
        {"IPhonePlayer", RuntimePlatform::IPhonePlayer},
        {"iOS", RuntimePlatform::IPhonePlayer},
        {"windows", RuntimePlatform::WindowsPlayer},
        {"OSXPlayer", RuntimePlatform::OSXPlayer},
        {"macos", RuntimePlatform::OSXPlayer},
        {"WebGL", RuntimePlatform::WebGL},
        {"other", RuntimePlatform::Other},
    };
    for (const auto& [name, platform] : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ParseRuntimePlatform(name), platform);
        // Round trip through the name the engine itself prints, which can differ from the alias in
        // the table, as with "iOS" and "macos".
        EXPECT_EQ(ParseRuntimePlatform(RuntimePlatformName(platform)), platform);
    }
    EXPECT_EQ(ParseRuntimePlatform("amiga"), std::nullopt);
    EXPECT_EQ(ParseRuntimePlatform(""), std::nullopt);
}

TEST_F(ApplicationTest, SystemLanguageFollowsTheEnvironmentUnlessOverridden) {
    // LC_ALL and LC_MESSAGES take precedence over LANG in POSIX locale lookup, so they are unset
    // to let LANG decide.
    ScopedEnv all("LC_ALL", std::nullopt);
    ScopedEnv messages("LC_MESSAGES", std::nullopt);
    ScopedEnv lang("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::French);

    Application::SetSystemLanguage(SystemLanguage::Italian);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Italian);
    // nullopt removes the override instead of setting a language, and the environment counts
    // again.
    Application::SetSystemLanguage(std::nullopt);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::French);
}

TEST_F(ApplicationTest, TargetFrameRateIsLeftToTheBackendUntilSet) {
    // -1 stands for no rate set.
    EXPECT_EQ(Application::targetFrameRate(), -1);
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::targetFrameRate(), 60);
}

TEST_F(ApplicationTest, QuitSetsTheFlagAndRunsListenersOnceInOrder) {
    std::vector<std::string> heard;
    Application::AddQuitListener([&] { heard.push_back("first"); });
    // The returned id is the handle for removing the listener.
    const int removed = Application::AddQuitListener([&] { heard.push_back("removed"); });
    Application::AddQuitListener([&] { heard.push_back("third"); });
    Application::RemoveQuitListener(removed);

    EXPECT_FALSE(Application::isQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::isQuitRequested());
    Application::Quit();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));

    Application::ResetForTests();
    EXPECT_FALSE(Application::isQuitRequested());
    Application::Quit();
    // The reset drops the listeners along with the flag, so this Quit adds nothing to the two
    // entries.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ApplicationTest, QuitListenerMayRemoveItselfAndAddAnother) {
    std::vector<std::string> heard;
    int self = 0;
    // The listener captures self by reference because its id exists only after AddQuitListener
    // returns; by the time Quit runs it, the id is there. Removing and adding during the run must
    // neither skip "next" nor call the new listener in the same pass.
    self = Application::AddQuitListener([&] {
        heard.push_back("self");
        Application::RemoveQuitListener(self);
        Application::AddQuitListener([&] { heard.push_back("added"); });
    });
    Application::AddQuitListener([&] { heard.push_back("next"); });
    Application::Quit();
    EXPECT_EQ(heard, (std::vector<std::string>{"self", "next"}));
}

// An absolute XDG_DATA_HOME wins, a relative one is ignored as the XDG base directory rules
// demand, and HOME is the fallback. Separate blocks limit each pair of variables to its own
// checks. An explicit path beats the environment and is returned without the game's folder
// appended.
TEST_F(ApplicationTest, PersistentDataPathIsTheGamesDataFolder) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        ScopedEnv home("HOME", "/home/child");
        EXPECT_EQ(Application::PersistentDataPath(), "/data/xdg/shapes-game");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", "/home/child");
        EXPECT_EQ(Application::PersistentDataPath(), "/home/child/.local/share/shapes-game");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
        ScopedEnv home("HOME", "/home/child");
        EXPECT_EQ(Application::PersistentDataPath(), "/home/child/.local/share/shapes-game");
        Application::SetPersistentDataPath("/elsewhere");
        EXPECT_EQ(Application::PersistentDataPath(), "/elsewhere");
    }
}

TEST_F(ApplicationTest, StreamingAssetsPathIsSettable) {
    EXPECT_EQ(Application::StreamingAssetsPath(), "StreamingAssets");
    Application::SetStreamingAssetsPath("/opt/game/Resources/StreamingAssets");
    EXPECT_EQ(Application::StreamingAssetsPath(), "/opt/game/Resources/StreamingAssets");
}

}  // namespace
}  // namespace engine
