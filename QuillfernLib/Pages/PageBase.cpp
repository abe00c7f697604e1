/*
 * Adds full-screen clipping and the choice of back behaviour to NavigationControl. Awake and
 * Update keep the panel's clip region equal to the screen, and Escape is routed by the entry
 * point's GoBackLoadType, either straight to the controller or through the load type of a back
 * button on the page.
 */
#include "QuillfernLib/Pages/PageBase.h"

#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "QuillfernLib/Pages/Widgets/UIButtonGoBack.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace QuillfernLib::Pages {

namespace {
engine::Vector4 ScreenClipRegion() {
    return {0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
            static_cast<float>(engine::Screen::height())};
}
}  // namespace

void PageBase::Awake() {
    // The base call fetches the resource settings that the navigation callbacks rely on.
    NavigationControl::Awake();
    if (auto* panel = GetComponent<engine::UIPanel>()) {
        panel->SetClipping(engine::UIPanel::Clipping::SoftClip);
        panel->SetBaseClipRegion(ScreenClipRegion());
    }
}

void PageBase::Update() {
    if (auto* panel = GetComponent<engine::UIPanel>()) {
        // Compared first, so the region is set only when the screen size has really changed.
        if (panel->ClipsDrawing() && panel->BaseClipRegion() != ScreenClipRegion()) {
            panel->SetBaseClipRegion(ScreenClipRegion());
        }
    }
    // Escape is polled in the base Update; without this call the page would not react to the key.
    NavigationControl::Update();
}

void PageBase::OnNavigatedToCompleted() {
    NavigationControl::OnNavigatedToCompleted();
    for (auto* widget : GetComponentsInChildren<engine::UIWidget>()) widget->MarkAsChanged();
}

void PageBase::OnEscape() {
    auto* entry = Application::EntryPointContext::Current;
    auto* navigation = Application::EntryPointContext::NavigationController;
    if (!entry || !navigation) return;
    // The bottom page with promotions is left to the base class, and before the flag check below,
    // because the promotion does not depend on BackNavigationByEscape.
    if (!navigation->CanGoBack() && entry->ShowPromotion) {
        NavigationControl::OnEscape();
        return;
    }
    if (!entry->BackNavigationByEscape) return;
    switch (entry->GoBackLoadType) {
        case Application::GoBackType::ChildrenButtonBackType:
            GoBackByChildButton();
            break;
        case Application::GoBackType::DefaultType:
        case Application::GoBackType::NavigateToType:
            navigation->GoBack();
            break;
    }
}

// Uses the first active and enabled back button found. With none, or with one marked
// LoadTypyDefault, the default load type applies; otherwise the button's own LoadTypy does.
void PageBase::GoBackByChildButton() {
    auto* navigation = Application::EntryPointContext::NavigationController;
    if (!navigation) return;
    UIButtonGoBack* button = nullptr;
    for (auto* candidate : GetComponentsInChildren<UIButtonGoBack>()) {
        if (candidate->IsActiveAndEnabled()) {
            button = candidate;
            break;
        }
    }
    if (!button || button->LoadTypyDefault) {
        navigation->GoBack();
    } else {
        navigation->GoBack(NavigationArgs{}, button->LoadTypy);
    }
}

}  // namespace QuillfernLib::Pages
