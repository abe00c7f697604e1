// The rewards room's rules, played on the real scene: which room and toys each count shows, the
// gift, swipes and room buttons, toys, the hint, the reset and the back stack.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "QuillfernLib/Timer/DispatcherTimer.h"
#include "RewardsRoomFixture.h"
#include "engine/render/UIAtlas.h"

namespace rewardstest {
namespace {

using game::Room;

// One visit and what it must lead to. For visits from an activity, count already includes the toy
// just earned, so with a gift toys is one less: count 15 shows 14, and the fifteenth waits in the
// box.
struct RoomCase {
    int count;
    Visit visit;
    Room room;           // shown on arrival
    int toys;            // switched on on arrival
    bool gift;           // the box comes 0.5 s later
    bool moveToRoom2;    // room 1 first, then the strip moves on
    bool reset;          // the reset button is shown
    bool resetAnimated;  // ... with its "animate" trigger
    bool nextButton;     // the next-game button is shown on arrival
};

// RoomCase drives the whole visit, so a new rule about a count needs a new row and no new test
// body.
class RoomCases : public RewardsRoomTest, public ::testing::WithParamInterface<RoomCase> {};

// Checks the state set by the arrival itself first, with no waiting, and then what the timers
// bring: the gift, or the move to room 2 followed by the gift.
TEST_P(RoomCases, ShowTheRoomAndToysThatTheCountEarns) {
    const RoomCase c = GetParam();
    VisitRoom(c.count, c.visit);
    EXPECT_EQ(Page().RoomStatus, c.room);
    EXPECT_FLOAT_EQ(StripX(), c.room == Room::Room1 ? 0.0f : -1370.0f);
    EXPECT_EQ(ActiveToys(), c.toys);
    // Together with the count above this pins the exact set: the first c.toys entries of
    // AllRewards are on and the rest are off.
    for (int i = 0; i < c.toys; ++i) EXPECT_TRUE(Toy(i).GetSceneObject().ActiveSelf()) << "toy " << i;
    EXPECT_EQ(Active("Rewards/ResetAllButton"), c.reset);
    EXPECT_EQ(Active("Rewards/NextGameButton"), c.nextButton);
    // For the eleventh toy the gift has not begun yet on arrival, because the strip has to reach
    // room 2 first.
    EXPECT_EQ(Page().IsRewardAnimationStarted(), c.gift && !c.moveToRoom2);
    // Only the room that is not shown can be asked for.
    EXPECT_EQ(Page().GoToRoom1Button->GetComponent<engine::BoxCollider>()->Enabled(), c.room == Room::Room2);
    EXPECT_EQ(Page().GoToRoom2Button->GetComponent<engine::BoxCollider>()->Enabled(), c.room == Room::Room1);

    // Past the 0.5 s delay, so either the box is here or, for the eleventh toy, the strip is
    // already moving and the box must still be off.
    Wait(0.7);
    const bool boxNow = c.gift && !c.moveToRoom2;
    EXPECT_EQ(Box().GetSceneObject().ActiveSelf(), boxNow);
    EXPECT_EQ(Page().Light->GetSceneObject().ActiveSelf(), boxNow);
    if (c.reset) {
        EXPECT_EQ(Page().ResetAllButton->GetComponent<engine::Animator>()->CurrentStateName(),
                  c.resetAnimated ? "Pulse" : "Still");
    }
    if (c.moveToRoom2) {
        EXPECT_TRUE(Page().IsRoomNavigationRun()) << "the strip moves on after 0.5 s";
        // Takes the visit to 2.8 s, when the move must be over. The gift has a delay of its own
        // after the move, hence the further 0.6 s before the box is looked for.
        Wait(2.1);
        EXPECT_EQ(Page().RoomStatus, Room::Room2);
        EXPECT_FLOAT_EQ(StripX(), -1370.0f);
        Wait(0.6);
        EXPECT_TRUE(Box().GetSceneObject().ActiveSelf()) << "then the gift comes";
    }
    if (c.gift) {
        // Read from the page again and not from c.room, since the eleventh toy arrives in room 1
        // but is given in room 2, in the yellow box at 1450.
        const bool room1 = Page().RoomStatus == Room::Room1;
        EXPECT_FLOAT_EQ(Page().BoxContainer->LocalPosition().x, room1 ? 0.0f : 1450.0f);
        EXPECT_EQ(Box().ViewComponents.front()->Atlas(), room1 ? Page().GreenBox : Page().YellowBox);
        EXPECT_EQ(Box().RewardView->GetSceneObject().ChildCount(), 1)
            << "the box holds a copy of the newest toy";
        // Toys are counted from zero: for count 11 the newest is Toy(10). The copy in the box
        // carries the same name, while the original stays off until the box has been opened.
        EXPECT_EQ(Box().RewardView->GetSceneObject().GetChild(0)->Name(),
                  Toy(c.count - 1).GetSceneObject().Name());
        EXPECT_FALSE(Toy(c.count - 1).GetSceneObject().ActiveSelf()) << "the newest toy waits in the box";
    }
}

// Google Test accepts letters, digits and underscores here and wants each name once, so two rows
// with the same visit and count would clash. An example is activity_11.
std::string CaseName(const ::testing::TestParamInfo<RoomCase>& info) {
    return std::string(VisitName(info.param.visit)) + "_" + std::to_string(info.param.count);
}

// The rows sit around the limits. 10 is the last count that stays in room 1, and 11 the first with
// room 2. 20 is the last toy to come as a gift. At 21 the reset button appears, animated when
// arriving from an activity, and 26 shows that the animation is not repeated for higher counts.
// Visits marked Back differ from Menu in the next-game button.
INSTANTIATE_TEST_SUITE_P(ByCount, RoomCases,
                         ::testing::Values(
                             // count, visit, room, toys, gift, move, reset, animated, next
                             RoomCase{0, Visit::Menu, Room::Room1, 0, false, false, false, false, false},
                             RoomCase{3, Visit::Menu, Room::Room1, 3, false, false, false, false, false},
                             RoomCase{3, Visit::Back, Room::Room1, 3, false, false, false, false, true},
                             RoomCase{1, Visit::Activity, Room::Room1, 0, true, false, false, false, false},
                             RoomCase{3, Visit::Activity, Room::Room1, 2, true, false, false, false, false},
                             RoomCase{10, Visit::Menu, Room::Room1, 10, false, false, false, false, false},
                             RoomCase{10, Visit::Activity, Room::Room1, 9, true, false, false, false, false},
                             RoomCase{11, Visit::Menu, Room::Room2, 11, false, false, false, false, false},
                             RoomCase{11, Visit::Back, Room::Room2, 11, false, false, false, false, true},
                             RoomCase{11, Visit::Activity, Room::Room1, 10, true, true, false, false, false},
                             RoomCase{15, Visit::Activity, Room::Room2, 14, true, false, false, false, false},
                             RoomCase{20, Visit::Activity, Room::Room2, 19, true, false, false, false, false},
                             RoomCase{21, Visit::Activity, Room::Room2, 20, false, false, true, true, false},
                             RoomCase{21, Visit::Menu, Room::Room2, 20, false, false, true, false, false},
                             RoomCase{21, Visit::Back, Room::Room2, 20, false, false, true, false, true},
                             RoomCase{26, Visit::Activity, Room::Room2, 20, false, false, true, false,
                                      false}),
                         CaseName);

// --- swipes

struct SwipeCase {
    const char* name;
    int count;
    // May differ from the room the visit opens in; the test then goes there with the room button
    // first.
    Room startRoom;
    engine::Vector2 delta;  // screen pixels; 0.2 x 1200 = 240 is the shortest swipe that counts... exclusive
    // Equal to startRoom where the swipe must be ignored.
    Room endRoom;
};

class Swipes : public RewardsRoomTest, public ::testing::WithParamInterface<SwipeCase> {};

// A swipe is followed by 1.2 s of waiting, enough for the one-second move, so an ignored swipe is
// told apart from one that is merely still moving.
TEST_P(Swipes, MoveBetweenTheRoomsOnlyWhenLongMostlyAcrossAndAllowed) {
    const SwipeCase c = GetParam();
    VisitRoom(c.count, Visit::Menu);
    Wait(0.5);
    // A menu visit with 15 toys opens in room 2, so the rows that start in room 1 come through
    // here.
    if (c.startRoom != Page().RoomStatus) {
        Tap(c.startRoom == Room::Room1 ? "Rewards/Room1Button" : "Rewards/Room2Button");
        Wait(1.2);
    }
    ASSERT_EQ(Page().RoomStatus, c.startRoom);
    // Centres the swipe on (960, 640). With delta (300, 420) it runs from (810, 430) to (1110,
    // 850), so either direction has the same room around it.
    const engine::Vector2 from{960.0f - c.delta.x / 2.0f, 640.0f - c.delta.y / 2.0f};
    Swipe(from, from + c.delta);
    Wait(1.2);
    EXPECT_EQ(Page().RoomStatus, c.endRoom);
    EXPECT_FLOAT_EQ(StripX(), c.endRoom == Room::Room1 ? 0.0f : -1370.0f);
    EXPECT_FALSE(Page().FollowedPointer()) << "the touch is forgotten once lifted";
}

// 250 and 230 pixels lie on either side of the 240 limit. The mostly vertical row is 300 across,
// long enough by itself, and fails because it goes 420 the other way. The last row has the right
// length and direction, but with 10 toys there is no room 2 to go to.
INSTANTIATE_TEST_SUITE_P(
    ByLengthAndDirection, Swipes,
    ::testing::Values(SwipeCase{"RightwardInRoom2GoesToRoom1", 15, Room::Room2, {600, 0}, Room::Room1},
                      SwipeCase{"LeftwardInRoom1GoesToRoom2", 15, Room::Room1, {-600, 40}, Room::Room2},
                      SwipeCase{"JustOverAFifthOfTheHeight", 15, Room::Room2, {250, 0}, Room::Room1},
                      SwipeCase{"UnderAFifthOfTheHeight", 15, Room::Room2, {230, 0}, Room::Room2},
                      SwipeCase{"MostlyVertical", 15, Room::Room2, {300, 420}, Room::Room2},
                      SwipeCase{"RightwardInRoom1", 15, Room::Room1, {600, 0}, Room::Room1},
                      SwipeCase{"LeftwardInRoom2", 15, Room::Room2, {-600, 0}, Room::Room2},
                      SwipeCase{"NoRoom2Yet", 10, Room::Room1, {-600, 0}, Room::Room1}),
    [](const ::testing::TestParamInfo<SwipeCase>& info) { return std::string(info.param.name); });

TEST_F(RewardsRoomTest, SwipesDoNothingDuringTheGift) {
    VisitRoom(15, Visit::Activity);
    Wait(1.0);
    Swipe({1500, 300}, {700, 300});
    Wait(1.2);
    EXPECT_EQ(Page().RoomStatus, Room::Room2);
    EXPECT_FALSE(Page().IsRoomNavigationRun());
}

// --- room buttons

TEST_F(RewardsRoomTest, RoomButtonsMoveTheStripInOneSecondEasedBothWays) {
    // Samples the strip on its way from -1370 to 0 to check the shape of the move as well as its
    // end.
    VisitRoom(15, Visit::Menu);
    Wait(0.5);
    Tap("Rewards/Room1Button");
    EXPECT_TRUE(Page().IsRoomNavigationRun());
    const float start = StripX();
    Wait(0.2);
    const float early = StripX() - start;
    Wait(0.3);  // half way in time is half way in distance
    EXPECT_NEAR(StripX(), -685.0f, 60.0f);
    // The limit is 205.5. At an even speed the strip would have covered 0.2 * 1370 = 274 by now,
    // so a move without easing fails here.
    EXPECT_LT(early, 685.0f * 0.3f) << "eased in: slow at the start";
    EXPECT_FALSE(Active("Rewards/Room2Button")) << "no arrow shows while the move runs";
    // Called directly because the arrow is hidden during the move and could not be tapped.
    Page().GoToRoom2Button->HandleUsersAction();  // ignored while the move runs
    Wait(0.7);
    EXPECT_FALSE(Page().IsRoomNavigationRun());
    EXPECT_EQ(Page().RoomStatus, Room::Room1);
    EXPECT_FLOAT_EQ(StripX(), 0.0f);
}

// Which arrows a child sees: only one that moves the view when tapped.
struct ArrowCase {
    const char* name;
    int count;
    Visit visit;
    bool goToRoom1First;  // tap the room-1 arrow once the visit has settled
    // Added to the 0.5 s that each row waits anyway, so the row during the gift looks at the
    // arrows after 1.5 s, with the box waiting to be tapped.
    double wait;          // after the arrival (and the move)
    bool room1Arrow, room2Arrow;
};

class RoomArrows : public RewardsRoomTest, public ::testing::WithParamInterface<ArrowCase> {};

// First checks which arrows are shown, then taps the shown ones to prove that they lead somewhere.
TEST_P(RoomArrows, ShowOnlyWhenTheyLeadSomewhere) {
    const ArrowCase c = GetParam();
    VisitRoom(c.count, c.visit);
    Wait(0.5);
    if (c.goToRoom1First) {
        Tap("Rewards/Room1Button");
        Wait(1.2);
    }
    Wait(c.wait);
    EXPECT_EQ(Active("Rewards/Room1Button"), c.room1Arrow);
    EXPECT_EQ(Active("Rewards/Room2Button"), c.room2Arrow);
    // A shown arrow leads to the other room.
    for (const char* arrow : {"Rewards/Room1Button", "Rewards/Room2Button"}) {
        // Asked afresh on each turn, since the first tap changes the answer. In the row InRoom2
        // the room-1 arrow leads to room 1, the room-2 arrow then appears, and the second turn
        // takes it back.
        if (!Active(arrow)) continue;
        const Room before = Page().RoomStatus;
        Tap(arrow);
        Wait(1.2);
        EXPECT_NE(Page().RoomStatus, before) << arrow;
    }
}

// With up to 10 toys no arrow shows, as room 2 is not open yet. From 11 on, a settled visit shows
// the one arrow to the other room, and a gift, or the wait for one, hides both.
INSTANTIATE_TEST_SUITE_P(
    ByCountAndVisit, RoomArrows,
    ::testing::Values(ArrowCase{"EmptyRoom", 0, Visit::Menu, false, 0.0, false, false},
                      ArrowCase{"SomeToys", 5, Visit::Menu, false, 0.0, false, false},
                      ArrowCase{"Room1Full", 10, Visit::Menu, false, 0.0, false, false},
                      ArrowCase{"InRoom2", 15, Visit::Menu, false, 0.0, true, false},
                      ArrowCase{"BackInRoom1", 15, Visit::Menu, true, 0.0, false, true},
                      ArrowCase{"WholeCollection", 21, Visit::Menu, false, 0.0, true, false},
                      ArrowCase{"DuringTheGift", 15, Visit::Activity, false, 1.0, false, false},
                      ArrowCase{"BeforeRoom2sFirstGift", 11, Visit::Activity, false, 0.0, false, false}),
    [](const ::testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

TEST_F(RewardsRoomTest, Room2ButtonWaitsForTheEleventhToy) {
    VisitRoom(10, Visit::Menu);
    Wait(0.5);
    // The button's action is called directly, because with 10 toys the arrow is not on screen. The
    // request itself has to be refused, not just hidden.
    Page().GoToRoom2Button->HandleUsersAction();
    Wait(1.2);
    EXPECT_EQ(Page().RoomStatus, Room::Room1);
    // Leaves the room so that the next visit is a new arrival with its own count.
    Open("SelectGame");
    VisitRoom(11, Visit::Menu);
    Wait(0.5);
    Tap("Rewards/Room1Button");
    Wait(1.2);
    Tap("Rewards/Room2Button");
    Wait(1.2);
    EXPECT_EQ(Page().RoomStatus, Room::Room2);
}

// The view moves to room 2 by itself for room 2's first toy; nothing the child does meanwhile may
// take the place of that move, or the gift would never come.
TEST_F(RewardsRoomTest, TheFirstGiftOfRoom2ComesWhateverTheChildTapsBeforeIt) {
    VisitRoom(11, Visit::Activity);
    // Still before the strip sets off at 0.5 s. This is the gap in which a tap or a swipe could
    // start a move of its own.
    Wait(0.2);
    Page().GoToRoom2Button->HandleUsersAction();
    Swipe({1500, 300}, {700, 300}, 0.2);
    Page().GoToRoom1Button->HandleUsersAction();
    // Covers the rest of the delay, the move to room 2, the second delay and the box's drop, so
    // the box must be tappable by now.
    Wait(3.3);
    EXPECT_EQ(Page().RoomStatus, Room::Room2);
    EXPECT_FLOAT_EQ(Page().BoxContainer->LocalPosition().x, 1450.0f);
    EXPECT_TRUE(Box().IsTappable()) << "the yellow box has come";
    Tap("Rewards/Rooms/PageLayout/BoxContainer/GiftBox");
    // Time for the box to open, the toy to fly home and the page to show its buttons again.
    Wait(2.0);
    EXPECT_TRUE(Toy(10).GetSceneObject().ActiveSelf());
    EXPECT_TRUE(Active("Rewards/NextGameButton"));
    EXPECT_TRUE(Active("Rewards/Room1Button")) << "the arrows come back after the gift";
}

// The arrow is hidden during the gift, so the action is called directly. The wait is longer than a
// room move, so a move that had started would show in RoomStatus.
TEST_F(RewardsRoomTest, RoomButtonsDoNothingDuringTheGift) {
    VisitRoom(15, Visit::Activity);
    Wait(1.0);
    Page().GoToRoom1Button->HandleUsersAction();
    Wait(1.2);
    EXPECT_EQ(Page().RoomStatus, Room::Room2);
}

// --- toys

TEST_F(RewardsRoomTest, TappingAToyPlaysItsSoundAndAnimationOnce) {
    VisitRoom(3, Visit::Menu);
    Wait(0.5);
    game::Reward& toy = Toy(1);
    auto* body = toy.GetSceneObject().Find("Body")->GetComponent<engine::UISprite>();
    const int depth = body->Depth();
    // Has to exist before the tap, as it can catch only what is logged during its life.
    engine::LogCapture log;
    Tap("Rewards/Rooms/PageLayout/Toys/" + toy.GetSceneObject().Name());
    EXPECT_TRUE(toy.IsAnimationStart);
    EXPECT_TRUE(log.Contains(toy.SoundEffectFileName)) << "the sound's name goes to the log";
    EXPECT_EQ(body->Depth(), depth + game::Reward::RaisedDepth);
    EXPECT_FALSE(Store().NeedShowToyHint()) << "the child has found the toys";
    Wait(0.1);
    EXPECT_EQ(toy.GetAnimator()->CurrentStateName(), "play");
    // The one sound start counted at the end shows that this tap neither restarted the animation
    // nor played the sound again.
    Tap("Rewards/Rooms/PageLayout/Toys/" + toy.GetSceneObject().Name());  // ignored while it plays
    Wait(1.1);
    EXPECT_FALSE(toy.IsAnimationStart);
    EXPECT_EQ(body->Depth(), depth);
    EXPECT_EQ(toy.GetAnimator()->CurrentStateName(), "Idle");
    EXPECT_EQ(Starts("SoundEffects/Toys/" + toy.SoundEffectFileName).size(), 1u);
}

// A set keeps equal names once, so 20 entries for 20 toys means that no two share a sound. A
// duration above zero then shows that the media player knows each one.
TEST_F(RewardsRoomTest, EveryToyHasASoundOfItsOwn) {
    VisitRoom(20, Visit::Menu);
    std::set<std::string> names;
    for (const auto& toy : Page().AllRewards()) names.insert(toy->SoundEffectFileName);
    EXPECT_EQ(names.size(), 20u);
    for (const std::string& name : names) {
        EXPECT_GT(
            game::Application::Game()->AppMediaPlayer->GetSoundDuration("SoundEffects/Toys/" + name).count(),
            0)
            << name;
    }
}

// --- the hint

TEST_F(RewardsRoomTest, AFreshInstallShowsAnEmptyRoomWithoutHint) {
    VisitRoom(0, Visit::Menu);
    // Longer than the six-second hint period, so a hint timer started by mistake would have shown
    // the hand by now.
    Wait(7.0);
    EXPECT_EQ(ActiveToys(), 0);
    EXPECT_FALSE(Hand().IsAnimating());
    EXPECT_EQ(Page().HintTimer(), nullptr);
    EXPECT_FALSE(Active("Rewards/NextGameButton"));
}

// The waits add up to 6.65 s at the second look. The first hint came by 0.45 s, so the next is due
// by 6.45 s and the hand is in the middle of its tap.
TEST_F(RewardsRoomTest, TheHandPointsAtTheNewestToyEverySixSecondsUntilAToyIsTapped) {
    VisitRoom(4, Visit::Menu);
    Wait(0.45);  // arrival complete: the first hint at once
    ASSERT_NE(Page().HintTimer(), nullptr);
    Wait(0.2);
    EXPECT_TRUE(Hand().IsAnimating());
    const engine::Vector3 toy = Toy(3).GetTransform().Position();
    EXPECT_NEAR(Hand().TargetPosition.x, toy.x, 1e-4f);
    EXPECT_NEAR(Hand().TargetPosition.y, toy.y, 1e-4f);
    EXPECT_NEAR(Hand().InitPosition.x, 0.9f * toy.x, 1e-4f) << "from nine tenths of the target";
    Wait(2.0);
    EXPECT_FALSE(Hand().IsAnimating()) << "the tap is over";
    Wait(4.0);
    EXPECT_TRUE(Hand().IsAnimating()) << "6 s later, again";
    // Not the toy the hand points at: tapping any toy is enough to end the hints, and the timer
    // goes at once.
    Tap("Rewards/Rooms/PageLayout/Toys/" + Toy(0).GetSceneObject().Name());
    EXPECT_EQ(Page().HintTimer(), nullptr);
    Wait(7.0);
    EXPECT_FALSE(Hand().IsAnimating());
}

TEST_F(RewardsRoomTest, NoToyHintWithExactlyRoomOnesToys) {
    VisitRoom(10, Visit::Menu);
    // More than twice the time after which the visit with 4 toys already has its timer.
    Wait(1.0);
    EXPECT_EQ(Page().HintTimer(), nullptr);
    EXPECT_FALSE(Hand().IsAnimating());
}

// Two gifts in one run, because the delay depends on whether the page has given a hint before.
TEST_F(RewardsRoomTest, TheBoxHintComesAtOnceOnTheFirstHintAndSixSecondsLaterAfterThat) {
    VisitRoom(2, Visit::Activity);
    Wait(1.35);  // the box has landed (0.5 s + its drop)
    EXPECT_TRUE(Box().IsTappable());
    Wait(0.2);
    EXPECT_TRUE(Hand().IsAnimating()) << "first hint of the page: at once";
    EXPECT_NEAR(Hand().TargetPosition.x, Box().GetTransform().Position().x, 1e-4f);
    // A later visit: the hand waits a whole period after the box has landed.
    Open("SelectGame");
    VisitRoom(3, Visit::Activity);
    Wait(1.6);
    EXPECT_TRUE(Box().IsTappable());
    EXPECT_FALSE(Hand().IsAnimating());
    // 7.4 s after the arrival. The box lands by about 1.35 s, so a hand that waits six seconds
    // more is due by 7.35 s.
    Wait(5.8);
    EXPECT_TRUE(Hand().IsAnimating());
}

// --- reset

TEST_F(RewardsRoomTest, ResetEmptiesTheRoomsThroughThePopUp) {
    VisitRoom(21, Visit::Menu);
    Wait(0.5);
    // Switched off first, so that finding it on again after the reset proves that the reset did
    // it.
    Store().SetNeedShowToyHint(false);
    Tap("Rewards/ResetAllButton");
    ASSERT_EQ(Page().PopUps().size(), 1u);
    engine::SceneObject* popUp = Object("Rewards/ResetAllPopup");
    ASSERT_NE(popUp, nullptr);
    // A handle and not the bare pointer, because the object is destroyed below: the handle then
    // tests false, while the pointer could no longer be used.
    engine::Handle<engine::SceneObject> popUpHandle(popUp);
    Wait(1.0);
    Tap("Rewards/ResetAllPopup/MessageLayout/YesButton");
    // Checked right after the tap. The store, the toys and the page's list of pop-ups change at
    // once, while the pop-up object itself lives on until its closing animation is over.
    EXPECT_EQ(Store().RewardsCount(), 0);
    EXPECT_TRUE(Store().NeedShowToyHint());
    EXPECT_EQ(ActiveToys(), 0);
    EXPECT_FALSE(Active("Rewards/ResetAllButton"));
    EXPECT_TRUE(Page().PopUps().empty()) << "going back closes the pop-up";
    Wait(1.0);
    EXPECT_FALSE(popUpHandle) << "closed and destroyed";
    EXPECT_TRUE(Active("Rewards")) << "the page stays";
    EXPECT_FALSE(Page().NavigationArguments());
}

TEST_F(RewardsRoomTest, NoClosesTheQuestionAndKeepsTheCollection) {
    VisitRoom(21, Visit::Menu);
    Wait(0.5);
    Tap("Rewards/ResetAllButton");
    Wait(1.0);
    Tap("Rewards/ResetAllPopup/MessageLayout/NoButton");
    Tap("Rewards/ResetAllPopup/MessageLayout/NoButton");  // dead while it falls out: no second step back
    Wait(1.0);
    EXPECT_EQ(Object("Rewards/ResetAllPopup"), nullptr);
    EXPECT_EQ(Store().RewardsCount(), 21);
    // One fewer than the count of 21, because the rooms hold 20 toys; the count may go beyond
    // them.
    EXPECT_EQ(ActiveToys(), 20);
    EXPECT_TRUE(Active("Rewards")) << "only the pop-up went";
    EXPECT_TRUE(Active("Rewards/ResetAllButton"));
}

TEST_F(RewardsRoomTest, ThePopUpKeepsTouchesAwayFromThePage) {
    VisitRoom(21, Visit::Menu);
    Wait(0.5);
    Tap("Rewards/ResetAllButton");
    Wait(1.0);
    // The room-1 button lies under the pop-up's dim background.
    Tap("Rewards/Room1Button");
    // Long enough for a whole room move, so a touch that got through to the button would have
    // changed the room.
    Wait(1.2);
    EXPECT_EQ(Page().RoomStatus, Room::Room2);
}

class ClosingTheResetQuestion : public RewardsRoomTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ClosingTheResetQuestion, LetsTheChildSwipeAgain) {
    // Turned into a string so that the comparison below looks at the text and not at the address
    // of a literal.
    const std::string how = GetParam();
    VisitRoom(21, Visit::Menu);
    Wait(0.5);
    Tap("Rewards/ResetAllButton");
    Wait(0.8);
    if (how == "escape") {
        Command("key escape");
    } else {
        Tap("Rewards/ResetAllPopup/MessageLayout/NoButton");
    }
    Wait(0.8);
    EXPECT_TRUE(Page().PopUps().empty());
    EXPECT_EQ(Object("Rewards/ResetAllPopup"), nullptr);
    EXPECT_EQ(Store().RewardsCount(), 21) << "nothing was reset";
    // 800 pixels to the right, far over the 240 limit, which in room 2 must lead to room 1. It
    // fails if closing the pop-up by either way leaves swipes switched off.
    Swipe({600, 640}, {1400, 640});
    Wait(1.2);
    EXPECT_EQ(Page().RoomStatus, Room::Room1) << "swiping works again at once";
}

INSTANTIATE_TEST_SUITE_P(ByBackKeyOrNo, ClosingTheResetQuestion, ::testing::Values("escape", "no"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// The same swipe as in ClosingTheResetQuestion, where it changes the room, so here it is the open
// pop-up that stops it.
TEST_F(RewardsRoomTest, TheResetQuestionKeepsSwipesOffWhileItIsOpen) {
    VisitRoom(21, Visit::Menu);
    Wait(0.5);
    Tap("Rewards/ResetAllButton");
    Wait(0.8);
    Swipe({600, 640}, {1400, 640});
    Wait(1.2);
    EXPECT_EQ(Page().RoomStatus, Room::Room2);
}

// --- navigation

TEST_F(RewardsRoomTest, ArrivingFromAnActivityDropsItFromTheBackStack) {
    // Builds a stack of StartMenu, SelectGame and LearnGame. Arriving with arguments takes
    // LearnGame out, so Rewards lands at index 2 and going back leads to the selection, not into
    // the finished game.
    Open("SelectGame");
    Open("LearnGame");
    VisitRoom(3, Visit::Activity);
    Wait(0.5);
    std::vector<std::string> names;
    for (const auto& page : NavigationControllerBase::Pages) names.push_back(page->GetSceneObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"StartMenu", "SelectGame", "Rewards"}));
    EXPECT_EQ(NavigationControllerBase::CurrentPageIndex, 2);
}

// Again three pages and index 2, but from a shorter stack: here no page is dropped, because the
// room was opened without arguments.
TEST_F(RewardsRoomTest, ArrivingFromTheGameSelectionKeepsIt) {
    Open("SelectGame");
    VisitRoom(3, Visit::Menu);
    Wait(0.5);
    EXPECT_EQ(NavigationControllerBase::Pages.size(), 3u);
    EXPECT_EQ(NavigationControllerBase::CurrentPageIndex, 2);
}

TEST_F(RewardsRoomTest, TheNextGameButtonOpensTheOfferedActivityWithoutArguments) {
    // Asks for SortGame instead of the default LearnGame, so the button must take its target from
    // the arguments of this visit.
    VisitRoom(3, Visit::Back, "SortGame");
    Wait(0.5);
    Tap("Rewards/NextGameButton");
    Wait(0.5);
    EXPECT_TRUE(Active("SortGame"));
    EXPECT_FALSE(Active("Rewards"));
    bool sawNavigation = false;
    // The default in value keeps navigation events that carry no target from throwing.
    for (const json& e : e2e::Events(run->GetTrace().Lines(), "navigate")) {
        if (e.value("to", "") == "SortGame") sawNavigation = true;
    }
    EXPECT_TRUE(sawNavigation);
}

TEST_F(RewardsRoomTest, LeavingStopsToysSoundsAndTheRoomMove) {
    VisitRoom(15, Visit::Menu);
    Wait(0.5);
    // Toy 12 stands in room 2, whose toys begin at index 10, so it is tapped before the strip
    // starts to move away from it.
    Tap("Rewards/Rooms/PageLayout/Toys/" + Toy(12).GetSceneObject().Name());
    Tap("Rewards/Room1Button");
    EXPECT_TRUE(Page().IsRoomNavigationRun());
    // Open waits 0.4 s, less than the one-second room move. The move is therefore found stopped
    // because the page was left and not because it had run its course.
    Open("SelectGame");
    EXPECT_FALSE(Page().IsRoomNavigationRun());
    EXPECT_FALSE(Toy(12).IsAnimationStart);
    const auto stops = SoundTimes("stopped", "SoundEffects/Toys/" + Toy(12).SoundEffectFileName);
    EXPECT_FALSE(stops.empty());
}

}  // namespace
}  // namespace rewardstest

namespace rewardstest {
namespace {

// The room always has a way out that a finger can reach, whatever the count and the way in.
struct WayOutCase {
    const char* name;
    int count;
    Visit visit;
    bool resetFirst;
};

class WayOut : public RewardsRoomTest, public ::testing::WithParamInterface<WayOutCase> {};

TEST_P(WayOut, TheBackButtonLeadsToTheGameSelection) {
    const WayOutCase c = GetParam();
    Open("SelectGame");
    // Puts a finished activity between the selection and the room, which the arrival has to
    // remove; otherwise the back button would lead into MemoryGame. The arguments offer LearnGame,
    // so the page removed is the one the child came from.
    if (c.visit == Visit::Activity) Open("MemoryGame");
    VisitRoom(c.count, c.visit);
    Wait(0.6);
    if (c.resetFirst) {
        Tap("Rewards/ResetAllButton");
        Wait(0.8);
        Tap("Rewards/ResetAllPopup/MessageLayout/YesButton");
        Wait(0.8);
    }
    // Stops the test here if the button is missing, since the tap and the checks after it would
    // tell nothing more.
    ASSERT_TRUE(Active("Rewards/BackButton"));
    Tap("Rewards/BackButton");
    Wait(0.5);
    EXPECT_FALSE(Active("Rewards"));
    EXPECT_TRUE(Active("SelectGame"));
}

// The rows are the states in which the room looks least usual: empty, just emptied, with more
// rewards than toys, and 0.6 s into a visit, when the gift has just begun and the box is still
// unopened.
INSTANTIATE_TEST_SUITE_P(
    ByCountAndVisit, WayOut,
    ::testing::Values(WayOutCase{"FreshInstall", 0, Visit::Menu, false},
                      WayOutCase{"AfterAReset", 21, Visit::Menu, true},
                      WayOutCase{"MoreThanTheWholeCollection", 30, Visit::Activity, false},
                      WayOutCase{"DuringTheGift", 4, Visit::Activity, false}),
    [](const ::testing::TestParamInfo<WayOutCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rewardstest
