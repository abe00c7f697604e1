/*
 * Chooses an application to offer on exit and connects the pop-up's buttons to what happens next.
 * PreparePromotion walks the current entry's promos, skips those installed or already shown, and
 * hands the first one left to ShowPromotion, which finds the store id and picture, creates the
 * pop-up and subscribes to its buttons. Once the pop-up is up, control lies with the button
 * handlers; otherwise navigation goes back. The shown mark lives in EntryPointContext::Options and
 * is written by the handlers, not by the display itself.
 */
#include "QuillfernLib/Promotions/PromotionsHelper.h"

#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "QuillfernLib/ChildLock/UIButtonLockableBase.h"
#include "QuillfernLib/LocalStorage/OptionsProviderBase.h"
#include "QuillfernLib/MoreGames/Catalogue/AppData.h"
#include "QuillfernLib/MoreGames/Catalogue/BuildsRelation.h"
#include "QuillfernLib/NativePlugins/NativePluginFactory.h"
#include "QuillfernLib/Pages/NavigationControl.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "QuillfernLib/Popup/ImagePopUpBase.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBase.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture2D.h"

namespace QuillfernLib::Promotions {

namespace {

using Application::EntryPointContext;
using MoreGames::AppData;
using MoreGames::BuildsRelation;

void Quit() {
    engine::Log::Info("quit");
    engine::Application::Quit();
}

// Without Options a promo counts as not shown, and MarkShown has nowhere to record it, so it can
// be offered again.
bool IsShown(const std::string& promo) {
    return EntryPointContext::Options && EntryPointContext::Options->IsPromoShown(promo);
}

void MarkShown(const std::string& promo) {
    if (EntryPointContext::Options) EntryPointContext::Options->MarkPromoAsShown(promo);
}

}  // namespace

void PromotionsHelper::PreparePromotion(Pages::NavigationControl& page) {
    auto* entry = EntryPointContext::Current;
    if (entry && entry->ShowPromotion) {
        // The builds table is filled on first need; a table that already has entries is not read
        // again.
        if (BuildsRelation::AllBuilds.empty()) AppData::ReadAddsData();
        const auto relation = BuildsRelation::AllBuilds.find(entry->BuildName);
        // A build without an entry gets a default relation, so the lookup of build data still runs
        // and decides whether there is anything to show.
        const BuildsRelation builds =
            relation == BuildsRelation::AllBuilds.end() ? BuildsRelation{} : relation->second;
        NativePlugins::NativePluginFactory factory;
        for (const std::string& promo : entry->Promos) {
            const std::vector<std::string> editions{AppData::GetFreeVersionId(promo),
                                                    AppData::GetFullVersionId(promo)};
            // One installed edition, free or full, is enough to pass over the promo.
            if (factory.GetNativePlugin().CountInstalledApps(editions) != 0) continue;
            if (IsShown(promo)) continue;
            // Returning here keeps the page open under the pop-up. If the promo cannot be shown,
            // the loop ends without trying the next one and control falls through to GoBack.
            if (ShowPromotion(page, promo, builds.Full, builds.Free)) return;
            break;
        }
    }
    // Nothing offered: leave as Escape would have without a promotion.
    if (auto* navigation = EntryPointContext::NavigationController) navigation->GoBack();
}

// Every return of false comes before the pop-up is filled in, so the caller can go back without
// having to undo anything.
bool PromotionsHelper::ShowPromotion(Pages::NavigationControl& page, const std::string& promo,
                                     const std::string& fullBuildName, const std::string& liteBuildName) {
    auto* entry = EntryPointContext::Current;
    if (!entry) return false;
    // Data for the lite build is preferred; the full build's data is used only when there is none.
    const MoreGames::AppBuildData* data = AppData::GetAppBuildData(promo, liteBuildName);
    if (!data) data = AppData::GetAppBuildData(promo, fullBuildName);
    if (!data) return false;
    const std::string storeId = data->StoreId();

    auto* loader = EntryPointContext::ResourcesLoader;
    const auto texture = loader ? loader->Load<engine::Texture2D>(PromosImagesPath + promo) : nullptr;
    if (!texture) return false;

    Popup::ImagePopUpBase* popUp = page.CreateImagePopUp();
    if (!popUp) return false;
    popUp->MarginPercent = 5;
    popUp->Init(texture, 3);

    if (engine::SceneObject* yes = popUp->YesButton.Get()) {
        if (auto* button = entry->CreateUiButtonLockable(*yes)) {
            button->UseChildLock = true;
            button->ShowBanner = true;
            // The handler runs after this method has returned, so it holds its own copies of promo
            // and storeId. The promo is marked on the click itself, whatever the user then does in
            // the store, and quitting is left to the return action.
            button->Click
                .Subscribe([promo, storeId](Pages::UIButtonSimpleBase&) {
                    MarkShown(promo);
                    NativePlugins::NativePluginFactory().GetNativePlugin().ShowOtherApp(storeId);
                    if (auto* current = EntryPointContext::Current) current->SetReturnFromStoreAction(Quit);
                })
                .Forever();
        }
    }
    // This handler leaves the promo unmarked, which is what lets it come up again.
    if (engine::SceneObject* later = popUp->LaterButton.Get()) {
        if (auto* button = entry->CreateUiButtonSimple(*later)) {
            button->Click.Subscribe([](Pages::UIButtonSimpleBase&) { Quit(); }).Forever();
        }
    }
    if (engine::SceneObject* cancel = popUp->CancelButton.Get()) {
        if (auto* button = entry->CreateUiButtonSimple(*cancel)) {
            button->Click
                .Subscribe([promo](Pages::UIButtonSimpleBase&) {
                    MarkShown(promo);
                    Quit();
                })
                .Forever();
        }
    }
    return true;
}

}  // namespace QuillfernLib::Promotions
