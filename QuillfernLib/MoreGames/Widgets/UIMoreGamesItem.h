#pragma once
// One application in the more-games list: its icon, its name and the store page that a tap opens
// (the template binds the tap, behind the child lock, to GoToStore).

#include <string>

#include "QuillfernLib/NativePlugins/NativePluginFactory.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class UILabel;
class UITexture;
}  // namespace engine

namespace QuillfernLib::MoreGames {

class UIMoreGamesItem : public engine::Component {
  public:
    engine::Handle<engine::UILabel> Label;
    engine::Handle<engine::UITexture> Icon;

    // Shows the icon of that name from the list on the entry point's more-games template (nothing
    // when it has none); the icon's object takes the name.
    void SetIcon(const std::string& iconName);
    void SetLabel(const std::string& text);
    void SetLink(const std::string& appId) { _appId = appId; }
    const std::string& Link() const { return _appId; }
    // Opens the application's store page.
    void GoToStore();

    const engine::FieldTable& Fields() const override;

  protected:
    void Start() override;

  private:
    NativePlugins::NativePluginFactory _factory;
    NativePlugins::INativePlugin* _nativePlugin = nullptr;
    std::string _appId;
};

}  // namespace QuillfernLib::MoreGames
