/*
 * Reads the app catalogue from a JSON text resource into two static tables, the apps and the build
 * relations, and answers lookups by short name and build name. The first lookup triggers the read
 * through GetAllApps or GetVersionId, and ReadAddsData refills both tables together. The current
 * app and build, taken from the entry point, select the ids and lists for callers that name none.
 * Returned pointers and references lead into the tables, so they hold only until the next Reset.
 */
#include "QuillfernLib/MoreGames/Catalogue/AppData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "QuillfernLib/MoreGames/Catalogue/BuildsRelation.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace QuillfernLib::MoreGames {

// Keyed by build name. The full and the free build of one store each lead to a copy of the same
// relation, so either one finds its counterpart.
std::map<std::string, BuildsRelation> BuildsRelation::AllBuilds;
std::vector<AppData> AppData::AllAppsData;

namespace {

using nlohmann::json;

// Without an entry point the name is empty, and an empty build name finds no relation, because
// ReadRelations does not add one.
std::string CurrentBuildName() {
    const auto* entry = Application::EntryPointContext::Current;
    return entry ? entry->BuildName : std::string();
}

std::string CurrentShortName() {
    const auto* entry = Application::EntryPointContext::Current;
    return entry ? entry->ShortName : std::string();
}

// A string member, or empty; a value of another kind is logged and ignored.
std::string ReadString(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    engine::Log::Warning(std::string("AppData: \"") + key + "\" is not a string; ignored.");
    return {};
}

// Bad items are dropped one by one and the order of the others is kept: ["a", 5, "b"] gives a and
// b with one warning.
std::vector<std::string> ReadStrings(const json& object, const char* key) {
    std::vector<std::string> out;
    const auto it = object.find(key);
    if (it == object.end()) return out;
    if (!it->is_array()) {
        engine::Log::Warning(std::string("AppData: \"") + key + "\" is not an array of strings; ignored.");
        return out;
    }
    for (const json& item : *it) {
        if (item.is_string()) {
            out.push_back(item.get<std::string>());
        } else {
            engine::Log::Warning(std::string("AppData: an item of \"") + key +
                                 "\" is not a string; ignored.");
        }
    }
    return out;
}

// A value that is not an object gives empty data, which ReadApps still stores under its key; the
// build then exists but has an empty Id.
AppBuildData ReadBuildData(const json& object) {
    AppBuildData data;
    if (!object.is_object()) {
        engine::Log::Warning("AppData: build data is not an object; ignored.");
        return data;
    }
    data.Id = ReadString(object, "id");
    data.Icon = ReadString(object, "icon");
    data.Name = ReadString(object, "name");
    data.RedirectId = ReadString(object, "redirectId");
    data.OtherApps = ReadStrings(object, "otherApps");
    data.RelatedApps = ReadStrings(object, "relatedApps");
    data.Promo = ReadStrings(object, "promo");
    data.Languages = ReadStrings(object, "languages");
    return data;
}

void AddRelation(const std::string& buildName, const BuildsRelation& relation) {
    // emplace leaves an existing entry untouched. A relation that names the same build as full and
    // as free also ends up here on its second call.
    if (!BuildsRelation::AllBuilds.emplace(buildName, relation).second) {
        engine::Log::Error("AppData: the build name \"" + buildName +
                           "\" occurs twice in buldsRelations; the first one is kept.");
    }
}

void ReadRelations(const json& relations) {
    for (const json& object : relations) {
        if (!object.is_object()) continue;
        BuildsRelation relation;
        relation.Platform = ReadString(object, "platform");
        relation.StoreName = ReadString(object, "storeName");
        relation.Full = ReadString(object, "full");
        relation.Free = ReadString(object, "free");
        // Each build name becomes a key of its own: full "x" and free "y" give two entries with
        // equal contents. A store with only one of the two builds gives one entry, and its empty
        // name is kept out of the keys.
        if (!relation.Full.empty()) AddRelation(relation.Full, relation);
        if (!relation.Free.empty()) AddRelation(relation.Free, relation);
    }
}

void ReadApps(const json& apps) {
    for (const json& object : apps) {
        if (!object.is_object()) continue;
        AppData app;
        app.ShortName = ReadString(object, "shortName");
        // Apart from shortName and default, each key of an app object is taken as a build name. An
        // object with shortName, default and "x" gives DefaultData and one StoreDatas entry, "x".
        for (const auto& [key, value] : object.items()) {
            if (key == "shortName") continue;
            if (key == "default") {
                app.DefaultData = ReadBuildData(value);
            } else {
                app.StoreDatas[key] = ReadBuildData(value);
            }
        }
        AppData::AllAppsData.push_back(std::move(app));
    }
}

// A missing member gives null without a log entry, while one of another kind is logged. The
// pointer leads into root and is valid only as long as root lives.
const json* ArrayMember(const json& root, const char* key) {
    const auto it = root.find(key);
    if (it == root.end()) return nullptr;
    if (!it->is_array()) {
        engine::Log::Error(std::string("AppData: \"") + key + "\" of AppsData is not an array; ignored.");
        return nullptr;
    }
    return &*it;
}

}  // namespace

