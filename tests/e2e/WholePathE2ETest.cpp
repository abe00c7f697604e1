// The whole game as a child meets it over weeks, headless, through the driver: the five activities
// one after another by the rewards room's next-game button, the toys kept from one run to the next,
// the complete collection and its reset; and the same seed giving the same run.
#include <algorithm>

#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "QuillfernLib/Pages/PageBase.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/OptionsProvider.h"
#include "tests/e2e/ActivityPlayers.h"
#include "tests/e2e/GameRunFixture.h"

namespace e2e {
namespace {

using QuillfernLib::Pages::NavigationControllerBase;

class WholePathEndToEnd : public GameRunTest {
  protected:
    Player Screen() { return Player(Commands()); }
    RewardsPlayer Rewards() { return RewardsPlayer(Commands()); }

    struct Button {
        double x;
        std::string id;    // "#12"
        std::string page;  // "LearnGame"
    };
    // The game selection's activity buttons and their pages, in the order the child sees them.
    std::vector<Button> SelectionRow() {
        std::vector<Button> row;
        const json found = Command("find SelectGame/Buttons/*");
        for (const json& o : found["objects"]) {
            const std::string id = "#" + std::to_string(o["id"].get<int>());
            const json target = Command("get " + id + " MenuButtonLockable.TargetGamePage");
            if (target["ok"] != true || !target["value"].is_object()) continue;
            const std::string path = target["value"]["object"].get<std::string>();
            row.push_back(
                {Command("pos " + id)["screen"][0].get<double>(), id, path.substr(path.rfind('/') + 1)});
        }
        std::sort(row.begin(), row.end(), [](const Button& a, const Button& b) { return a.x < b.x; });
        return row;
    }
    static std::vector<std::string> Pages(const std::vector<Button>& row) {
        std::vector<std::string> pages;
        for (const Button& b : row) pages.push_back(b.page);
        return pages;
    }

    static std::vector<std::string> BackStack() {
        std::vector<std::string> out;
        for (const auto& p : NavigationControllerBase::Pages)
            out.push_back(p ? p->GetSceneObject().Name() : "<gone>");
        return out;
    }
    int StoredRewards() { return game::Application::Game()->AppOptions->RewardsCount(); }

