// The find page: how a task is laid out (over many seeds, with the game's own data and with small
// pictures where a case is open), the answers to taps and their throttles, the repeat lock, the end,
// and the visits.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "QuillfernLib/Pages/Widgets/UIButtonNavigateTo.h"
#include "game/TasksManagers/RewardsPageNavigationArgs.h"
#include "game/TasksManagers/VantorraFindTasksManager.h"
#include "tests/game/FindGame/FindPageFixture.h"

namespace findtest {
namespace {

using game::HidenAnswerItem;

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// What a laid-out task must be, whatever the seed: the objects to find on different accepting places,
// distractors of other shapes, toys that cannot be pressed, nothing black-listed.
void ExpectSoundTask(const FindPageGame& game, const std::string& shape, int wantedOfShape, int wantedItems,
                     int wantedToys) {
    const auto& catalogue = game.Catalogue();
    const auto ofShape = catalogue.GetObjectsLikeShape(shape);
    const auto blackList = catalogue.GetBlackList();
    int found = 0, items = 0, toys = 0;
    std::set<std::string> toyNames;
    // Objects of the shape are counted within the items, so a call with 3 and 12 demands nine
    // distractors. Toys are counted apart and leave the loop body before the black list and the
    // position rules are applied.
    for (HidenAnswerItem* place : game.ShownAll()) {
        SCOPED_TRACE(place->GetSceneObject().Name() + ": " + place->ObjectName);
        if (game.IsToy(*place)) {
            ++toys;
            toyNames.insert(place->ObjectName);
            EXPECT_FALSE(place->Collider->Enabled()) << "toys cannot be tapped";
            continue;
        }
        ++items;
        EXPECT_TRUE(place->Collider->Enabled());
        EXPECT_FALSE(Contains(blackList, place->ObjectName));
        EXPECT_TRUE(catalogue.IsAllowedAt(place->PositionGroup, place->ObjectName)) << place->PositionGroup;
        found += Contains(ofShape, place->ObjectName) ? 1 : 0;
    }
    EXPECT_EQ(found, wantedOfShape);
    EXPECT_EQ(items, wantedItems);
    EXPECT_EQ(toys, wantedToys);
    // The set drops repeated names, so its size matches the count only if no toy was shown twice.
    EXPECT_EQ(static_cast<int>(toyNames.size()), toys) << "each toy at most once";
}

// Tasks laid out on a page that has been shown once (it takes the catalogue when it first wakes).
void NewTask(FindPageGame& game, const std::string& shape) {
    // Opening happens only for the first task; later ones reuse the open page, which lets a test
    // run many seeds without navigating each time.
    if (!game.page->IsActiveAndEnabled()) game.OpenAndStart();
    // The earlier task goes first, because the checks count whatever places are active and would
    // otherwise include its leftovers.
    game.page->HideItems();
    // The fixture's OfShape reads CurrentShape, while InitGame gets the shape as an argument, so
    // both must be given the same value.
    game.page->CurrentShape = shape;
    game.page->InitGame(shape);
}

TEST(FindGamePage, EveryTaskOfTheGamesPictureHidesThreeObjectsNineDistractorsAndThreeToysOverManySeeds) {
    FindPageGame game(GameDataSetup(), GameDataLayout());
    // A full task takes 3 + 9 = 12 places, so with 16 at least four stay free and the position
    // rules leave some choice.
    ASSERT_GE(game.page->PosisibleItems.size(), 16u);
    ASSERT_EQ(game.page->TargetPositions.size(), 3u);
    for (unsigned seed = 1; seed <= 40; ++seed) {
        for (const std::string& shape : game.Catalogue().GetAllShapes()) {
            SCOPED_TRACE(shape + " seed " + std::to_string(seed));
            // Seeding just before each layout ties the result to the seed in the trace, so one
            // failing round can be repeated alone.
            engine::Random::InitState(seed);
            NewTask(game, shape);
            ExpectSoundTask(game, shape, 3, 12, 3);
        }
    }
    // Checked once after the loops: a single such line from any seed or shape fails the test.
    EXPECT_EQ(game.LoggedStartingWith("FindGamePage: no free hiding place accepts"), 0);
}

TEST(FindGamePage, TheObjectsToFindComeFirstAndTheBlackListedObjectIsNeverHidden) {
    FindPageGame game;
    game.OpenAndStart();
    for (unsigned seed = 1; seed <= 30; ++seed) {
        for (const std::string shape : {"circle", "square", "triangle"}) {
            SCOPED_TRACE(shape + std::string(" seed ") + std::to_string(seed));
            engine::Random::InitState(seed);
            game.page->HideItems();
            game.page->CurrentShape = shape;
            // InitAnswers works on this copy, so the page's own list is the same at the start of
            // each round.
            auto places = game.page->PosisibleItems;
            // Called directly rather than through NewTask, because only the returned list shows
            // the order in which places were filled.
            const auto used = game.page->InitAnswers(places, shape);
            // Three to find; the food among the distractors may find no place left.
            ASSERT_GE(used.size(), 3u);
            const auto ofShape = game.Catalogue().GetObjectsLikeShape(shape);
            for (std::size_t i = 0; i < used.size(); ++i) {
                // The equality works both ways: indexes 0 to 2 must hold objects of the shape, and
                // from index 3 on none may.
                EXPECT_EQ(Contains(ofShape, used[i]->ObjectName), i < 3) << i << " " << used[i]->ObjectName;
                // The small catalogue lists "rainbow" as a circle too, so in the circle rounds it
                // could slip in among the objects to find as well as among the distractors.
                EXPECT_NE(used[i]->ObjectName, "rainbow");
            }
            // Compares places, not object names: one place handed out twice would make the set
            // smaller than the list.
            std::set<const HidenAnswerItem*> distinct;
            for (const auto& p : used) distinct.insert(p.Get());
            EXPECT_EQ(distinct.size(), used.size());
        }
    }
}

// One place accepts food and two do not: a food object among the objects to find must be placed
// first, or the others may take its only place.
TEST(FindGamePage, TheObjectWithTheFewestAcceptingPlacesIsPlacedFirst) {
    game::Scenes::FindSceneLayout layout = SmallLayout();
    // The cookie is refused by "high", so the middle place is its only one. If a ball were put
    // there first, the cookie would have nowhere to go and only two circles would be hidden.
    layout.itemPlaces = {{"high", {-200, 0}}, {"any", {0, 0}}, {"high", {200, 0}}};
    layout.toyPlaces.clear();
    FindPageGame game(SmallSetup(), layout);
    // Counts the seeds that drew the cookie. Were it never drawn, the other checks would pass
    // without the tight case having happened.
    int withCookie = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        NewTask(game, "circle");
        ExpectSoundTask(game, "circle", 3, 3, 0);
        for (HidenAnswerItem* p : game.ShownItems()) withCookie += p->ObjectName == "cookie" ? 1 : 0;
    }
    EXPECT_GT(withCookie, 0);
    EXPECT_EQ(game.LoggedStartingWith("FindGamePage: no free hiding place accepts"), 0);
    // The three objects to find use up all three places, so none of the nine distractors fits and
    // 3 of the 12 wanted are reported.
    EXPECT_TRUE(game.log.Contains("FindGamePage: 3 of 12 hiding places filled: no more distractors fit"));
}

TEST(FindGamePage, WhatCannotBePlacedIsLoggedAndTheRestIsPlaced) {
    struct Case {
        const char* name;
        std::vector<game::Scenes::FindScenePlace> places;
        std::string shape;
        // Expected counts for every seed: objects of the asked shape, and all items including
        // those.
        int ofShape, items;
        const char* line;
    };
    // The item counts follow from the places. In the first case the tent takes one of four high
    // places and distractors fill the other three, giving 4. The star uses the ten places of the
    // small layout, four high, four low and two any: the starfish plus nine distractors, giving
    // 10. In the last case the three "any" places take the dice, gift and cracker and the attic
    // stays empty, giving 3.
    const Case cases[] = {
        // Cheese and pizza slices may not be put high: only the tent finds a place.
        {"no accepting place",
         {{"high", {-300, 0}}, {"high", {-100, 0}}, {"high", {100, 0}}, {"high", {300, 0}}},
         "triangle",
         1,
         4,
         "FindGamePage: no free hiding place accepts cheese"},
        // The star has one object: one to find, and every other object a distractor.
        {"too few objects of the shape", SmallLayout().itemPlaces, "star", 1, 10,
         "FindGamePage: only 1 objects of star can be hidden for 3 target slots"},
        // A place whose group the catalogue does not list takes nothing.
        {"unlisted group",
         {{"attic", {-300, 0}}, {"any", {-100, 0}}, {"any", {100, 0}}, {"any", {300, 0}}},
         "square",
         3,
         3,
         "FindGamePage: the position group attic is not in the catalogue's invalidPositions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::Scenes::FindSceneLayout layout = SmallLayout();
        layout.itemPlaces = c.places;
        layout.toyPlaces.clear();
        // The layout is fixed when the game is built, so each case needs a game of its own.
        FindPageGame game(SmallSetup(), layout);
        for (unsigned seed = 1; seed <= 10; ++seed) {
            engine::Random::InitState(seed);
            NewTask(game, c.shape);
            int ofShape = 0, items = 0;
            for (HidenAnswerItem* p : game.ShownItems()) {
                if (game.IsToy(*p)) continue;
                ++items;
                ofShape += game.OfShape(*p) ? 1 : 0;
                EXPECT_TRUE(game.Catalogue().IsAllowedAt(p->PositionGroup, p->ObjectName));
            }
            EXPECT_EQ(ofShape, c.ofShape);
            EXPECT_EQ(items, c.items);
        }
        // Looked for after all ten seeds, so the line has to appear at least once, not in every
        // round.
        EXPECT_TRUE(game.log.Contains(c.line));
    }
}

TEST(FindGamePage, FoundObjectsFlyToTheSlotsInTurnPraisedJustBeforeLandingAndTheLastLeadsToTheRewardsRoom) {
    FindPageGame game;
    game.OpenAndStart();
    // Lets the spoken introduction end, so that the sounds counted below come from the taps.
    game.Seconds(3.0f);
    const std::string shape = game.page->CurrentShape;
    for (const auto& slot : game.page->TargetPositions) {
        ASSERT_TRUE(slot->MainTexture());
        // The test's loader names a picture after its path, so the name tells which picture the
        // slot was given.
        EXPECT_EQ(slot->MainTexture()->Name(), "Art/FindGame/" + shape);
    }
    const int rewardsBefore = game.RewardsCount();
    for (int found = 0; found < 3; ++found) {
        SCOPED_TRACE(found);
        auto toFind = game.ToFind();
        // ToFind leaves out snapped objects, so the rounds start with 3, 2 and 1 left.
        ASSERT_EQ(toFind.size(), static_cast<std::size_t>(3 - found));
        HidenAnswerItem& place = *toFind[0];
        // Started sounds pile up over the whole test, so the praises so far are the baseline
        // against which a new one is recognised.
        const int praises = [&] {
            int n = 0;
            for (const auto& s : game.StartedSounds()) n += s.rfind("correct", 0) == 0 ? 1 : 0;
            return n;
        }();
        game.Tap(place);
        // Tap runs two frames, finger down and finger up, so this is the time just after release,
        // from which the voice delay is measured.
        const float tapped = engine::Time::time();
        EXPECT_EQ(game.CountStarted("SoundEffects/FindActivity/item_insertion"), found + 1);
        // Taps during the flight do nothing at all.
        game.Seconds(0.3f);
        // In the last round no second object is left, so only the wrong one is tapped during the
        // flight.
        if (toFind.size() > 1) game.Tap(*toFind[1]);
        game.Tap(*game.Wrong()[0]);
        EXPECT_EQ(game.log.Count("CorrectAnswer"), found + 1);
        EXPECT_EQ(game.log.Count("IncorrectAnswer"), 0);
        if (toFind.size() > 1) {
            EXPECT_FALSE(toFind[1]->IsSnapped);
        }

        // The third object gets the finishing line in place of a praise. That line has not been
        // heard before, so its baseline below is 0.
        const std::string voice = found < 2 ? "correct" : "find_finish";
        float voicedAt = -1.0f;
        // The frame limit only ends the wait: if no voice comes, voicedAt stays -1 and the time
        // check below fails.
        for (int i = 0; i < 120 && voicedAt < 0; ++i) {
            game.Frame();
            int n = 0;
            for (const auto& s : game.StartedSounds()) n += s.rfind(voice, 0) == 0 ? 1 : 0;
            if (n > (found < 2 ? praises : 0)) voicedAt = engine::Time::time();
        }
        EXPECT_NEAR(voicedAt - tapped, 0.899f, 0.03f) << voice;
        // The voice comes before the landing, so the position can be compared only after some more
        // time.
        game.Seconds(1.2f);
        const engine::Vector3 slot =
            game.page->TargetPositions[static_cast<std::size_t>(found)]->GetTransform().Position();
        EXPECT_NEAR(place.GetTransform().Position().x, slot.x, 1e-4f);
        EXPECT_NEAR(place.GetTransform().Position().y, slot.y, 1e-4f);
        EXPECT_EQ(game.page->CurrentTargetPositionIndex, found + 1);
    }
    EXPECT_TRUE(game.page->IsGameFinished());
    // The reward is already counted while the rewards page has had no arrival, so the count does
    // not depend on the navigation.
    EXPECT_EQ(game.RewardsCount(), rewardsBefore + 1) << "counted as the finish starts";
    EXPECT_FALSE(game.Manager().RepeatAssignmentInteractable());
    EXPECT_TRUE(game.rewards->Arrivals.empty());
    // Taps after the end are ignored.
    game.Tap(*game.Wrong()[0]);
    EXPECT_EQ(game.log.Count("IncorrectAnswer"), 0);
    game.Seconds(1.0f);
    ASSERT_EQ(game.rewards->Arrivals.size(), 1u);
    // The cast throws if the page was reached with arguments of another type, which fails the test
    // before NextPage is read.
    const auto& args = std::any_cast<const game::RewardsPageNavigationArgs&>(game.rewards->Arrivals[0]);
    EXPECT_EQ(args.NextPage.Get(),
              game.root->Find("MemoryGame")->GetComponent<QuillfernLib::Pages::PageBase>());
    EXPECT_FALSE(game.Manager().RepeatAssignmentInteractable()) << "stays off after the last object";
}

TEST(FindGamePage, WrongTapsAllShakeButTheCorrectionLineIsNeverCutOrDoubled) {
    FindPageGame game;
    game.OpenAndStart();
    game.Seconds(3.0f);
    const auto wrong = game.Wrong();
    ASSERT_GE(wrong.size(), 3u);
    game.Tap(*wrong[0]);
    game.Tap(*wrong[1]);
    game.Frames(3);
    // Both taps are logged and both objects shake, yet the click sounds once: the throttle holds
    // back the voice, not the answer.
    EXPECT_EQ(game.log.Count("IncorrectAnswer"), 2);
    EXPECT_EQ(wrong[0]->Animator->CurrentStateName(), "incorrect");
    EXPECT_EQ(wrong[1]->Animator->CurrentStateName(), "incorrect");
    EXPECT_EQ(game.CountStarted("SoundEffects/Identify/click_shape"), 1);
    // click_shape 0.3 s, 100 ms, a correction phrase of 0.5 s: a tap after that is voiced again.
    game.Seconds(0.4f);
    // About half a second after the first tap, which falls inside the phrase (0.4 s to 0.9 s), so
    // this tap stays silent.
    game.Tap(*wrong[2]);
    EXPECT_EQ(game.CountStarted("SoundEffects/Identify/click_shape"), 1);
    game.Seconds(0.6f);
    // Now more than a second has passed since the first tap and the 0.9 s line is over, so the
    // click is heard a second time.
    game.Tap(*wrong[0]);
    game.Frames(2);
    EXPECT_EQ(game.CountStarted("SoundEffects/Identify/click_shape"), 2);
    // All four taps count as wrong answers, though only two were voiced.
    EXPECT_EQ(game.log.Count("IncorrectAnswer"), 4);
}

TEST(FindGamePage, TwoFingersOnTwoObjectsOfTheShapeSendOnlyOneFlying) {
    FindPageGame game;
    game.OpenAndStart();
    game.Seconds(3.0f);
    const auto toFind = game.ToFind();
    ASSERT_GE(toFind.size(), 2u);
    const auto a = engine::UICamera::WorldToScreenPoint(toFind[0]->GetTransform().Position());
    const auto b = engine::UICamera::WorldToScreenPoint(toFind[1]->GetTransform().Position());
    engine::Input::QueueTouchDown(0, a);
    engine::Input::QueueTouchDown(1, b);
    // Both presses reach the page in one frame, and both releases in the next, so neither finger
    // has a head start.
    game.Frame();
    engine::Input::QueueTouchUp(0, a);
    engine::Input::QueueTouchUp(1, b);
    game.Frame();
    EXPECT_EQ(game.log.Count("CorrectAnswer"), 1);
    // The sum leaves open which finger wins, but exactly one object may be snapped.
    EXPECT_EQ(static_cast<int>(toFind[0]->IsSnapped) + static_cast<int>(toFind[1]->IsSnapped), 1);
    // Long enough for the flight to end; a second flight would have moved the index to 2.
    game.Seconds(2.2f);
    EXPECT_EQ(game.page->CurrentTargetPositionIndex, 1);
}

TEST(FindGamePage, TheRepeatControlIsLockedWhileTheTaskIsVoicedAndATapCutsARepeatShort) {
    FindPageGame game;
    game.OpenAndStart();
    // "find_intro" 2 s and the shape's name, 500 ms apart.
    const float voice = 2.0f + 0.5f + game.page->IsFirstHint * 0.0f;
    game.Frame();
    EXPECT_FALSE(game.Manager().RepeatAssignmentInteractable());
    // The sum is 2.95 s, after the one frame above. Still locked here and free 0.15 s later, the
    // control must be released between about 2.95 s and 3.1 s.
    game.Seconds(2.0f + voice - 2.0f + 0.45f);
    EXPECT_FALSE(game.Manager().RepeatAssignmentInteractable());
    game.Seconds(0.15f);
    EXPECT_TRUE(game.Manager().RepeatAssignmentInteractable());

    game.page->RepeatTask();
    EXPECT_TRUE(game.page->IsRepeatingTask());
    EXPECT_FALSE(game.Manager().RepeatAssignmentInteractable());
    game.Frames(2);
    // The first start belongs to the visit's own introduction, the second to the repeat.
    EXPECT_EQ(game.CountStarted("find_intro"), 2);
    game.Seconds(0.5f);
    // The tap lands about half a second into the two-second line, while the repeat is still
    // speaking. A wrong object is used so that nothing flies off.
    game.Tap(*game.Wrong()[0]);
    EXPECT_FALSE(game.page->IsRepeatingTask());
    EXPECT_TRUE(game.Manager().RepeatAssignmentInteractable());
    game.Seconds(1.0f);
    const auto sounds = game.StartedSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), game.page->CurrentShape), 1)
        << "the repeat was cut short";
}

