/*
 * Decides when to ask for a rating, opens the question on the active page and records the answer
 * in the options store. The record is set as soon as the question is asked, and only the Later
 * button takes it back. When the pop-up closes, the template is released and the close event is
 * passed on, which lets a waiting queue continue.
 */
#include "QuillfernLib/Popup/Notifications/RateThisAppHelper.h"

#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "QuillfernLib/ChildLock/UIButtonLockableBase.h"
#include "QuillfernLib/LocalStorage/OptionsProviderBase.h"
#include "QuillfernLib/Pages/NavigationControl.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "QuillfernLib/Popup/SimpleImagePopUpBase.h"
#include "engine/core/Prefab.h"
#include "engine/resources/Resources.h"

namespace QuillfernLib::Popup {

namespace {
using Application::EntryPointContext;

void GoBack() {
    if (auto* navigation = EntryPointContext::NavigationController) navigation->GoBack();
}
}  // namespace

// The store is read once, here, so the entry point must have set it before this helper is created;
// with none, NeedShowPopUp stays false.
RateThisAppHelper::RateThisAppHelper() : _options(EntryPointContext::Options) {}

void RateThisAppHelper::Init() {
    _nativePlugin = &_factory.GetNativePlugin();
}

bool RateThisAppHelper::NeedShowPopUp() const {
    // A launch count of 3 is still too early; 4 is the first that passes.
    return _options && !_options->MbRateWasShowed() && _options->LaunchCount() > 3;
}

bool RateThisAppHelper::ShowPopUp() {
    // Set before any button is pressed, so a pop-up closed without an answer is not offered again.
    if (_options) _options->SetMbRateWasShowed(true);
    auto* entry = EntryPointContext::Current;
    auto* navigation = EntryPointContext::NavigationController;
    Pages::NavigationControl* page = navigation ? navigation->ActivPage() : nullptr;
    SimpleImagePopUpBase* popUp =
        entry && page ? page->CreateSimpleImagePopUp(entry->RateUsTemplate.get()) : nullptr;
    if (!popUp) return false;

    _popUpSubscriptions += popUp->ClosedEvent.Subscribe([this] {
        UnloadResoursesIfNotShowed();
        OnPopUpClosedEvent();
    });
    if (auto* yes = popUp->YesButton.Get()) {
        yes->UseChildLock = true;
        _popUpSubscriptions += yes->Click.Subscribe([this](Pages::UIButtonSimpleBase&) {
            // Covers a ShowPopUp that was not preceded by Init.
            if (!_nativePlugin) Init();
            _nativePlugin->RateThisApp();
            GoBack();
            if (_options) _options->SetMbRateWasShowed(true);
        });
    }
    if (auto* later = popUp->LaterButton.Get()) {
        _popUpSubscriptions += later->Click.Subscribe([this](Pages::UIButtonSimpleBase&) {
            GoBack();
            // Undoes the mark made on opening, so NeedShowPopUp can be true again.
            if (_options) _options->SetMbRateWasShowed(false);
        });
    }
    const auto cancel = [this](Pages::UIButtonSimpleBase&) {
        GoBack();
        if (_options) _options->SetMbRateWasShowed(true);
    };
    if (auto* button = popUp->CancelButton.Get()) _popUpSubscriptions += button->Click.Subscribe(cancel);
    if (auto* cross = popUp->CancelCrossButton.Get()) _popUpSubscriptions += cross->Click.Subscribe(cancel);
    return true;
}

void RateThisAppHelper::UnloadResoursesIfNotShowed() {
    // This reference has to go before the sweep, or it would keep the template in use.
    if (auto* entry = EntryPointContext::Current) entry->RateUsTemplate.reset();
    engine::Resources::UnloadUnusedAssets();
}

}  // namespace QuillfernLib::Popup
