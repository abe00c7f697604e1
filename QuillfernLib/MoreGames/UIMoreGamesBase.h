#pragma once
// The more-games list: the maker's related and other applications, each an item that opens its
// store page. Kinds decide how items and headers look.

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Prefab;
}

namespace QuillfernLib::MoreGames {

struct AppBuildData;

class UIMoreGamesBase : public engine::Component {
  public:
    // Header texts.
    std::string RelatedApplications = "Related applications";
    std::string OtherApplications = "Other applications";
    std::shared_ptr<engine::Prefab> HeaderTemplate;
    std::shared_ptr<engine::Prefab> ItemTemplate;

    virtual void AddItem(int itemIndex, const AppBuildData& app, bool isLast) = 0;
    virtual void AddHeader(const std::string& text, int itemIndex) = 0;
    virtual void AddEmptySpace() = 0;
    virtual void Init(bool withHeaders) = 0;
    void Init() { Init(false); }

    const engine::FieldTable& Fields() const override;
};

}  // namespace QuillfernLib::MoreGames
