#pragma once
// An app catalogue from tests/lib/MoreGames/fixtures served as the "AppsData" resource, and a current
// entry point with the short name and build name that the questions use.

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "../../support/SourceTree.h"
#include "../../support/StubEntryPoint.h"
#include "../ResourcesHelpers/TempResources.h"
#include "QuillfernLib/MoreGames/Catalogue/AppData.h"

namespace cataloguetest {

inline std::string Fixture(const std::string& name) {
    std::ifstream in(testsupport::SourceDir() / "tests/lib/MoreGames/fixtures" / name);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << "missing fixture " << name;
    return text.str();
}

class CatalogueTest : public ::testing::Test {
  protected:
    CatalogueTest() { QuillfernLib::MoreGames::AppData::Reset(); }
    ~CatalogueTest() override { QuillfernLib::MoreGames::AppData::Reset(); }

    // Serves the fixture as "AppsData" and sets the current application and build.
    void Use(const std::string& fixture, const std::string& shortName = "shapes",
             const std::string& buildName = "googlePlayFree") {
        resources.Write("AppsData.json", Fixture(fixture));
        engine::Resources::UnloadUnusedAssets();  // a catalogue read before is not served again
        SetBuild(shortName, buildName);
    }
    void SetBuild(const std::string& shortName, const std::string& buildName) {
        entry.EntryPoint().ShortName = shortName;
        entry.EntryPoint().BuildName = buildName;
    }

    resourcestest::TempResources resources;
    testsupport::CurrentStubEntryPoint entry;
};

}  // namespace cataloguetest
