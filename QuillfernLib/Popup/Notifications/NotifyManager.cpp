/*
 * Shows queued notifications one after another: each close event of a helper starts the search for
 * the next one. Init must run before the first show, because it makes the subscriptions that carry
 * the queue on. A queue that has nothing to show, or has used up its optional pop-up, unloads the
 * resources of the helpers still waiting.
 */
#include "QuillfernLib/Popup/Notifications/NotifyManager.h"

namespace QuillfernLib::Popup {

bool NotifyManager::PopUpIsShowing = false;

void NotifyManager::Init() {
    _showedOptionalSequentallyCount = 1;
    for (const auto& notify : Notifies) {
        notify->Init();
        _notifySubscriptions += notify->PopUpClosedEvent.Subscribe([this] {
            PopUpIsShowing = false;
            ShowPopUps(false);
        });
    }
}

void NotifyManager::ShowPopUps(bool runOnlyOnce) {
    if (runOnlyOnce && _isFirstPopupShown) return;
    _isFirstPopupShown = true;
    // Highest priority first; among equals the one added last.
    auto best = Notifies.end();
    for (auto it = Notifies.begin(); it != Notifies.end(); ++it) {
        if (!(*it)->NeedShowPopUp()) continue;
        if (best == Notifies.end() || (*it)->Priority >= (*best)->Priority) best = it;
    }
    // The counter starts at 1, so one optional pop-up makes it 2 and 2 > 1 ends the run, even for
    // required helpers still queued.
    if (best == Notifies.end() || _showedOptionalSequentallyCount > MaxOptionalSequentCount) {
        UnloadUnshowedResources();
        return;
    }
    std::shared_ptr<NotifyHelperBase> notify = *best;
    // The copy above keeps the helper alive once it has left the queue; erasing it first also
    // means a failed show is not tried again by the call below.
    Notifies.erase(best);
    if (!notify->ShowPopUp()) {
        PopUpIsShowing = false;
        ShowPopUps(false);
        return;
    }
    PopUpIsShowing = true;
    if (notify->Status == NotifyStatus::Optional) ++_showedOptionalSequentallyCount;
}

void NotifyManager::UnloadUnshowedResources() {
    for (const auto& notify : Notifies) notify->UnloadResoursesIfNotShowed();
}

}  // namespace QuillfernLib::Popup
