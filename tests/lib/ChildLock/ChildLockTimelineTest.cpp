// The child lock over time: what a tap, an early release, a full hold, a second press and a press on
// another button do to the clicks, the one balloon, its countdown, its fade and the button's scale.

#include <algorithm>
#include <optional>

#include "ChildLockFixture.h"

using namespace locktest;

namespace {

// DragOut is the pointer leaving the button while still down. The real release may follow later
// and must then change nothing.
enum class Act { Press, Release, DragOut };

// One input to a button, timed in seconds from the point where the test resets the frame count.
struct Action {
    float at;
    Act act;
    char button;  // 'A' or 'B'
};

// What holds at a moment; unset members are not checked.
struct Expect {
    float at;
    // Unlike the optional members, both click counts are compared at every moment, so a row that
    // leaves them out states that nothing has been clicked.
    int clicksA = 0;
    int clicksB = 0;
    // Also compared at every moment: leaving it out claims that there is no balloon.
    char balloonOn = '-';  // the button the balloon is attached to; '-' for no balloon
    // Null means not checked. The comparison is with a std::string, so it goes by content and not
    // by pointer.
    const char* seconds = nullptr;
    const char* suffix = nullptr;
    // Optional, so that a row can stay silent about a scale that is still growing or shrinking.
    std::optional<float> scaleA{};
    std::optional<float> scaleB{};
    // Looked at only while a balloon exists.
    std::optional<float> alpha{};  // the balloon panel's alpha
    // False makes no claim. For a release at 1.5 s the wait ends near 3.52 s and the fade near
    // 4.22 s, so the alpha is still 1 at 3.45 s, in between at 4.00 s, and the balloon is gone at
    // 4.40 s.
    bool fading = false;           // the alpha is strictly between 0 and 1
};

// One scenario. Actions and expectations are separate lists on the same clock, and the test merges
// them by time.
struct Timeline {
    const char* name;
    std::vector<Action> actions;
    // Moments are kept some hundredths of a second away from the events they judge. A second press
    // at 2.5 s unlocks near 4.52 s, so its rows look at 4.45 s and 4.60 s; a moment right on the
    // event would depend on the rounding of steps.
    std::vector<Expect> expects;
};

// Fixed steps are 0.02 s: a 700 ms step of the countdown lands at 0.72 s, the 2000 ms hold at about
// 2.02 s, the 2000 ms wait before hide about 2.02 s after the release, and the 0.7 s fade ends one
// frame after its last value.
const Timeline kTimelines[] = {
    {"TapShowsThreeThenFadesAwayAfterTwoPointSevenSeconds",
     {{0.0f, Act::Press, 'A'}, {0.1f, Act::Release, 'A'}},
     {
         {.at = 0.05f, .balloonOn = 'A', .seconds = "3", .suffix = "plural_suffix", .alpha = 1.0f},
         {.at = 0.40f, .balloonOn = 'A', .seconds = "3", .scaleA = 1.0f, .alpha = 1.0f},
         {.at = 2.05f, .balloonOn = 'A', .seconds = "3", .alpha = 1.0f},
         {.at = 2.50f, .balloonOn = 'A', .fading = true},
         {.at = 2.75f, .balloonOn = 'A', .fading = true},
         {.at = 2.90f, .balloonOn = '-', .scaleA = 1.0f},
         {.at = 4.00f, .balloonOn = '-'},
     }},
    {"ReleaseAtOnePointFiveResetsToThreeShrinksAndFades",
     {{0.0f, Act::Press, 'A'}, {1.5f, Act::Release, 'A'}},
     {
         {.at = 0.10f, .balloonOn = 'A', .seconds = "3", .suffix = "plural_suffix"},
         {.at = 0.15f, .balloonOn = 'A', .scaleA = 1.15f},
         {.at = 0.65f, .balloonOn = 'A', .seconds = "3"},
         {.at = 0.80f, .balloonOn = 'A', .seconds = "2", .suffix = "plural_suffix"},
         {.at = 1.38f, .balloonOn = 'A', .seconds = "2"},
         {.at = 1.48f, .balloonOn = 'A', .seconds = "1", .suffix = "singular_suffix", .scaleA = 1.15f},
         {.at = 1.55f, .balloonOn = 'A', .seconds = "3", .suffix = "plural_suffix"},
         {.at = 1.70f, .balloonOn = 'A', .scaleA = 1.0f, .alpha = 1.0f},
         {.at = 3.45f, .balloonOn = 'A', .alpha = 1.0f},
         {.at = 4.00f, .balloonOn = 'A', .fading = true},
         {.at = 4.40f, .balloonOn = '-', .scaleA = 1.0f},
     }},
    {"DragOutCountsAsAnEarlyRelease",
     {{0.0f, Act::Press, 'A'}, {1.5f, Act::DragOut, 'A'}, {1.6f, Act::Release, 'A'}},
     {
         {.at = 1.55f, .balloonOn = 'A', .seconds = "3", .suffix = "plural_suffix"},
         {.at = 2.50f, .balloonOn = 'A', .alpha = 1.0f},
         {.at = 4.40f, .balloonOn = '-'},
     }},
    {"HoldingTwoSecondsClicksOnceAndTheBalloonVanishesAtOnce",
     {{0.0f, Act::Press, 'A'}, {2.5f, Act::Release, 'A'}},
     {
         {.at = 1.95f,
          .clicksA = 0,
          .balloonOn = 'A',
          .seconds = "1",
          .suffix = "singular_suffix",
          .scaleA = 1.15f},
         {.at = 2.10f, .clicksA = 1, .balloonOn = '-', .scaleA = 1.0f},
         {.at = 2.60f, .clicksA = 1, .balloonOn = '-', .scaleA = 1.0f},
         {.at = 6.00f, .clicksA = 1, .balloonOn = '-'},
     }},
    {"PressingAgainBeforeTheFadeRestartsTheCountdownAndCancelsTheFade",
     {{0.0f, Act::Press, 'A'}, {1.0f, Act::Release, 'A'}, {2.5f, Act::Press, 'A'}, {5.0f, Act::Release, 'A'}},
     {
         {.at = 1.05f, .balloonOn = 'A', .seconds = "3"},
         {.at = 2.55f, .balloonOn = 'A', .seconds = "3", .alpha = 1.0f},
         {.at = 3.30f, .balloonOn = 'A', .seconds = "2", .scaleA = 1.15f},
         // Without the second press the balloon would have gone at about 3.75 s.
         {.at = 4.00f, .balloonOn = 'A', .seconds = "1", .alpha = 1.0f},
         {.at = 4.45f, .clicksA = 0, .balloonOn = 'A'},
         {.at = 4.60f, .clicksA = 1, .balloonOn = '-', .scaleA = 1.0f},
     }},
    {"PressingAgainDuringTheFadeBringsTheBalloonBack",
     {{0.0f, Act::Press, 'A'}, {0.1f, Act::Release, 'A'}, {2.5f, Act::Press, 'A'}, {2.6f, Act::Release, 'A'}},
     {
         {.at = 2.45f, .balloonOn = 'A', .fading = true},
         {.at = 2.55f, .balloonOn = 'A', .seconds = "3", .alpha = 1.0f},
         {.at = 3.50f, .balloonOn = 'A', .alpha = 1.0f},
         {.at = 5.00f, .balloonOn = 'A', .fading = true},
         {.at = 5.45f, .balloonOn = '-'},
     }},
    {"QuickSecondPressStillRemembersTheButtonsRestingScale",
     {{0.0f, Act::Press, 'A'}, {0.05f, Act::Release, 'A'}, {0.1f, Act::Press, 'A'}},
     {
         {.at = 0.30f, .balloonOn = 'A', .seconds = "3", .scaleA = 1.15f},
         {.at = 2.20f, .clicksA = 1, .balloonOn = '-', .scaleA = 1.0f},
     }},
    {"PressingAnotherButtonMovesTheBalloonToIt",
     {{0.0f, Act::Press, 'A'}, {0.5f, Act::Release, 'A'}, {1.0f, Act::Press, 'B'}, {1.9f, Act::Release, 'B'}},
     {
         {.at = 0.95f, .balloonOn = 'A', .seconds = "3", .scaleA = 1.0f},
         {.at = 1.05f, .balloonOn = 'B', .seconds = "3", .scaleA = 1.0f, .alpha = 1.0f},
         {.at = 1.20f, .balloonOn = 'B', .scaleA = 1.0f, .scaleB = 1.15f},
         {.at = 1.80f, .balloonOn = 'B', .seconds = "2"},
         // A's pending fade went with the move: only B's release counts now.
         {.at = 3.40f, .balloonOn = 'B', .alpha = 1.0f},
         {.at = 4.80f, .balloonOn = '-', .scaleB = 1.0f},
     }},
    {"APressOnAnotherButtonWhileOneIsHeldIsIgnored",
     {{0.0f, Act::Press, 'A'}, {0.5f, Act::Press, 'B'}, {0.8f, Act::Release, 'B'}, {2.5f, Act::Release, 'A'}},
     {
         {.at = 0.55f, .balloonOn = 'A', .scaleB = 1.0f},
         {.at = 0.90f, .balloonOn = 'A', .seconds = "2", .scaleA = 1.15f, .scaleB = 1.0f},
         {.at = 2.10f, .clicksA = 1, .clicksB = 0, .balloonOn = '-'},
         {.at = 5.00f, .clicksA = 1, .clicksB = 0},
     }},
};

// Has to sit beside Timeline for GoogleTest to find it; failures then show the scenario's name
// instead of a dump of its bytes.
void PrintTo(const Timeline& t, std::ostream* os) {
    *os << t.name;
}

class ChildLockTimeline : public ChildLockTest, public ::testing::WithParamInterface<Timeline> {};

}  // namespace

