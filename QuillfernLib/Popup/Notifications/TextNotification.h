#pragma once
// A news item with a title, a message, a Cancel button and an OK button that opens a link. OK is
// meant for parents: it acts only after the hold of the child lock.

#include "QuillfernLib/Popup/Notifications/NotificationBase.h"

namespace QuillfernLib::Popup {

class TextNotification : public NotificationBase {
  public:
    explicit TextNotification(const nlohmann::json& item);

    const std::string& Title() const { return _title; }
    const std::string& Text() const { return _text; }
    const std::string& OkText() const { return _okText; }
    const std::string& OkAction() const { return _okAction; }
    const std::string& CancelText() const { return _cancelText; }

    bool Show(Pages::NavigationControl& page) override;

  private:
    std::string _title;
    std::string _text;
    std::string _okText;
    std::string _okAction;
    std::string _cancelText;
};

}  // namespace QuillfernLib::Popup
