#pragma once
// The page that advertises the maker's next application for the child: one hold-to-unlock button
// opens its store page (the free edition when the store has one) and the page goes back at once.

#include <string>

#include "QuillfernLib/NativePlugins/NativePluginFactory.h"
#include "QuillfernLib/Pages/PageBase.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace QuillfernLib::ChildLock {
class UIButtonLockable;
}

namespace game {

class NextStepPage : public QuillfernLib::Pages::PageBase {
  public:
    engine::Handle<QuillfernLib::ChildLock::UIButtonLockable> ShowNextStepButton;

    const std::string& NextAppShortName() const { return _nextAppShortName; }

    const engine::FieldTable& Fields() const override;

  protected:
    void Start() override;

  private:
    void ShowNextStep();

    // Short name in the app catalogue of the application this page advertises.
    std::string _nextAppShortName = "colors";
    QuillfernLib::NativePlugins::NativePluginFactory _nativePluginFactory;
    engine::Subscription _showNextStepClick;
};

}  // namespace game
