// The rewards room in the real game, headless, through the driver and its trace: the first reward
// from an activity, room 2's first toy, and the complete collection with its reset.
#include <gtest/gtest.h>

#include "tests/game/Rewards/RewardsRoomFixture.h"

namespace rewardstest {
namespace {

using game::Room;

constexpr double kFrame = 1.0 / 60.0;
// Timers run on the fixed step (0.02 s) and sounds start on frames: allow one of each.
constexpr double kSlack = 0.02 + kFrame + 1e-6;

// Each test here drives one visit to the rewards room and compares what the game logged with times
// counted from the fixture's arrival time or from a tap. Every wait moves the game on, so the
// waits inside a test add up: changing one shifts the moment at which all later checks in that
// test look at the page.
class RewardsEndToEnd : public RewardsRoomTest {};

TEST_F(RewardsEndToEnd, FirstRewardDropsTheGreenBoxFliesTheToyHomeAndOffersTheNextGame) {
    Tap("StartMenu/PlayButton");
    Wait(0.5);
    Open("LearnGame");
    VisitRoom(1, Visit::Activity);
    EXPECT_EQ(Store().RewardsCount(), 1);
    EXPECT_EQ(Page().RoomStatus, Room::Room1);
    // The count is already 1 while no toy is active: a new reward is stored at once, but its toy
    // appears only when the box is opened.
    EXPECT_EQ(ActiveToys(), 0) << "toy 0 is still in the box";
    EXPECT_FALSE(Active("Rewards/NextGameButton"));

    // The box drops in after half a second with its sound; the hand points at it once it has landed.
    Wait(2.0);
    Screenshot("rewards_box.png");
    const auto appear = Starts("SoundEffects/Rewards/gift_appear");
    ASSERT_EQ(appear.size(), 1u);
    // The tolerance is one fixed step plus one frame, about 0.037 s, because a single timer leads
    // to this sound.
    EXPECT_NEAR(appear[0], arrival + 0.5, kSlack);
    ASSERT_TRUE(Box().IsTappable());
    EXPECT_EQ(Box().ViewComponents.front()->Atlas(), Page().GreenBox);
    // Either state will do, since the hand may be between two showings with only its timer
    // running.
    EXPECT_TRUE(Hand().IsAnimating() || Page().HintTimer()) << "the hand points at the box";
    EXPECT_NEAR(Hand().TargetPosition.x, Box().GetTransform().Position().x, 1e-4f);

    Tap("Rewards/Rooms/PageLayout/BoxContainer/GiftBox");
    // Read before any further wait, so the touch sound and the landing below can both be timed
    // from the tap.
    const double tap = Now();
    EXPECT_FALSE(Box().IsTappable()) << "one tap opens it";
    EXPECT_EQ(Page().HintTimer(), nullptr);
    Wait(0.1);
    const auto touch = Starts("SoundEffects/Rewards/gift_touch");
    ASSERT_EQ(touch.size(), 1u);
    EXPECT_NEAR(touch[0], tap, kSlack);

    // This is 0.7 s after the tap, inside the 0.9 s opening: the toy must already be visible while
    // the box is still on screen.
    Wait(0.6);
    Screenshot("rewards_box_open.png");
    EXPECT_TRUE(Toy(0).GetSceneObject().ActiveSelf()) << "out of the box";
    // The box has finished opening (0.9 s after the tap); the toy lands 0.75 s later, with its sound.
    Wait(1.3);
    // The trace holds a scheduled time and a start for this sound. The scheduled time is checked
    // against the tap, 0.9 + 0.75 = 1.65 s later. The opening and the flight each add their own
    // rounding, hence twice the slack.
    const auto landing = SoundTimes("scheduled", "SoundEffects/Learn/shape_placed_on_conveyor");
    ASSERT_EQ(landing.size(), 1u);
    EXPECT_NEAR(landing[0], tap + 0.9 + 0.75, 2 * kSlack);
    // The real start is compared with the scheduled time rather than with the tap, so one slack is
    // enough.
    const auto landed = Starts("SoundEffects/Learn/shape_placed_on_conveyor");
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_NEAR(landed[0], landing[0], kSlack);
    EXPECT_FALSE(Box().GetSceneObject().ActiveSelf());
    const engine::Vector3 home = Toy(0).GetTransform().LocalPosition();
    EXPECT_NEAR(home.x, Toy(0).StartLocalPosition.x, 1e-3f);
    EXPECT_NEAR(home.y, Toy(0).StartLocalPosition.y, 1e-3f);
    EXPECT_TRUE(Toy(0).Shadow->GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Toy(0).Shadow->Alpha(), 1.0f);
    EXPECT_TRUE(Active("Rewards/NextGameButton"));
    EXPECT_FALSE(Page().IsRewardAnimationStarted());
    Screenshot("rewards_first_toy.png");
    // Now the hand shows the new toy.
    EXPECT_NEAR(Hand().TargetPosition.x, Toy(0).GetTransform().Position().x, 1e-4f);

    // Going back from here skips the finished activity.
    std::vector<std::string> stack;
    // The list runs from the oldest page to the one shown. LearnGame was opened on the way here,
    // so its absence shows that it was taken out of the history.
    for (const auto& page : NavigationControllerBase::Pages) stack.push_back(page->GetSceneObject().Name());
    EXPECT_EQ(stack, (std::vector<std::string>{"StartMenu", "SelectGame", "Rewards"}));

    Tap("Rewards/NextGameButton");
    Wait(0.5);
    EXPECT_TRUE(Active("LearnGame"));
    EXPECT_FALSE(Active("Rewards"));
}

// With 11 rewards the first ten toys fill room 1 and toy 10 is the new one. The expected timeline
// from the arrival is a wait until 0.5 s, a move of the strip until 2.5 s and the box at 3.0 s;
// the waits below stop once in each part.
TEST_F(RewardsEndToEnd, TheFirstToyOfRoom2ComesInTheYellowBoxAfterTheMove) {
    VisitRoom(11, Visit::Activity);
    EXPECT_EQ(Page().RoomStatus, Room::Room1) << "room 1 first, with all its toys";
    EXPECT_EQ(ActiveToys(), 10);
    // Still 0.05 s short of the move, so the strip must not have left 0.
    Wait(0.45);
    EXPECT_FLOAT_EQ(StripX(), 0.0f);
    Wait(1.1);  // 0.5 s wait, then about half of the 2 s move
    // At 1.55 s the move has run 1.05 of its 2 s. The wide margin accepts positions from -805 to
    // -565, so the check depends on neither the exact frame nor the easing.
    EXPECT_NEAR(StripX(), -1370.0f * 0.5f, 120.0f);
    EXPECT_TRUE(Page().IsRoomNavigationRun());
    // Now 2.6 s after the arrival, just past the end of the move, so the strip must stand exactly
    // on its final position.
    Wait(1.05);
    EXPECT_EQ(Page().RoomStatus, Room::Room2);
    EXPECT_FLOAT_EQ(StripX(), -1370.0f);
    EXPECT_FLOAT_EQ(Page().BoxContainer->LocalPosition().x, 1450.0f);
    EXPECT_EQ(Box().ViewComponents.front()->Atlas(), Page().YellowBox);
    Wait(1.0);
    const auto appear = Starts("SoundEffects/Rewards/gift_appear");
    ASSERT_EQ(appear.size(), 1u);
    // Three timed steps follow one another here, and each may be late by one slack.
    EXPECT_NEAR(appear[0], arrival + 0.5 + 2.0 + 0.5, 3 * kSlack);
    Tap("Rewards/Rooms/PageLayout/BoxContainer/GiftBox");
    // Longer than the 1.65 s that opening and flight take together, so the toy is at rest when its
    // position is read.
    Wait(2.0);
    EXPECT_TRUE(Toy(10).GetSceneObject().ActiveSelf());
    EXPECT_NEAR(Toy(10).GetTransform().LocalPosition().x, Toy(10).StartLocalPosition.x, 1e-3f);
    EXPECT_EQ(ActiveToys(), 11);
    EXPECT_TRUE(Active("Rewards/NextGameButton"));
}

TEST_F(RewardsEndToEnd, TheCompleteCollectionOffersAResetThatEmptiesTheRooms) {
    Open("SelectGame");
    Open("MemoryGame");
    // There are 20 toys, so a count of 21 lies one past the last of them: every toy is out and no
    // box is due.
    VisitRoom(21, Visit::Activity, "LearnGame");
    EXPECT_EQ(Page().RoomStatus, Room::Room2);
    EXPECT_EQ(ActiveToys(), 20);
    EXPECT_TRUE(Active("Rewards/ResetAllButton"));
    EXPECT_FALSE(Active("Rewards/NextGameButton")) << "the collection is complete: no gift, no next game";
    // A box would have dropped in 0.5 s after the arrival, so by now its absence means something.
    Wait(1.0);
    EXPECT_FALSE(Box().GetSceneObject().ActiveSelf());
    EXPECT_EQ(Page().ResetAllButton->GetComponent<engine::Animator>()->CurrentStateName(), "Pulse");
    const auto done = Starts("rewards_done");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_NEAR(done[0], arrival + 0.3 + 0.3, 2 * kSlack) << "300 ms after the arrival is complete";

    Tap("Rewards/ResetAllButton");
    Wait(1.0);
    ASSERT_NE(Object("Rewards/ResetAllPopup"), nullptr);
    Screenshot("rewards_room2_reset.png");
    Tap("Rewards/ResetAllPopup/MessageLayout/YesButton");
    Wait(1.0);
    EXPECT_EQ(Store().RewardsCount(), 0);
    EXPECT_EQ(ActiveToys(), 0);
    EXPECT_FALSE(Active("Rewards/ResetAllButton"));
    // After the answer the popup can no longer be found at all; being hidden would not be enough.
    EXPECT_EQ(Object("Rewards/ResetAllPopup"), nullptr);
    EXPECT_TRUE(Active("Rewards"));

    // The next activity's reward is toy 0 again, in the green box in room 1.
    Open("LearnGame");
    VisitRoom(1, Visit::Activity);
    Wait(1.5);
    EXPECT_EQ(Page().RoomStatus, Room::Room1);
    EXPECT_TRUE(Box().IsTappable());
    EXPECT_EQ(Box().ViewComponents.front()->Atlas(), Page().GreenBox);
    // The toy inside the box is a separate object from the one standing in the room, so the two
    // are matched by name.
    EXPECT_EQ(Box().RewardView->GetSceneObject().GetChild(0)->Name(), Toy(0).GetSceneObject().Name());
}

TEST_F(RewardsEndToEnd, RoomOneWithToysAsAChildSeesIt) {
    // Coming from the menu with 8 rewards brings no gift, so toys 0 to 7 all stand in the room.
    VisitRoom(8, Visit::Menu);
    Wait(1.0);
    Screenshot("rewards_room1.png");
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(Toy(i).GetSceneObject().Name());
        // Every earned toy can be tapped where it stands.
        const engine::Vector2 p = ScreenPoint(Toy(i).GetSceneObject());
        EXPECT_GT(p.x, 0.0f);
        EXPECT_LT(p.x, static_cast<float>(engine::Screen::width()));
        EXPECT_GT(p.y, 0.0f);
        EXPECT_LT(p.y, static_cast<float>(engine::Screen::height()));
        auto hit = engine::UICamera::Raycast(p);
        ASSERT_TRUE(hit.has_value());
        // Comparing addresses demands that the ray meets this very toy first. A neighbour or a
        // button lying over its centre would fail the check.
        EXPECT_EQ(&hit->collider->GetSceneObject(), &Toy(i).GetSceneObject());
    }
}

}  // namespace
}  // namespace rewardstest

