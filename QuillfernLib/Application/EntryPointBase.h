#pragma once
// The one component on the root object of the game. Its creation step builds the shared services
// and installs them in the static fields below, counts the launch, hides every page and starts the
// splash screen; its first frame creates the loading overlay and the navigation controller, which
// shows the start page. Every other part reaches the services through these statics.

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
class PageBase;
}  // namespace QuillfernLib::Pages
namespace QuillfernLib::ChildLock {
class UIButtonLockableBase;
}
namespace QuillfernLib::SplashScreen {
class SplashScreenPageBase;
}
namespace QuillfernLib::Popup {
class NotifyManager;
}

namespace QuillfernLib::Application {

class EntryPointBase : public engine::Component {
  public:
    EntryPointBase();
    ~EntryPointBase() override;

    // --- process-wide services (empty until the creation step; see the class comment)
    static EntryPointBase* Current;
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

    std::unique_ptr<Popup::NotifyManager> InitAppNotifyManager;
    std::unique_ptr<Popup::NotifyManager> PromoNotifyManager;

    // --- operations, in the order the library lays them out
    virtual Pages::UIButtonSimpleBase* CreateUiButtonSimple(engine::SceneObject& obj) = 0;
    virtual ChildLock::UIButtonLockableBase* CreateUiButtonLockable(engine::SceneObject& obj) = 0;
    virtual Pages::NavigationControllerBase* InitNavigationController() = 0;
    virtual void SetStartPage(engine::SceneObject& page) = 0;
    virtual void InitResourcesLoader();
    virtual void FillNotifies();
    virtual void OnAppStarted();
    virtual void OnFinishHideSplashScreen();
    virtual void OnSplashScreenStarted();
    // The library's one logging hook: the engine's log.
    virtual void Log(const std::string& text);

    // Runs once, at the end of the frame in which the application next regains focus (code that sends
    // the user to a store page sets it).
    void SetReturnFromStoreAction(std::function<void()> action) { ReturnFromStoreAction = std::move(action); }

    // Downloads nothing: waits one frame and ends without calling back (the game shows no news).
    void BackgroundLoadImage(const std::string& imageUrl,
                             std::function<void(std::shared_ptr<engine::Texture2D>)> callback);

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

    // Services are owned here and live as long as the entry point.
    void InstallOptions(std::unique_ptr<LocalStorage::OptionsProviderBase> options);
    void InstallMediaPlayer(std::unique_ptr<Media::MediaPlayerBase> player);
    void InstallResourcesLoader(std::unique_ptr<::QuillfernLib::ResourcesLoader::ResourcesLoaderBase> loader);
    void InstallNavigationController(std::unique_ptr<Pages::NavigationControllerBase> controller);

    std::string NewsJsonFile = "notification.json";
    engine::Handle<SplashScreen::SplashScreenPageBase> SplashScreen;
    std::function<void()> ReturnFromStoreAction;

  private:
    engine::Coroutine RunReturnFromStoreAction();
    engine::Coroutine WaitOneFrame();
};

}  // namespace QuillfernLib::Application