// Plays one scenario against two buttons that exist from the start, so the rows about a single
// button also show that the other one gets no clicks.
TEST_P(ChildLockTimeline, FollowsTheTable) {
    const Timeline& line = GetParam();
    UIButtonLockable& a = Button("A", {-400.0f, 300.0f});
    UIButtonLockable& b = Button("B", {400.0f, 300.0f});
    Frame();
    // Time zero of the table. It comes after the first frame, so the buttons have started up
    // before the clock of the scenario begins.
    frames.ResetCount();

    // A step of the merged list. Exactly one of the two pointers is set, and it points into the
    // parameter, which outlives the test body.
    struct Point {
        float at;
        const Action* action;
        const Expect* expect;
    };
    std::vector<Point> points;
    for (const auto& act : line.actions) points.push_back({act.at, &act, nullptr});
    for (const auto& e : line.expects) points.push_back({e.at, nullptr, &e});
    // Stable, with the actions inserted first, so an action and an expectation at the same moment
    // run in that order and the check sees the result of the action.
    std::stable_sort(points.begin(), points.end(),
                     [](const Point& x, const Point& y) { return x.at < y.at; });

    for (const Point& p : points) {
        // Steps frames up to the moment, so the action or check below happens between frames and
        // not inside one.
        Until(p.at);
        if (p.action) {
            UIButtonLockable& target = p.action->button == 'A' ? a : b;
            switch (p.action->act) {
                case Act::Press:
                    target.OnPress(true);
                    break;
                case Act::Release:
                    target.OnPress(false);
                    break;
                case Act::DragOut:
                    target.OnDragOut();
                    break;
            }
            // An action has no expectation, so going on would dereference a null pointer.
            continue;
        }
        const Expect& e = *p.expect;
        // Adds the moment to the failures below, which would otherwise look alike for every row of
        // a scenario.
        SCOPED_TRACE(testing::Message() << "at " << e.at << " s");
        EXPECT_EQ(clicks["A"], e.clicksA);
        EXPECT_EQ(clicks["B"], e.clicksB);
        UIChildLockBannerBalloon* balloon = Balloon();
        if (e.balloonOn == '-') {
            EXPECT_EQ(balloon, nullptr);
            // The banner record can be empty while a balloon still hangs under a button, so the
            // scene itself is counted too. The buttons have no other children.
            EXPECT_EQ(a.GetSceneObject().ChildCount() + b.GetSceneObject().ChildCount(), 0)
                << "no balloon left behind";
        } else {
            // Ends the whole scenario if the balloon is missing, since the checks below
            // dereference it.
            ASSERT_NE(balloon, nullptr);
            UIButtonLockable& on = e.balloonOn == 'A' ? a : b;
            // Three separate records have to agree after a move: the balloon's own idea of its
            // button, its parent in the scene and the static owner.
            EXPECT_EQ(balloon->CurrentButton(), &on);
            EXPECT_EQ(balloon->GetSceneObject().Parent(), &on.GetSceneObject());
            EXPECT_EQ(UIButtonLockableBase::OwnerOfBanner(), &on.GetSceneObject());
        }
        if (e.seconds) {
            EXPECT_EQ(SecondsShown(), e.seconds);
        }
        if (e.suffix) {
            EXPECT_EQ(SuffixShown(), e.suffix);
        }
        if (e.scaleA) {
            // The tolerance takes up rounding in the scale animation, while the step from 1.0 to
            // 1.15 stays far outside it.
            EXPECT_NEAR(Scale(a), *e.scaleA, 1e-4f);
        }
        if (e.scaleB) {
            EXPECT_NEAR(Scale(b), *e.scaleB, 1e-4f);
        }
        // The pointer is tested again because an unexpected balloon, or its absence, in the '-'
        // branch does not stop the test.
        if (balloon && (e.alpha || e.fading)) {
            const float alpha = balloon->Panel()->Alpha();
            if (e.alpha) {
                EXPECT_FLOAT_EQ(alpha, *e.alpha);
            }
            if (e.fading) {
                // Both bounds are strict: an alpha of exactly 1 would mean that the fade has not
                // begun, and 0 that it has finished.
                EXPECT_GT(alpha, 0.0f);
                EXPECT_LT(alpha, 1.0f);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChildLockTimeline, ::testing::ValuesIn(kTimelines),
                         [](const testing::TestParamInfo<Timeline>& info) {
                             // The scenario name becomes the end of the test name, so a single row
                             // can be picked with a test filter.
                             return std::string(info.param.name);
                         });
