/*
 * Plays the memory page as a child would, opening it, tapping cards and clearing grids, and checks
 * layout, hints, sounds, stars, the reward and the page that follows. Tests that go through a
 * table of cases build a new game for each case, while those about repeated visits keep one game,
 * so that what the page and its tasks manager remember can show. Times are read from the engine
 * clock or the audio events and compared with windows a few frames wide. Card pointers belong to
 * the grid on screen, so they are fetched again after a grid changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "QuillfernLib/ProgressTools/Widgets/ProgressStar.h"
#include "QuillfernLib/Timer/DispatcherTimer.h"
#include "engine/ui/UITexture.h"
#include "game/Scripts/ShapesTasks.h"
#include "game/TasksManagers/LettersMemoryTasksManager.h"
#include "tests/game/MemoryGame/MemoryPageFixture.h"
#include "tests/game/Scripts/AssetSources.h"

namespace {

using game::Card;
using game::MemoryGamePage;
using memorytest::MemoryPageGame;

constexpr const char* kTurnSound = "SoundEffects/Memory/card_turn";
constexpr const char* kVanishSound = "SoundEffects/Memory/cards_disappear";

// A grid area with round figures, for positions worked out by hand: on 1920 x 1200 with 300 x 380
// cells, a 2 x 2 or 3 x 2 grid is bound by the height (0.6 x 1200 / 760 = 18/19), a 4 x 2 grid by the
// width (0.5 x 1920 / 1200 = 0.8); the grid is centred on (0.1 x 1920, -0.05 x 1200) = (192, -60).
void UseHandWorkedArea(MemoryGamePage& page) {
    // Both values are fractions of the screen. They have to be set before the page lays out a
    // grid, which is why the tests call this before opening it.
    page.ContainerSize = {0.5f, 0.6f};
    page.ContainerLeftTopOffset = {0.1f, -0.05f};
}
// The smaller of two ratios wins. The width would allow 960 / 600 = 1.6 for two columns and 960 /
// 900 = 1.07 for three, so the height's 720 / 760 decides both grids.
constexpr float kTallScale = 18.0f / 19.0f;

// The screen rectangle (x0, y0, x1, y1) of a widget.
engine::Vector4 ScreenRect(const engine::UIWidget& widget) {
    // Starts inside out, so the first corner replaces all four values. Screen y grows upwards,
    // which makes y the bottom edge and w the top.
    engine::Vector4 r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::Vector3& corner : widget.WorldCorners()) {
        const engine::Vector2 s = engine::UICamera::WorldToScreenPoint(corner);
        r = {std::min(r.x, s.x), std::min(r.y, s.y), std::max(r.z, s.x), std::max(r.w, s.y)};
    }
    return r;
}

}  // namespace

TEST(MemoryGamePage, TheFirstGridIsLaidOutFaceDownColumnByColumnWithoutPopIn) {
    MemoryPageGame g;
    UseHandWorkedArea(*g.page);
    g.Open();
    const auto cards = g.Cards();
    ASSERT_EQ(cards.size(), 4u);
    // The bar counts grids, not pairs: one item for each of the three tasks.
    EXPECT_EQ(g.Bar().ItemsCount, 3);
    EXPECT_EQ(g.page->CurrentTaskIndex, 0);

    // Column by column, row 0 at the bottom: x = 192 - 150 s + 300 s c, y = -60 - 190 s + 380 s r.
    const engine::Vector2 expected[] = {
        {49.8947f, -240.0f}, {49.8947f, 120.0f}, {334.1053f, -240.0f}, {334.1053f, 120.0f}};
    // With s = 18/19, 150 s is 142.105 and 190 s is 180, which gives columns at 49.895 and 334.105
    // and rows at -240 and 120. Card1 stands above Card0, and Card2 begins the next column.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        const Card& card = *cards[i];
        EXPECT_EQ(card.GetSceneObject().Path(), "Root/MemoryGame/Cards/Card" + std::to_string(i));
        EXPECT_TRUE(card.IsClosed);
        EXPECT_FALSE(card.IsSolved);
        EXPECT_FALSE(card.IsAnimated) << "the first grid does not pop in";
        EXPECT_NEAR(card.GetTransform().LocalScale().x, kTallScale, 1e-5f);
        EXPECT_NEAR(card.GetTransform().LocalScale().y, kTallScale, 1e-5f);
        EXPECT_NEAR(card.GetTransform().LocalPosition().x, expected[i].x, 1e-3f);
        EXPECT_NEAR(card.GetTransform().LocalPosition().y, expected[i].y, 1e-3f);
    }

    // Two different shapes, each with its shape card and an object card of that shape.
    const auto pairs = g.Pairs();
    ASSERT_EQ(pairs.size(), 2u);
    const auto* catalogue = game::Application::Game()->ShapesTasks.get();
    for (const auto& [shape, pair] : pairs) {
        SCOPED_TRACE(shape);
        ASSERT_EQ(pair.size(), 2u);
        // Either card of a pair may carry the shape, so both paths are searched and the one left
        // over is taken as the object.
        std::vector<std::string> paths{pair[0]->ImagePath(), pair[1]->ImagePath()};
        const std::string prefix = "Art/Shapes/66_percents/";
        // A named copy: clang before 16 cannot capture a structured binding in a lambda.
        const std::string shapeName = shape;
        const auto shapeCard = std::find_if(paths.begin(), paths.end(), [&](const std::string& p) {
            return p == prefix + shapeName || p == prefix + shapeName + "_thin";
        });
        // Must hold before the iterator is read below; with no shape card in the pair it would
        // point past the end.
        ASSERT_NE(shapeCard, paths.end());
        const std::string object = (shapeCard == paths.begin() ? paths[1] : paths[0]).substr(prefix.size());
        const auto objects = catalogue->GetObjectsLikeShape(shape);
        EXPECT_NE(std::find(objects.begin(), objects.end(), object), objects.end()) << object;
        // The thin drawing of a shape goes with thin objects and with no others: in the small
        // catalogue, "coin" asks for "circle_thin" and "ball" for "circle".
        EXPECT_EQ(*shapeCard == prefix + shape + "_thin", catalogue->IsThinObject(object));
    }
}

TEST(MemoryGamePage, IntroThenTheHandTapsAClosedCardAtOnceOnTheFirstVisitAndAPeriodLaterAfter) {
    // One game serves both visits, because the shorter wait belongs to the page's first visit and
    // a new game would bring it back.
    MemoryPageGame g;
    struct Visit {
        float quietUntil;  // no hint before this many seconds after the start
        float hintBy;
    };
    // The second window lies 3 s after the first, which is one hint period.
    for (const Visit v : {Visit{1.9f, 2.1f}, Visit{4.9f, 5.1f}}) {
        SCOPED_TRACE(v.hintBy);
        g.OpenAndStart();
        const float start = g.StartedAt;
        EXPECT_EQ(g.StartedSounds().back(), "memory_intro");
        EXPECT_EQ(g.Bar().ProgressItems.size(), 4u) << "one star more than grids";
        // Looks after each frame, so a hint that came early and ended again before the window
        // would still be caught.
        while (engine::Time::time() - start < v.quietUntil) {
            g.Frame();
            ASSERT_FALSE(g.Hand().IsAnimating()) << engine::Time::time() - start;
        }
        g.Seconds(v.hintBy - v.quietUntil);
        ASSERT_TRUE(g.Hand().IsAnimating());
        const engine::Vector2 target = g.Hand().TargetPosition;
        const auto cards = g.Cards();
        // Which closed card the hand picks is left open, so the card is found by its world
        // position and its state is checked afterwards.
        const auto hit = std::find_if(cards.begin(), cards.end(), [&](const Card* c) {
            const engine::Vector3 p = c->GetTransform().Position();
            return std::abs(p.x - target.x) < 1e-5f && std::abs(p.y - target.y) < 1e-5f;
        });
        ASSERT_NE(hit, cards.end());
        EXPECT_TRUE((*hit)->IsClosed);
        // The hand starts at nine tenths of the target's coordinates, a little nearer the origin:
        // a target at x = 0.5 is approached from 0.45.
        EXPECT_NEAR(g.Hand().InitPosition.x, 0.9f * target.x, 1e-5f);
        EXPECT_NEAR(g.Hand().InitPosition.y, 0.9f * target.y, 1e-5f);
        EXPECT_FLOAT_EQ(g.Hand().MovingTimeSeconds, 0.5f);
        // While the child does nothing, the hand comes back every HintEverySecs.
        g.Seconds(1.7f);
        EXPECT_FALSE(g.Hand().IsAnimating()) << "one tap, then the hand rests";
        // Completes 3 s since the first hint was seen. That hint began at most about 0.2 s before
        // it was seen, so the next one has started by now and is still moving.
        g.Seconds(3.0f - 1.7f);
        EXPECT_TRUE(g.Hand().IsAnimating());
        // Leaves the page so that the next round of the loop counts as a return visit.
        g.GoHome();
    }
}

TEST(MemoryGamePage, HintsSkipOpenAndSolvedCardsAndStopWhenNoneIsClosed) {
    MemoryPageGame g;
    g.OpenAndStart();
    auto pairs = g.Pairs();
    auto solved = pairs.begin()->second;
    auto other = std::next(pairs.begin())->second;
    // One pair solved and one card of the other opened leave exactly one closed card, so the hint
    // has a single right target.
    g.SolvePair(solved);
    g.Tap(*other[0]);
    g.Seconds(0.7f);
    // Repeated because one lucky pick would not show that open and solved cards are left out.
    for (int i = 0; i < 10; ++i) {
        // Without the stop, IsAnimating could still be true from the hint before and hide a call
        // that did nothing.
        g.Hand().Stop();
        g.page->ShowHint();
        ASSERT_TRUE(g.Hand().IsAnimating());
        const engine::Vector3 p = other[1]->GetTransform().Position();
        EXPECT_EQ(g.Hand().TargetPosition, engine::Vector2(p.x, p.y)) << "the only closed card";
    }
    g.Hand().Stop();
    other[1]->IsClosed = false;  // as if it were face up too
    g.page->ShowHint();
    EXPECT_FALSE(g.Hand().IsAnimating());
}

TEST(MemoryGamePage, CheckAnswerSituations) {
    struct Cards {
        // The cards a0 and a1 share one shape, b0 and b1 the other.
        Card *a0, *a1, *b0, *b1;
    };
    // One situation: `play` makes the taps, `check` looks at the cards afterwards and may run more
    // frames, and the sound counts cover the whole case from the opening of the page.
    struct Case {
        const char* name;
        std::function<void(MemoryPageGame&, Cards&)> play;
        std::function<void(MemoryPageGame&, Cards&)> check;
        int turnSounds;
        int vanishSounds;
        float sinceLastTap;  // seconds `play` waited after its last tap
    };
    // A wait of 0.7 s outlasts the 0.6 s turn, so the next tap meets cards at rest. With a shorter
    // wait a tap would be dropped because a card is moving, and the case would test something
    // else.
    const Case cases[] = {
        {"a closed card turns over", [](MemoryPageGame& g, Cards& c) { g.Tap(*c.a0); },
         [](MemoryPageGame&, Cards& c) {
             EXPECT_FALSE(c.a0->IsClosed);
             EXPECT_TRUE(c.a0->IsAnimated);
         },
         1, 0, 0},
        {"a tap while another card turns is ignored",
         [](MemoryPageGame& g, Cards& c) {
             g.Tap(*c.a0);
             // Well inside the 0.6 s turn, so the second tap comes while a0 is moving.
             g.Seconds(0.1f);
             g.Tap(*c.b0);
         },
         [](MemoryPageGame&, Cards& c) {
             EXPECT_TRUE(c.b0->IsClosed);
             EXPECT_FALSE(c.b0->IsAnimated);
         },
         1, 0, 0},
        {"a tap on an open card is ignored",
         [](MemoryPageGame& g, Cards& c) {
             g.Tap(*c.a0);
             g.Seconds(0.7f);
             g.Tap(*c.a0);
         },
         [](MemoryPageGame&, Cards& c) {
             EXPECT_FALSE(c.a0->IsClosed);
             EXPECT_FALSE(c.a0->IsAnimated);
         },
         1, 0, 0},
        {"a wrong pair stays face up, silently",
         [](MemoryPageGame& g, Cards& c) {
             g.Tap(*c.a0);
             g.Seconds(0.7f);
             g.Tap(*c.b0);
             // Long enough to show that nothing turns back by itself, yet short of the 3 s hint
             // period, so the timer checked later has not begun a new round.
             g.Seconds(2.5f);
         },
         [](MemoryPageGame&, Cards& c) {
             for (Card* card : {c.a0, c.b0}) {
                 EXPECT_FALSE(card->IsClosed);
                 EXPECT_FALSE(card->IsSolved);
                 EXPECT_EQ(card->Background->SpriteName(), "card_face");
             }
         },
         2, 0, 2.5f},
        {"a tap on a card of the wrong pair is ignored",
         [](MemoryPageGame& g, Cards& c) {
             g.Tap(*c.a0);
             g.Seconds(0.7f);
             g.Tap(*c.b0);
             g.Seconds(0.7f);
             g.Tap(*c.b0);
             g.Tap(*c.a0);
         },
         [](MemoryPageGame&, Cards& c) {
             EXPECT_FALSE(c.a0->IsClosed);
             EXPECT_FALSE(c.b0->IsClosed);
             EXPECT_FALSE(c.a0->IsAnimated);
             EXPECT_FALSE(c.b0->IsAnimated);
         },
         2, 0, 0},
        {"a third card turns the wrong pair back while it turns over",
         [](MemoryPageGame& g, Cards& c) {
             g.Tap(*c.a0);
             g.Seconds(0.7f);
             g.Tap(*c.b0);
             g.Seconds(0.7f);
             // a1 is a0's partner on purpose: if a0 still counted as open, this tap would make a
             // match. The wrong pair is dropped first, and a1 becomes the first card of a new try.
             g.Tap(*c.a1);
         },
         [](MemoryPageGame& g, Cards& c) {
             EXPECT_TRUE(c.a0->IsClosed);
             EXPECT_TRUE(c.b0->IsClosed);
             EXPECT_FALSE(c.a1->IsClosed);
             // The three turns run at the same time. The two closing ones are silent, so the case
             // counts three turn sounds, one for each card opened.
             for (Card* card : {c.a0, c.b0, c.a1}) EXPECT_TRUE(card->IsAnimated);
             g.Seconds(0.7f);
             EXPECT_EQ(c.a0->Background->SpriteName(), "card_back");
             EXPECT_EQ(c.b0->Background->SpriteName(), "card_back");
             EXPECT_EQ(c.a1->Background->SpriteName(), "card_face");
             EXPECT_FALSE(c.a1->IsSolved) << "its partner was turned back, not matched";
         },
         3, 0, 0},
        {"a matching pair vanishes with one sound",
         [](MemoryPageGame& g, Cards& c) {
             g.Tap(*c.a0);
             g.Seconds(0.7f);
             g.Tap(*c.a1);
             g.Seconds(0.7f);
         },
         [](MemoryPageGame& g, Cards& c) {
             EXPECT_TRUE(c.a0->IsSolved);
             EXPECT_TRUE(c.a1->IsSolved);
             // The second card finished turning at about 0.6 s and the vanish takes 0.4 s. At 0.7
             // + 0.5 = 1.2 s after the tap both cards have faded, while the callback, due at about
             // 1.5 s, has not come.
             g.Seconds(0.5f);
             EXPECT_FLOAT_EQ(c.a0->Background->Alpha(), 0.0f);
             EXPECT_FLOAT_EQ(c.a1->Background->Alpha(), 0.0f);
             EXPECT_TRUE(c.b0->IsClosed);
             // One pair is still closed, so the page must stay on this grid.
             EXPECT_EQ(g.page->CurrentTaskIndex, 0);
         },
         2, 1, 0.7f},
        {"a tap on a solved card is ignored",
         [](MemoryPageGame& g, Cards& c) {
             g.SolvePair({c.a0, c.a1});
             g.Tap(*c.a0);
         },
         [](MemoryPageGame&, Cards& c) {
             EXPECT_TRUE(c.a0->IsSolved);
             EXPECT_FALSE(c.a0->IsAnimated);
         },
         2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case starts the sound counts at zero and puts both pairs face down.
        MemoryPageGame g;
        g.OpenAndStart();
        auto pairs = g.Pairs();
        ASSERT_EQ(pairs.size(), 2u);
        Cards cards{pairs.begin()->second[0], pairs.begin()->second[1], std::next(pairs.begin())->second[0],
                    std::next(pairs.begin())->second[1]};
        c.play(g, cards);
        EXPECT_TRUE(g.log.Contains(cards.a0->Answer)) << "each tap writes the card's answer";
        // Every tap, ignored or not, restarts the hint period.
        ASSERT_NE(g.page->HintTimer(), nullptr);
        // The time left is the period less the wait. For the wrong pair that is 3.0 - 2.5 = 0.5,
        // and about three frames less is accepted. It has to be read before `check`, which may let
        // seconds pass.
        EXPECT_LE(g.page->HintTimer()->TimeLeft(), 3.0f - c.sinceLastTap + 1e-4f);
        EXPECT_GT(g.page->HintTimer()->TimeLeft(), 3.0f - c.sinceLastTap - 0.05f);
        c.check(g, cards);
        g.Frames(2);  // sounds asked for in the last frame start when the next one is mixed
        EXPECT_EQ(g.CountStarted(kTurnSound), c.turnSounds);
        EXPECT_EQ(g.CountStarted(kVanishSound), c.vanishSounds);
    }
}

TEST(MemoryGamePage, TheLastPairLeadsAboutNineTenthsOfASecondLaterToTheNextGridPoppingIn) {
    MemoryPageGame g;
    UseHandWorkedArea(*g.page);
    g.OpenAndStart();
    auto pairs = g.Pairs();
    g.SolvePair(pairs.begin()->second);
    // A solved pair earns nothing by itself; the star belongs to the whole grid.
    EXPECT_EQ(g.Bar().ItemsAlreadyMarked, 0);
    auto last = std::next(pairs.begin())->second;
    g.Tap(*last[0]);
    g.Seconds(0.7f);
    g.Tap(*last[1]);
    std::optional<float> vanishAt, nextGridAt;
    const float start = engine::Time::time();
    // The limit of 3 s ends the loop if the next grid never comes, and the assertions below then
    // report it.
    while (!nextGridAt && engine::Time::time() - start < 3.0f) {
        // Read before the frame, so that the frame in which the page moves on can be recognised.
        const int index = g.page->CurrentTaskIndex;
        g.Frame();
        // Testing vanishAt first matters: once the vanish has been seen, the old card is not read
        // again, and by the time the next grid stands it has left the container.
        if (!vanishAt && last[1]->IsSolved) {
            vanishAt = engine::Time::time();
            EXPECT_EQ(g.Bar().ItemsAlreadyMarked, 1) << "the star is earned as the pair starts to vanish";
        }
        if (g.page->CurrentTaskIndex != index) nextGridAt = engine::Time::time();
    }
    ASSERT_TRUE(vanishAt);
    ASSERT_TRUE(nextGridAt);
    EXPECT_NEAR(*vanishAt - start, 0.6f, 0.05f) << "the last card turned first";
    // 0.4 s vanish, a frame for its end, then 500 ms on the fixed step.
    EXPECT_GE(*nextGridAt - *vanishAt, 0.9f);
    EXPECT_LE(*nextGridAt - *vanishAt, 0.97f);

    EXPECT_EQ(g.page->CurrentTaskIndex, 1);
    const auto cards = g.Cards();
    ASSERT_EQ(cards.size(), 6u);
    // Counts the container's children as well as the page's list, so a card of the old grid left
    // behind would show: four old and six new would make ten.
    EXPECT_EQ(g.root->Find("MemoryGame/Cards")->ChildCount(), 6);
    // Three columns by two rows are bound by the height as well, so the scale is the same as for
    // the first grid.
    const float s = kTallScale;
    for (const Card* card : cards) {
        EXPECT_TRUE(card->IsAnimated) << "the next grid pops in";
        EXPECT_LT(card->GetTransform().LocalScale().x, s);
    }
    // Pop-in is over within 0.45 s, so the cards are at rest here.
    g.Seconds(0.5f);
    for (const Card* card : cards) {
        EXPECT_FALSE(card->IsAnimated);
        EXPECT_FLOAT_EQ(card->GetTransform().LocalScale().x, s);
        EXPECT_FLOAT_EQ(card->Background->Alpha(), 1.0f);
    }
    // The new cards show their pictures, even those the old grid gave back.
    for (const Card* card : cards) EXPECT_TRUE(card->Item->MainTexture()) << card->ImagePath();
}

TEST(MemoryGamePage, AfterTheLastGridTheFinishPlaysTheRewardIsCountedAndTheRewardsRoomFollows) {
    MemoryPageGame g;
    g.OpenAndStart();
    // The reward is checked as a difference, so the test does not depend on the number the game
    // starts with.
    const int before = g.RewardsCount();
    for (int grid = 0; grid < 3; ++grid) {
        SCOPED_TRACE(grid);
        ASSERT_EQ(g.page->CurrentTaskIndex, grid);
        // The three grids are 2 x 2, 3 x 2 and 4 x 2.
        EXPECT_EQ(g.Cards().size(), std::vector<std::size_t>({4, 6, 8})[static_cast<std::size_t>(grid)]);
        // Checked before the grid is solved, so a finish played after the first or second grid
        // fails in the next round.
        EXPECT_EQ(g.CountStarted("memory_finish"), 0);
        g.SolveGrid();
    }
    // SolveGrid waited 2.2 s after the last tap: the finish (1.5 s) started 0.7 s ago.
    EXPECT_EQ(g.CountStarted("memory_finish"), 1);
    EXPECT_EQ(g.RewardsCount(), before + 1);
    EXPECT_EQ(g.Bar().ItemsAlreadyMarked, 3);
    EXPECT_TRUE(g.rewards->Arrivals.empty());
    float finishAt = -1.0f;
    // The start time comes from the device's own event, as the voice began while SolveGrid was
    // running and the test could not watch it.
    for (const auto& e : g.device.Events()) {
        if (e.kind == engine::AudioEventKind::Started && e.clip == "memory_finish")
            finishAt = static_cast<float>(e.time);
    }
    // 0.7 s of the voice had passed, so 1.7 s are over now and the 1.5 s clip has ended.
    g.Seconds(1.0f);
    ASSERT_EQ(g.rewards->Arrivals.size(), 1u);
    EXPECT_NEAR(g.rewards->ArrivalTimes[0] - finishAt, 1.5f, 0.06f) << "when the finishing voice is over";
    // The pointer form of any_cast gives null when the arrival holds another type, which the
    // assertion then reports.
    const auto* args = std::any_cast<game::RewardsPageNavigationArgs>(&g.rewards->Arrivals[0]);
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->NextPage.Get(), g.root->Find("LearnGame")->GetComponent<QuillfernLib::Pages::PageBase>());
    EXPECT_FALSE(args->IsBackNavigation);
    // Moving on to the rewards room must not count the same reward a second time.
    EXPECT_EQ(g.RewardsCount(), before + 1);
}

TEST(MemoryGamePage, AGridWithAnOddNumberOfCardsIsRefused) {
    struct Case {
        game::MemoryGameTask task;
        const char* message;
    };
    for (const Case c : {Case{{3, 3}, "Incorrect cardCount = 9"}, Case{{1, 5}, "Incorrect cardCount = 5"}}) {
        SCOPED_TRACE(c.message);
        MemoryPageGame g;
        // The page opens on the first task, so that one has to be valid. The odd grid comes second
        // and is shown by a direct call, where the test can catch the exception.
        g.Manager()->GameTasks = {{2, 2}, c.task};
        g.OpenAndStart();
        g.page->CurrentTaskIndex = 1;
        try {
            g.page->ShowTask(true);
            // Reached only if ShowTask returns without throwing.
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // The 2 x 2 grid that was on screen is gone and no card of the refused one was made, so
        // the page is left empty and not half filled.
        EXPECT_TRUE(g.page->Cards.empty());
        EXPECT_EQ(g.root->Find("MemoryGame/Cards")->ChildCount(), 0);
    }
}

TEST(MemoryGamePage, AGridLargerThanTheCatalogueGetsOnlyThePairsThereAre) {
    memorytest::GameSetup setup = memorytest::PageSetup();
    setup.catalogue = memorytest::kSmallCatalogue;  // three shapes
    MemoryPageGame g(setup);
    UseHandWorkedArea(*g.page);
    // Eight places would need four shapes, and the catalogue has three, so six cards are dealt.
    g.Manager()->GameTasks = {{4, 2}};
    g.OpenAndStart();
    const auto cards = g.Cards();
    ASSERT_EQ(cards.size(), 6u);
    EXPECT_EQ(g.Pairs().size(), 3u);
    // Scale 0.8: columns at x = 192 - 360 + 240 c (-168, 72, 312; 552 stays empty), rows at
    // y = -60 - 152 + 304 r (-212, 92).
    const engine::Vector2 expected[] = {{-168.0f, -212.0f}, {-168.0f, 92.0f},  {72.0f, -212.0f},
                                        {72.0f, 92.0f},     {312.0f, -212.0f}, {312.0f, 92.0f}};
    // Scale and positions are those of the full 4 x 2 grid: the six cards are neither enlarged nor
    // centred again to make up for the empty column.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_NEAR(cards[i]->GetTransform().LocalScale().x, 0.8f, 1e-5f);
        EXPECT_NEAR(cards[i]->GetTransform().LocalPosition().x, expected[i].x, 1e-3f);
        EXPECT_NEAR(cards[i]->GetTransform().LocalPosition().y, expected[i].y, 1e-3f);
    }
    // Clearing the three pairs ends the visit.
    g.SolveGrid();
    EXPECT_EQ(g.CountStarted("memory_finish"), 1);
}

TEST(MemoryGamePage, EachShapesObjectsContinueOverVisits) {
    MemoryPageGame g;
    auto manager = g.Manager();
    std::map<std::string, std::vector<std::string>> shown;  // shape -> objects, in the order shown
    // Notes the object of each pair on screen, leaving out the shape cards: for "circle", both
    // "circle" and "circle_thin" are skipped.
    const auto record = [&] {
        for (const auto& [shape, pair] : g.Pairs()) {
            for (const Card* card : pair) {
                const std::string name =
                    card->ImagePath().substr(std::string("Art/Shapes/66_percents/").size());
                if (name != shape && name != shape + "_thin") shown[shape].push_back(name);
            }
        }
    };
    // Each pair shown uses up one object of its shape. Four visits of two pairs, and three more
    // from the second grid of one visit, make 11.
    int pairsShown = 0;
    for (int visit = 0; visit < 4; ++visit) {
        g.OpenAndStart();
        ASSERT_TRUE(g.page->GetSceneObject().ActiveInHierarchy());
        EXPECT_EQ(g.page->CurrentTaskIndex, 0) << "every visit starts at the first grid";
        EXPECT_EQ(g.Cards().size(), 4u);
        record();
        pairsShown += static_cast<int>(g.Pairs().size());
        // One visit goes on to its second grid and is left there, which shows that the grid index
        // starts again while the walk through the objects does not.
        if (visit == 1) {
            // Leave in the middle of the second grid of this visit: the next visit starts afresh.
            g.SolveGrid();
            ASSERT_EQ(g.page->CurrentTaskIndex, 1);
            // The new grid has already taken its objects although none of its cards was played, so
            // it must be noted before leaving.
            record();
            pairsShown += static_cast<int>(g.Pairs().size());
        }
        g.GoHome();
    }
    const auto& items = manager->Items();
    int walked = 0;
    for (const auto& [shape, objects] : shown) {
        SCOPED_TRACE(shape);
        const auto& order = items.at(shape);
        // The walk goes round when a shape runs out: with two objects, the third one shown is the
        // first again.
        for (std::size_t k = 0; k < objects.size(); ++k) EXPECT_EQ(objects[k], order[k % order.size()]);
        // The index names the last object shown, counted from 0, so one more gives the number
        // taken: index 2 stands for three objects.
        walked += manager->ItemsIndex().at(shape) + 1;
    }
    EXPECT_EQ(walked, pairsShown) << "no shape started its walk again";
}

TEST(MemoryGamePage, TheGridFitsUnderTheProgressBarAtEveryScreenShape) {
    struct Screen {
        int width, height;
    };
    // The widths are 1.6, 2.22 and 1.33 times the heights, so the grid meets a medium, a very wide
    // and a nearly square screen.
    for (const Screen screen : {Screen{1920, 1200}, Screen{2400, 1080}, Screen{1024, 768}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        memorytest::GameSetup setup = memorytest::PageSetup();
        setup.screenWidth = screen.width;
        setup.screenHeight = screen.height;
        MemoryPageGame g(setup);
        g.OpenAndStart();
        // Becomes the lowest edge among the stars, which is the one the grid has to stay below.
        float starsBottom = 1e9f;
        for (const auto& item : g.Bar().ProgressItems) {
            auto* star = dynamic_cast<QuillfernLib::ProgressTools::ProgressStar*>(item.Get());
            ASSERT_NE(star, nullptr);
            starsBottom = std::min(starsBottom, ScreenRect(*star->Background).y);
        }
        const engine::Vector4 home = ScreenRect(*g.page->HomeButton->GetComponent<engine::UIWidget>());
        for (int grid = 0; grid < 3; ++grid) {
            SCOPED_TRACE(grid);
            // The grids are shown by hand, without solving the ones before. No frame runs before
            // measuring, so the cards must have their full size at once; a card starting to pop in
            // would measure 40 percent of it.
            g.page->CurrentTaskIndex = grid;
            g.page->ShowTask(false);
            std::vector<engine::Vector4> rects;
            engine::Vector4 all{1e9f, 1e9f, -1e9f, -1e9f};
            for (const Card* card : g.Cards()) {
                const engine::Vector4 r = ScreenRect(*card->Background);
                rects.push_back(r);
                all = {std::min(all.x, r.x), std::min(all.y, r.y), std::max(all.z, r.z),
                       std::max(all.w, r.w)};
            }
            EXPECT_NEAR((all.x + all.z) * 0.5f, screen.width * 0.5f, 1.0f) << "centred across";
            EXPECT_GE(all.x, 0.0f);
            EXPECT_LE(all.z, float(screen.width));
            EXPECT_GE(all.y, 0.0f);
            EXPECT_LT(all.w, starsBottom - 10.0f) << "clear of the stars";
            // Being wholly to the right of the button or wholly below it is enough. A wide grid
            // may reach under the button as long as its top edge is lower.
            EXPECT_TRUE(all.x >= home.z || all.w <= home.y) << "clear of the home button";
            // The cards keep apart and are large enough for small fingers.
            for (std::size_t i = 0; i < rects.size(); ++i) {
                EXPECT_GT(rects[i].z - rects[i].x, 150.0f);
                for (std::size_t j = i + 1; j < rects.size(); ++j) {
                    // Two rectangles are apart when one ends before the other begins along at
                    // least one axis; touching edges still count as apart.
                    const bool apart = rects[i].z <= rects[j].x || rects[j].z <= rects[i].x ||
                                       rects[i].w <= rects[j].y || rects[j].w <= rects[i].y;
                    EXPECT_TRUE(apart) << i << " and " << j;
                }
            }
        }
    }
}

TEST(MemoryGamePage, AnInjectedLettersManagerPlaysOneGridAndReportsAtOnce) {
    MemoryPageGame g;
    auto letters = std::make_shared<game::LettersMemoryTasksManager>();
    letters->Width = 2;
    letters->Height = 2;
    letters->Letters = {"q", "d", "b"};
    // The manager has to be in place before the page opens, since the intro, the bar and the first
    // grid already depend on it.
    g.page->SetTasksManager(letters);
    g.OpenAndStart();
    EXPECT_EQ(g.StartedSounds().back(), "memoryLetter_intro");
    EXPECT_FALSE(g.page->HomeButton->ActiveSelf()) << "the host brings its own buttons";
    // The letters make a single grid, so the bar gets one item, not three.
    EXPECT_EQ(g.Bar().ItemsCount, 1);
    const auto pairs = g.Pairs();
    ASSERT_EQ(pairs.size(), 2u);
    // Four places need two letters, and the first two of the list are taken in order; "b" is left
    // over.
    for (const char* letter : {"q", "d"}) {
        SCOPED_TRACE(letter);
        const auto& pair = pairs.at(letter);
        // A set, because which of the two cards comes first in the pair does not matter.
        std::set<std::string> paths{pair[0]->ImagePath(), pair[1]->ImagePath()};
        EXPECT_EQ(paths, (std::set<std::string>{std::string("Art/Letters/Lowercase/") + letter,
                                                std::string("Art/Letters/Uppercase/") + letter}));
    }
    const int before = g.RewardsCount();
    g.SolveGrid();
    EXPECT_EQ(g.RewardsCount(), before + 1);
    EXPECT_EQ(g.CountStarted("memory_finish"), 0);
    // Longer than the 1.5 s finishing voice after which the shapes game moves on, so a late
    // navigation would have arrived by now.
    g.Seconds(2.0f);
    EXPECT_TRUE(g.rewards->Arrivals.empty()) << "the host reports the exercise; no rewards room";
}

TEST(MemoryGameScene, TheGridsAreTheOnesTheCatalogueWasMadeFor) {
    const auto values = nlohmann::json::parse(game::test::ReadAssetText("data/ActivityValues.json"));
    std::vector<game::MemoryGameTask> expected;
    for (const auto& task : values.at("memory").at("GameTasks")) {
        expected.push_back({task.at("Width").get<int>(), task.at("Height").get<int>()});
    }
    // Compares the order too, since the page plays the grids in the order of the list.
    EXPECT_EQ(game::Scenes::MemoryGameTasks(), expected);
    const auto catalogue = nlohmann::json::parse(game::test::ReadAssetText("data/Shapes.json"));
    for (const auto& task : expected) {
        SCOPED_TRACE(std::to_string(task.Width) + "x" + std::to_string(task.Height));
        // The page throws on an odd number of cards, so a grid such as 3 x 3 in the data would
        // stop the game when it is reached.
        EXPECT_EQ(task.Width * task.Height % 2, 0);
        // Every place of every grid gets a card: the catalogue has a shape for each pair.
        EXPECT_GE(catalogue.at("shapes").size(), static_cast<std::size_t>(task.Width * task.Height / 2));
    }
}
