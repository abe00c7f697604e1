/*
 * Checks how typed options are kept in PlayerPrefs and read back. Each option is a pair of
 * entries, its base name plus "Value" and plus "Type"; the tests either write through
 * OptionsProvider and inspect PlayerPrefs, or plant raw entries and read them through the
 * provider. PlayerPrefs is static shared state, so the fixture resets it around each test and
 * points it at a file in that test's own folder. Odd stored data is judged by the value returned
 * and by the log lines captured.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Scripts/OptionsProvider.h"
#include "tests/support/TempFolder.h"

using engine::PlayerPrefs;
using game::OptionsProvider;

namespace {

class OptionsStore : public ::testing::Test {
  protected:
    void SetUp() override {
        _path = _folder / "prefs";
        PlayerPrefs::ResetForTests();
        PlayerPrefs::SetFilePath(_path.string());
    }
    void TearDown() override { PlayerPrefs::ResetForTests(); }
    // Stands in for closing and reopening the game: the state is reset while the file stays in
    // place, then the same path is set again.
    void Restart() {
        PlayerPrefs::ResetForTests();
        PlayerPrefs::SetFilePath(_path.string());
    }
    testsupport::TempFolder _folder{"options"};
    std::filesystem::path _path;
};

}  // namespace

TEST_F(OptionsStore, FreshInstallReadsTheDefaults) {
    OptionsProvider o;
    EXPECT_EQ(o.LaunchCount(), 0);
    EXPECT_EQ(o.RewardsCount(), 0);
    EXPECT_TRUE(o.PlayBackgroundSound());
    EXPECT_TRUE(o.NeedShowToyHint());
    EXPECT_FALSE(o.MbRateWasShowed());
    EXPECT_TRUE(o.IsShowNotificationLater("42"));
    EXPECT_FALSE(o.IsPromoShown("AnyPromo"));
    // Checked after the reads, so a getter that stored its default would show here. FirstLaunch is
    // the exception and does store on reading.
    EXPECT_FALSE(PlayerPrefs::HasKey("LaunchCountValue")) << "reading never writes";
}

TEST_F(OptionsStore, BooleanIsStoredAsTwoEntriesAndSurvivesARestart) {
    {
        OptionsProvider o;
        o.SetPlayBackgroundSound(false);
        // The fallback of -1 tells a missing entry from a stored false, which is 0.
        EXPECT_EQ(PlayerPrefs::GetInt("PlayBackgroundSoundValue", -1), 0);
        EXPECT_EQ(PlayerPrefs::GetString("PlayBackgroundSoundType"), "Boolean");
    }
    Restart();
    OptionsProvider o;
    // The default is true, so false can come only from the stored pair.
    EXPECT_FALSE(o.PlayBackgroundSound());
}

TEST_F(OptionsStore, EntryNamesAndTypesOfEveryOption) {
    OptionsProvider o;
    o.SetLaunchCount(3);
    o.SetRewardsCount(2);
    o.SetNeedShowToyHint(false);
    o.SetMbRateWasShowed(true);
    o.ShowNotificationLater("7", false);
    o.MarkPromoAsShown("Zoo");
    struct Row {
        const char* base;
        const char* type;
    };
    // Per-id options join a prefix and the argument, so id "7" gives NotificationLater7Value and
    // NotificationLater7Type. Renaming a base makes options saved under the old name read as
    // defaults.
    const Row rows[] = {
        {"LaunchCount", "Int"},         {"RewardsCount", "Int"},           {"NeedShowToyHint", "Boolean"},
        {"MBRateWasShowed", "Boolean"}, {"NotificationLater7", "Boolean"}, {"PromotionZoo", "Boolean"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.base);
        EXPECT_TRUE(PlayerPrefs::HasKey(std::string(r.base) + "Value"));
        EXPECT_EQ(PlayerPrefs::GetString(std::string(r.base) + "Type"), r.type);
    }
    EXPECT_EQ(o.LaunchCount(), 3);
    EXPECT_FALSE(o.IsShowNotificationLater("7"));
    EXPECT_TRUE(o.IsPromoShown("Zoo"));
}

TEST_F(OptionsStore, UnusualStoredDataReadsAsTheDefault) {
    struct Case {
        const char* name;
        std::function<void()> store;
        // Half a pair or an empty type name is silent; an unsupported or mismatched type logs one
        // line.
        int expectedLines;
    };
    const Case cases[] = {
        {"only the value entry", [] { PlayerPrefs::SetInt("RewardsCountValue", 5); }, 0},
        {"only the type entry", [] { PlayerPrefs::SetString("RewardsCountType", "Int"); }, 0},
        {"empty type name",
         [] {
             PlayerPrefs::SetInt("RewardsCountValue", 5);
             PlayerPrefs::SetString("RewardsCountType", "");
         },
         0},
        {"unknown type name",
         [] {
             PlayerPrefs::SetInt("RewardsCountValue", 5);
             PlayerPrefs::SetString("RewardsCountType", "Decimal");
         },
         1},
        {"float where an int is read",
         [] {
             PlayerPrefs::SetFloat("RewardsCountValue", 5.5f);
             PlayerPrefs::SetString("RewardsCountType", "Float");
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the value 5 left by the first case would pair with the type "Int" of the
        // second and read as 5.
        PlayerPrefs::DeleteAll();
        c.store();
        engine::LogCapture capture;
        EXPECT_EQ(OptionsProvider().RewardsCount(), 0);
        EXPECT_EQ(static_cast<int>(capture.Lines().size()), c.expectedLines);
    }
    engine::LogCapture capture;
    PlayerPrefs::SetInt("RewardsCountValue", 5);
    PlayerPrefs::SetString("RewardsCountType", "Decimal");
    OptionsProvider().RewardsCount();
    EXPECT_TRUE(capture.Contains("GetValueOrDefault: typeName Decimal is not suported."));
}

TEST_F(OptionsStore, BooleanTwoReadsAsFalse) {
    // The default here is true and a nonzero test would also give true, so false shows that 2 is
    // taken as a stored value other than 1.
    PlayerPrefs::SetInt("NeedShowToyHintValue", 2);
    PlayerPrefs::SetString("NeedShowToyHintType", "Boolean");
    EXPECT_FALSE(OptionsProvider().NeedShowToyHint());
}

TEST_F(OptionsStore, FirstLaunchIsStoredOnTheFirstReadAndKept) {
    OptionsProvider o;
    const auto first = o.FirstLaunch();
    EXPECT_EQ(PlayerPrefs::GetString("FirstLaunchType"), "DateTime");
    // The type entry stays "DateTime", and the same provider must return the new text's date, so
    // the value is not cached.
    PlayerPrefs::SetString("FirstLaunchValue", "1/2/2020 3:04:05 PM");
    QuillfernLib::LocalStorage::DateTime expected;
    ASSERT_TRUE(OptionsProvider::ParseDateTime("1/2/2020 3:04:05 PM", expected));
    EXPECT_EQ(o.FirstLaunch(), expected);
    EXPECT_NE(o.FirstLaunch(), first);

    engine::LogCapture capture;
    PlayerPrefs::SetString("FirstLaunchValue", "not a date");
    o.FirstLaunch();
    EXPECT_EQ(capture.Lines().size(), 1u) << "an unparsable date reads as absent, with a line";
}

TEST_F(OptionsStore, DateTimeTextRoundTrips) {
    // The text carries whole seconds, so a finer clock value would not compare equal after the
    // round trip.
    const auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    QuillfernLib::LocalStorage::DateTime back;
    ASSERT_TRUE(OptionsProvider::ParseDateTime(OptionsProvider::FormatDateTime(now), back));
    EXPECT_EQ(back, now);
    // The month comes first, so 13 is out of range; hour 0 does not exist on a 12-hour clock; the
    // third text lacks AM or PM.
    for (const char* bad : {"", "13/1/2020 1:00:00 AM", "1/1/2020 0:00:00 AM", "1/1/2020 1:00:00", "x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(OptionsProvider::ParseDateTime(bad, back));
    }
}
