/*
 * Checks how the slider turns a touch position into a value and shows that value. A press jumps to
 * the touched place, and moves keep setting the value until the lift, even off the collider. The
 * value is the distance along the track divided by its length, held within 0 and 1 and snapped if
 * steps are set. The tests queue touches, run frames and compare the value, the reported changes
 * and the wired widgets.
 */
#include <gtest/gtest.h>

#include "UIEventsFixture.h"
#include "engine/core/Event.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIWidget.h"

using namespace engine;
using uitest::UIEventsTest;

namespace {

// Builds a slider on demand and records each value that OnChange reports.
class SliderTest : public UIEventsTest {
  protected:
    // A 400 px track centred at (960, 300): from x 760 (value 0) to 1160 (value 1).
    UISlider& MakeSlider() {
        SceneObject& o = Button("Slider", {960, 300}, {400, 40});
        auto& s = o.AddComponent<UISlider>();
        subscriptions += s.OnChange.Subscribe([this](float v) { values.push_back(v); });
        return s;
    }
    std::vector<float> values;

  public:
    // Declared after the vector its callback writes to, so it is destroyed first.
    engine::Subscriptions subscriptions;
};

}  // namespace

TEST_F(SliderTest, DragAlongTheTrackSetsTheValue) {
    UISlider& s = MakeSlider();
    Input::QueueTouchDown(0, {860, 300});  // a quarter along: the press jumps there
    Frame();
    EXPECT_NEAR(s.Value(), 0.25f, 1e-4);
    Input::QueueTouchMove(0, {1060, 310});
    Frame();
    EXPECT_NEAR(s.Value(), 0.75f, 1e-4);
    Input::QueueTouchMove(0, {1500, 600});  // past the end and off the collider: clamped, still followed
    Frame();
    EXPECT_NEAR(s.Value(), 1.0f, 1e-4);
    // 600 lies left of the track's start at 760, so the value drops from 1 straight to 0.
    Input::QueueTouchMove(0, {600, 600});
    Frame();
    EXPECT_NEAR(s.Value(), 0.0f, 1e-4);
    Input::QueueTouchUp(0, {600, 600});
    Frame();
    // One report for the press and one for each of the three moves; the lift adds none. The size
    // is asserted first because an element is read next.
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NEAR(values[1], 0.75f, 1e-4);
}

TEST_F(SliderTest, StepsSnapTheValue) {
    UISlider& s = MakeSlider();
    s.NumberOfSteps = 5;  // 0, 0.25, 0.5, 0.75, 1
    struct Case {
        float x;
        float expected;
    };
    // Five steps leave four intervals, and the nearest step wins: x 850 is 90 / 400 = 0.225, which
    // snaps to 0.25, and 1040 is 0.7, which snaps to 0.75.
    const Case cases[] = {{770, 0.0f}, {850, 0.25f}, {955, 0.5f}, {1040, 0.75f}, {1150, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Input::QueueTouchDown(0, {c.x, 300});
        Input::QueueTouchUp(0, {c.x, 300});
        Frames(2);
        EXPECT_FLOAT_EQ(s.Value(), c.expected);
    }
    // Values set from code snap as well: 0.6 lies nearer to 0.5 than to 0.75.
    s.SetValue(0.6f);
    EXPECT_FLOAT_EQ(s.Value(), 0.5f);
}

TEST_F(SliderTest, ForegroundAndThumbShowTheValue) {
    // Wired before the slider wakes, as a scene is: built detached, then attached.
    auto tree = SceneObject::CreateDetached("Slider");
    tree->GetTransform().SetLocalPosition({ToLocal({960, 600}), 0.0f});
    tree->AddComponent<BoxCollider>().SetSize({400, 40, 0});
    auto& bar = tree->AddChild(SceneObject::CreateDetached("Foreground")).AddComponent<UIWidget>();
    // The full width, which stands for value 1; the slider later shows 0.5 as 200 and 0.75 as 300.
    bar.SetDimensions(400, 40);
    SceneObject& thumb = tree->AddChild(SceneObject::CreateDetached("Thumb"));
    auto& s = tree->AddComponent<UISlider>();
    s.Foreground = Handle<UIWidget>(&bar);
    s.Thumb = Handle<Transform>(&thumb.GetTransform());
    s.SetValue(0.5f);
    // Ownership passes to the root, but the objects stay where they are, so the references taken
    // above remain usable.
    root->AddChild(std::move(tree));
    Frame();
    EXPECT_EQ(bar.Width(), 200);
    EXPECT_NEAR(thumb.GetTransform().LocalPosition().x, 0.0f, 1e-3);
    Input::QueueTouchDown(0, {1060, 600});
    Frame();
    EXPECT_NEAR(s.Value(), 0.75f, 1e-4);
    EXPECT_EQ(bar.Width(), 300);
    // The thumb's x counts from the middle of the track, -200 to 200, so 0.75 puts it at 100.
    EXPECT_NEAR(thumb.GetTransform().LocalPosition().x, 100.0f, 1e-2);
    EXPECT_EQ(FieldJsonText(s, "Value").value(), FieldToJson(0.75f));
}
