/*
 * Declares a controller that accepts forward, back and start-page requests and carries them out as
 * a change from one page to another. Each request brings a load type, which is passed on to
 * MakeNavigation together with both pages and the direction. The pair of pages is static, while
 * the running flag, the start page and the subscriptions belong to one instance.
 */
#pragma once
// The concrete controller: moves slide the two pages sideways for 300 ms, or swap them behind the
// loading overlay. Requests that arrive while a move runs are dropped.

#include <chrono>

#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
}

namespace QuillfernLib::Pages {

class PageBase;

class NavigationController : public NavigationControllerBase {
  public:
    enum class NaivgationDirection { Dismiss = -1, Present = 1 };

    // Static and not const, so a new value applies to the moves of every controller.
    static std::chrono::milliseconds NavigationAnimationDuration;

    explicit NavigationController(IPageBaseLink* startPageLink);

    using NavigationControllerBase::GoBack;
    using NavigationControllerBase::GoToStartPage;
    using NavigationControllerBase::NavitageTo;
    // An override hides the base overloads of the same name, so the using declarations above bring
    // them back. Without them a call such as GoBack() with no arguments would not compile through
    // this type.
    void NavitageTo(IPageBaseLink* nextPage, const NavigationArgs& newPageArgs,
                    Application::LoadPage loadType) override;
    void GoBack(const NavigationArgs& prevPageArgs, Application::LoadPage loadType) override;
    void GoToStartPage(Application::LoadPage loadType) override;
    void RunStartPage() override;

    // Reports this instance's flag only, although the page pair below is shared.
    bool IsNavigationRunning() const { return IsNavigationRan; }

  protected:
    virtual void MakeNavigation(engine::SceneObject& currentPage, engine::SceneObject& nextPage,
                                NaivgationDirection direction, const NavigationArgs& newPageArgs,
                                Application::LoadPage loadType);

    bool IsNavigationRan = false;
    // A page written through one controller is seen by all others, and the pair outlives the
    // controller that wrote it.
    static engine::Handle<PageBase> _nextPage;
    static engine::Handle<PageBase> _currentPage;
    engine::Handle<PageBase> _startPage;

  private:
    void Slide(engine::SceneObject& currentPage, engine::SceneObject& nextPage, NaivgationDirection direction,
               const NavigationArgs& newPageArgs);
    void SwapBehindOverlay(engine::SceneObject& currentPage, engine::SceneObject& nextPage,
                           NaivgationDirection direction, const NavigationArgs& newPageArgs);
    void SwapPages(engine::SceneObject& currentPage, engine::SceneObject& nextPage,
                   NaivgationDirection direction, const NavigationArgs& newPageArgs);
    void OnNextPageLoaded(NavigationControl& page);
    static void RemoveLeftPage(const engine::Handle<PageBase>& left);
    engine::Subscriptions _slideSubscriptions;
    engine::Subscription _pageLoaded;
};

}  // namespace QuillfernLib::Pages
