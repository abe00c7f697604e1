/*
 * Checks the scale factors that Stretch computes and the way Scaler chooses between them. Fitting
 * takes the smaller of the width and height ratios and filling takes the larger; a smart Scaler
 * can use the coefficient from ScalingRules.json instead. The last test runs a Scaler in a scene
 * and reads the scale that its object gets on the first frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "QuillfernLib/Layout/Stretch.h"
#include "QuillfernLib/Layout/Widgets/Scaler.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UIPanel.h"
#include "tests/lib/ResourcesHelpers/TempResources.h"

using QuillfernLib::Layout::Scaler;
using QuillfernLib::Layout::Stretch;
using resourcestest::TempResources;

TEST(Stretch, FitsInsideOrCoversTheParent) {
    struct Case {
        engine::Vector2 parent, child;
        float fit, fill;
    };
    // For a 50 x 50 parent and a 100 x 200 child the ratios are 0.5 and 0.25: the fit is 0.25 and
    // the fill 0.5.
    const Case cases[] = {
        {{200.0f, 100.0f}, {100.0f, 100.0f}, 1.0f, 2.0f},  // twice as wide, as tall
        {{100.0f, 300.0f}, {100.0f, 100.0f}, 1.0f, 3.0f},
        {{50.0f, 50.0f}, {100.0f, 200.0f}, 0.25f, 0.5f},
        {{1920.0f, 1200.0f}, {1920.0f, 1200.0f}, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.parent.x << "x" << c.parent.y << " / " << c.child.x << "x" << c.child.y);
        EXPECT_FLOAT_EQ(Stretch::FindScaleCoefficientUniform(c.parent, c.child), c.fit);
        EXPECT_FLOAT_EQ(Stretch::FindScaleCoefficientUniformToFill(c.parent, c.child), c.fill);
    }
}

// The size is remembered from the first call in the process, which another test may have made. The
// expectations are therefore written relative to the remembered size and not to fixed pixels.
TEST(Stretch, LayoutFactorFitsTheScreenItFirstSaw) {
    const engine::Vector2 screen = Stretch::ScreenSize();
    ASSERT_GT(screen.x, 0.0f);
    engine::Screen::SetSize(100, 100);
    EXPECT_EQ(Stretch::ScreenSize(), screen) << "taken once";
    engine::Screen::ResetForTests();
    EXPECT_FLOAT_EQ(Stretch::FindLayoutScaleCoefficient(screen / 2.0f), 2.0f);
    // The ratios are 1 for the width and 1/4 for the height, and the smaller one wins.
    EXPECT_FLOAT_EQ(Stretch::FindLayoutScaleCoefficient({screen.x, screen.y * 4.0f}), 0.25f);
    EXPECT_FLOAT_EQ(Stretch::FindLayoutScaleCoefficient({screen.x * 2.0f, screen.y}), 0.5f);
}

TEST(Scaler, SmartScalerKeepsTheGraphicCoefficientWhenTheDesignFitsAtIt) {
    // On 1920 x 1200 with a coefficient of 1.5: a 1400 x 900 design with a 1200 x 700 must-see part
    // does not fit whole (2100 x 1350) but its must-see part does (1800 x 1050).
    struct Case {
        std::string name;
        bool smart, uniform;
        engine::Vector2 source, workarea;
        float expected;
    };
    const engine::Vector2 container{1920.0f, 1200.0f};
    // At 1.5 a must-see width of 1300 becomes 1950, more than 1920, so the fit is used:
    // min(1920/1400, 1200/900) = 1.333. A must-see height of 850 becomes 1275, more than 1200, and
    // with uniform off the fill is used: 1920/1400 = 1.371. A 1200 x 700 design becomes 1800 x
    // 1050 and fits whole, so it is enlarged to the fit of 1.6 instead of staying at 1.5.
    const Case cases[] = {
        {"fits at the coefficient", true, true, {1400, 900}, {1200, 700}, 1.5f},
        {"must-see part too wide: fit", true, true, {1400, 900}, {1300, 700}, 1200.0f / 900.0f},
        {"must-see part too tall: fill", true, false, {1400, 900}, {1200, 850}, 1920.0f / 1400.0f},
        {"the whole design fits: fit", true, true, {1200, 700}, {1000, 600}, 1920.0f / 1200.0f},
        {"not smart", false, true, {1400, 900}, {1200, 700}, 1200.0f / 900.0f},
    };
    TempResources folder;
    // The coefficient is a string with a decimal comma and must be read as 1.5. The folder object
    // outlives the loop, so all cases see the same rules.
    folder.Write("ScalingRules.json", R"({"scaleCoeff": "1,5"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(Scaler::GetSmartScaleCoefficient(c.smart, c.uniform, container, c.source, c.workarea),
                        c.expected);
    }
}

TEST(Scaler, ScalesItsObjectToThePanelOnTheFirstFrame) {
    struct Case {
        bool uniform;
        float expected;
    };
    // The panel is 800 x 600 and the content 1600 x 600, so the ratios are 0.5 and 1. At
    // coefficient 1 the must-see width of 1600 exceeds 800, so the smart scaler falls back to the
    // fit or the fill.
    for (const Case c : {Case{true, 0.5f}, Case{false, 1.0f}}) {
        SCOPED_TRACE(c.uniform);
        TempResources folder;  // no scaling rules: coefficient 1
        engine::Runner runner;
        auto area = engine::SceneObject::CreateDetached("GameArea");
        auto& panel = area->AddComponent<engine::UIPanel>();
        panel.SetClipping(engine::UIPanel::Clipping::SoftClip);
        panel.SetBaseClipRegion({0.0f, 0.0f, 800.0f, 600.0f});
        auto content = engine::SceneObject::CreateDetached("Content");
        auto& scaler = content->AddComponent<Scaler>();
        scaler.Container = engine::Handle<engine::UIPanel>(panel);
        scaler.IsSmartScaler = true;
        scaler.IsUniform = c.uniform;
        scaler.SourceSize = {1600.0f, 600.0f};
        scaler.WorkareaSize = {1600.0f, 600.0f};
        // Taken while content still owns the object; after the move below the object is reached
        // through this handle.
        engine::Handle<engine::SceneObject> contentHandle(*content);
        area->AddChild(std::move(content));
        runner.GetScene().AddRoot(std::move(area));
        EXPECT_EQ(contentHandle->GetTransform().LocalScale(), engine::Vector3(1.0f))
            << "not before the first frame";
        runner.Step(1.0f / 60.0f);
        EXPECT_EQ(contentHandle->GetTransform().LocalScale(), engine::Vector3(c.expected));
    }
}
