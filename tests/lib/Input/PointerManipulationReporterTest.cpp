/*
 * Runs a PointerManipulationReporter through scripted frames of touch and mouse input and compares
 * the pointer lists it raises with the expected ones. ReporterScene builds a panel object with the
 * reporter below it and subscribes to its event; Step queues input, runs one frame and returns
 * what was raised during that frame, which ExpectReport then checks. An expectation has three
 * forms: no report, one report with an empty list, or one report with pointers. Screen and input
 * are global state, so the scene resets both when it is built and again when it is destroyed, and
 * table-driven tests build a new scene for each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "QuillfernLib/Input/Widgets/PointerManipulationReporter.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UIPanel.h"
#include "tests/support/GameFrames.h"

using QuillfernLib::Input::Pointer;
using QuillfernLib::Input::PointerActionEnum;
using QuillfernLib::Input::PointerManipulationReporter;
using QuillfernLib::Input::PointerManipulationReporterBase;

namespace {

constexpr PointerActionEnum Down = PointerActionEnum::Down;
constexpr PointerActionEnum Up = PointerActionEnum::Up;
constexpr PointerActionEnum Move = PointerActionEnum::Move;

// The area used by every test: an 800 x 600 clip region centred on a panel that stands 100 pixels right
// of and 50 above the screen centre, on a 1920 x 1200 screen: x from 660 to 1460, y from 350 to 950.
constexpr float kLeft = 660.0f, kRight = 1460.0f, kBottom = 350.0f, kTop = 950.0f;
const engine::Vector2 kInside{1000.0f, 500.0f};
const engine::Vector2 kOutside{100.0f, 100.0f};

// One pointer of an expected report. Touches carry the id they were queued with and the mouse
// carries -1. Position is in screen pixels, and delta is the movement that the report itself must
// state, which is zero for a Down.
struct Expected {
    int id;
    PointerActionEnum action;
    engine::Vector2 position;
    engine::Vector2 delta;
};

// One frame: what arrives before it, and the report it must raise (nullopt: none at all).
struct Frame {
    // May be null, which means that nothing new arrives; pointers already held down stay held, so
    // such a frame can still raise a report.
    std::function<void()> input;
    // An engaged but empty list differs from nullopt: it demands one report that holds no
    // pointers.
    std::optional<std::vector<Expected>> report;
};

struct Sequence {
    std::string name;
    std::vector<Frame> frames;
};

// The subscription's callback captures this, so an object of this type has to stay where it was
// built.
class ReporterScene {
  public:
    explicit ReporterScene(engine::UIPanel::Clipping clipping = engine::UIPanel::Clipping::SoftClip,
                           bool withPanel = true) {
        // Both resets come before any object is built, so that a screen size or a held pointer
        // from an earlier test can't reach this scene.
        engine::Screen::ResetForTests();
        engine::Input::Reset();
        auto panelObject = engine::SceneObject::CreateDetached("DragArea");
        panelObject->GetTransform().SetLocalPosition({100.0f, 50.0f, 0.0f});
        // Without the panel the object still exists as the reporter's parent, so the reporter has
        // a parent on which no UIPanel is found.
        if (withPanel) {
            auto& panel = panelObject->AddComponent<engine::UIPanel>();
            panel.SetClipping(clipping);
            panel.SetBaseClipRegion({0.0f, 0.0f, 800.0f, 600.0f});
        }
        auto reporterObject = engine::SceneObject::CreateDetached("Reporter");
        // The handle is taken before the object is moved into the tree, since reporterObject no
        // longer owns anything after the move.
        reporter = engine::Handle<PointerManipulationReporter>(
            reporterObject->AddComponent<PointerManipulationReporter>());
        // The reporter goes below the panel object before that object enters the scene, so the
        // panel is already its parent when the scene first sees it.
        panelObject->AddChild(std::move(reporterObject));
        runner.GetScene().AddRoot(std::move(panelObject));
        subscription = reporter->Manipulated.Subscribe(
            [this](PointerManipulationReporterBase& sender, const std::vector<Pointer>& list) {
                EXPECT_EQ(&sender, reporter.Get());
                // The list is copied, because it is compared after the frame that raised it has
                // ended.
                reports.push_back(list);
            });
    }
    ~ReporterScene() {
        engine::Input::Reset();
        engine::Screen::ResetForTests();
    }

    // Runs one frame; returns the reports it raised.
    std::vector<std::vector<Pointer>> Step(const std::function<void()>& input = nullptr) {
        // Clearing first limits the result to this frame. The result is returned by value, so a
        // later Step doesn't change what a test has kept.
        reports.clear();
        if (input) input();
        frames.Frame();
        return reports;
    }

    engine::Runner runner;
    // Built from runner, so it must stay declared after it: members are initialized in the order
    // of their declaration.
    testsupport::GameFrames frames{runner};
    engine::Handle<PointerManipulationReporter> reporter;
    std::vector<std::vector<Pointer>> reports;

  private:
    // Declared last and therefore destroyed first, while the reports vector that its callback
    // writes to still exists.
    engine::Subscription subscription;
};

// Compares pointers by index, so their order in the list counts too. A failed ASSERT leaves just
// this function and the calling test goes on, which is why callers that loop add a SCOPED_TRACE to
// tell the cases apart.
void ExpectReport(const std::vector<std::vector<Pointer>>& raised,
                  const std::optional<std::vector<Expected>>& expected) {
    if (!expected) {
        EXPECT_TRUE(raised.empty()) << "no report expected, got " << raised.size();
        return;
    }
    // Must hold before front() is called, which is undefined on an empty vector.
    ASSERT_EQ(raised.size(), 1u) << "one report per frame";
    const std::vector<Pointer>& list = raised.front();
    // Guards the indexing below, where i runs over list but also indexes expected.
    ASSERT_EQ(list.size(), expected->size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE("pointer " + std::to_string(i));
        const Expected& e = (*expected)[i];
        EXPECT_EQ(list[i].Id(), e.id);
        EXPECT_EQ(list[i].Action(), e.action);
        EXPECT_FLOAT_EQ(list[i].Position().x, e.position.x);
        EXPECT_FLOAT_EQ(list[i].Position().y, e.position.y);
        EXPECT_FLOAT_EQ(list[i].Position().z, 0.0f);
        EXPECT_FLOAT_EQ(list[i].Delta().x, e.delta.x);
        EXPECT_FLOAT_EQ(list[i].Delta().y, e.delta.y);
    }
}

const engine::Vector2 kZero{0.0f};
using List = std::vector<Expected>;
// kNone stands for silence, while kEmpty stands for the single closing report, raised on the frame
// after the last pointer has gone, that tells listeners nothing is held any more.
const std::optional<std::vector<Expected>> kNone = std::nullopt;
const std::optional<std::vector<Expected>> kEmpty = List{};

// The frames run after this function has returned, so a lambda that uses moved or second has to
// copy it with [=]; kInside and kOutside live at namespace scope and need no capture. The
// sequences show that a touch and the mouse differ at the border: a touch dragged in from (100,
// 100) to (1000, 500) is a Move with delta (900, 400), while the held mouse starts there with a
// Down and delta zero. Leaving the area gives the mouse an Up, but the touch just drops out of the
// list.
std::vector<Sequence> Sequences() {
    using engine::Input;
    const engine::Vector2 moved = kInside + engine::Vector2(10.0f, 5.0f);
    const engine::Vector2 second{1200.0f, 800.0f};
    return {
        {"one finger taps inside",
         {
             {[&] { Input::QueueTouchDown(0, kInside); }, List{{0, Down, kInside, kZero}}},
             {nullptr, List{{0, Move, kInside, kZero}}},  // held still: stationary is a Move
             {[=] { Input::QueueTouchMove(0, moved); }, List{{0, Move, moved, {10.0f, 5.0f}}}},
             {[=] { Input::QueueTouchUp(0, moved); }, List{{0, Up, moved, kZero}}},
             {nullptr, kEmpty},
             {nullptr, kNone},
             {nullptr, kNone},
         }},
        {"two fingers inside, each with its own id",
         {
             {[=] {
                  // Both touches arrive in one frame and must share one report. Finger 7 later
                  // moves to (1196, 802) and lifts at (1200, 800), so its Up carries the last
                  // movement, (4, -2).
                  Input::QueueTouchDown(3, kInside);
                  Input::QueueTouchDown(7, second);
              },
              List{{3, Down, kInside, kZero}, {7, Down, second, kZero}}},
             {[=] { Input::QueueTouchMove(7, second + engine::Vector2(-4.0f, 2.0f)); },
              List{{3, Move, kInside, kZero},
                   {7, Move, second + engine::Vector2(-4.0f, 2.0f), {-4.0f, 2.0f}}}},
             {[=] { Input::QueueTouchUp(3, kInside); },
              List{{3, Up, kInside, kZero}, {7, Move, second + engine::Vector2(-4.0f, 2.0f), kZero}}},
             {[=] { Input::QueueTouchUp(7, second); }, List{{7, Up, second, {4.0f, -2.0f}}}},
             {nullptr, kEmpty},
             {nullptr, kNone},
         }},
        {"a finger pressed outside and dragged in is first a Move, and lifting outside reports no Up",
         {
             {[] { Input::QueueTouchDown(0, kOutside); }, kNone},
             {[] { Input::QueueTouchMove(0, kInside); }, List{{0, Move, kInside, kInside - kOutside}}},
             {[] { Input::QueueTouchMove(0, kOutside); }, kEmpty},
             {[] { Input::QueueTouchUp(0, kOutside); }, kNone},
             {nullptr, kNone},
         }},
        {"the mouse pressed inside and dragged out reports Up at the first point outside",
         {
             {[] { Input::QueueMouseDown(engine::MouseLeft, kInside); }, List{{-1, Down, kInside, kZero}}},
             {nullptr, List{{-1, Move, kInside, kZero}}},  // held still: a Move every frame
             {[=] { Input::QueueMouseMove(moved); }, List{{-1, Move, moved, {10.0f, 5.0f}}}},
             {[] { Input::QueueMouseMove(kOutside); }, List{{-1, Up, kOutside, kZero}}},
             {nullptr, kEmpty},
             {[] { Input::QueueMouseMove(kOutside + engine::Vector2(5.0f)); }, kNone},
             {[] { Input::QueueMouseUp(engine::MouseLeft, kOutside); }, kNone},
             {nullptr, kNone},
         }},
        {"the mouse pressed outside reports Down where it enters while held",
         {
             {[] { Input::QueueMouseDown(engine::MouseLeft, kOutside); }, kNone},
             {[] {
                  // x = 659 is one pixel left of the area, so the held mouse is still not
                  // reported.
                  Input::QueueMouseMove({kLeft - 1.0f, 500.0f});
              },
              kNone},
             {[] { Input::QueueMouseMove(kInside); }, List{{-1, Down, kInside, kZero}}},
             {[=] { Input::QueueMouseMove(moved); }, List{{-1, Move, moved, {10.0f, 5.0f}}}},
             {[=] { Input::QueueMouseUp(engine::MouseLeft, moved); }, List{{-1, Up, moved, kZero}}},
             {nullptr, kEmpty},
             {nullptr, kNone},
         }},
        {"the mouse moving without the button reports nothing",
         {
             {[] { Input::QueueMouseMove(kInside); }, kNone},
             {[] { Input::QueueMouseMove(kInside + engine::Vector2(30.0f)); }, kNone},
         }},
        {"touches in the area hide the mouse; the mouse is read when no touch is in the area",
         {
             {[] {
                  // Mouse and touch go down in the same frame, yet just the touch is listed. The
                  // mouse stays held throughout, and on the frame after the touch's Up it begins
                  // with its own Down; as a pointer is present again, no empty report comes
                  // between.
                  Input::QueueMouseDown(engine::MouseLeft, kInside);
                  Input::QueueTouchDown(0, kInside + engine::Vector2(50.0f));
              },
              List{{0, Down, kInside + engine::Vector2(50.0f), kZero}}},
             {[] { Input::QueueTouchUp(0, kInside + engine::Vector2(50.0f)); },
              List{{0, Up, kInside + engine::Vector2(50.0f), kZero}}},
             {nullptr, List{{-1, Down, kInside, kZero}}},
         }},
    };
}

}  // namespace

TEST(PointerManipulationReporter, ReportsEachFrameThenOneEmptyListAfterTheLastPointer) {
    for (const Sequence& sequence : Sequences()) {
        SCOPED_TRACE(sequence.name);
        // A new scene for each sequence, because some sequences end with a pointer still held.
        ReporterScene scene;
        for (std::size_t i = 0; i < sequence.frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i + 1));
            ExpectReport(scene.Step(sequence.frames[i].input), sequence.frames[i].report);
        }
    }
}

// The comparison with the border is strict on all four sides: x = 660 is outside and x = 660.5 is
// inside. Apart from the corner cases, one coordinate stays well within its range, so that a
// failure points at a single edge.
TEST(PointerManipulationReporter, EdgesOfTheClipRectangleAreOutside) {
    struct Case {
        engine::Vector2 point;
        bool inside;
    };
    const Case cases[] = {
        {{kLeft, 500.0f}, false},    {{kLeft + 0.5f, 500.0f}, true},
        {{kRight, 500.0f}, false},   {{kRight - 0.5f, 500.0f}, true},
        {{1000.0f, kBottom}, false}, {{1000.0f, kBottom + 0.5f}, true},
        {{1000.0f, kTop}, false},    {{1000.0f, kTop - 0.5f}, true},
        {{kLeft, kBottom}, false},   {{kLeft + 0.5f, kTop - 0.5f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
        ReporterScene scene;
        const auto reports = scene.Step([&] { engine::Input::QueueTouchDown(0, c.point); });
        if (c.inside) {
            ExpectReport(reports, List{{0, Down, c.point, kZero}});
        } else {
            ExpectReport(reports, kNone);
        }
    }
}

// The offset moves the area 700 pixels to the left. x = 10 lies outside the unshifted area and
// must now be reported, while x = 800 lies inside the unshifted area and must now count as
// outside.
TEST(PointerManipulationReporter, TheAreaFollowsTheClipOffsetOfThePanel) {
    ReporterScene scene;
    auto* panel = scene.reporter->GetSceneObject().Parent()->GetComponent<engine::UIPanel>();
    panel->SetClipOffset({-700.0f, 0.0f});  // the area now runs from x = -40 to 760
    ExpectReport(scene.Step([] {
        engine::Input::QueueTouchDown(0, {10.0f, 500.0f});
    }),
                 List{{0, Down, {10.0f, 500.0f}, kZero}});
    // An empty report rather than none, because the finger was listed in the frame before.
    ExpectReport(scene.Step([] { engine::Input::QueueTouchMove(0, {800.0f, 500.0f}); }), kEmpty);
}

TEST(PointerManipulationReporter, MisconfiguredAreasAreLoggedAndReportNothing) {
    struct Case {
        std::string name;
        bool withPanel;
        engine::UIPanel::Clipping clipping;
        const char* line;
    };
    const Case cases[] = {
        {"no panel", false, engine::UIPanel::Clipping::None, "Can not find drag and drop panel."},
        {"panel without clipping", true, engine::UIPanel::Clipping::None, "UIPanel must be with clipping."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened before the scene is built, so that lines logged during its construction are
        // counted too.
        engine::LogCapture log;
        ReporterScene scene(c.clipping, c.withPanel);
        ExpectReport(scene.Step([] { engine::Input::QueueTouchDown(0, kInside); }), kNone);
        ExpectReport(scene.Step([] { engine::Input::QueueMouseDown(engine::MouseLeft, kInside); }), kNone);
        // Two frames have run with input inside the area, so a count of one shows that the error
        // is not repeated for each frame.
        EXPECT_EQ(log.Count(c.line), 1);
        // Rules out other log lines, and keeps front() below valid.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines().front().level, engine::LogLevel::Error);
    }
}

// A panel that constrains without clipping still defines an area; of the modes tried in these
// tests, just None is refused.
TEST(PointerManipulationReporter, ConstrainingPanelCountsAsClipping) {
    ReporterScene scene(engine::UIPanel::Clipping::ConstrainButDontClip);
    ExpectReport(scene.Step([] { engine::Input::QueueTouchDown(0, kInside); }),
                 List{{0, Down, kInside, kZero}});
}

// The finger is held when the reporter is disabled and lifts while it is off, so its Up is lost.
// Disabling must also forget that pointer: otherwise the first frame after enabling would send the
// closing empty list.
TEST(PointerManipulationReporter, DisabledReporterIsSilentAndReenablingSendsNoEmptyReport) {
    ReporterScene scene;
    ExpectReport(scene.Step([] { engine::Input::QueueTouchDown(0, kInside); }),
                 List{{0, Down, kInside, kZero}});
    scene.reporter->SetEnabled(false);
    ExpectReport(scene.Step([] { engine::Input::QueueTouchUp(0, kInside); }), kNone);
    ExpectReport(scene.Step(), kNone);
    scene.reporter->SetEnabled(true);
    ExpectReport(scene.Step(), kNone);
    // A new touch starts with a normal Down, which shows that the reporter works again after the
    // silent frame.
    ExpectReport(scene.Step([] { engine::Input::QueueTouchDown(1, kInside); }),
                 List{{1, Down, kInside, kZero}});
}
