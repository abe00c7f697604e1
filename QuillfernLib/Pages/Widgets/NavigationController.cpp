/*
 * Carries out moves between pages, either by sliding both across the screen or by swapping them
 * behind a loading overlay. A request is checked, the back stack is adjusted, and MakeNavigation
 * picks the style. IsNavigationRan is the lock: it is set when a move starts, and requests made
 * meanwhile are dropped, not queued. A slide releases it when its storyboard completes, a swap
 * when the arriving page reports itself loaded. On a dismissing move the left page's entry is
 * erased only near the end.
 */
#include "QuillfernLib/Pages/Widgets/NavigationController.h"

#include <algorithm>

#include "QuillfernLib/Animations/DoubleAnimation.h"
#include "QuillfernLib/Animations/Storyboard.h"
#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "QuillfernLib/Loading/LoadingPageSplashScreenBase.h"
#include "QuillfernLib/Pages/PageBase.h"
#include "QuillfernLib/Popup/PopUpBase.h"
#include "QuillfernLib/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/trace/Trace.h"
#include "engine/ui/UIPanel.h"

namespace QuillfernLib::Pages {

using Application::LoadPage;

namespace {

// Navigation as the trace reports it (nothing is done when no trace is recorded).
const char* PageName(const NavigationControl* page) {
    return page ? page->GetSceneObject().Name().c_str() : "";
}

// Called just before the callback it names, so the trace shows the callbacks in the order they
// start.
void TracePage(const NavigationControl* page, const char* callback) {
    if (page) engine::Trace::Emit("page", {{"page", PageName(page)}, {"callback", callback}});
}

void TraceMove(const char* request, const engine::SceneObject& from, const engine::SceneObject& to,
               NavigationController::NaivgationDirection direction, LoadPage loadType) {
    engine::Trace::Emit(
        "navigate",
        {{"request", request},
         {"from", from.Name()},
         {"to", to.Name()},
         {"direction",
          direction == NavigationController::NaivgationDirection::Present ? "Present" : "Dismiss"},
         {"load", loadType == LoadPage::Scrolling ? "Scrolling" : "LoadingPage"}});
}

// A page that is not known reads as null.
engine::TraceField PageField(const char* key, const NavigationControl* page) {
    return page ? engine::TraceField(key, PageName(page)) : engine::TraceField(key, nullptr);
}

// Reported before the stack or the lock is touched, so a dropped request leaves both as they were.
void TraceDropped(const char* request, const NavigationControl* from, const NavigationControl* to,
                  const char* reason) {
    engine::Trace::Emit("navigate", {{"request", request},
                                     PageField("from", from),
                                     PageField("to", to),
                                     {"dropped", true},
                                     {"reason", reason}});
}

}  // namespace

std::chrono::milliseconds NavigationController::NavigationAnimationDuration{300};
engine::Handle<PageBase> NavigationController::_nextPage;
engine::Handle<PageBase> NavigationController::_currentPage;

// The stack restarts with the start page alone. The page is activated before OnNavigatedTo, and
// its OnNavigatedToCompleted follows separately through RunStartPage. A missing start page leaves
// an empty handle, for which ActivPage returns null.
NavigationController::NavigationController(IPageBaseLink* startPageLink)
    : NavigationControllerBase(startPageLink) {
    PageBase* start = PageOf(startPageLink);
    _startPage = engine::Handle<PageBase>(start);
    Pages.clear();
    Pages.emplace_back(start);
    if (start) {
        start->GetSceneObject().SetActive(true);
        TracePage(start, "OnNavigatedTo");
        InitStartPage(startPageLink);
    }
}

void NavigationController::NavitageTo(IPageBaseLink* nextPage, const NavigationArgs& newPageArgs,
                                      LoadPage loadType) {
    if (IsNavigationRan) {
        TraceDropped("NavitageTo", ActivPage(), PageOf(nextPage), "a move is running");
        return;
    }
    PageBase* next = PageOf(nextPage);
    // The downcast holds because Pages stores only PageBase handles; null stays null.
    PageBase* current = static_cast<PageBase*>(ActivPage());
    if (!next || !current) {
        TraceDropped("NavitageTo", current, next, "a page is missing");
        engine::Log::Error("NavitageTo: the page to leave or to show is missing.");
        return;
    }
    // With stack [A, B] and index 1, showing C makes the index 2, which equals the size, so C is
    // appended. If that slot already exists, it is overwritten.
    ++CurrentPageIndex;
    if (CurrentPageIndex < static_cast<int>(Pages.size())) {
        Pages[static_cast<std::size_t>(CurrentPageIndex)] = engine::Handle<PageBase>(next);
    } else {
        Pages.emplace_back(next);
    }
    TraceMove("NavitageTo", current->GetSceneObject(), next->GetSceneObject(), NaivgationDirection::Present,
              loadType);
    // The stack already names the new page here, so ActivPage returns it even during
    // OnNavigatedFrom on the old one.
    MakeNavigation(current->GetSceneObject(), next->GetSceneObject(), NaivgationDirection::Present,
                   newPageArgs, loadType);
}

// Does one of three things: quits when nothing is left to go back to, closes the newest pop-up and
// stays on the page, or moves to the page below. Only the last takes the navigation lock, and
// prevPageArgs are used only there.
void NavigationController::GoBack(const NavigationArgs& prevPageArgs, LoadPage loadType) {
    if (IsNavigationRan) {
        TraceDropped("GoBack", ActivPage(), nullptr, "a move is running");
        return;
    }
    if (!CanGoBack()) {
        engine::Trace::Emit("navigate",
                            {{"request", "GoBack"}, {"from", PageName(ActivPage())}, {"quit", true}});
        QuitApplication();
        return;
    }
    NavigationControl* current = ActivPage();
    auto& popUps = current->PopUps();
    if (!popUps.empty()) {
        engine::Handle<Popup::PopUpBase> newest = popUps.back();
        engine::Trace::Emit("navigate",
                            {{"request", "GoBack"},
                             {"from", PageName(current)},
                             {"closes", newest ? newest->GetSceneObject().Name() : std::string()}});
        // Removed from the list before its closing animation ends, so another back request
        // meanwhile acts on the next pop-up or on the page instead of closing this one twice.
        popUps.pop_back();
        if (Popup::PopUpBase* popUp = newest.Get()) {
            // The callback holds a handle, not a pointer, because the pop-up may be destroyed
            // before closing finishes. Hiding and destroying happen only once Close reports back.
            popUp->Close([newest] {
                if (Popup::PopUpBase* closed = newest.Get()) {
                    closed->GetSceneObject().SetActive(false);
                    engine::Destroy(&closed->GetSceneObject());
                }
            });
        }
        return;
    }
    PageBase* lower = Pages[static_cast<std::size_t>(CurrentPageIndex - 1)].Get();
    if (!lower) {
        TraceDropped("GoBack", current, nullptr, "the page below is gone");
        engine::Log::Error("GoBack: the page below is gone.");
        return;
    }
    // Only the index moves now. From [A, B, C] with index 2 it becomes 1, and C keeps its entry
    // until RemoveLeftPage erases it.
    --CurrentPageIndex;
    TraceMove("GoBack", current->GetSceneObject(), lower->GetSceneObject(), NaivgationDirection::Dismiss,
              loadType);
    MakeNavigation(current->GetSceneObject(), lower->GetSceneObject(), NaivgationDirection::Dismiss,
                   prevPageArgs, loadType);
}

void NavigationController::RunStartPage() {
    TracePage(ActivPage(), "OnNavigatedToCompleted");
    NavigationControllerBase::RunStartPage();
}

// Moves directly from the top page to the bottom one. From [A, B, C] only C and A get callbacks; B
// is dropped from the stack without any.
void NavigationController::GoToStartPage(LoadPage loadType) {
    if (IsNavigationRan) {
        TraceDropped("GoToStartPage", ActivPage(), Pages.empty() ? nullptr : Pages.front().Get(),
                     "a move is running");
        return;
    }
    if (Pages.empty()) return;
    PageBase* last = Pages.back().Get();
    PageBase* first = Pages.front().Get();
    if (!last || !first) return;
    // Pop-ups of the page left go without their animation.
    for (auto& popUp : last->PopUps()) {
        if (Popup::PopUpBase* p = popUp.Get()) {
            p->GetSceneObject().SetActive(false);
            StandardClassesExtended::SceneObjectExtendetMethods::Remove(&last->GetSceneObject(),
                                                                        &p->GetSceneObject());
        }
    }
    // Cleared at once, so that CanGoBack and GoBack do not count pop-ups that have just been
    // removed.
    last->PopUps().clear();
    TraceMove("GoToStartPage", last->GetSceneObject(), first->GetSceneObject(), NaivgationDirection::Dismiss,
              loadType);
    MakeNavigation(last->GetSceneObject(), first->GetSceneObject(), NaivgationDirection::Dismiss,
                   NavigationArgs{}, loadType);
    // The stack is cut down after the move has started, so during OnNavigatedFrom and a slide's
    // OnNavigatedTo ActivPage still returns the page being left.
    Pages.clear();
    Pages.emplace_back(first);
    CurrentPageIndex = 0;
}

void NavigationController::MakeNavigation(engine::SceneObject& currentPage, engine::SceneObject& nextPage,
                                          NaivgationDirection direction, const NavigationArgs& newPageArgs,
                                          LoadPage loadType) {
    switch (loadType) {
        case LoadPage::LoadingPage:
            SwapBehindOverlay(currentPage, nextPage, direction, newPageArgs);
            break;
        case LoadPage::Scrolling:
            Slide(currentPage, nextPage, direction, newPageArgs);
            break;
    }
}

// A page that is no longer listed is ignored. That happens when GoToStartPage slides away from an
// upper page: the stack is reset before the slide completes.
void NavigationController::RemoveLeftPage(const engine::Handle<PageBase>& left) {
    auto it = std::find(Pages.begin(), Pages.end(), left);
    if (it != Pages.end()) Pages.erase(it);
}

// Moves both pages sideways together, one screen width in NavigationAnimationDuration. Both stay
// active throughout; the completion handler then finishes the callbacks, hides the left page and
// releases the lock.
void NavigationController::Slide(engine::SceneObject& currentPage, engine::SceneObject& nextPage,
                                 NaivgationDirection direction, const NavigationArgs& newPageArgs) {
    IsNavigationRan = true;
    _nextPage = engine::Handle<PageBase>(nextPage.GetComponent<PageBase>());
    _currentPage = engine::Handle<PageBase>(currentPage.GetComponent<PageBase>());
    // The enumerator's value is the multiplier for the sliding direction. With 1 and a width of
    // 1080, at v = 270 the old page is at -270 and the new one at 810.
    const float sign = static_cast<float>(direction);
    const float width = static_cast<float>(engine::Screen::width());

    // Placed beside the screen before it is activated, so it does not appear over the current page
    // at its old position.
    nextPage.GetTransform().SetLocalPosition({width * sign, 0.0f, 0.0f});
    nextPage.SetActive(true);
    if (auto* p = _currentPage.Get()) {
        TracePage(p, "OnNavigatedFrom");
        p->OnNavigatedFrom();
    }
    if (auto* p = _nextPage.Get()) {
        TracePage(p, "OnNavigatedTo");
        p->OnNavigatedTo(newPageArgs);
    }

    // Handles, because either page may be destroyed while the animation runs; each step then skips
    // the missing one.
    engine::Handle<engine::SceneObject> current(currentPage), next(nextPage);
    auto& board = currentPage.AddComponent<Animations::Storyboard>();
    auto& slide = board.Add<Animations::DoubleAnimation>();
    slide.From = 0.0f;
    slide.To = width;
    slide.Duration = NavigationAnimationDuration;
    slide.Tick
        .Subscribe([current, next, sign](float v) {
            if (auto* c = current.Get()) {
                const engine::Vector3 p = c->GetTransform().LocalPosition();
                c->GetTransform().SetLocalPosition({-v * sign, p.y, p.z});
            }
            if (auto* n = next.Get()) {
                n->GetTransform().SetLocalPosition(
                    {(static_cast<float>(engine::Screen::width()) - v) * sign, 0.0f, 0.0f});
            }
        })
        .Forever();
    // Local copies for the completion handler: the static members are overwritten by the next
    // move, which a callback in that handler may already start.
    const engine::Handle<PageBase> leftPage = _currentPage;
    const engine::Handle<PageBase> arrivingPage = _nextPage;
    _slideSubscriptions += board.Completed.Subscribe(
        [this, current, next, direction, leftPage, arrivingPage](Animations::Storyboard&) {
            // Released before the page callbacks, so a move requested from one of them is accepted
            // instead of being dropped.
            IsNavigationRan = false;
            if (auto* p = leftPage.Get()) {
                TracePage(p, "OnNavigatedFromCompleted");
                p->OnNavigatedFromCompleted();
            }
            // Puts the page exactly at rest, whatever value the last tick delivered.
            if (auto* n = next.Get()) n->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            if (auto* p = arrivingPage.Get()) {
                TracePage(p, "OnNavigatedToCompleted");
                p->OnNavigatedToCompleted();
                if (auto* panel = p->GetComponent<engine::UIPanel>()) panel->SetDirty();
            }
            if (auto* c = current.Get()) {
                // Hidden only after both completion callbacks, then moved back to the origin so
                // that no slide offset remains.
                c->SetActive(false);
                c->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            }
            if (direction == NaivgationDirection::Dismiss) RemoveLeftPage(leftPage);
        });
    // Started last, when the tick and completion handlers are already attached.
    board.Begin();
}

// Only takes the lock and shows the overlay; the pages are exchanged later, in the overlay's
// render callback, so that the change happens behind it.
void NavigationController::SwapBehindOverlay(engine::SceneObject& currentPage, engine::SceneObject& nextPage,
                                             NaivgationDirection direction,
                                             const NavigationArgs& newPageArgs) {
    IsNavigationRan = true;
    engine::SceneObject* overlay = Application::EntryPointContext::Loading.Get();
    auto* loading = overlay ? overlay->GetComponent<Loading::LoadingPageSplashScreenBase>() : nullptr;
    if (!loading) {
        // Without an overlay the move would never finish and navigation would stay locked: switch
        // directly instead.
        engine::Log::Warning(
            "NavigationController: there is no loading overlay; the pages are switched without it.");
        SwapPages(currentPage, nextPage, direction, newPageArgs);
        return;
    }
    engine::Handle<engine::SceneObject> current(currentPage), next(nextPage);
    // The callback may run after this call has returned, when the caller's arguments no longer
    // exist, so it carries its own copy.
    NavigationArgs args = newPageArgs;
    // Registered before the overlay is activated, so the callback is in place when the overlay
    // first renders.
    loading->SetOnRenderFirstly([this, current, next, direction, args] {
        if (current && next) SwapPages(*current, *next, direction, args);
    });
    overlay->SetActive(true);
}

// Exchanges the pages at once but leaves the move unfinished: the lock stays set until
// OnNextPageLoaded. Unlike in a slide, the left page is already inactive when it gets
// OnNavigatedFromCompleted.
void NavigationController::SwapPages(engine::SceneObject& currentPage, engine::SceneObject& nextPage,
                                     NaivgationDirection direction, const NavigationArgs& newPageArgs) {
    _nextPage = engine::Handle<PageBase>(nextPage.GetComponent<PageBase>());
    _currentPage = engine::Handle<PageBase>(currentPage.GetComponent<PageBase>());
    const engine::Handle<PageBase> leftPage = _currentPage;
    if (auto* p = leftPage.Get()) {
        TracePage(p, "OnNavigatedFrom");
        p->OnNavigatedFrom();
    }
    currentPage.SetActive(false);
    nextPage.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    nextPage.SetActive(true);
    if (auto* p = _nextPage.Get()) {
        TracePage(p, "OnNavigatedTo");
        p->OnNavigatedTo(newPageArgs);
        // Only this style waits for OnPageLoaded, so the page's WaitTimeLoadScreen sets the least
        // time the overlay stays up.
        _pageLoaded = p->OnPageLoaded.Subscribe(this, &NavigationController::OnNextPageLoaded);
    }
    if (auto* p = leftPage.Get()) {
        TracePage(p, "OnNavigatedFromCompleted");
        p->OnNavigatedFromCompleted();
    }
    if (direction == NaivgationDirection::Dismiss) RemoveLeftPage(leftPage);
}

// Ends a swap. The lock is released last, so a move requested from OnNavigatedToCompleted is
// dropped here, while after a slide it would be accepted.
void NavigationController::OnNextPageLoaded(NavigationControl& page) {
    TracePage(&page, "OnNavigatedToCompleted");
    page.OnNavigatedToCompleted();
    if (engine::SceneObject* overlay = Application::EntryPointContext::Loading.Get())
        overlay->SetActive(false);
    // The subscription serves one move. The page raises OnPageLoaded after slides too, and without
    // this reset a later one would call OnNavigatedToCompleted an extra time and release the lock
    // early.
    _pageLoaded.Reset();
    IsNavigationRan = false;
}

}  // namespace QuillfernLib::Pages
