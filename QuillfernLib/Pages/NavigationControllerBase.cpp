/*
 * Holds the process-wide back stack and the parts of navigation that do not depend on how pages
 * are moved. Calls without a load type are completed with the entry point's default and passed to
 * the overloads a subclass implements. CurrentPageIndex selects the shown page in Pages, so both
 * must change together.
 */
#include "QuillfernLib/Pages/NavigationControllerBase.h"

#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "QuillfernLib/Pages/PageBase.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace QuillfernLib::Pages {

std::vector<engine::Handle<PageBase>> NavigationControllerBase::Pages;
int NavigationControllerBase::CurrentPageIndex = 0;

// Null for a null link and for a link that is not a PageBase; callers check for it.
PageBase* NavigationControllerBase::PageOf(IPageBaseLink* link) {
    return dynamic_cast<PageBase*>(link);
}

Application::LoadPage NavigationControllerBase::DefaultLoadType() {
    auto* entry = Application::EntryPointContext::Current;
    return entry ? entry->LoadTypeBase : Application::LoadPage::Scrolling;
}

// Also null on an empty stack, where index 0 is already out of range.
NavigationControl* NavigationControllerBase::ActivPage() {
    if (CurrentPageIndex < 0 || CurrentPageIndex >= static_cast<int>(Pages.size())) return nullptr;
    return Pages[static_cast<std::size_t>(CurrentPageIndex)].Get();
}

bool NavigationControllerBase::CanGoBack() {
    // Above the bottom page there is no need to look at pop-ups; on the bottom page an open one
    // still makes a back move possible, so GoBack closes it instead of quitting.
    if (CurrentPageIndex > 0) return true;
    NavigationControl* page = ActivPage();
    return page && !page->PopUps().empty();
}

void NavigationControllerBase::NavitageTo(IPageBaseLink* nextPage, const NavigationArgs& newPageArgs) {
    NavitageTo(nextPage, newPageArgs, DefaultLoadType());
}

void NavigationControllerBase::GoBack(const NavigationArgs& prevPageArgs) {
    GoBack(prevPageArgs, DefaultLoadType());
}

void NavigationControllerBase::GoToStartPage() {
    GoToStartPage(DefaultLoadType());
}

void NavigationControllerBase::QuitApplication() {
    engine::Log::Info("quit");
    engine::Application::Quit();
}

void NavigationControllerBase::RunStartPage() {
    if (NavigationControl* page = ActivPage()) page->OnNavigatedToCompleted();
}

void NavigationControllerBase::InitStartPage(IPageBaseLink* startPage) {
    if (PageBase* page = PageOf(startPage)) page->OnNavigatedTo(NavigationArgs{});
}

void NavigationControllerBase::ResetForNewRun() {
    Pages.clear();
    CurrentPageIndex = 0;
}

}  // namespace QuillfernLib::Pages
