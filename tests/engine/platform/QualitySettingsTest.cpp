/*
 * Treats the quality level as an index into a list of level names, ordered from worst to best, and
 * checks each way of moving it: stepping, setting it directly and replacing the list. The level
 * and the names are static state shared by the whole process, so the fixture resets them before
 * and after each test, which lets a test replace the names without affecting the next.
 */
#include "engine/platform/QualitySettings.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

class QualitySettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { QualitySettings::ResetForTests(); }
    void TearDown() override { QualitySettings::ResetForTests(); }
};

TEST_F(QualitySettingsTest, StartsAtTheBestNamedLevel) {
    const auto& names = QualitySettings::names();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), static_cast<int>(names.size()) - 1);
    EXPECT_EQ(QualitySettings::GetQualityLevelName(), names.back());
}

TEST_F(QualitySettingsTest, DecreaseLowersOneStepAndStopsAtZero) {
    struct Case {
        int from;
        int expected;
    };
    // Starting at 5 needs at least six default names. The last row starts at 0 and has to stay
    // there, because -1 would not index a name.
    const Case cases[] = {{5, 4}, {3, 2}, {1, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        QualitySettings::SetQualityLevel(c.from);
        QualitySettings::DecreaseLevel();
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.expected);
        EXPECT_EQ(QualitySettings::GetQualityLevelName(),
                  QualitySettings::names()[static_cast<std::size_t>(c.expected)]);
    }
}

TEST_F(QualitySettingsTest, IncreaseRaisesOneStepAndStopsAtTheBest) {
    QualitySettings::SetQualityLevel(0);
    QualitySettings::IncreaseLevel();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    const int best = static_cast<int>(QualitySettings::names().size()) - 1;
    QualitySettings::SetQualityLevel(best);
    QualitySettings::IncreaseLevel();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), best);
}

TEST_F(QualitySettingsTest, OutOfRangeLevelsAreClampedWithAWarning) {
    LogCapture log;
    QualitySettings::SetQualityLevel(-2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    QualitySettings::SetQualityLevel(99);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    // One warning for each clamped call: -2 became 0 and 99 became 5.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("QualitySettings.SetQualityLevel: level 99 is outside 0..5; using 5."));
}

TEST_F(QualitySettingsTest, ReplacingTheLevelsKeepsTheLevelInsideThem) {
    QualitySettings::SetNames({"Low", "High"});
    // The reset left the level at the last default index, which two names cannot hold, so it comes
    // down to 1.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(QualitySettings::GetQualityLevelName(), "High");
    QualitySettings::DecreaseLevel();
    EXPECT_EQ(QualitySettings::GetQualityLevelName(), "Low");

    LogCapture log;
    // An empty list would leave no valid level, so it is refused with one log line and the two
    // names stay.
    QualitySettings::SetNames({});
    EXPECT_EQ(QualitySettings::names().size(), 2u);
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace engine
