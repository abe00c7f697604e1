/*
 * Runs a page's side of a move. Arriving loads the pictures and starts a coroutine that later
 * marks the page active and raises OnPageLoaded; leaving clears the mark and unloads at one of two
 * moments chosen by the resource settings. Escape is polled each frame and turned into a back move
 * or a promotion through the entry point. The pop-up creators share AttachPopUp, which feeds the
 * list that the navigation controller closes from.
 */
#include "QuillfernLib/Pages/NavigationControl.h"

#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "QuillfernLib/Popup/ImagePopUpBase.h"
#include "QuillfernLib/Popup/InputPopUpBase.h"
#include "QuillfernLib/Popup/SimpleImagePopUpBase.h"
#include "QuillfernLib/Popup/TextPopUpBase.h"
#include "QuillfernLib/ResourcesHelpers/ResourcesLoaderSettingsBase.h"
#include "QuillfernLib/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/trace/Trace.h"

namespace QuillfernLib::Pages {

void NavigationControl::Awake() {
    // A page without this component keeps an empty handle, and loading and unloading then do
    // nothing.
    _resourcesLoaderSettings = engine::Handle<ResourcesHelpers::ResourcesLoaderSettingsBase>(
        GetComponent<ResourcesHelpers::ResourcesLoaderSettingsBase>());
}

void NavigationControl::OnNavigatedTo(const NavigationArgs& /*arg*/) {
    if (WaitTimeLoadScreen < 0.0f) WaitTimeLoadScreen = 1.0f;
    const double started = engine::Time::RealClockSeconds();
    LoadTexturesAndMaterials();
    const float loadSeconds = static_cast<float>(engine::Time::RealClockSeconds() - started);
    // Loading time counts towards the minimum wait: with WaitTimeLoadScreen 1.0, a load of 0.3 s
    // leaves 0.7 s to wait, and one of 1.4 s leaves 0.
    const float wait = WaitTimeLoadScreen - loadSeconds;
    _loadedWait = StartCoroutine(WaitAndReportLoaded(wait > 0.0f ? wait : 0.0f));
}

engine::Coroutine NavigationControl::WaitAndReportLoaded(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // Follows even a zero delay. NavigationController::SwapPages subscribes to OnPageLoaded after
    // OnNavigatedTo has returned, so the event must not be raised inside that call.
    co_await engine::WaitForEndOfFrame{};
    engine::Trace::Emit("page", {{"page", GetSceneObject().Name()}, {"callback", "OnOnPageLoaded"}});
    OnOnPageLoaded();
}

void NavigationControl::OnOnPageLoaded() {
    // Set before the event, so that its subscribers already see the page as active.
    IsActiv = true;
    OnPageLoaded.Invoke(*this);
}

void NavigationControl::OnNavigatedToCompleted() {}

// UnloadOnNavigateFromCompleted decides which of the two leave callbacks unloads, so one move does
// it at most once. In a slide the page is still moving across the screen after this callback,
// which matters for unloading this early.
void NavigationControl::OnNavigatedFrom() {
    IsActiv = false;
    if (auto* settings = _resourcesLoaderSettings.Get();
        settings && !settings->UnloadOnNavigateFromCompleted) {
        UnLoadTextures();
    }
}

void NavigationControl::OnNavigatedFromCompleted() {
    if (auto* settings = _resourcesLoaderSettings.Get();
        settings && settings->UnloadOnNavigateFromCompleted) {
        UnLoadTextures();
    }
    // Requested on every completed leave, even when the page has no settings or unloaded its
    // pictures earlier.
    engine::Resources::UnloadUnusedAssets();
}

void NavigationControl::LoadTexturesAndMaterials() {
    if (auto* settings = _resourcesLoaderSettings.Get(); settings && !settings->LoadOnEnable)
        settings->LoadAssets();
}

// With UnloadOnDisable set, neither leave callback unloads anything here, whatever
// UnloadOnNavigateFromCompleted says.
void NavigationControl::UnLoadTextures() {
    if (auto* settings = _resourcesLoaderSettings.Get(); settings && !settings->UnloadOnDisable) {
        settings->UnloadAssets();
    }
}

void (*NavigationControl::PreparePromotion)(NavigationControl& page) = nullptr;

void NavigationControl::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnEscape();
}