    // From the game selection, the five activities one after another through the next-game button,
    // a toy after each; ends on the first activity again, opened by the fifth one's next-game button.
    // Gives the toys the rooms show after each activity.
    std::vector<std::vector<std::string>> PlayTheRing(const std::vector<Button>& row) {
        const std::vector<std::string> order = Pages(row);
        std::vector<std::vector<std::string>> toys;
        if (row.empty()) return toys;
        Run("tap " + row.front().id);
        for (std::size_t i = 0; i < order.size(); ++i) {
            SCOPED_TRACE(order[i]);
            Run("wait 0.4");
            EXPECT_EQ(BackStack(), (std::vector<std::string>{"StartMenu", "SelectGame", order[i]}))
                << "the rewards room has left the back stack";
            PlayActivity(Commands(), order[i]);
            if (HasFatalFailure() || !Screen().PageActive("Rewards")) return toys;
            EXPECT_TRUE(Rewards().OpenGift()) << "the gift box came, opened, and the next game is offered";
            toys.push_back(Rewards().ToysShown());
            Run("tap @NextGameButton");
            Run("wait 0.6");
            EXPECT_TRUE(Screen().PageActive(order[(i + 1) % order.size()])) << "the next activity opened";
        }
        return toys;
    }
};

TEST_F(WholePathEndToEnd, FiveActivitiesThroughTheNextGameButtonEarnFiveToysThatARestartStillShows) {
    StartAtSelection();
    const auto row = SelectionRow();
    const std::vector<std::string> order = Pages(row);
    ASSERT_EQ(order,
              (std::vector<std::string>{"LearnGame", "SortGame", "IdentifyGame", "FindGame", "MemoryGame"}));

    const auto toys = PlayTheRing(row);
    ASSERT_EQ(toys.size(), 5u);
    for (std::size_t i = 0; i < toys.size(); ++i) {
        EXPECT_EQ(toys[i].size(), i + 1) << "one more toy after activity " << order[i];
        EXPECT_TRUE(std::equal(toys[i].begin(), toys[i].end(), toys.back().begin()))
            << "toys keep their order";
    }
    EXPECT_EQ(StoredRewards(), 5);
    Screenshot("whole_path_first_again.png");

    // Back on the first activity, Escape and the home button lead as on a first visit.
    EXPECT_EQ(BackStack(), (std::vector<std::string>{"StartMenu", "SelectGame", order.front()}));
    Run("key escape");
    Run("wait 0.6");
    EXPECT_TRUE(Screen().PageActive("SelectGame"));
    Run("tap @SortButton");
    Run("wait 0.6");
    Run("tap @SortGame/HomeButton");
    Run("wait 0.6");
    EXPECT_TRUE(Screen().PageActive("StartMenu"));
    EXPECT_EQ(BackStack(), (std::vector<std::string>{"StartMenu"}));

    // Another day: the game starts again and the rewards room shows the same five toys.
    run.reset();
    FreshProcess();
    StartAtSelection();
    Run("tap @RewardsButton");
    Run("wait 1");
    EXPECT_EQ(Rewards().ToysShown(), toys.back());
    EXPECT_FALSE(Rewards().NextGameOffered()) << "a visit from the menu brings no gift";
    EXPECT_EQ(game::Application::Game()->AppOptions->LaunchCount(), 2);
    Screenshot("whole_path_five_toys_after_restart.png");
}

TEST_F(WholePathEndToEnd, TheLastRewardOffersTheResetAndTheNextOneIsToyZeroInTheGreenBox) {
    StartAtSelection();
    game::Application::Game()->AppOptions->SetRewardsCount(20);
    Run("tap @MemoryButton");
    PlayActivity(Commands(), "MemoryGame");
    ASSERT_TRUE(Screen().PageActive("Rewards"));
    Run("wait 1");
    EXPECT_EQ(StoredRewards(), 21);
    EXPECT_EQ(Rewards().ToysShown().size(), 20u) << "the whole collection";
    EXPECT_FALSE(Rewards().BoxTappable()) << "no gift: every toy is there";
    EXPECT_FALSE(Rewards().NextGameOffered());
    EXPECT_TRUE(Screen().PageActive("Rewards/ResetAllButton")) << "the reset button is offered";
    EXPECT_EQ(SoundEvents(run->GetTrace().Lines(), "started", "rewards_done").size(), 1u);
    Screenshot("whole_path_collection_complete.png");

    Run("tap @ResetAllButton");
    Run("wait 0.8");
    Run("tap @YesButton");
    Run("wait 0.8");
    EXPECT_EQ(StoredRewards(), 0);
    EXPECT_TRUE(Rewards().ToysShown().empty());
    EXPECT_FALSE(Screen().PageActive("Rewards/ResetAllButton"));

    // Back to the game selection, past the finished activity, and one more activity.
    Run("key escape");
    Run("wait 0.6");
    ASSERT_TRUE(Screen().PageActive("SelectGame"));
    Run("tap @FindButton");
    PlayActivity(Commands(), "FindGame");
    ASSERT_TRUE(Screen().PageActive("Rewards"));
    for (int i = 0; i < 20 && !Rewards().BoxTappable(); ++i) Run("wait 0.25");
    ASSERT_TRUE(Rewards().BoxTappable());
    EXPECT_EQ(Command("get @Rewards RewardsPage.RoomStatus")["value"], 0) << "room 1";
    EXPECT_EQ(Command("get @GiftBox/Front UISprite.Atlas")["value"], "GreenBox");
    ASSERT_TRUE(Rewards().OpenGift());
    const auto toys = Rewards().ToysShown();
    ASSERT_EQ(toys.size(), 1u);
    const json room1 = Command("get @Rewards RewardsPage.Room1Toys")["value"];
    EXPECT_EQ(
        room1[0]["object"].get<std::string>().substr(room1[0]["object"].get<std::string>().rfind('/') + 1),
        toys[0])
        << "toy 0 again";
    Screenshot("whole_path_toy_zero_again.png");
}

// Every shuffle of every activity comes from the seed: the whole path, read and played the same way,
// gives the same trace line for line.
TEST_F(WholePathEndToEnd, TheWholePathWithOneSeedGivesTheSameTraceTwice) {
    const auto play = [&] {
        FreshProcess();
        std::filesystem::remove(folder / "prefs");
        StartAtSelection(11);
        PlayTheRing(SelectionRow());
        if (!engine::Application::isQuitRequested()) engine::Application::Quit();
        run->Finish();
        std::vector<std::string> lines = run->GetTrace().Lines();
        run.reset();
        return lines;
    };
    const std::vector<std::string> first = play();
    const std::vector<std::string> second = play();
    int rewards = 0;
    for (const json& e : Events(first, "navigate")) rewards += e["to"] == "Rewards" && !e.contains("dropped");
    EXPECT_EQ(rewards, 5) << "the path went through every activity";
    const auto differs = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
    EXPECT_TRUE(differs.first == first.end() && differs.second == second.end())
        << "first difference:\n  " << (differs.first == first.end() ? "(end)" : *differs.first) << "\n  "
        << (differs.second == second.end() ? "(end)" : *differs.second);
}

}  // namespace
}  // namespace e2e
