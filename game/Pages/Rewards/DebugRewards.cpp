/*
 * Wires three buttons to the stored rewards count and to the rewards page. Plus and Minus go
 * through ChangeCount, which reads the count from the application's options, writes it back and
 * updates the label; Show navigates using the handles set in the scene. A button absent from the
 * scene is skipped, and the others still work.
 */
#include "game/Pages/Rewards/DebugRewards.h"

#include <string>

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/Pages/Buttons/UIButtonSimpleBase.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "QuillfernLib/Pages/PageBase.h"
#include "engine/math/Saturating.h"
#include "engine/ui/UILabel.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/OptionsProvider.h"
#include "game/TasksManagers/RewardsPageNavigationArgs.h"

namespace game {

void DebugRewards::Start() {
    using Button = QuillfernLib::Pages::UIButtonSimpleBase;
    if (auto* plus = Plus.Get()) _subscriptions += plus->Click.Subscribe([this](Button&) { ChangeCount(1); });
    if (auto* minus = Minus.Get())
        _subscriptions += minus->Click.Subscribe([this](Button&) { ChangeCount(-1); });
    if (auto* show = Show.Get()) {
        _subscriptions += show->Click.Subscribe([this](Button&) {
            auto* navigation = QuillfernLib::Application::EntryPointBase::NavigationController;
            // Checked at the click, not in Start, so the controller and the page only have to
            // exist by the time Show is pressed.
            if (!navigation || !RewardsPage) return;
            navigation->NavitageTo(RewardsPage.Get(), RewardsPageNavigationArgs(NextGame, false));
        });
    }
}

void DebugRewards::ChangeCount(int delta) {
    auto* app = Application::Game();
    if (!app || !app->AppOptions) return;
    // Saturating, so the count stops at the limit of int instead of wrapping: Plus at 2147483647
    // leaves it there.
    const int count = engine::SaturatingAdd(app->AppOptions->RewardsCount(), delta);
    app->AppOptions->SetRewardsCount(count);
    if (auto* label = Label.Get()) label->SetText(std::to_string(count));
}

const engine::FieldTable& DebugRewards::Fields() const {
    static const auto table = engine::FieldTable::Of<DebugRewards>()
                                  .Add("Plus", &DebugRewards::Plus)
                                  .Add("Minus", &DebugRewards::Minus)
                                  .Add("Show", &DebugRewards::Show)
                                  .Add("Label", &DebugRewards::Label)
                                  .Add("RewardsPage", &DebugRewards::RewardsPage)
                                  .Add("NextGame", &DebugRewards::NextGame);
    return table;
}

}  // namespace game
