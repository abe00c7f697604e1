#pragma once
// The back stack and the moves between pages. Process-wide: one controller, created by the entry
// point on its first frame.

#include <optional>
#include <vector>

#include "QuillfernLib/Application/Context/LoadTypes.h"
#include "QuillfernLib/Pages/IPageBaseLink.h"
#include "QuillfernLib/Pages/NavigationArgs.h"
#include "engine/core/Handle.h"

namespace QuillfernLib::Pages {

class NavigationControl;
class PageBase;

class NavigationControllerBase {
  public:
    // The back stack, bottom (the start page) first.
    static std::vector<engine::Handle<PageBase>> Pages;
    static int CurrentPageIndex;

    explicit NavigationControllerBase(IPageBaseLink* startPageLink) : _startPageLink(startPageLink) {}
    virtual ~NavigationControllerBase() = default;

    virtual NavigationControl* ActivPage();
    // A page below, or an open pop-up on the current page.
    virtual bool CanGoBack();
    virtual void NavitageTo(IPageBaseLink* nextPage) { NavitageTo(nextPage, NavigationArgs{}); }
    virtual void NavitageTo(IPageBaseLink* nextPage, const NavigationArgs& newPageArgs);
    virtual void NavitageTo(IPageBaseLink* nextPage, const NavigationArgs& newPageArgs,
                            Application::LoadPage loadType) = 0;
    void NavitageTo(IPageBaseLink* nextPage, Application::LoadPage loadType) {
        NavitageTo(nextPage, NavigationArgs{}, loadType);
    }
    virtual void GoBack() { GoBack(NavigationArgs{}); }
    virtual void QuitApplication();
    virtual void RunStartPage();
    virtual void GoToStartPage();
    virtual void GoToStartPage(Application::LoadPage loadType) = 0;
    virtual void GoBack(const NavigationArgs& prevPageArgs);
    virtual void GoBack(const NavigationArgs& prevPageArgs, Application::LoadPage loadType) = 0;

    void InitStartPage(IPageBaseLink* startPage);
    // Forgets the back stack of a previous run (a process may run the game more than once, as tests do).
    static void ResetForNewRun();

  protected:
    static Application::LoadPage DefaultLoadType();
    static PageBase* PageOf(IPageBaseLink* link);
    IPageBaseLink* _startPageLink;
};

}  // namespace QuillfernLib::Pages
