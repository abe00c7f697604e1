/*
 * Awake caches the application's services for the page's lifetime, and the two navigation
 * callbacks then do the work of each visit. Each callback calls the PageBase version first.
 */
#include "game/Pages/SelectGame/SelectGamePage.h"

#include "QuillfernLib/Popup/Notifications/NotifyManager.h"
#include "engine/core/SceneObject.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/MediaPlayer.h"

namespace game {

void SelectGamePage::Awake() {
    PageBase::Awake();
    // Without an Application the pointers stay null, which is why later uses test them.
    if (Application* app = Application::Game()) {
        _mediaPlayer = app->AppMediaPlayer;
        _optionsProvider = app->AppOptions;
    }
}

void SelectGamePage::OnNavigatedTo(const QuillfernLib::Pages::NavigationArgs& arg) {
    PageBase::OnNavigatedTo(arg);
    if (engine::SceneObject* button = RewardsButton.Get()) button->SetActive(true);
}

void SelectGamePage::OnNavigatedToCompleted() {
    PageBase::OnNavigatedToCompleted();
    if (_mediaPlayer) _mediaPlayer->TuneBackroundVolumeTo(0.4f);
    // The notification manager is looked up again on every arrival, so it may be absent at Awake
    // and still be used on a later visit.
    if (auto* app = Application::Game(); app && app->PromoNotifyManager)
        app->PromoNotifyManager->ShowPopUps();
}

const engine::FieldTable& SelectGamePage::Fields() const {
    static const auto table = engine::FieldTable::Of<SelectGamePage>(&this->PageBase::Fields())
                                  .Add("RewardsButton", &SelectGamePage::RewardsButton);
    return table;
}

}  // namespace game
