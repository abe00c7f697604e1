/*
 * Checks how a scale factor is read from a JSON resource through
 * GraphicCoefficient::GetCoefficient. The tests write small JSON files into a temporary resources
 * folder, call the function and compare both the number and the log lines. An unreadable value, a
 * bad path and a missing resource all end in a factor of 1; they differ in the log, where the
 * first two leave an error and the missing resource leaves nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "QuillfernLib/ResourcesHelpers/GraphicCoefficient.h"
#include "TempResources.h"
#include "engine/core/Log.h"

using QuillfernLib::ResourcesHelpers::GraphicCoefficient;
using resourcestest::TempResources;

namespace {
constexpr const char* kBadPath = "GraphicCoefficient.GetCoefficient:Insert correct path for jsonPath.";
}

TEST(GraphicCoefficient, ReadsTheValueWithADecimalCommaAndPointsBetweenDigitGroups) {
    struct Case {
        std::string json;
        float expected;
        bool logged;
    };
    // In a string the points are dropped and the comma acts as the decimal point: 1.000,5 is read
    // as 1000.5 and 1.25 as 125. A rejected value gives 1 and a single error line.
    const Case cases[] = {
        {R"({"scaleCoeff": "1,25"})", 1.25f, false},
        {R"({"scaleCoeff": "1.25"})", 125.0f, false},  // the point only separates digit groups
        {R"({"scaleCoeff": "2"})", 2.0f, false},
        {R"({"scaleCoeff": "1.000,5"})", 1000.5f, false},
        {R"({"scaleCoeff": " 0,75 "})", 0.75f, false},
        {R"({"scaleCoeff": "-1,5"})", -1.5f, false},
        {R"({"scaleCoeff": 1.5})", 1.5f, false},  // a JSON number means what it says
        {R"({"scaleCoeff": "1,2,3"})", 1.0f, true},
        {R"({"scaleCoeff": "1,5.0"})", 1.0f, true},  // no digit groups after the decimal comma
        {R"({"scaleCoeff": "big"})", 1.0f, true},
        {R"({"scaleCoeff": ""})", 1.0f, true},
        {R"({"scaleCoeff": true})", 1.0f, true},
        {R"({"other": "2,0"})", 1.0f, true},
        {R"(["1,5"])", 1.0f, true},
        {R"({"scaleCoeff": )", 1.0f, true},
        {R"({"scaleCoeff": 1e300})", 1.0f, true},  // no float can hold it
        {R"({"scaleCoeff": -1e39})", 1.0f, true},
        {R"({"scaleCoeff": "1e300"})", 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        TempResources folder;
        folder.Write("ScalingRules.json", c.json);
        engine::LogCapture log;
        EXPECT_FLOAT_EQ(GraphicCoefficient::GetCoefficient(), c.expected);
        EXPECT_EQ(log.Lines().size(), c.logged ? 1u : 0u);
        // EXPECT_EQ does not stop the test on a mismatch, so emptiness is asked again before
        // front() is called.
        if (c.logged && !log.Lines().empty()) {
            EXPECT_EQ(log.Lines().front().level, engine::LogLevel::Error);
            // The line names the resource and says what is wrong with it.
            EXPECT_NE(
                log.Lines().front().text.find("\"ScalingRules\" holds no readable \"scaleCoeff\" value ("),
                std::string::npos)
                << log.Lines().front().text;
        }
    }
}

TEST(GraphicCoefficient, TheResourceIsNamedByThePartOfThePathAfterResources) {
    struct Case {
        std::string jsonPath;
        std::string file;
    };
    const Case cases[] = {
        {GraphicCoefficient::DefaultJsonPath, "ScalingRules.json"},
        {"./Assets/Resources/Rules/Phone.json", "Rules/Phone.json"},
        {"Assets/Resources/Rules\\Tablet.json", "Rules/Tablet.json"},
        {"Resources/Resources/Deep.json", "Resources/Deep.json"},  // the first "Resources/" counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jsonPath);
        TempResources folder;
        // 3,5 differs from the fallback of 1, so reading 3.5 shows that this very file was found.
        folder.Write(c.file, R"({"scaleCoeff": "3,5"})");
        EXPECT_FLOAT_EQ(GraphicCoefficient::GetCoefficient(c.jsonPath), 3.5f);
    }
}

TEST(GraphicCoefficient, APathWithoutResourcesIsAnErrorAndAMissingResourceIsNot) {
    TempResources folder;
    // A readable file with the right name is present, so getting 1 rather than 3.5 shows that the
    // path is rejected and not looked up by its file name.
    folder.Write("ScalingRules.json", R"({"scaleCoeff": "3,5"})");
    {
        engine::LogCapture log;
        EXPECT_EQ(GraphicCoefficient::GetCoefficient("./Assets/ScalingRules.json"), 1.0f);
        // Resources must be followed by a forward slash; with a backslash there it isn't
        // recognised, although a backslash further along is accepted in the test above.
        EXPECT_EQ(GraphicCoefficient::GetCoefficient("Assets\\Resources\\ScalingRules.json"), 1.0f);
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_EQ(log.Lines()[0].text, kBadPath);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_EQ(log.Lines()[1].text, kBadPath);
    }
    {
        engine::LogCapture log;
        EXPECT_EQ(GraphicCoefficient::GetCoefficient("./Assets/Resources/NoSuchRules.json"), 1.0f);
        EXPECT_TRUE(log.Lines().empty());
    }
}
