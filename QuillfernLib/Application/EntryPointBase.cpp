/*
 * Runs the application's start and shutdown around a set of shared services. The Install methods
 * put each service in one static owner and publish a raw pointer to it in the inherited statics,
 * where other code reads it. Awake prepares the loader, the splash and the two notify managers.
 * Start then builds the navigation controller and hands it to the loader made in Awake.
 * OnAppStarted runs the start page and the AppStarted callback, and OnDestroy empties the owners
 * so that the next run finds no stale pointers.
 */
#include "QuillfernLib/Application/EntryPointBase.h"

#include "QuillfernLib/Loading/LoadingPageSplashScreenBase.h"
#include "QuillfernLib/LocalStorage/OptionsProviderBase.h"
#include "QuillfernLib/Media/MediaPlayerBase.h"
#include "QuillfernLib/Pages/NavigationControl.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "QuillfernLib/Popup/Notifications/NewsHelper.h"
#include "QuillfernLib/Popup/Notifications/NotifyManager.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBase.h"
#include "QuillfernLib/SplashScreen/SplashScreenPageBase.h"
#include "QuillfernLib/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "engine/core/Prefab.h"
#include "engine/math/Saturating.h"
#include "engine/platform/Application.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"

namespace QuillfernLib::Application {

namespace {
// Owners of the services behind the statics.
struct Services {
    // Members are destroyed in reverse order, so at process exit navigation goes first and options
    // last, the same order OnDestroy uses.
    std::unique_ptr<LocalStorage::OptionsProviderBase> options;
    std::unique_ptr<::QuillfernLib::ResourcesLoader::ResourcesLoaderBase> loader;
    std::unique_ptr<Media::MediaPlayerBase> mediaPlayer;
    std::unique_ptr<Pages::NavigationControllerBase> navigation;
};
// A function-local static is built on the first call, so the owners exist whenever an Install
// method needs them, whatever the initialization order of other source files.
Services& Owned() {
    static Services services;
    return services;
}
}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// NotifyManager, and the unique_ptr members need the complete type to delete it.
EntryPointBase::EntryPointBase() = default;
EntryPointBase::~EntryPointBase() = default;

// Moving into the slot destroys any service installed earlier, so the static must be refreshed
// right after it. The other Install methods follow the same two steps, and installing null clears
// both.
void EntryPointBase::InstallOptions(std::unique_ptr<LocalStorage::OptionsProviderBase> options) {
    Owned().options = std::move(options);
    Options = Owned().options.get();
}

void EntryPointBase::InstallMediaPlayer(std::unique_ptr<Media::MediaPlayerBase> player) {
    Owned().mediaPlayer = std::move(player);
    MediaPlayer = Owned().mediaPlayer.get();
}

void EntryPointBase::InstallResourcesLoader(
    std::unique_ptr<::QuillfernLib::ResourcesLoader::ResourcesLoaderBase> loader) {
    Owned().loader = std::move(loader);
    ResourcesLoader = Owned().loader.get();
}

void EntryPointBase::InstallNavigationController(
    std::unique_ptr<Pages::NavigationControllerBase> controller) {
    Owned().navigation = std::move(controller);
    NavigationController = Owned().navigation.get();
}

void EntryPointBase::InitResourcesLoader() {
    // A loader that was installed beforehand wins, and LoadType is consulted only when there is
    // none.
    if (ResourcesLoader) return;
    InstallResourcesLoader(::QuillfernLib::ResourcesLoader::CreateResourcesLoader(LoadType));
}

void EntryPointBase::Awake() {
    InitResourcesLoader();
    engine::Application::SetTargetFrameRate(60);
    // Options stays null unless something installed it before this point. The saturating add holds
    // the count at its maximum instead of overflowing.
    if (Options) Options->SetLaunchCount(engine::SaturatingAdd(Options->LaunchCount(), 1));

    // Hiding comes before the splash is added below this same object, so the loop cannot reach
    // anything the splash brings with it.
    for (auto* page : GetComponentsInChildren<Pages::NavigationControl>(true))
        page->GetSceneObject().SetActive(false);

    if (ShowSplashScreen) {
        engine::SceneObject* splash = StandardClassesExtended::SceneObjectExtendetMethods::AddChild(
            &GetSceneObject(), SplashScreenTemplate.get());
        auto* page =
            splash ? splash->GetComponentInChildren<SplashScreen::SplashScreenPageBase>(true) : nullptr;
        SplashScreen = engine::Handle<SplashScreen::SplashScreenPageBase>(page);
        if (page) {
            // The subscription has to exist before OnSplashScreenStarted, which asks the splash to
            // hide at once; otherwise the event could fire with nobody listening.
            _splashHideStarted = page->StartHideEvent.Subscribe([this] { OnFinishHideSplashScreen(); });
            OnSplashScreenStarted();
        } else {
            Log("EntryPointBase: the splash screen template has no splash screen.");
        }
    }

    // Both managers must exist before FillNotifies, which pushes into the promo list, and Init
    // comes last so that it runs on the filled list.
    InitAppNotifyManager = std::make_unique<Popup::NotifyManager>();
    PromoNotifyManager = std::make_unique<Popup::NotifyManager>();
    FillNotifies();
    InitAppNotifyManager->Init();
    PromoNotifyManager->Init();

    // The limit is inclusive: a width of 800 lowers the quality by one level, 801 leaves it alone.
    if (engine::Screen::width() <= 800) engine::QualitySettings::DecreaseLevel();
}

void EntryPointBase::FillNotifies() {
    if (!NewsNotify) return;
    // The entry configured here is the same shared helper that Start later uses to fetch the news,
    // so what is fetched reaches the object already in the promo list.
    Popup::NewsHelper& news = Popup::NewsHelper::Instance();
    news.Priority = 20;
    news.Status = Popup::NotifyStatus::Optional;
    PromoNotifyManager->Notifies.push_back(Popup::NewsHelper::SharedInstance());
}

void EntryPointBase::Start() {
    if (LoadingSplashScreenTemplate) {
        engine::SceneObject& loading = engine::Instantiate(*LoadingSplashScreenTemplate, &GetSceneObject());
        loading.SetName("Loading Page");
        // Scale and position are set explicitly, so the overlay does not depend on the transform
        // saved in its template.
        loading.GetTransform().SetLocalScale({1, 1, 1});
        loading.GetTransform().SetLocalPosition({0, 0, 0});
        Loading = engine::Handle<engine::SceneObject>(loading);
        if (auto* overlay = loading.GetComponentInChildren<Loading::LoadingPageSplashScreenBase>(true))
            overlay->Init();
    }
    if (NewsNotify) {
        // The parts are joined with plain slashes: "base", "build" and "app" give
        // "base/build/app/notification.json". A NewsUrl that already ends in a slash would yield a
        // double one.
        const std::string url = NewsUrl + "/" + BuildName + "/" + ShortName + "/" + NewsJsonFile;
        StartCoroutine(Popup::NewsHelper::Instance().FetchNotification(url, *this));
    }
    Pages::NavigationControllerBase* controller = InitNavigationController();
    if (ResourcesLoader) ResourcesLoader->SetNavigationController(controller);
}

void EntryPointBase::OnAppStarted() {
    // The controller is only installed in Start, so a call that arrives earlier skips the start
    // page and still runs AppStarted.
    if (NavigationController) NavigationController->RunStartPage();
    if (AppStarted) AppStarted();
}

void EntryPointBase::OnFinishHideSplashScreen() {
    OnAppStarted();
}

void EntryPointBase::OnSplashScreenStarted() {
    if (auto* splash = SplashScreen.Get()) splash->StartHide();
}

void EntryPointBase::OnApplicationFocus(bool hasFocus) {
    if (hasFocus && ReturnFromStoreAction) StartCoroutine(RunReturnFromStoreAction());
}

engine::Coroutine EntryPointBase::RunReturnFromStoreAction() {
    co_await engine::WaitForEndOfFrame{};
    // Checked again after the wait, because two quick focus gains can start two coroutines and the
    // first one may already have taken the action.
    if (ReturnFromStoreAction) {
        auto action = std::move(ReturnFromStoreAction);
        // The member is cleared before the call, so the action runs once and may store a follow-up
        // action without having it wiped afterwards.
        ReturnFromStoreAction = nullptr;
        action();
    }
}

void EntryPointBase::OnDestroy() {
    // The services belong to this run; a later run in the same process starts afresh.
    if (Current != this) return;
    // Owners are emptied first and the raw statics nulled after them, so once this method ends no
    // static points at a destroyed service.
    Owned().navigation.reset();
    Owned().mediaPlayer.reset();
    Owned().loader.reset();
    Owned().options.reset();
    Options = nullptr;
    ResourcesLoader = nullptr;
    MediaPlayer = nullptr;
    NavigationController = nullptr;
    Loading.Reset();
    Current = nullptr;
    Pages::NavigationControllerBase::ResetForNewRun();
}

const engine::FieldTable& EntryPointBase::Fields() const {
    // The table is built on the first call and shared by all instances, as it holds member
    // pointers and no values.
    static const auto table = engine::FieldTable::Of<EntryPointBase>()
                                  .Add("ShortName", &EntryPointBase::ShortName)
                                  .Add("BuildName", &EntryPointBase::BuildName)
                                  .Add("NewsNotify", &EntryPointBase::NewsNotify)
                                  .Add("ShowPromotion", &EntryPointBase::ShowPromotion)
                                  .Add("ShowExternalLinks", &EntryPointBase::ShowExternalLinks)
                                  .Add("BackNavigationByEscape", &EntryPointBase::BackNavigationByEscape)
                                  .Add("LoadTypeBase", &EntryPointBase::LoadTypeBase)
                                  .Add("GoBackLoadType", &EntryPointBase::GoBackLoadType)
                                  .Add("LoadType", &EntryPointBase::LoadType)
                                  .Add("ShowSplashScreen", &EntryPointBase::ShowSplashScreen);
    return table;
}

}  // namespace QuillfernLib::Application
