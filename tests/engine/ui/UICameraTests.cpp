/*
 * Drives the UI camera with queued touch and mouse input and compares the notifications that the
 * buttons log with an exact string. A test places buttons, queues input in screen pixels, runs
 * frames and reads the log, which grows until it is cleared, so a later expectation repeats the
 * earlier entries. The cases cover clicks and drags, which collider is in front, several pointers
 * at once, hover, selection and layer masks. Tests that loop over cases clear the log first and
 * destroy their objects at the end, because the cases reuse the same screen positions.
 */
#include <gtest/gtest.h>

#include "UIEventsFixture.h"
#include "engine/core/Destroy.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

using namespace engine;
using uitest::UIEventsTest;

TEST_F(UIEventsTest, TouchPressAndReleaseOnOneColliderClicks) {
    Button("A", {500, 500}, {100, 80});
    Input::QueueTouchDown(0, {510, 490});
    Frame();
    EXPECT_EQ(Log(), "A:press");
    Input::QueueTouchUp(0, {510, 490});
    Frame();
    EXPECT_EQ(Log(), "A:press A:release A:click");
}

// Press and release are both queued before a frame runs, and neither may be lost. The mouse stays
// over the button afterwards, so a hover entry follows the click; a touch leaves none.
TEST_F(UIEventsTest, MouseTapWithinOneFrameStillPressesThenClicks) {
    Button("A", {500, 500}, {100, 80});
    Input::QueueMouseDown(MouseLeft, {500, 500});
    Input::QueueMouseUp(MouseLeft, {500, 500});
    Frames(2);
    EXPECT_EQ(Log(), "A:press A:release A:click A:hover");
}

// Each drag entry carries the movement since the last one: 500 to 530 gives 30, 530 to 700 gives
// 170, 700 to 710 gives 10. The pressed button goes on getting drags and the release after the
// pointer has left it, and the drag comes before the drag out of the same frame.
TEST_F(UIEventsTest, DragThatLeavesTheColliderRaisesDragOutAndNoClick) {
    Button("A", {500, 500}, {100, 80});
    Input::QueueTouchDown(0, {500, 500});
    Frame();
    Input::QueueTouchMove(0, {530, 500});  // past the drag threshold, still inside
    Frame();
    Input::QueueTouchMove(0, {700, 500});  // out of the collider
    Frame();
    Input::QueueTouchMove(0, {710, 500});  // still out: no second drag out
    Frame();
    Input::QueueTouchUp(0, {710, 500});
    Frame();
    EXPECT_EQ(Log(), "A:press A:drag(30,0) A:drag(170,0) A:dragout A:drag(10,0) A:release");
}

// The collider spans x 350 to 650, so the finger never leaves it and no drag out is logged. The
// 100 px of travel alone rules out the click, being over the 40 px limit.
TEST_F(UIEventsTest, ReleaseBackOverTheColliderAfterAFarDragIsNoClick) {
    Button("A", {500, 500}, {300, 300});
    Input::QueueTouchDown(0, {450, 500});
    Frame();
    Input::QueueTouchMove(0, {550, 500});
    Frame();
    Input::QueueTouchUp(0, {550, 500});
    Frame();
    EXPECT_EQ(Log(), "A:press A:drag(100,0) A:release");
}

// The finger moves by (6, 3), about 6.7 px, which is under the 10 px at which a drag starts.
TEST_F(UIEventsTest, SmallWobbleBelowTheThresholdsStillClicksWithoutDragging) {
    Button("A", {500, 500}, {100, 80});
    Input::QueueTouchDown(0, {500, 500});
    Frame();
    Input::QueueTouchMove(0, {506, 503});
    Frame();
    Input::QueueTouchUp(0, {506, 503});
    Frame();
    EXPECT_EQ(Log(), "A:press A:release A:click");
}

TEST_F(UIEventsTest, DraggedFarButUnderTheClickThresholdStillClicks) {
    Button("A", {500, 500}, {200, 200});
    Input::QueueTouchDown(0, {500, 500});
    Frame();
    Input::QueueTouchMove(0, {525, 500});  // drags (past 10 px) but stays under the 40 px click limit
    Frame();
    Input::QueueTouchUp(0, {525, 500});
    Frame();
    EXPECT_EQ(Log(), "A:press A:drag(25,0) A:release A:click");
}

