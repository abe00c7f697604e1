/*
 * A click on the button looks up the free version's id in the app catalogue, takes the full
 * version's id if that comes back empty, hands the result to the native plugin and then goes back
 * a page.
 */
#include "game/Pages/StartMenu/NextStepPage.h"

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/ChildLock/Widgets/UIButtonLockable.h"
#include "QuillfernLib/MoreGames/Catalogue/AppData.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"

namespace game {

using QuillfernLib::Application::EntryPointBase;
using QuillfernLib::MoreGames::AppData;

void NextStepPage::Start() {
    PageBase::Start();
    if (auto* button = ShowNextStepButton.Get()) {
        _showNextStepClick =
            button->Click.Subscribe([this](QuillfernLib::Pages::UIButtonSimpleBase&) { ShowNextStep(); });
    }
}

void NextStepPage::ShowNextStep() {
    std::string appId = AppData::GetFreeVersionId(_nextAppShortName);
    if (appId.empty()) appId = AppData::GetFullVersionId(_nextAppShortName);
    _nativePluginFactory.GetNativePlugin().ShowOtherApp(appId);
    if (auto* navigation = EntryPointBase::NavigationController) navigation->GoBack();
}

const engine::FieldTable& NextStepPage::Fields() const {
    // The table is built on the first call and reused afterwards; it starts from PageBase's
    // fields.
    static const auto table = engine::FieldTable::Of<NextStepPage>(&PageBase::Fields())
                                  .Add("_nextAppShortName", &NextStepPage::_nextAppShortName);
    return table;
}

}  // namespace game