namespace rewardstest {
namespace {

struct ScreenShape {
    int width, height;
    // Started on the usual 1920 x 1200 screen, which then takes this size (a window going full
    // screen): the room must lay itself out again.
    bool resized = false;
};

// Runs the same room checks on each screen shape. The size has to be known before the game starts,
// or be changed after it has started, so this fixture starts the game itself.
class RewardsOnScreens : public RewardsRoomTest, public ::testing::WithParamInterface<ScreenShape> {
  protected:
    void SetUp() override {
        GameRunTest::SetUp();
        // A skip raised in the base set-up only returns from that function, so it has to be
        // checked before the game is started.
        if (IsSkipped()) return;
        auto options = Options();
        options.splash = false;
        if (!GetParam().resized) {
            options.screenWidth = GetParam().width;
            options.screenHeight = GetParam().height;
        }
        Start(options);
        Command("wait 1.3");
        if (GetParam().resized) {
            // The size changes only once the start menu is up, and the short wait gives the layout
            // some frames to follow.
            engine::Screen::SetSize(GetParam().width, GetParam().height);
            Command("wait 0.1");
        }
    }
};

// A rectangle in screen pixels, read through the driver's "pos" command.
struct ScreenBox {
    float x0, y0, x1, y1;
    // The comparisons are strict, so boxes that merely share an edge, such as 0 to 10 and 10 to
    // 20, do not overlap.
    bool Overlaps(const ScreenBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    std::string Text() const {
        return "[" + std::to_string(x0) + ", " + std::to_string(y0) + " .. " + std::to_string(x1) + ", " +
               std::to_string(y1) + "]";
    }
};

// The rooms as a child meets them: with room 1 full (seen from room 1, with the next-game button
// and the room-2 arrow both up), with room 2 after its gift, and with the whole collection (reset).
struct RoomView {
    const char* name;
    int count;
    Visit visit;
    // Set when the view has to be reached by tapping the room 1 arrow after the visit.
    bool toRoom1;
};
constexpr RoomView kViews[] = {
    {"room1_next", 15, Visit::Back, true},
    {"room2_next", 20, Visit::Back, false},
    {"collection", 21, Visit::Menu, false},
};
// Every button that may be up in one of the views; those not active in the current view are passed
// over.
const char* const kButtons[] = {"BackButton", "Room1Button", "Room2Button", "NextGameButton",
                                "ResetAllButton"};

TEST_P(RewardsOnScreens, EveryToyAndEveryButtonIsWholeAndApart) {
    const int width = GetParam().width;
    const int height = GetParam().height;
    // The driver answers with a centre and a size, turned here into edges. A refused command
    // records a failure and gives an empty box, so the remaining pieces are still checked.
    auto box = [this](const std::string& path) {
        const json a = Command("pos @Root/Rewards/" + path);
        EXPECT_EQ(a["ok"], true) << path << " " << a.dump();
        if (a["ok"] != true) return ScreenBox{0, 0, 0, 0};
        const float cx = a["screen"][0], cy = a["screen"][1], w = a["size"][0], h = a["size"][1];
        return ScreenBox{cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
    };
    auto onScreen = [&](const ScreenBox& b) {
        // Half a pixel is allowed on each side for rounding in the layout.
        return b.x0 >= -0.5f && b.y0 >= -0.5f && b.x1 <= width + 0.5f && b.y1 <= height + 0.5f;
    };
    // The corner buttons are sized from the reference screen: 46 of 648 x 388 pixels.
    const float expectedButton = 46.0f * std::min(width / 648.0f, height / 388.0f);

    for (const RoomView& view : kViews) {
        SCOPED_TRACE(view.name);
        VisitRoom(view.count, view.visit);
        Wait(0.6);
        if (view.toRoom1) {
            Tap("Rewards/Room1Button");
            Wait(1.2);
        }
        std::vector<std::pair<std::string, ScreenBox>> toys, buttons;
        for (int i = 0; i < std::min(view.count, N); ++i) {
            engine::SceneObject& toy = Toy(i).GetSceneObject();
            // Skips toys not yet earned and those of the room that is not shown, so only pieces
            // visible together are compared.
            if (!toy.ActiveInHierarchy()) continue;
            toys.emplace_back(toy.Name(), box("Toys/" + toy.Name() + "/Body"));
        }
        // Each view must show ten toys. With 21 rewards the count is first capped at the 20 toys,
        // and the ten of room 1 are then taken off.
        EXPECT_EQ(static_cast<int>(toys.size()), view.toRoom1 ? N1 : std::min(view.count, N) - N1);
        for (const char* name : kButtons) {
            if (Active(std::string("Rewards/") + name)) buttons.emplace_back(name, box(name));
        }
        EXPECT_EQ(buttons.size(), 3u) << "back, one arrow, and next game or reset";
        for (const auto& [name, b] : toys) EXPECT_TRUE(onScreen(b)) << name << " is cut: " << b.Text();
        for (const auto& [name, b] : buttons) {
            EXPECT_TRUE(onScreen(b)) << name << " is cut: " << b.Text();
            const json size = Command("get @Root/Rewards/" + name + " UISprite.Width");
            // The tighter side of the screen decides the size: 1920 x 1200 gives 46 x 2.963, about
            // 136 pixels, from the width, while 2400 x 1080 gives 46 x 2.784, about 128, from the
            // height.
            EXPECT_NEAR(size["value"].get<float>(), expectedButton, 1.0f) << name;
            for (const auto& [toy, t] : toys) EXPECT_FALSE(b.Overlaps(t)) << name << " covers " << toy;
            for (const auto& [other, o] : buttons) {
                if (other != name) {
                    EXPECT_FALSE(b.Overlaps(o)) << name << " covers " << other;
                }
            }
        }
        for (std::size_t i = 0; i < toys.size(); ++i) {
            // Starting after i takes each pair once and never compares a toy with itself.
            for (std::size_t j = i + 1; j < toys.size(); ++j) {
                EXPECT_FALSE(toys[i].second.Overlaps(toys[j].second))
                    << toys[i].first << " / " << toys[j].first;
            }
        }
        Screenshot("rewards_" + std::to_string(width) + "x" + std::to_string(height) + "_" + view.name +
                   ".png");
        // Leaves the room so that the next view begins with a new visit.
        Open("SelectGame");
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RewardsOnScreens,
                         ::testing::Values(ScreenShape{1920, 1200}, ScreenShape{2400, 1080},
                                           ScreenShape{1280, 720}, ScreenShape{1024, 768},
                                           ScreenShape{2732, 2048}, ScreenShape{2560, 1080},
                                           ScreenShape{1600, 1200}, ScreenShape{2400, 1080, true},
                                           ScreenShape{1024, 768, true}),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                             // Test names must be unique within the suite, and two sizes appear
                             // both plain and resized; the suffix tells them apart.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) +
                                    (info.param.resized ? "_resized" : "");
                         });

}  // namespace
}  // namespace rewardstest
