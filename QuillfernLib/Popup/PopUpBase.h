#pragma once
// The part of a pop-up that pages and navigation rely on: it sits on its page's list and closes with
// its animation, calling back when done.

#include <functional>

#include "engine/core/Component.h"

namespace QuillfernLib::Popup {

class PopUpBase : public engine::Component {
public:
    // Closes (animated where the pop-up has an animation) and then calls onComplete.
    virtual void Close(std::function<void()> onComplete) = 0;
};

}  // namespace QuillfernLib::Popup
