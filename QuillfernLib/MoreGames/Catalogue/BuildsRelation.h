#pragma once
// One store's pair of builds, the full and the free edition, from the app catalogue.

#include <map>
#include <string>

namespace QuillfernLib::MoreGames {

struct BuildsRelation {
    // Build names (the entry point's BuildName values); either may be empty.
    std::string Full;
    std::string Free;
    std::string Platform;
    std::string StoreName;

    // Every relation under each of its build names; filled by the catalogue reader.
    static std::map<std::string, BuildsRelation> AllBuilds;
};

}  // namespace QuillfernLib::MoreGames
