#pragma once
// One application in one build (or its defaults), as the app catalogue gives it.

#include <string>
#include <vector>

namespace QuillfernLib::MoreGames {

struct AppBuildData {
    // Store identifier.
    std::string Id;
    // Display name.
    std::string Name;
    // Icon sprite name.
    std::string Icon;
    // The store identifier to open instead of Id, when not empty.
    std::string RedirectId;
    // Short names of applications.
    std::vector<std::string> RelatedApps;
    std::vector<std::string> OtherApps;
    std::vector<std::string> Promo;
    // Language codes.
    std::vector<std::string> Languages;

    // RedirectId when set, else Id: the identifier a store page is opened with.
    const std::string& StoreId() const { return RedirectId.empty() ? Id : RedirectId; }
};

}  // namespace QuillfernLib::MoreGames
