/*
 * Checks how a toggle changes its value, reports the change and shares a group with others, both
 * when tapped and when set from code. Each toggle sits on a button of the events fixture, so a tap
 * runs from queued touch input through the UI camera to the toggle. Its change callback writes to
 * the same log as the button's recorder, and Tap then strips the recorder's entries so that a test
 * compares on and off events alone.
 */
#include <gtest/gtest.h>

#include "UIEventsFixture.h"
#include "engine/core/Event.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UIWidget.h"

using namespace engine;
using uitest::UIEventsTest;

namespace {

class ToggleTest : public UIEventsTest {
  protected:
    UIToggle& Toggle(const std::string& name, Vector2 at, int group, bool on = false) {
        SceneObject& o = Button(name, at, {80, 80});
        auto& t = o.AddComponent<UIToggle>();
        t.Group = group;
        // The starting value is set before the subscription below, so a toggle that begins on does
        // not log its own first change.
        t.Set(on);
        subscriptions +=
            t.OnChange.Subscribe([this, name](bool v) { log.push_back(name + (v ? ":on" : ":off")); });
        return t;
    }
    void Tap(Vector2 at) {
        Input::QueueTouchDown(0, at);
        Input::QueueTouchUp(0, at);
        Frames(2);
        // The recorder on the button also logs entries such as "A:press" and "A:click"; these go,
        // while "A:on" and "A:off" stay.
        log.erase(std::remove_if(log.begin(), log.end(),
                                 [](const std::string& l) {
                                     return l.find(":on") == std::string::npos &&
                                            l.find(":off") == std::string::npos;
                                 }),
                  log.end());
    }
    // Gives one digit per toggle in argument order: A off and B on reads "01".
    static std::string States(std::initializer_list<UIToggle*> toggles) {
        std::string s;
        for (UIToggle* t : toggles) s += t->Value() ? '1' : '0';
        return s;
    }

  public:
    // Being a member of the derived class, this is destroyed before the base's log, which the
    // callbacks write to.
    engine::Subscriptions subscriptions;
};

}  // namespace

TEST_F(ToggleTest, ClickFlipsAPlainToggle) {
    UIToggle& a = Toggle("A", {200, 200}, 0);
    Tap({200, 200});
    EXPECT_TRUE(a.Value());
    Tap({200, 200});
    EXPECT_FALSE(a.Value());
    EXPECT_EQ(Log(), "A:on A:off");
}

TEST_F(ToggleTest, ExclusiveGroupKeepsOneOnAndLeavesOtherGroupsAlone) {
    UIToggle& a = Toggle("A", {200, 200}, 1, true);
    UIToggle& b = Toggle("B", {400, 200}, 1);
    UIToggle& c = Toggle("C", {600, 200}, 1);
    UIToggle& other = Toggle("X", {800, 200}, 2, true);
    Frame();
    struct Step {
        Vector2 tap;
        const char* states;  // A B C X
        const char* events;
    };
    // The steps build on each other from the starting state "1001", so their order matters. In the
    // first, tapping B switches A off before B reports on.
    const Step steps[] = {
        {{400, 200}, "0101", "A:off B:on"},
        {{400, 200}, "0101", ""},  // the one that is on stays on: a group never empties by a click
        {{600, 200}, "0011", "B:off C:on"},
        {{800, 200}, "0011", ""},  // alone in its group and on: stays on
        {{200, 200}, "1001", "C:off A:on"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.states);
        log.clear();
        Tap(s.tap);
        EXPECT_EQ(States({&a, &b, &c, &other}), s.states);
        EXPECT_EQ(Log(), s.events);
    }
    EXPECT_EQ(UIToggle::GetActiveToggle(1), &a);
}

// Without the option, a tap on the lone active toggle of a group changes nothing, as toggle X
// shows in the test above.
TEST_F(ToggleTest, OptionCanBeNoneLetsTheGroupEmpty) {
    UIToggle& a = Toggle("A", {200, 200}, 3, true);
    a.OptionCanBeNone = true;
    Tap({200, 200});
    EXPECT_FALSE(a.Value());
    EXPECT_EQ(UIToggle::GetActiveToggle(3), nullptr);
}

TEST_F(ToggleTest, SettingFromCodeExcludesTooAndRaisesOnlyRealChanges) {
    UIToggle& a = Toggle("A", {200, 200}, 1, true);
    UIToggle& b = Toggle("B", {400, 200}, 1);
    log.clear();
    b.Set(true);
    // The second call changes nothing, so the log below holds a single "B:on".
    b.Set(true);
    EXPECT_EQ(States({&a, &b}), "01");
    EXPECT_EQ(Log(), "A:off B:on");
    b.Set(false);  // code may empty a group
    EXPECT_EQ(States({&a, &b}), "00");
}

TEST_F(ToggleTest, ValueSetBeforeTheFirstFrameIsKeptAndShownByTheCheckMark) {
    SceneObject& o = Button("A", {200, 200}, {80, 80});
    SceneObject& mark = SceneObject::Create("Mark", &o);
    auto& markWidget = mark.AddComponent<UIWidget>();
    auto& t = o.AddComponent<UIToggle>();
    t.ActiveSprite = Handle<UIWidget>(&markWidget);
    t.Set(true);
    Frame();
    EXPECT_TRUE(t.Value());
    EXPECT_FLOAT_EQ(markWidget.Alpha(), 1.0f);
    t.Set(false);
    // No frame runs after Set(false), so the mark has to follow the value at once.
    EXPECT_FLOAT_EQ(markWidget.Alpha(), 0.0f);
    EXPECT_EQ(FieldJsonText(t, "Value").value(), "false");
}

// Both toggles use group 1 and both are on, yet neither switches the other off, and the group
// still reports the one in the scene.
TEST_F(ToggleTest, TogglesOutsideTheSceneTakeNoPartInGroups) {
    UIToggle& a = Toggle("A", {200, 200}, 1, true);
    auto specimen = SceneObject::CreateDetached("Specimen");
    auto& loose = specimen->AddComponent<UIToggle>();
    loose.Group = 1;
    loose.Set(true);
    EXPECT_TRUE(a.Value());
    EXPECT_EQ(UIToggle::GetActiveToggle(1), &a);
}
