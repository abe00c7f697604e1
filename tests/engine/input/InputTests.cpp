/*
 * Checks how queued input events become the state a frame shows. A test queues touches, mouse,
 * keys or text, calls BeginFrame to go on by one frame, and then asks Input what is down, was just
 * pressed or was just released. A press and its release queued together are spread over two
 * frames, so that code which polls once a frame cannot miss a quick tap; what follows in the queue
 * may have to wait as well. Touches are driven by a table of scripted frames, the rest by tests of
 * their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

using namespace engine;

namespace {

// What one entry of the touch list must hold. Delta is the movement since the previous frame, not
// since the finger went down.
struct ExpectedTouch {
    int fingerId;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
};

// One frame: what the backend queues before BeginFrame, and the touch list the frame must show.
struct Frame {
    std::function<void()> queue;
    // The order counts: entry i is compared with GetTouch(i). An empty list means that no touch
    // may be left.
    std::vector<ExpectedTouch> touches;
};

struct PhaseCase {
    const char* name;
    std::vector<Frame> frames;
};

// Fills the queue member of a frame without new events, since calling an empty std::function would
// throw.
void Nothing() {}

// Input keeps its state in static functions, so a finger, key or queued event left by one test
// would leak into the next without these resets.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

const std::vector<PhaseCase>& PhaseCases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<PhaseCase> cases = {
        {"began",
         {{[] {
               Input::QueueTouchDown(1, {10, 20});
           },
           {{1, TouchPhase::Began, {10, 20}, {0, 0}}}}}},
        {"moved carries the movement since the last frame",
         {{[] {
               Input::QueueTouchDown(1, {10, 20});
           },
           {{1, TouchPhase::Began, {10, 20}, {0, 0}}}},
          {[] {
               // Several moves in one frame merge: the last position counts, and the delta is (15,
               // 22) - (10, 20) = (5, 2).
               Input::QueueTouchMove(1, {12, 21});
               Input::QueueTouchMove(1, {15, 22});
           },
           {{1, TouchPhase::Moved, {15, 22}, {5, 2}}}}}},
        {"a finger that did not move is stationary",
         {{[] {
               Input::QueueTouchDown(1, {10, 20});
           },
           {{1, TouchPhase::Began, {10, 20}, {0, 0}}}},
          {[] {
               Input::QueueTouchMove(1, {30, 20});
           },
           {{1, TouchPhase::Moved, {30, 20}, {20, 0}}}},
          {Nothing, {{1, TouchPhase::Stationary, {30, 20}, {0, 0}}}},
          {[] {
               // The finger goes out and comes back within the frame. Its net movement is zero, so
               // it counts as stationary although moves were queued.
               Input::QueueTouchMove(1, {31, 20});
               Input::QueueTouchMove(1, {30, 20});
           },
           {{1, TouchPhase::Stationary, {30, 20}, {0, 0}}}}}},
        {"moves in the frame it began keep it began with no delta",
         {{[] {
               Input::QueueTouchDown(1, {10, 20});
               // The position follows the move, but the delta stays zero. The next frame measures
               // from (14, 20), so this movement is never reported as a delta.
               Input::QueueTouchMove(1, {14, 20});
           },
           {{1, TouchPhase::Began, {14, 20}, {0, 0}}}},
          {Nothing, {{1, TouchPhase::Stationary, {14, 20}, {0, 0}}}}}},
        {"ended appears once, then the touch is gone",
         {{[] {
               Input::QueueTouchDown(1, {10, 20});
           },
           {{1, TouchPhase::Began, {10, 20}, {0, 0}}}},
          {[] {
               // The up event brings a position of its own, and the last stretch still shows in
               // the delta: (16, 28) - (10, 20) = (6, 8).
               Input::QueueTouchUp(1, {16, 28});
           },
           {{1, TouchPhase::Ended, {16, 28}, {6, 8}}}},
          {Nothing, {}}}},
        {"down and up in one frame is seen began, then ended",
         {{[] {
               Input::QueueTouchDown(1, {10, 20});
               // The up is held back for a frame, or the touch would begin and vanish without
               // being seen.
               Input::QueueTouchUp(1, {10, 20});
           },
           {{1, TouchPhase::Began, {10, 20}, {0, 0}}}},
          {Nothing, {{1, TouchPhase::Ended, {10, 20}, {0, 0}}}},
          {Nothing, {}}}},
        {"two taps of one finger in one frame are two touches over four frames",
         {{[] {
               Input::QueueTouchDown(3, {1, 1});
               Input::QueueTouchUp(3, {1, 1});
               // The second tap reuses the finger id, so it waits until the first is over: began,
               // ended, began, ended in frames 1 to 4, and an empty list in frame 5.
               Input::QueueTouchDown(3, {50, 50});
               Input::QueueTouchUp(3, {50, 50});
           },
           {{3, TouchPhase::Began, {1, 1}, {0, 0}}}},
          {Nothing, {{3, TouchPhase::Ended, {1, 1}, {0, 0}}}},
          {Nothing, {{3, TouchPhase::Began, {50, 50}, {0, 0}}}},
          {Nothing, {{3, TouchPhase::Ended, {50, 50}, {0, 0}}}},
          {Nothing, {}}}},
        {"cancel appears once as canceled",
         {{[] {
               Input::QueueTouchDown(2, {100, 100});
           },
           {{2, TouchPhase::Began, {100, 100}, {0, 0}}}},
          {[] {
               // A cancel also takes its own position into account: 90 - 100 = -10.
               Input::QueueTouchCancel(2, {90, 100});
           },
           {{2, TouchPhase::Canceled, {90, 100}, {-10, 0}}}},
          {Nothing, {}}}},
        {"fingers keep the order they went down in, each with its own phase",
         {{[] {
               Input::QueueTouchDown(7, {1, 1});
           },
           {{7, TouchPhase::Began, {1, 1}, {0, 0}}}},
          {[] {
               // Finger 4 has the lower id and its event is queued before the move of finger 7,
               // yet 7 stays first, because it went down earlier.
               Input::QueueTouchDown(4, {200, 200});
               Input::QueueTouchMove(7, {3, 1});
           },
           {{7, TouchPhase::Moved, {3, 1}, {2, 0}}, {4, TouchPhase::Began, {200, 200}, {0, 0}}}},
          {[] {
               // The ended finger keeps its place for this frame. In the next one it is gone and
               // finger 4 moves up to index 0.
               Input::QueueTouchUp(7, {3, 1});
           },
           {{7, TouchPhase::Ended, {3, 1}, {0, 0}}, {4, TouchPhase::Stationary, {200, 200}, {0, 0}}}},
          {Nothing, {{4, TouchPhase::Stationary, {200, 200}, {0, 0}}}}}},
        {"moves and ups of an unknown finger are ignored",
         {{[] {
               // No down came first, so there is no touch these could belong to and none is
               // created.
               Input::QueueTouchMove(9, {5, 5});
               Input::QueueTouchUp(9, {5, 5});
           },
           {}}}},
    };
    return cases;
}

}  // namespace

TEST_F(InputTest, TouchPhasesFollowTheQueuedEvents) {
    for (const PhaseCase& c : PhaseCases()) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so a case must clear what the one before it left.
        Input::Reset();
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f + 1));
            // Has to come before BeginFrame, which takes the queued events into the new frame.
            c.frames[f].queue();
            Input::BeginFrame();
            const auto& expected = c.frames[f].touches;
            // Asserted, not just expected, because the loop below would otherwise ask for touches
            // that do not exist.
            ASSERT_EQ(Input::touchCount(), static_cast<int>(expected.size()));
            for (std::size_t i = 0; i < expected.size(); ++i) {
                const Touch& t = Input::GetTouch(static_cast<int>(i));
                EXPECT_EQ(t.fingerId, expected[i].fingerId);
                // Compares names so that a failure prints a readable phase.
                EXPECT_STREQ(TouchPhaseName(t.phase), TouchPhaseName(expected[i].phase));
                EXPECT_EQ(t.position, expected[i].position);
                EXPECT_EQ(t.deltaPosition, expected[i].delta);
            }
        }
    }
}

TEST_F(InputTest, MouseClickWithinOneFrameIsDownThenUpOnTheNextFrame) {
    Input::QueueMouseMove({5, 5});
    Input::QueueMouseDown(MouseLeft, {40, 30});
    Input::QueueMouseUp(MouseLeft, {40, 30});
    Input::QueueMouseMove({60, 70});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseLeft));
    EXPECT_TRUE(Input::GetMouseButton(MouseLeft));
    EXPECT_FALSE(Input::GetMouseButtonUp(MouseLeft));
    EXPECT_EQ(Input::mousePosition(), Vector3(40, 30, 0));  // the later move waits behind the up

    // The up held back from the first frame is applied now, and then the move behind it, so the
    // pointer ends at (60, 70) although the button was released at (40, 30).
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(MouseLeft));
    EXPECT_FALSE(Input::GetMouseButton(MouseLeft));
    EXPECT_TRUE(Input::GetMouseButtonUp(MouseLeft));
    EXPECT_EQ(Input::mousePosition(), Vector3(60, 70, 0));

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(MouseLeft));
    // Nothing may stay behind in the queue once both halves of the click have been shown.
    EXPECT_EQ(Input::QueuedEventCount(), 0u);
}

TEST_F(InputTest, MouseIsPresentOnlyOnceItSentSomething) {
    // Touch input does not count as a sign of a mouse.
    Input::QueueTouchDown(0, {1, 1});
    Input::BeginFrame();
    EXPECT_FALSE(Input::mousePresent());
    Input::QueueMouseMove({3, 4});
    Input::BeginFrame();
    EXPECT_TRUE(Input::mousePresent());
    Input::Reset();
    EXPECT_FALSE(Input::mousePresent());
}

TEST_F(InputTest, MouseButtonsAreIndependentAndHeldAcrossFrames) {
    Input::QueueMouseDown(MouseRight, {1, 1});
    Input::BeginFrame();
    // A second frame without events: the button is still held, but the moment of pressing is over.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButton(MouseRight));
    EXPECT_FALSE(Input::GetMouseButtonDown(MouseRight));
    EXPECT_FALSE(Input::GetMouseButton(MouseLeft));
    EXPECT_EQ(Input::touchCount(), 0);  // the mouse is never a touch
    // Asking for a button that was never pressed gives false.
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, EscapeGoesDownOnceAndRepeatsDoNotCountAgain) {
    Input::QueueKeyDown(KeyCode::Escape);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));

    // The true marks this event as a repeat of a held key, which must not look like a new press.
    Input::QueueKeyDown(KeyCode::Escape, true);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));

    Input::QueueKeyUp(KeyCode::Escape);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputTest, KeyPressedAndReleasedWithinOneFrameIsStillSeenDown) {
    Input::QueueKeyDown(KeyCode::Escape);
    // Held back for a frame, like the up of a touch or a mouse button.
    Input::QueueKeyUp(KeyCode::Escape);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputTest, TypedTextKeepsEditingKeysInOrderForOneFrame) {
    Input::QueueText("ab");
    Input::QueueKeyDown(KeyCode::Backspace);
    Input::QueueKeyUp(KeyCode::Backspace);
    Input::QueueKeyDown(KeyCode::Backspace);  // waits for the key state, but its text goes now
    // One character made of two UTF-8 bytes, which must come through whole.
    Input::QueueText("\xC3\xA9");
    Input::QueueKeyDown(KeyCode::Return);
    Input::BeginFrame();
    // Backspace arrives as \b and Return as \n, in their place among the typed text. Text does not
    // wait for key state, so both backspaces are here although the second press is still queued.
    EXPECT_EQ(Input::inputString(), "ab\b\b\xC3\xA9\n");
    Input::BeginFrame();
    EXPECT_EQ(Input::inputString(), "");  // the waiting backspace is not typed twice
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Backspace));
}
