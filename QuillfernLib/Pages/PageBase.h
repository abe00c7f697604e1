#pragma once
// Base of every page of the game: a full-screen panel under the entry point, present from the start
// and active only while shown or sliding.

#include "QuillfernLib/Pages/IPageBaseLink.h"
#include "QuillfernLib/Pages/NavigationControl.h"

namespace QuillfernLib::Pages {

class PageBase : public NavigationControl, public IPageBaseLink {
  public:
    IPageBaseLink* GetLink() { return this; }

    // Marks every active widget below the page as changed, so that everything is drawn afresh.
    void OnNavigatedToCompleted() override;

  protected:
    void Awake() override;
    // Keeps the page's clip region the size of the screen, also when the screen changes size (a
    // window going full screen).
    void Update() override;
    void OnEscape() override;
    // Escape with GoBackType::ChildrenButtonBackType: goes back the way the page's active back button
    // would.
    void GoBackByChildButton();
};

}  // namespace QuillfernLib::Pages