void AppData::Reset() {
    BuildsRelation::AllBuilds.clear();
    AllAppsData.clear();
}

void AppData::ReadAddsData() {
    // Clearing first means that each early return below leaves both tables empty instead of
    // holding old data.
    Reset();
    const auto text = engine::Resources::Load<engine::TextAsset>(AppsDataJson);
    if (!text) {
        engine::Log::Error(std::string("Can not find AppsDataJson:") + AppsDataJson);
        return;
    }
    json root;
    try {
        root = json::parse(text->Text());
    } catch (const json::exception& e) {
        engine::Log::Error(std::string("AppData: AppsData is not valid JSON: ") + e.what());
        return;
    }
    if (!root.is_object()) {
        engine::Log::Error("AppData: AppsData is not a JSON object.");
        return;
    }
    if (const json* relations = ArrayMember(root, "buldsRelations")) ReadRelations(*relations);
    if (const json* apps = ArrayMember(root, "apps")) ReadApps(*apps);
}

const std::vector<AppData>& AppData::GetAllApps() {
    // An empty table counts as not yet read, so after a failed read the next call tries again.
    if (AllAppsData.empty()) ReadAddsData();
    return AllAppsData;
}

const AppData* AppData::Find(std::string_view shortName) {
    const auto& apps = GetAllApps();
    const auto it =
        std::find_if(apps.begin(), apps.end(), [&](const AppData& a) { return a.ShortName == shortName; });
    return it == apps.end() ? nullptr : &*it;
}

const AppBuildData* AppData::GetAppBuildData(std::string_view shortName) {
    return GetAppBuildData(shortName, CurrentBuildName());
}

// Only an exact build name matches: neither DefaultData nor the other build of the same store is
// used as a substitute.
const AppBuildData* AppData::GetAppBuildData(std::string_view shortName, std::string_view buildName) {
    const AppData* app = Find(shortName);
    if (!app) {
        engine::Log::Warning("Can not find app in AppData.");
        return nullptr;
    }
    const auto it = app->StoreDatas.find(std::string(buildName));
    if (it == app->StoreDatas.end()) {
        engine::Log::Warning("Can not find build " + std::string(buildName));
        return nullptr;
    }
    return &it->second;
}

// Gives the plain Id and ignores RedirectId, unlike GetVersionId, which goes through StoreId.
std::string AppData::GetIdByShortName(std::string_view shortName) {
    const AppBuildData* data = GetAppBuildData(shortName);
    return data ? data->Id : std::string();
}

std::string AppData::GetId() {
    return GetIdByShortName(CurrentShortName());
}

// Finds the store of the running build through its relation, then the wanted build of the given
// app in that store. If the running build is "y" and its relation has full "x" and free "y", free
// = false looks up "x" in the app's StoreDatas. The result is empty when the relation has no such
// build or the app is not listed for it.
std::string AppData::GetVersionId(std::string_view appShortName, bool free) {
    if (BuildsRelation::AllBuilds.empty()) ReadAddsData();
    const auto relation = BuildsRelation::AllBuilds.find(CurrentBuildName());
    if (relation == BuildsRelation::AllBuilds.end()) return {};
    const std::string& buildName = free ? relation->second.Free : relation->second.Full;
    const AppData* app = Find(appShortName);
    if (buildName.empty() || !app) return {};
    const auto data = app->StoreDatas.find(buildName);
    return data == app->StoreDatas.end() ? std::string() : data->second.StoreId();
}

std::string AppData::GetFreeVersionId(std::string_view appShortName) {
    return GetVersionId(appShortName, true);
}
std::string AppData::GetFullVersionId(std::string_view appShortName) {
    return GetVersionId(appShortName, false);
}

// The free version wins when both exist; GetApps prefers it for the id too.
std::string AppData::GetAnyVersionId(std::string_view appShortName) {
    std::string id = GetFreeVersionId(appShortName);
    return id.empty() ? GetFullVersionId(appShortName) : id;
}

