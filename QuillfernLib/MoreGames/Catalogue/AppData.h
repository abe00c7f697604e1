#pragma once
// The catalogue of the maker's applications, read once from the text resource "AppsData" (JSON) on
// the first question: for every application and build its store identifier, name, icon, related and
// other applications, promotions and languages. Questions about "this application" and "the current
// build" use the running entry point's ShortName and BuildName.
//
// A missing or damaged catalogue is logged and leaves every list empty; missing applications, builds
// and stores are logged and skipped. Nothing here throws on data.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "QuillfernLib/MoreGames/Catalogue/AppBuildData.h"

namespace QuillfernLib::MoreGames {

class AppData {
  public:
    static constexpr const char* AppsDataJson = "AppsData";

    std::string ShortName;
    AppBuildData DefaultData;
    // By build name.
    std::map<std::string, AppBuildData> StoreDatas;

    static std::vector<AppData> AllAppsData;

    // --- questions (each reads the catalogue first when nothing has been read)
    static const std::vector<AppData>& GetAllApps();
    // The build data of the entry point's current build, or null with a warning.
    static const AppBuildData* GetAppBuildData(std::string_view shortName);
    static const AppBuildData* GetAppBuildData(std::string_view shortName, std::string_view buildName);
    // Empty when the application or its build is unknown.
    static std::string GetIdByShortName(std::string_view shortName);
    // This application's store identifier in the current build.
    static std::string GetId();
    // The identifier of the free or full edition in the store of the current build; empty when the
    // store, the edition or the application is unknown. RedirectId wins over Id.
    static std::string GetFreeVersionId(std::string_view appShortName);
    static std::string GetFullVersionId(std::string_view appShortName);
    static std::string GetAnyVersionId(std::string_view appShortName);
    // This application's related or other applications for the current build, each with Id (or its
    // RedirectId), Name and Icon.
    static std::vector<AppBuildData> GetRelatedApps();
    static std::vector<AppBuildData> GetOtherApps();
    // The Languages of build buildName of the application that has a build with store identifier id;
    // null with a warning.
    static const std::vector<std::string>* GetLanguages(std::string_view id, std::string_view buildName);

    // Reads the catalogue now (clearing what was read before).
    static void ReadAddsData();
    // Forgets the catalogue, so that the next question reads it again (for a new run, and tests).
    static void Reset();

  private:
    using AppList = std::vector<std::string> AppBuildData::*;
    static const AppData* Find(std::string_view shortName);
    static std::string GetVersionId(std::string_view appShortName, bool free);
    static std::vector<AppBuildData> GetApps(std::string_view currentApp, std::string_view store,
                                             AppList relation);
};

}  // namespace QuillfernLib::MoreGames