TEST(FindGamePage, EachVisitAsksForTheNextShapeAndTheHintComesOnePeriodLaterThanOnTheFirst) {
    FindPageGame game;
    std::vector<std::string> shapes;
    std::vector<float> hintDelays;
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE(visit);
        game.OpenAndStart();
        shapes.push_back(game.page->CurrentShape);
        float hintAt = -1.0f;
        // The hand is polled frame by frame; if it never moves, hintAt stays -1 and the delay
        // comes out negative, which the checks at the end reject.
        for (int i = 0; i < 8 * 60 && hintAt < 0; ++i) {
            game.Frame();
            if (game.Hand().IsAnimating()) hintAt = engine::Time::time();
        }
        hintDelays.push_back(hintAt - game.StartedAt);
        // The hand points at an object of the shape.
        bool onTarget = false;
        for (HidenAnswerItem* p : game.ToFind()) {
            const auto pos = p->GetTransform().Position();
            // Any object still to find will do as the hint's target; only x and y are compared, so
            // a difference in depth does not matter.
            onTarget = onTarget || (std::abs(pos.x - game.Hand().TargetPosition.x) < 1e-4f &&
                                    std::abs(pos.y - game.Hand().TargetPosition.y) < 1e-4f);
        }
        EXPECT_TRUE(onTarget);
        // Leave during a flight: nothing of it survives into the next visit.
        game.Tap(*game.ToFind()[0]);
        // Half a second is well before the praise, which is due about 0.9 s after a tap, so the
        // page is left with the flight unfinished.
        game.Seconds(0.5f);
        game.GoHome();
        EXPECT_EQ(game.log.Count("CorrectAnswer"), visit + 1);
        const auto before = game.StartedSounds().size();
        game.Seconds(1.0f);
        EXPECT_EQ(game.StartedSounds().size(), before) << "no praise after leaving";
    }
    // The small catalogue has four shapes, so three visits in a row can all differ.
    EXPECT_NE(shapes[0], shapes[1]);
    EXPECT_NE(shapes[1], shapes[2]);
    EXPECT_NE(shapes[0], shapes[2]);
    // The line is "find_intro" (2 s), 100 ms, the shape's name (0.5 s).
    EXPECT_NEAR(hintDelays[0], 2.6f, 0.05f);
    // One hint period is 3 s, so 2.6 + 3.0 = 5.6. The same figure holds for each shape, because a
    // clip without a given length also lasts 0.5 s.
    EXPECT_NEAR(hintDelays[1], 5.6f, 0.05f);
    EXPECT_NEAR(hintDelays[2], 5.6f, 0.05f);

    // A fourth visit after three broken-off flights: the slot index, the snapped marks and the
    // running animations must all have been reset.
    game.OpenAndStart();
    EXPECT_EQ(game.page->CurrentTargetPositionIndex, 0);
    EXPECT_EQ(game.ToFind().size(), 3u);
    for (HidenAnswerItem* p : game.ShownItems()) {
        if (!game.IsToy(*p)) {
            EXPECT_FALSE(p->IsSnapped);
            EXPECT_FALSE(p->IsAnimationRun);
        }
    }
}