std::vector<AppBuildData> AppData::GetRelatedApps() {
    return GetApps(CurrentShortName(), CurrentBuildName(), &AppBuildData::RelatedApps);
}

std::vector<AppBuildData> AppData::GetOtherApps() {
    return GetApps(CurrentShortName(), CurrentBuildName(), &AppBuildData::OtherApps);
}

// Resolves the short names in one list of currentApp, chosen by the member pointer relation, into
// entries ready to show for the given store. Names that can't be resolved are logged and skipped,
// so the result may be shorter than the list but keeps its order.
std::vector<AppBuildData> AppData::GetApps(std::string_view currentApp, std::string_view store,
                                           AppList relation) {
    std::vector<AppBuildData> out;
    // This lookup also triggers the first read, which fills the AllBuilds table used in the loop.
    const AppData* app = Find(currentApp);
    if (!app) {
        engine::Log::Warning("Can not find application:'" + std::string(currentApp) +
                             "' Insert correct shortName for Application.");
        return out;
    }
    if (store.empty()) {
        engine::Log::Warning("Insert correct store name for Application.");
        return out;
    }
    // The store's own list replaces the default one, unless it is empty.
    const auto storeData = app->StoreDatas.find(std::string(store));
    const std::vector<std::string>& names =
        storeData != app->StoreDatas.end() && !(storeData->second.*relation).empty()
            ? storeData->second.*relation
            : app->DefaultData.*relation;
    for (const std::string& name : names) {
        const AppData* listed = Find(name);
        if (!listed) {
            engine::Log::Warning("Can not find app: " + name);
            continue;
        }
        const auto builds = BuildsRelation::AllBuilds.find(std::string(store));
        if (builds == BuildsRelation::AllBuilds.end()) {
            engine::Log::Warning("Can not find store: " + std::string(store));
            continue;
        }
        // Gives null both for a store without this kind of build and for a listed app that has no
        // data for it.
        const auto lookup = [&](const std::string& buildName) -> const AppBuildData* {
            if (buildName.empty()) return nullptr;
            const auto it = listed->StoreDatas.find(buildName);
            return it == listed->StoreDatas.end() ? nullptr : &it->second;
        };
        const AppBuildData* full = lookup(builds->second.Full);
        const AppBuildData* free = lookup(builds->second.Free);
        const AppBuildData* forId = free ? free : full;
        // Text fields take the first non-empty value of default, full, free, while the id prefers
        // free over full. With a default name "N", a full icon "i" and a free id "7", the item
        // gets id 7, name N and icon i.
        const auto pick = [&](std::string AppBuildData::*field) -> std::string {
            if (!(listed->DefaultData.*field).empty()) return listed->DefaultData.*field;
            if (full && !(full->*field).empty()) return full->*field;
            return free ? free->*field : std::string();
        };
        AppBuildData item;
        // StoreId has already applied RedirectId, so the item carries the final identifier in Id
        // and leaves its own RedirectId empty. Apart from Name and Icon, the other members stay
        // empty as well.
        item.Id = forId ? forId->StoreId() : std::string();
        item.Name = pick(&AppBuildData::Name);
        item.Icon = pick(&AppBuildData::Icon);
        if (item.Id.empty() || item.Name.empty() || item.Icon.empty()) {
            engine::Log::Warning("Incorrect app data: icon=" + item.Icon + " id=" + item.Id + " name=" +
                                 item.Name + " Maybe this application is not published in this store.");
            continue;
        }
        out.push_back(std::move(item));
    }
    return out;
}

// Finds the app by an id that matches any of its builds, then returns the languages of the build
// called buildName, which may be a different one. Ids are compared with Id, not with RedirectId.
// Null means that no app or build was found; an empty list means that the build names no
// languages.
const std::vector<std::string>* AppData::GetLanguages(std::string_view id, std::string_view buildName) {
    const auto& apps = GetAllApps();
    const auto app = std::find_if(apps.begin(), apps.end(), [&](const AppData& a) {
        return std::any_of(a.StoreDatas.begin(), a.StoreDatas.end(),
                           [&](const auto& build) { return build.second.Id == id; });
    });
    if (app == apps.end()) {
        engine::Log::Warning("Can not find app in AppData.");
        return nullptr;
    }
    const AppBuildData* data = GetAppBuildData(app->ShortName, buildName);
    return data ? &data->Languages : nullptr;
}

}  // namespace QuillfernLib::MoreGames
