#pragma once
// A back button for screens built with a canvas UI: its pointer-click goes back through the loading
// overlay at once, without the child lock and without Click. On the toolkit's notifications it is an
// ordinary back button.

#include "QuillfernLib/Pages/Widgets/UIButtonGoBack.h"

namespace QuillfernLib::Pages {

class UIButtonGoBackCanvas : public UIButtonGoBack {
  public:
    // The canvas event system's pointer-click.
    virtual void OnPointerClick();
};

}  // namespace QuillfernLib::Pages