TEST(FindGamePage, AHostsManagerAsksForItsOneShapeOnEveryVisitAndKeepsThePageFromTheRewardsRoom) {
    FindPageGame game;
    auto host = std::make_shared<game::VantorraFindTasksManager>();
    host->Shape = "triangle";
    // Set before the first opening, so that the first visit already takes its shape from the host.
    game.page->SetTasksManager(host);
    for (int visit = 0; visit < 2; ++visit) {
        game.OpenAndStart();
        EXPECT_EQ(game.page->CurrentShape, "triangle");
        EXPECT_FALSE(game.page->HomeButton->ActiveSelf()) << "the host's home button replaces the page's";
        game.Seconds(3.0f);
        for (int i = 0; i < 3; ++i) {
            // Snapped objects drop out of ToFind, so index 0 is a new object each time, and the
            // wait after it lets the flight end before the next tap.
            game.Tap(*game.ToFind()[0]);
            game.Seconds(2.2f);
        }
        // By now over four seconds have passed since the last tap, longer than the page on its own
        // needs to reach the rewards room.
        game.Seconds(2.0f);
        EXPECT_TRUE(game.rewards->Arrivals.empty());
        game.GoHome();
    }
    // One reward for each finished visit, although the rewards page was never opened.
    EXPECT_EQ(game.RewardsCount(), 2);
}

}  // namespace
}  // namespace findtest

namespace findtest {
namespace {

// The repeat's end timer dies with the page; the next visit must not take its first tap for the cut of
// a repeat and stop its own intro.
TEST(FindGamePage, ARepeatLeftUnfinishedDoesNotCutTheNextVisitsIntroShort) {
    FindPageGame game;
    game.OpenAndStart();
    game.Seconds(3.0f);
    game.page->RepeatTask();
    // The repeat's first line lasts 2 s, so leaving after 0.3 s abandons it in the middle.
    game.Seconds(0.3f);
    game.GoHome();
    game.OpenAndStart();
    EXPECT_FALSE(game.page->IsRepeatingTask());
    const std::string shape = game.page->CurrentShape;
    // Taken when the new introduction has just begun and the shape has not yet been named in it,
    // so exactly one more start is expected.
    const int named = game.CountStarted(shape);
    game.Seconds(0.5f);
    game.Tap(*game.Wrong()[0]);
    // With the wait before the tap this makes over 2.5 s, past the point at about 2.1 s where the
    // name follows the two-second line.
    game.Seconds(2.0f);
    EXPECT_EQ(game.CountStarted(shape), named + 1) << "the intro went on to the shape's name";
}

}  // namespace
}  // namespace findtest
