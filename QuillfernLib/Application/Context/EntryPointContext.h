#pragma once
// The entry point as the library's areas see it: the process-wide services, the editor values and the
// few hooks that pages, buttons, pop-ups and loaders ask of the running application. It depends on the
// engine alone, so every area can include it while `EntryPointBase`, which builds the services out of
// those areas, sits above them all.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QuillfernLib/Application/Context/LoadTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Prefab;
class SceneObject;
class Texture2D;
}  // namespace engine

namespace QuillfernLib::LocalStorage {
class OptionsProviderBase;
}
namespace QuillfernLib::ResourcesLoader {
class ResourcesLoaderBase;
}
namespace QuillfernLib::Media {
class MediaPlayerBase;
}
namespace QuillfernLib::Pages {
class NavigationControllerBase;
class UIButtonSimpleBase;
}  // namespace QuillfernLib::Pages
namespace QuillfernLib::ChildLock {
class UIButtonLockableBase;
}

namespace QuillfernLib::Application {

class EntryPointContext : public engine::Component {
  public:
    // --- process-wide services (empty until the entry point's creation step)
    static EntryPointContext* Current;
    static LocalStorage::OptionsProviderBase* Options;
    static ::QuillfernLib::ResourcesLoader::ResourcesLoaderBase* ResourcesLoader;
    static Media::MediaPlayerBase* MediaPlayer;
    static Pages::NavigationControllerBase* NavigationController;
    static engine::Handle<engine::SceneObject> Loading;

    // --- editor values
    std::string NewsUrl = "https://news.quillfern.example/notify";
    std::string ShortName;
    std::string BuildName;
    bool NewsNotify = true;
    std::shared_ptr<engine::Prefab> RateUsTemplate;
    bool ShowPromotion = false;
    bool ShowExternalLinks = true;
    bool BackNavigationByEscape = true;
    LoadPage LoadTypeBase = LoadPage::Scrolling;
    GoBackType GoBackLoadType = GoBackType::DefaultType;
    ResourcesLoadType LoadType = ResourcesLoadType::Default;
    bool ShowSplashScreen = false;
    std::shared_ptr<engine::Prefab> SplashScreenTemplate;
    std::shared_ptr<engine::Prefab> LoadingSplashScreenTemplate;
    std::shared_ptr<engine::Prefab> ChildLockTemplate;
    std::shared_ptr<engine::Prefab> MoreGamesTemplate;
    std::shared_ptr<engine::Prefab> PopUpTemplate;
    std::shared_ptr<engine::Prefab> ImagePopUpTemplate;
    std::shared_ptr<engine::Prefab> InputPopUpTemplate;
    std::shared_ptr<engine::Prefab> SettingsTemplate;
    std::vector<std::string> Promos;
    // Called once the start page has been run.
    std::function<void()> AppStarted;

    // --- what the areas ask of the application
    virtual Pages::UIButtonSimpleBase* CreateUiButtonSimple(engine::SceneObject& obj) = 0;
    virtual ChildLock::UIButtonLockableBase* CreateUiButtonLockable(engine::SceneObject& obj) = 0;
    // The library's one logging hook: the engine's log.
    virtual void Log(const std::string& text);

    // Runs once, at the end of the frame in which the application next regains focus (code that sends
    // the user to a store page sets it).
    void SetReturnFromStoreAction(std::function<void()> action) { ReturnFromStoreAction = std::move(action); }

    // Downloads nothing: waits one frame and ends without calling back (the game shows no news).
    void BackgroundLoadImage(const std::string& imageUrl,
                             std::function<void(std::shared_ptr<engine::Texture2D>)> callback);

  protected:
    EntryPointContext();
    ~EntryPointContext() override;

    std::function<void()> ReturnFromStoreAction;

  private:
    engine::Coroutine WaitOneFrame();
};

}  // namespace QuillfernLib::Application
