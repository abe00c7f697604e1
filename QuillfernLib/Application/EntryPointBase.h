#pragma once
// The one component on the root object of the game. Its creation step builds the shared services
// and installs them in the static fields, counts the launch, hides every page and starts the
// splash screen; its first frame creates the loading overlay and the navigation controller, which
// shows the start page. Every other part reaches the services through the statics it inherits from
// EntryPointContext, and includes only that, since this class is built out of those parts.

#include <memory>
#include <string>

#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "engine/core/Event.h"

namespace QuillfernLib::Pages {
class PageBase;
}
namespace QuillfernLib::SplashScreen {
class SplashScreenPageBase;
}
namespace QuillfernLib::Popup {
class NotifyManager;
}

namespace QuillfernLib::Application {

class EntryPointBase : public EntryPointContext {
  public:
    EntryPointBase();
    ~EntryPointBase() override;

    std::unique_ptr<Popup::NotifyManager> InitAppNotifyManager;
    std::unique_ptr<Popup::NotifyManager> PromoNotifyManager;

    // --- operations, in the order the library lays them out (the button factories and the logging
    // hook are declared by EntryPointContext)
    virtual Pages::NavigationControllerBase* InitNavigationController() = 0;
    virtual void SetStartPage(engine::SceneObject& page) = 0;
    virtual void InitResourcesLoader();
    virtual void FillNotifies();
    virtual void OnAppStarted();
    virtual void OnFinishHideSplashScreen();
    virtual void OnSplashScreenStarted();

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

  private:
    engine::Coroutine RunReturnFromStoreAction();
    engine::Subscription _splashHideStarted;
};

}  // namespace QuillfernLib::Application
