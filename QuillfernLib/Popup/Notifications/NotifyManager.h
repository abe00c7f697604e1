#pragma once
// A priority queue of notifications: each run shows at most one optional notification.

#include <memory>
#include <vector>

#include "QuillfernLib/Popup/Notifications/NotifyHelperBase.h"

#include "engine/core/Event.h"

namespace QuillfernLib::Popup {

class NotifyManager {
  public:
    static constexpr int MaxOptionalSequentCount = 1;
    // A notification pop-up opened by any manager is on screen.
    static bool PopUpIsShowing;

    std::vector<std::shared_ptr<NotifyHelperBase>> Notifies;

    void Init();
    void ShowPopUps() { ShowPopUps(true); }
    virtual void ShowPopUps(bool runOnlyOnce);
    void ResetShowsCounter() { _showedOptionalSequentallyCount = 1; }
    void UnloadUnshowedResources();
    virtual ~NotifyManager() = default;

  private:
    int _showedOptionalSequentallyCount = 1;
    bool _isFirstPopupShown = false;
    engine::Subscriptions _notifySubscriptions;
};

}  // namespace QuillfernLib::Popup