// The cancel comes at the very point of the press, where an ordinary touch up would have clicked.
TEST_F(UIEventsTest, CanceledTouchReleasesWithoutClick) {
    Button("A", {500, 500}, {100, 80});
    Input::QueueTouchDown(0, {500, 500});
    Frame();
    Input::QueueTouchCancel(0, {500, 500});
    Frame();
    EXPECT_EQ(Log(), "A:press A:release");
}

// The target is settled when the finger goes down. Sliding onto A later does not make it the
// target, so A gets no press, drag or release either.
TEST_F(UIEventsTest, PressOnNothingAndReleaseOnAButtonIsNoClick) {
    Button("A", {500, 500}, {100, 80});
    Input::QueueTouchDown(0, {100, 100});
    Frame();
    Input::QueueTouchMove(0, {500, 500});
    Frame();
    Input::QueueTouchUp(0, {500, 500});
    Frame();
    EXPECT_EQ(Log(), "");
}

// A spans x 470 to 570 and B 450 to 550, so the touch at x 510 lies on both and the order alone
// decides.
TEST_F(UIEventsTest, FrontMostColliderWins) {
    struct Case {
        const char* name;
        float zA, zB;
        bool bMadeFirst;
        const char* expected;
    };
    const Case cases[] = {
        {"same z: the one made later", 0.0f, 0.0f, false, "B"},
        {"same z, made in the other order", 0.0f, 0.0f, true, "A"},
        {"nearer the camera wins over made later", -5.0f, 0.0f, false, "A"},
        {"nearer the camera, other way round", 0.0f, -5.0f, true, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        SceneObject* a = nullptr;
        SceneObject* b = nullptr;
        if (c.bMadeFirst) {
            b = &Button("B", {500, 500}, {100, 100});
            a = &Button("A", {520, 500}, {100, 100});
        } else {
            a = &Button("A", {520, 500}, {100, 100});
            b = &Button("B", {500, 500}, {100, 100});
        }
        // Changes just the depth and keeps the x and y that Button set; a smaller z is nearer the
        // camera, so -5 beats 0.
        for (auto [o, z] : {std::pair{a, c.zA}, std::pair{b, c.zB}}) {
            Vector3 p = o->GetTransform().LocalPosition();
            p.z = z;
            o->GetTransform().SetLocalPosition(p);
        }
        Input::QueueTouchDown(0, {510, 500});
        Input::QueueTouchUp(0, {510, 500});
        Frames(2);
        EXPECT_EQ(Log(),
                  std::string(c.expected) + ":press " + c.expected + ":release " + c.expected + ":click");
        // The raycast reports both colliders, not just the winner, with the front one first, in
        // agreement with who got the touch.
        const auto hits = UICamera::RaycastAll({510, 500});
        ASSERT_EQ(hits.size(), 2u);
        EXPECT_EQ(hits[0].collider->GetSceneObject().Name(), c.expected);
        DestroyImmediate(a);
        DestroyImmediate(b);
    }
}

// Each finger keeps its own pressed object, so lifting one neither releases nor clicks the other's
// button.
TEST_F(UIEventsTest, TwoFingersHoldTwoButtonsEachWithItsOwnTarget) {
    Button("A", {300, 300}, {100, 100});
    Button("B", {900, 300}, {100, 100});
    Input::QueueTouchDown(1, {300, 300});
    Frame();
    Input::QueueTouchDown(2, {900, 300});
    Frame();
    EXPECT_EQ(Log(), "A:press B:press");
    EXPECT_TRUE(UICamera::IsPressing());
    Input::QueueTouchMove(2, {1200, 300});  // finger 2 slides off B while finger 1 stays
    // Finger 2's move is queued first, yet the log expects finger 1's release and click before B's
    // drag: entries do not simply follow the queue order across fingers.
    Input::QueueTouchUp(1, {300, 300});
    Frame();
    EXPECT_EQ(Log(), "A:press B:press A:release A:click B:drag(300,0) B:dragout");
    Input::QueueTouchUp(2, {1200, 300});
    Frame();
    EXPECT_EQ(Log(), "A:press B:press A:release A:click B:drag(300,0) B:dragout B:release");
    // Pressing ends with the last finger; after finger 1 alone was lifted, finger 2 still held B.
    EXPECT_FALSE(UICamera::IsPressing());
}

TEST_F(UIEventsTest, MouseAndTouchPressDifferentButtonsAtOnce) {
    Button("A", {300, 300}, {100, 100});
    Button("B", {900, 300}, {100, 100});
    // With hover on, the mouse resting over B could add hover entries to the log compared below.
    camera->UseHover = false;
    Input::QueueTouchDown(4, {300, 300});
    Input::QueueMouseDown(MouseLeft, {900, 300});
    Frame();
    // The mouse is released first in the queue, but the touch's button A is expected first in the
    // log.
    Input::QueueMouseUp(MouseLeft, {900, 300});
    Input::QueueTouchUp(4, {300, 300});
    Frame();
    EXPECT_EQ(Log(), "A:press B:press A:release A:click B:release B:click");
}

// Front lies on top of Back at the same centre, so a touch that reaches Back proves that Front was
// passed over and does not block what is behind it.
TEST_F(UIEventsTest, DisabledOrInactiveCollidersAreIgnored) {
    enum class Off { Collider, Object, Parent };
    struct Case {
        const char* name;
        Off off;
    };
    const Case cases[] = {{"collider disabled", Off::Collider},
                          {"object inactive", Off::Object},
                          {"parent inactive", Off::Parent}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        SceneObject& back = Button("Back", {500, 500}, {400, 400});
        SceneObject& holder = SceneObject::Create("Holder", root);
        // Button leaves an object with a given parent at its local origin, so the holder has to
        // carry the position that puts Front over Back.
        holder.GetTransform().SetLocalPosition({ToLocal({500, 500}), 0.0f});
        SceneObject& front = Button("Front", {500, 500}, {100, 100}, &holder);
        switch (c.off) {
            case Off::Collider:
                front.GetComponent<BoxCollider>()->SetEnabled(false);
                break;
            case Off::Object:
                front.SetActive(false);
                break;
            case Off::Parent:
                holder.SetActive(false);
                break;
        }
        Input::QueueTouchDown(0, {500, 500});
        Input::QueueTouchUp(0, {500, 500});
        Frames(2);
        EXPECT_EQ(Log(), "Back:press Back:release Back:click");
        // Switched back on, the front one takes the touches again.
        front.GetComponent<BoxCollider>()->SetEnabled(true);
        front.SetActive(true);
        holder.SetActive(true);
        log.clear();
        Input::QueueTouchDown(0, {500, 500});
        Input::QueueTouchUp(0, {500, 500});
        Frames(2);
        EXPECT_EQ(Log(), "Front:press Front:release Front:click");
        DestroyImmediate(&back);
        // Front is a child of the holder and is destroyed along with it.
        DestroyImmediate(&holder);
    }
}

// The release goes to the object that took the press, although its collider can no longer be hit,
// so a button is not left looking held down.
TEST_F(UIEventsTest, ColliderDisabledWhileHeldGetsTheReleaseButNoClick) {
    SceneObject& a = Button("A", {500, 500}, {100, 100});
    Input::QueueTouchDown(0, {500, 500});
    Frame();
    a.GetComponent<BoxCollider>()->SetEnabled(false);
    Input::QueueTouchUp(0, {500, 500});
    Frame();
    EXPECT_EQ(Log(), "A:press A:release");
}

// The collider stays enabled and can still be hit; just the recorder is switched off, which leaves
// the log empty.
TEST_F(UIEventsTest, DisabledHandlerComponentIsNotTold) {
    SceneObject& a = Button("A", {500, 500}, {100, 100});
    a.GetComponent<uitest::EventRecorder>()->SetEnabled(false);
    Input::QueueTouchDown(0, {500, 500});
    Input::QueueTouchUp(0, {500, 500});
    Frames(2);
    EXPECT_EQ(Log(), "");
}

TEST_F(UIEventsTest, DestroyingThePressedObjectInItsOwnPressIsSafe) {
    SceneObject& a = Button("A", {500, 500}, {100, 100});
    // Added after the recorder, which is expected to log the press before the object disappears.
    // The touch up then finds its target gone, so neither release nor click follows.
    struct Killer : Component, IUIEventHandler {
        void OnPress(bool down) override {
            if (down) DestroyImmediate(&GetSceneObject());
        }
    };
    a.AddComponent<Killer>();
    Input::QueueTouchDown(0, {500, 500});
    Frame();
    Input::QueueTouchUp(0, {500, 500});
    Frame();
    EXPECT_EQ(Log(), "A:press");
}

// Hover is reported on entering and on leaving; the move from (500, 500) to (505, 505) stays
// inside and adds nothing. With UseHover off, moving back onto the button is silent too.
TEST_F(UIEventsTest, MouseHoverEntersAndLeaves) {
    Button("A", {500, 500}, {100, 100});
    Input::QueueMouseMove({100, 100});
    Frame();
    Input::QueueMouseMove({500, 500});
    Frame();
    Input::QueueMouseMove({505, 505});
    Frame();
    Input::QueueMouseMove({100, 100});
    Frame();
    EXPECT_EQ(Log(), "A:hover A:unhover");
    camera->UseHover = false;
    Input::QueueMouseMove({500, 500});
    Frame();
    EXPECT_EQ(Log(), "A:hover A:unhover");
}

TEST_F(UIEventsTest, TouchesNeverHover) {
    Button("A", {0, 0}, {100, 100});  // where a mouse that never reported would be
    Button("B", {500, 500}, {100, 100});
    Input::QueueTouchDown(0, {500, 500});
    Frame();
    Input::QueueTouchUp(0, {500, 500});
    Frame();
    EXPECT_EQ(Log(), "B:press B:release B:click");
}

// The second tap on A selects nothing, since A is selected already. The tap on B deselects A
// before selecting B, both between B's press and release, and the tap on empty space at (50, 50)
// just deselects B.
TEST_F(UIEventsTest, PressMovesTheSelection) {
    Button("A", {300, 300}, {100, 100});
    Button("B", {900, 300}, {100, 100});
    for (Vector2 p : {Vector2(300, 300), Vector2(300, 300), Vector2(900, 300), Vector2(50, 50)}) {
        Input::QueueTouchDown(0, p);
        Input::QueueTouchUp(0, p);
        Frames(2);
    }
    EXPECT_EQ(Log(true),
              "A:press A:select A:release A:click A:press A:release A:click "
              "B:press A:deselect B:select B:release B:click B:deselect");
    EXPECT_FALSE(UICamera::SelectedObject());
}

TEST_F(UIEventsTest, CurrentPointerDescribesTheDeliveredEvent) {
    SceneObject& a = Button("A", {500, 500}, {100, 100});
    struct Probe : Component, IUIEventHandler {
        std::vector<UIPointer> seen;
        // Takes a copy of the pointer during the call, because CurrentPointer is null again once
        // the events are delivered, as checked below.
        void OnDrag(Vector2) override { seen.push_back(*UICamera::CurrentPointer()); }
    };
    auto& probe = a.AddComponent<Probe>();
    Input::QueueTouchDown(5, {500, 500});
    Frame();
    Input::QueueTouchMove(5, {520, 510});
    Frame();
    EXPECT_EQ(UICamera::CurrentPointer(), nullptr);
    ASSERT_EQ(probe.seen.size(), 1u);
    EXPECT_EQ(probe.seen[0].id, 5);
    EXPECT_EQ(probe.seen[0].position, Vector2(520, 510));
    // The press position stays where the finger went down while the position follows the drag.
    EXPECT_EQ(probe.seen[0].pressPosition, Vector2(500, 500));
    EXPECT_EQ(probe.seen[0].pressed.Get(), &a);
}

// The mask has one bit per layer. The first mask has every bit set except bit 5 and so shuts the
// button out; the second has bit 5 alone and lets it in.
TEST_F(UIEventsTest, EventMaskKeepsOtherLayersOut) {
    SceneObject& a = Button("A", {500, 500}, {100, 100});
    a.SetLayer(5);
    camera->EventMask = ~(1u << 5);
    Input::QueueTouchDown(0, {500, 500});
    Input::QueueTouchUp(0, {500, 500});
    Frames(2);
    EXPECT_EQ(Log(), "");
    camera->EventMask = 1u << 5;
    Input::QueueTouchDown(0, {500, 500});
    Input::QueueTouchUp(0, {500, 500});
    Frames(2);
    EXPECT_EQ(Log(), "A:press A:release A:click");
}

// Each case builds two overlapping buttons and taps where they overlap. Panel depth is compared
// first, then widget depth, then which was made later: panel 4 with widget 0 beats panel 1 with
// widget 100.
TEST_F(UIEventsTest, FrontMostFollowsPanelAndWidgetDrawOrder) {
    // Two overlapping buttons, each optionally with a widget and under a panel of some depth.
    struct Side {
        int panelDepth;  // -1: no panel of its own
        int widgetDepth;
        bool widgetOnChild;  // the widget sits on a child of the collider's object
        bool noWidget;
    };
    struct Case {
        const char* name;
        Side a, b;  // A is made first
        const char* expected;
    };
    const Case cases[] = {
        {"higher widget depth in one panel", {-1, 5, false, false}, {-1, 2, false, false}, "A"},
        {"equal depths: the widget made later", {-1, 3, false, false}, {-1, 3, false, false}, "B"},
        {"panel depth beats widget depth", {4, 0, false, false}, {1, 100, false, false}, "A"},
        {"widget below the collider counts", {-1, 9, true, false}, {-1, 2, false, false}, "A"},
        {"no widget stands behind the widgets of its panel",
         {-1, 0, false, true},
         {-1, -50, false, false},
         "B"},
        {"no widget, but in a panel drawn later", {7, 0, false, true}, {2, 50, false, false}, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Holds just the objects directly under the root. A button inside a panel goes away with
        // its panel, so listing it too would destroy it twice.
        std::vector<SceneObject*> made;
        for (int i = 0; i < 2; ++i) {
            const Side& side = i == 0 ? c.a : c.b;
            SceneObject* parent = root;
            if (side.panelDepth >= 0) {
                SceneObject& holder = SceneObject::Create(i == 0 ? "PanelA" : "PanelB", root);
                holder.AddComponent<UIPanel>().SetDepth(side.panelDepth);
                made.push_back(&holder);
                parent = &holder;
            }
            SceneObject& b = SceneObject::Create(i == 0 ? "A" : "B", parent);
            if (parent == root) made.push_back(&b);
            // A is centred at x 500 and B at 510, both 100 wide, so the tap at 505 hits both. The
            // panel holder keeps its default position, so the same local coordinates work with or
            // without it.
            b.GetTransform().SetLocalPosition({ToLocal({500.0f + 10.0f * i, 500}), 0.0f});
            b.AddComponent<BoxCollider>().SetSize({100, 100, 0});
            b.AddComponent<uitest::EventRecorder>(log, b.Name());
            if (!side.noWidget) {
                SceneObject& holderOfWidget = side.widgetOnChild ? SceneObject::Create("Picture", &b) : b;
                holderOfWidget.AddComponent<UIWidget>().SetDepth(side.widgetDepth);
            }
        }
        Input::QueueTouchDown(0, {505, 500});
        Input::QueueTouchUp(0, {505, 500});
        Frames(2);
        EXPECT_EQ(Log(),
                  std::string(c.expected) + ":press " + c.expected + ":release " + c.expected + ":click");
        for (SceneObject* o : made) DestroyImmediate(o);
    }
}

// The second Get must return the listener the first one made, or handlers could end up on
// different components.
TEST_F(UIEventsTest, EventListenerTurnsNotificationsIntoEvents) {
    SceneObject& a = Button("A", {500, 500}, {100, 100});
    auto& listener = UIEventListener::Get(a);
    EXPECT_EQ(&UIEventListener::Get(a), &listener);
    std::vector<std::string> heard;
    auto onPress = listener.Pressed.Subscribe([&](bool down) { heard.push_back(down ? "down" : "up"); });
    auto onClick = listener.Clicked.Subscribe([&] { heard.push_back("click"); });
    auto onOut = listener.DraggedOut.Subscribe([&] { heard.push_back("out"); });
    Input::QueueTouchDown(0, {500, 500});
    Input::QueueTouchUp(0, {500, 500});
    Frames(2);
    Input::QueueTouchDown(0, {500, 500});
    Frame();
    Input::QueueTouchMove(0, {800, 500});
    Frame();
    Input::QueueTouchUp(0, {800, 500});
    Frame();
    // The first tap gives down, up and click. The second touch slides 300 px off the button, so it
    // gives down, out and up without a click; its drag is not listed because nothing here
    // subscribes to it.
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "click", "down", "out", "up"}));
}
