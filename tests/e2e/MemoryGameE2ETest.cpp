// The memory activity in the real game, headless, played through the driver as a child would: from
// the game selection, reading which cards belong together and tapping them, grid after grid, to the
// rewards room.
#include <cstdlib>
#include <map>

#include "tests/e2e/ActivityPlayers.h"
#include "tests/e2e/GameRunFixture.h"

namespace e2e {
namespace {

class MemoryGameEndToEnd : public GameRunTest {
  protected:
    MemoryPlayer cards{Commands()};
    json Field(int id, const std::string& field) { return cards.Field(id, field); }
    void Tap(int id) { Run("tap #" + std::to_string(id)); }

    // From the start menu into the memory activity, its first grid on screen.
    void OpenMemoryGame(int width = 1920, int height = 1200) {
        OpenActivity("@MemoryButton", width, height);
        Run("wait 1");
    }

    std::map<std::string, std::vector<int>> PairsOnScreen() { return cards.PairsOnScreen(); }
    void ClearGrid(const std::map<std::string, std::vector<int>>& pairs,
                   const std::string& popInScreenshot = {}) {
        cards.ClearGrid(
            pairs, popInScreenshot.empty() ? std::function<void()>{} : [&] { Screenshot(popInScreenshot); });
    }
};

TEST_F(MemoryGameEndToEnd, EveryGridClearedByPairsLeadsToTheRewardsRoom) {
    OpenMemoryGame();
    ASSERT_EQ(Command("get @MemoryGame MemoryGamePage.CurrentTaskIndex")["value"], 0);
    Screenshot("memory_grid_closed.png");

    // On the first visit the hand comes as soon as the intro is over, on its way to a closed card.
    EXPECT_EQ(Command("get @MemoryGame/Hint/Hand TapHandHint.IsAnimating")["value"], false);
    Run("wait 3.55");
    ASSERT_EQ(Command("get @MemoryGame/Hint/Hand TapHandHint.IsAnimating")["value"], true);
    Screenshot("memory_hint.png");
    const json target = Command("get @MemoryGame/Hint/Hand TapHandHint.TargetPosition")["value"];
    bool onACard = false;
    for (const auto& [answer, ids] : PairsOnScreen()) {
        for (int id : ids) {
            const json world = Command("pos #" + std::to_string(id))["world"];
            onACard = onACard || (std::abs(world[0].get<double>() - target[0].get<double>()) < 1e-3 &&
                                  std::abs(world[1].get<double>() - target[1].get<double>()) < 1e-3);
        }
    }
    EXPECT_TRUE(onACard) << target.dump();

    const std::vector<std::size_t> pairsPerGrid{2, 3, 4};
    for (std::size_t grid = 0; grid < pairsPerGrid.size(); ++grid) {
        SCOPED_TRACE(grid);
        auto pairs = PairsOnScreen();
        ASSERT_EQ(pairs.size(), pairsPerGrid[grid]);
        for (const auto& [answer, ids] : pairs) ASSERT_EQ(ids.size(), 2u) << answer;

        if (grid == 0) {
            // Two cards that do not belong together stay face up until the next tap.
            const int a = pairs.begin()->second[0];
            const int b = std::next(pairs.begin())->second[0];
            Tap(a);
            Run("wait 0.7");
            Tap(b);
            Run("wait 0.7");
            Screenshot("memory_pair_open.png");
            EXPECT_EQ(Field(a, "IsClosed"), false);
            EXPECT_EQ(Field(b, "IsClosed"), false);
            // A third card turns them back while it turns over; it is then the open one of its pair.
            Tap(pairs.begin()->second[1]);
            Run("wait 0.7");
            EXPECT_EQ(Field(a, "IsClosed"), true);
            EXPECT_EQ(Field(b, "IsClosed"), true);
            std::swap(pairs.begin()->second[0], pairs.begin()->second[1]);
        }

        ClearGrid(pairs, grid == 0 ? "memory_next_grid_popping_in.png" : "");
    }
    Run("wait 3");
    EXPECT_EQ(Command("get @MemoryGame MemoryGamePage.CurrentTaskIndex")["value"], 3);
    if (!engine::Application::isQuitRequested()) engine::Application::Quit();
    const std::vector<std::string> lines = run->GetTrace().Lines();

    // The intro, a turn for every tap that turned a card, one vanish sound per pair, the finish.
    ASSERT_EQ(SoundEvents(lines, "started", "memory_intro").size(), 1u) << Joined(lines);
    EXPECT_EQ(SoundEvents(lines, "started", "SoundEffects/Memory/card_turn").size(), 2u * 9u + 2u);
    EXPECT_EQ(SoundEvents(lines, "started", "SoundEffects/Memory/cards_disappear").size(), 9u);
    // The reward is written as the finish starts, and the rewards room comes when it is over.
    ExpectRewardThenRewardsRoom(lines, "MemoryGame", "memory_finish");
}

TEST_F(MemoryGameEndToEnd, TheWidestGridOnOtherScreenShapes) {
    struct Shape {
        int width, height;
    };
    for (const Shape shape : {Shape{2400, 1080}, Shape{1024, 768}}) {
        const std::string name = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        SCOPED_TRACE(name);
        FreshProcess();
        OpenMemoryGame(shape.width, shape.height);
        ClearGrid(PairsOnScreen());
        ClearGrid(PairsOnScreen());
        auto pairs = PairsOnScreen();
        ASSERT_EQ(pairs.size(), 4u);
        const int a = pairs.begin()->second[0];
        const int b = std::next(pairs.begin())->second[0];
        Tap(a);
        Run("wait 0.7");
        Tap(b);
        Run("wait 0.7");
        Screenshot("memory_" + name + ".png");
        // Every card is whole on the screen.
        for (const auto& [answer, ids] : pairs) {
            for (int id : ids) {
                const json at = Command("pos #" + std::to_string(id));
                ASSERT_EQ(at["ok"], true) << at.dump();
                const json& centre = at["screen"];
                EXPECT_GT(centre[0].get<double>(), 0.0);
                EXPECT_LT(centre[0].get<double>(), shape.width);
                EXPECT_GT(centre[1].get<double>(), 0.0);
                EXPECT_LT(centre[1].get<double>(), shape.height);
            }
        }
        run.reset();
    }
}

// The shuffles are where a seed matters: the same seed must deal the same cards and give the same
// trace, from the start menu to the rewards room; another seed deals other cards.
TEST_F(MemoryGameEndToEnd, TheSameSeedDealsTheSameCardsAndGivesTheSameTrace) {
    struct Visit {
        std::vector<std::string> dealt;  // every grid's answers in card order
        std::vector<std::string> trace;
    };
    const auto play = [&](std::uint32_t seed) {
        FreshProcess();
        std::filesystem::remove(folder / "prefs");
        Visit visit;
        OpenActivity("@MemoryButton", 1920, 1200, seed);
        Run("wait 1");
        for (int grid = 0; grid < 3; ++grid) {
            const json found = Command("find MemoryGame/Cards/Card*");
            for (const json& object : found["objects"]) {
                const std::string id = "#" + std::to_string(object["id"].get<int>());
                visit.dealt.push_back(Command("get " + id + " Card.Answer")["value"].get<std::string>());
            }
            ClearGrid(PairsOnScreen());
        }
        Run("wait 3");
        if (!engine::Application::isQuitRequested()) engine::Application::Quit();
        run->Finish();
        visit.trace = run->GetTrace().Lines();
        run.reset();
        return visit;
    };
    const Visit first = play(7);
    const Visit second = play(7);
    ASSERT_EQ(first.dealt.size(), 18u);
    bool reachedTheRewardsRoom = false;
    for (const json& e : Events(first.trace, "navigate")) reachedTheRewardsRoom |= e["to"] == "Rewards";
    EXPECT_TRUE(reachedTheRewardsRoom) << Joined(first.trace);
    EXPECT_EQ(first.dealt, second.dealt);
    const auto differs =
        std::mismatch(first.trace.begin(), first.trace.end(), second.trace.begin(), second.trace.end());
    EXPECT_TRUE(differs.first == first.trace.end() && differs.second == second.trace.end())
        << "first difference:\n  " << (differs.first == first.trace.end() ? "(end)" : *differs.first)
        << "\n  " << (differs.second == second.trace.end() ? "(end)" : *differs.second);

    EXPECT_NE(play(8).dealt, first.dealt) << "another seed deals other cards";
}

}  // namespace
}  // namespace e2e