void NavigationControl::OnEscape() {
    auto* entry = Application::EntryPointContext::Current;
    auto* navigation = Application::EntryPointContext::NavigationController;
    if (!entry || !navigation) return;
    // Tested before BackNavigationByEscape, so this branch runs even when that flag is already
    // false. Once the flag is cleared here, Escape no longer goes back from an upper page or
    // closes a pop-up until something sets it again.
    if (!navigation->CanGoBack() && entry->ShowPromotion) {
        // The promotion either shows itself or goes back, which quits.
        entry->BackNavigationByEscape = false;
        if (PreparePromotion) {
            PreparePromotion(*this);
        } else {
            navigation->GoBack();
        }
        return;
    }
    if (entry->BackNavigationByEscape) navigation->GoBack();
}

// T must be a kind of PopUpBase, since the result goes into _popUps. The copy is listed only after
// its component is found; otherwise it is destroyed, so no stray object stays under the page.
template <class T>
T* NavigationControl::AttachPopUp(const engine::Prefab* popUpTemplate, const char* operation) {
    if (!popUpTemplate) {
        engine::Log::Error(std::string(operation) + ": the pop-up template is missing.");
        return nullptr;
    }
    engine::SceneObject* copy =
        StandardClassesExtended::SceneObjectExtendetMethods::AddChild(&GetSceneObject(), popUpTemplate);
    if (!copy) return nullptr;
    copy->GetTransform().SetLocalScale({1, 1, 1});
    copy->GetTransform().SetLocalPosition({0, 0, 0});
    T* popUp = copy->GetComponent<T>();
    if (!popUp) {
        engine::Log::Error(std::string(operation) + ": the template \"" + popUpTemplate->Name() +
                           "\" has no pop-up of that kind.");
        engine::Destroy(copy);
        return nullptr;
    }
    // Appended last because GoBack closes the pop-up at the back of the list first.
    _popUps.emplace_back(popUp);
    return popUp;
}

namespace {
// Takes a pointer to member so that one null check on the entry point serves every template field.
// Without an entry point the result is null, which AttachPopUp logs as a missing template. The
// entry point keeps ownership.
const engine::Prefab* EntryTemplate(std::shared_ptr<engine::Prefab> Application::EntryPointContext::*field) {
    auto* entry = Application::EntryPointContext::Current;
    return entry ? (entry->*field).get() : nullptr;
}
}  // namespace

Popup::TextPopUpBase* NavigationControl::CreatePopUp() {
    return AttachPopUp<Popup::TextPopUpBase>(EntryTemplate(&Application::EntryPointContext::PopUpTemplate),
                                             "CreatePopUp");
}

Popup::ImagePopUpBase* NavigationControl::CreateImagePopUp() {
    return AttachPopUp<Popup::ImagePopUpBase>(
        EntryTemplate(&Application::EntryPointContext::ImagePopUpTemplate), "CreateImagePopUp");
}

Popup::InputPopUpBase* NavigationControl::CreateInputPopUp() {
    return AttachPopUp<Popup::InputPopUpBase>(
        EntryTemplate(&Application::EntryPointContext::InputPopUpTemplate), "CreateInputPopUp");
}

Popup::SimpleImagePopUpBase* NavigationControl::CreateSimpleImagePopUp(const engine::Prefab* popUpTemplate) {
    return AttachPopUp<Popup::SimpleImagePopUpBase>(popUpTemplate, "CreateSimpleImagePopUp");
}

// The table is built on the first call and then shared; a new field appears in it only if it is
// added here.
const engine::FieldTable& NavigationControl::Fields() const {
    static const auto table = engine::FieldTable::Of<NavigationControl>()
                                  .Add("IsActiv", &NavigationControl::IsActiv)
                                  .Add("WaitTimeLoadScreen", &NavigationControl::WaitTimeLoadScreen);
    return table;
}

}  // namespace QuillfernLib::Pages
