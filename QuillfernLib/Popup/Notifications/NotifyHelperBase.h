#pragma once
// One kind of notification that a queue may offer.

#include "engine/core/Event.h"

namespace QuillfernLib::Popup {

enum class NotifyStatus { Optional = 0, Required = 1 };

class NotifyHelperBase {
  public:
    virtual ~NotifyHelperBase() = default;

    int Priority = 0;
    NotifyStatus Status = NotifyStatus::Optional;
    engine::Event<NotifyHelperBase> PopUpClosedEvent;

    virtual void Init() = 0;
    // True when a pop-up was opened.
    virtual bool ShowPopUp() = 0;
    virtual bool NeedShowPopUp() const = 0;
    virtual void UnloadResoursesIfNotShowed() = 0;
    virtual void OnPopUpClosedEvent() { PopUpClosedEvent.Invoke(); }

  protected:
    // Forgets every listener, for helpers that start over from nothing.
    void DropPopUpClosedListeners() { PopUpClosedEvent.Clear(); }
};

}  // namespace QuillfernLib::Popup
