#pragma once
// The more-games list on the widget toolkit: one item per related and other application, numbered
// "Item 1", "Item 2" ... across both groups, under ItemsList. This list shows no headers.

#include <memory>
#include <string>
#include <vector>

#include "QuillfernLib/MoreGames/UIMoreGamesBase.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
class Sprite;
}  // namespace engine

namespace QuillfernLib::MoreGames {

class UIMoreGames : public UIMoreGamesBase {
  public:
    engine::Handle<engine::SceneObject> ItemsList;
    // The icons of all applications, named by icon name.
    std::vector<std::shared_ptr<engine::Sprite>> Icons;
    // Switched on while the list is shown when the scene has no UI camera of its own.
    engine::Handle<engine::SceneObject> ReserveEventSystem;

    using UIMoreGamesBase::Init;
    // The flag is not used by this list.
    void Init(bool withHeaders) override;
    void AddItem(int itemIndex, const AppBuildData& app, bool isLast) override;
    void AddHeader(const std::string&, int) override {}
    void AddEmptySpace() override {}

    void EnableForCustomLoading();
    void DisableForCustomLoading();

    // The first icon of that name, or null.
    std::shared_ptr<engine::Sprite> FindIcon(const std::string& iconName) const;
};

}  // namespace QuillfernLib::MoreGames
