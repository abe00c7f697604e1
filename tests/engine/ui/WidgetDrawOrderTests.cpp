// Which of two overlapping widgets is on top: panel depth, then widget depth, then creation order.

#include <cctype>

#include "WidgetTestScene.h"

using engine::Color32;

namespace {

// Stacks overlapping squares at the screen centre and reads a pixel to learn which was painted
// last. The parameterized test builds its pair from a table row, in the creation order and under
// the panels the row asks for; the plain fixture tests change depths or ask for the next free
// panel depth. Depths take effect when a frame is drawn, so a pixel is read only after Draw().
const Color32 kRed{255, 0, 0, 255};
const Color32 kGreen{0, 255, 0, 255};

struct OrderCase {
    const char* what;
    // When false, both widgets share the fixture's panel and the two panel depths are ignored.
    bool separatePanels;
    int redPanelDepth, greenPanelDepth;
    int redDepth, greenDepth;
    bool redMadeFirst;  // widgets (and, with separate panels, their panels) in this order
    Color32 onTop;
};

class WidgetDrawOrder : public uitest::WidgetScene, public ::testing::WithParamInterface<OrderCase> {};
class WidgetDepth : public uitest::WidgetScene {};

}  // namespace

TEST_P(WidgetDrawOrder, DecidesWhatIsOnTop) {
    const OrderCase& c = GetParam();
    engine::SceneObject* redParent = &panel->GetSceneObject();
    engine::SceneObject* greenParent = redParent;
    auto makePanel = [&](const char* name, int depth) {
        auto& p = engine::SceneObject::Create(name, root).AddComponent<engine::UIPanel>();
        p.SetDepth(depth);
        return &p.GetSceneObject();
    };
    auto make = [&](bool red) {
        // Only the parent of the widget being made is replaced, so the panels come into being in
        // the same order as their widgets. The rows with equal panel depths depend on that.
        if (c.separatePanels) {
            (red ? redParent : greenParent) =
                makePanel(red ? "RedPanel" : "GreenPanel", red ? c.redPanelDepth : c.greenPanelDepth);
        }
        auto& w = AddSolid(red ? "Red" : "Green", red ? kRed : kGreen, 80, 80, red ? redParent : greenParent);
        w.SetDepth(red ? c.redDepth : c.greenDepth);
    };
    make(c.redMadeFirst);
    make(!c.redMadeFirst);
    Draw();
    EXPECT_EQ(At(0, 0), c.onTop);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WidgetDrawOrder,
    ::testing::Values(
        OrderCase{"higher widget depth wins", false, 0, 0, 5, 1, false, kRed},
        OrderCase{"lower widget depth loses even when made later", false, 0, 0, 1, 5, false, kGreen},
        OrderCase{"equal depth: the later widget", false, 0, 0, 3, 3, true, kGreen},
        OrderCase{"equal depth: the later widget, other way", false, 0, 0, 3, 3, false, kRed},
        OrderCase{"panel depth beats widget depth", true, 2, 1, 0, 100, true, kRed},
        OrderCase{"lower panel loses whatever its widgets", true, -1, 0, 50, -50, false, kGreen},
        OrderCase{"equal panel depth: the later panel", true, 4, 4, 10, 0, false, kRed},
        OrderCase{"equal panel depth: the later panel, other way", true, 4, 4, 10, 0, true, kGreen},
        OrderCase{"negative widget depths sort too", false, 0, 0, -3, -7, true, kRed}),
    [](const auto& info) {
        // gtest wants letters, digits and underscores in a case name, so "higher widget depth
        // wins" becomes higher_widget_depth_wins. Descriptions that differ only in punctuation
        // would collide.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(WidgetDepth, ChangingADepthReordersTheNextFrame) {
    auto& red = AddSolid("Red", {255, 0, 0, 255}, 80, 80);
    auto& green = AddSolid("Green", {0, 255, 0, 255}, 80, 80);
    Draw();
    EXPECT_EQ(At(0, 0), (Color32{0, 255, 0, 255}));
    // One above green's current depth, so red must win although it was made first.
    red.SetDepth(green.Depth() + 1);
    Draw();
    EXPECT_EQ(At(0, 0), (Color32{255, 0, 0, 255}));
}

TEST_F(WidgetDepth, NextUnusedDepthPutsAPanelAboveAllOthers) {
    auto& low = AddSolid("Low", {255, 0, 0, 255}, 80, 80);
    panel->SetDepth(40);
    auto& other = engine::SceneObject::Create("Other", root).AddComponent<engine::UIPanel>();
    other.SetDepth(-5);
    auto& popup = engine::SceneObject::Create("Popup", root).AddComponent<engine::UIPanel>();
    AddSolid("Top", {0, 0, 255, 255}, 40, 40, &popup.GetSceneObject());
    // Widget depth only orders widgets within a panel, so even 1000 cannot lift this one above the
    // popup's panel.
    low.SetDepth(1000);
    popup.SetDepth(engine::UIPanel::NextUnusedDepth());
    EXPECT_EQ(popup.Depth(), 41);
    Draw();
    EXPECT_EQ(At(0, 0), (Color32{0, 0, 255, 255}));
    // x = 30 is past the 40-wide square, which ends at 20, but within the 80-wide one, which ends
    // at 40.
    EXPECT_EQ(At(30, 0), (Color32{255, 0, 0, 255}));
    other.GetSceneObject().SetActive(false);
    // Left at 41, the popup would itself be the highest panel and the answer would be 42.
    popup.SetDepth(-100);
    EXPECT_EQ(engine::UIPanel::NextUnusedDepth(), 41) << "inactive panels do not count";
}
