/*
 * Checks how questions about applications, store ids and app listings are answered from a JSON
 * catalogue. A test places a fixture as a resource and sets the current application and build; the
 * first query then reads the catalogue into static state that later queries share. Changing the
 * build afterwards needs no new read, whereas changing the catalogue does need a reset. Failed
 * lookups give an empty string, an empty list or a null pointer together with a log line, so many
 * tests check both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "QuillfernLib/MoreGames/Catalogue/AppData.h"
#include "QuillfernLib/MoreGames/Catalogue/BuildsRelation.h"
#include "engine/core/Log.h"

using QuillfernLib::MoreGames::AppBuildData;
using QuillfernLib::MoreGames::AppData;
using QuillfernLib::MoreGames::BuildsRelation;

namespace {

// Keeps the order of the list, so comparing the result checks the order of the apps as well as
// which ones are present.
std::vector<std::string> Ids(const std::vector<AppBuildData>& apps) {
    std::vector<std::string> out;
    for (const auto& a : apps) out.push_back(a.Id);
    return out;
}

// The base class resets the static catalogue before and after each test, which keeps one test's
// fixture out of the next.
class AppDataTest : public cataloguetest::CatalogueTest {};

}  // namespace

TEST_F(AppDataTest, ReadsRelationsUnderEachOfTheirBuildNames) {
    Use("AppsData.json");
    // This query is what reads the catalogue; the relation table is filled along with it, so it
    // must come before the table is used. A relation is filed under both its free and its full
    // name, and a side that it lacks is an empty string.
    ASSERT_EQ(AppData::GetAllApps().size(), 6u);
    ASSERT_EQ(BuildsRelation::AllBuilds.size(), 6u);
    const BuildsRelation& amazon = BuildsRelation::AllBuilds.at("amazonFree");
    EXPECT_EQ(amazon.Full, "amazonFull");
    EXPECT_EQ(amazon.StoreName, "Amazon");
    EXPECT_EQ(BuildsRelation::AllBuilds.at("fuhuFree").Full, "");
    EXPECT_EQ(BuildsRelation::AllBuilds.at("samsungFull").Free, "");
}

TEST_F(AppDataTest, ThisApplicationsIdComesFromTheCurrentBuild) {
    Use("AppsData.json", "shapes", "samsungFull");
    EXPECT_EQ(AppData::GetId(), "com.quillfern.shapes.samsung");
    // Only the build changes here, so the id must be looked up again on each call and not
    // remembered from the first one.
    SetBuild("shapes", "googlePlayFull");
    EXPECT_EQ(AppData::GetId(), "com.quillfern.shapes");
}

// "paint" is not in the catalogue at all, while "animals" is there but lacks this build, and the
// two give different messages. The id query turns the same kind of miss into an empty string.
TEST_F(AppDataTest, AMissingApplicationOrBuildGivesNoneWithItsWarning) {
    Use("AppsData.json");
    engine::LogCapture log;
    EXPECT_EQ(AppData::GetAppBuildData("paint", "googlePlayFree"), nullptr);
    EXPECT_TRUE(log.Contains("Can not find app in AppData."));
    EXPECT_EQ(AppData::GetAppBuildData("animals", "googlePlayFree"), nullptr);
    EXPECT_TRUE(log.Contains("Can not find build googlePlayFree"));
    SetBuild("shapes", "nookFree");
    EXPECT_EQ(AppData::GetId(), "");
}

// The current build selects the store, and the argument selects the application, which need not be
// the current one. The version for any edition takes the free id if there is one and otherwise the
// full id: "animals" on Google Play has no free id, so its full id is returned for both full and
// any.
TEST_F(AppDataTest, VersionIdsFollowTheStoreOfTheCurrentBuildAndPreferTheRedirect) {
    Use("AppsData.json");
    struct Case {
        const char* build;
        const char* app;
        const char* free;
        const char* full;
        const char* any;
    };
    const Case cases[] = {
        {"googlePlayFree", "colors", "com.quillfern.colors.free", "com.quillfern.colors.hd",
         "com.quillfern.colors.free"},
        {"googlePlayFull", "numbers", "com.quillfern.numbers.lite", "com.quillfern.numbers",
         "com.quillfern.numbers.lite"},
        {"googlePlayFree", "animals", "", "com.quillfern.animals", "com.quillfern.animals"},
        {"amazonFull", "colors", "", "com.quillfern.colors.amazon", "com.quillfern.colors.amazon"},
        {"fuhuFree", "shapes", "com.quillfern.shapes.fuhu", "", "com.quillfern.shapes.fuhu"},
        {"nookFree", "shapes", "", "", ""},       // no relation for the build
        {"googlePlayFree", "paint", "", "", ""},  // no such application
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.build) + " " + c.app);
        SetBuild("shapes", c.build);
        EXPECT_EQ(AppData::GetFreeVersionId(c.app), c.free);
        EXPECT_EQ(AppData::GetFullVersionId(c.app), c.full);
        EXPECT_EQ(AppData::GetAnyVersionId(c.app), c.any);
    }
}

TEST_F(AppDataTest, RelatedAndOtherAppsUseTheDefaultListsWhenTheStoreHasNone) {
    Use("AppsData.json");
    // colors: free edition's id wins over the full one; numbers: its free build's redirect.
    EXPECT_EQ(Ids(AppData::GetRelatedApps()),
              (std::vector<std::string>{"com.quillfern.colors.free", "com.quillfern.numbers.lite"}));
    const auto related = AppData::GetRelatedApps();
    // The default name wins; without one the full build's name, and only then the free one's.
    EXPECT_EQ(related[0].Name, "Colours");
    EXPECT_EQ(related[1].Name, "Numbers");
    EXPECT_EQ(related[1].Icon, "icon_numbers");
    EXPECT_EQ(Ids(AppData::GetOtherApps()),
              (std::vector<std::string>{"com.quillfern.letters.free", "com.quillfern.animals",
                                        "com.quillfern.music"}));
}

// The default other list holds letters, animals and music. At Amazon the last two have no id and
// are dropped from the result; the log line for animals shows the empty id next to the icon and
// name that were still found.
TEST_F(AppDataTest, AStoreListReplacesTheDefaultOneAndAnEmptyOneFallsBack) {
    Use("AppsData.json", "shapes", "amazonFree");
    // amazonFree lists only letters as related; its empty other list falls back to the default, of
    // which only letters is published at Amazon.
    engine::LogCapture log;
    EXPECT_EQ(Ids(AppData::GetRelatedApps()),
              (std::vector<std::string>{"com.quillfern.letters.amazon.free"}));
    EXPECT_EQ(Ids(AppData::GetOtherApps()), (std::vector<std::string>{"com.quillfern.letters.amazon.free"}));
    EXPECT_TRUE(
        log.Contains("Incorrect app data: icon=icon_animals id= name=Animals Maybe this application is not "
                     "published in this store."));
}

// Three separate causes end in an empty list: an unknown application, an empty build name and a
// build without a relation. Each has its own message, which is why one capture can serve all
// three.
TEST_F(AppDataTest, ListingLogsWhatItCannotFind) {
    Use("AppsData.json", "paint", "googlePlayFree");
    engine::LogCapture log;
    EXPECT_TRUE(AppData::GetRelatedApps().empty());
    EXPECT_TRUE(log.Contains("Can not find application:'paint' Insert correct shortName for Application."));
    SetBuild("shapes", "");
    EXPECT_TRUE(AppData::GetOtherApps().empty());
    EXPECT_TRUE(log.Contains("Insert correct store name for Application."));
    SetBuild("shapes", "nookFree");
    EXPECT_TRUE(AppData::GetRelatedApps().empty());
    EXPECT_TRUE(log.Contains("Can not find store: nookFree"));
}

TEST_F(AppDataTest, LanguagesOfTheApplicationThatHasABuildWithTheId) {
    Use("AppsData.json");
    // The id belongs to the fuhuFree build while the build passed in is samsungFull. The languages
    // are still found, so the id is matched against the application's other builds too.
    const auto* languages = AppData::GetLanguages("com.quillfern.shapes.fuhu", "samsungFull");
    ASSERT_NE(languages, nullptr);
    EXPECT_EQ(*languages, (std::vector<std::string>{"en", "de"}));
    engine::LogCapture log;
    EXPECT_EQ(AppData::GetLanguages("com.nobody", "samsungFull"), nullptr);
    EXPECT_TRUE(log.Contains("Can not find app in AppData."));
}

TEST_F(AppDataTest, AMissingCatalogueIsLoggedAndLeavesEverythingEmpty) {
    // Sets the build without placing a fixture, so there is no catalogue resource to load. The
    // queries that follow must cope with the empty result.
    SetBuild("shapes", "googlePlayFree");
    engine::LogCapture log;
    EXPECT_TRUE(AppData::GetAllApps().empty());
    EXPECT_TRUE(log.Contains("Can not find AppsDataJson:AppsData"));
    EXPECT_EQ(AppData::GetId(), "");
    EXPECT_EQ(AppData::GetFreeVersionId("colors"), "");
    EXPECT_TRUE(AppData::GetRelatedApps().empty());
}

TEST_F(AppDataTest, DamagedCataloguesAreLoggedNeverFatal) {
    struct Case {
        const char* fixture;
        const char* logged;
    };
    const Case cases[] = {
        {"AppsDataMalformed.json", "AppData: AppsData is not valid JSON: "},
        {"AppsDataBuildTwice.json",
         "AppData: the build name \"googlePlayFull\" occurs twice in buldsRelations; the first one is kept."},
        {"AppsDataWrongTypes.json", "AppData: \"full\" is not a string; ignored."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        // The catalogue is kept once read, so without this reset the second and third fixtures
        // would not be parsed and their messages would not appear.
        AppData::Reset();
        Use(c.fixture);
        engine::LogCapture log;
        AppData::GetAllApps();
        bool found = false;
        // Compares only the start of each line, because the message about invalid JSON continues
        // with details from the parser. rfind with position 0 can match nowhere but at the
        // beginning.
        for (const auto& line : log.Lines()) found = found || line.text.rfind(c.logged, 0) == 0;
        EXPECT_TRUE(found);
    }
}

TEST_F(AppDataTest, ABuildNameTwiceKeepsTheFirstRelation) {
    Use("AppsDataBuildTwice.json", "shapes", "googlePlayFull");
    engine::LogCapture log;
    // Besides checking the empty id, this call loads the catalogue, which the two table lookups
    // below depend on. They show that the repeated name still leads to GooglePlay and that
    // amazonFree remains reachable.
    EXPECT_EQ(AppData::GetFreeVersionId("shapes"), "");  // googlePlayFree has no build data
    EXPECT_EQ(BuildsRelation::AllBuilds.at("googlePlayFull").StoreName, "GooglePlay");
    EXPECT_EQ(BuildsRelation::AllBuilds.at("amazonFree").StoreName, "Amazon");
}

// A bad value costs only itself: the current application loses its id, yet both applications are
// still listed and the other one can be found by its id with its languages intact.
TEST_F(AppDataTest, ValuesOfTheWrongKindAreDroppedAndTheRestIsKept) {
    Use("AppsDataWrongTypes.json");
    engine::LogCapture log;
    ASSERT_EQ(AppData::GetAllApps().size(), 2u);
    // "full": 7 is ignored, so the relation is known only under its free name.
    EXPECT_EQ(BuildsRelation::AllBuilds.count("googlePlayFree"), 1u);
    EXPECT_EQ(BuildsRelation::AllBuilds.size(), 1u);
    EXPECT_EQ(AppData::GetId(), "");  // the id was an array
    const auto* languages = AppData::GetLanguages("com.quillfern.colors.free", "googlePlayFree");
    ASSERT_NE(languages, nullptr);
    EXPECT_EQ(*languages, (std::vector<std::string>{"en", "fr"}));
}
