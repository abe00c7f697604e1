#pragma once
// What happens around an activity, as opposed to the activity itself: which navigation buttons the
// page shows, whether it has a repeat-assignment button, and where the child goes once the activity
// is over. A page holds one task manager and calls it at fixed moments:
//   1. SetPageBase(page), then SetNavigationButtons({home button}, scene, LeftTop) on arrival;
//   2. pages with a repeat button: SetRepeatAssignmentButton, and RepeatAssignmentInteractable while
//      an assignment is voiced;
//   3. OnGameFinish once, when the finishing sound is over.
//
// A task manager is a shared data asset, not a scene object; it keeps no state of a game in progress
// unless a derived manager adds some. Every operation of this base does nothing: they are the points
// where a host product attaches its own buttons and its completion report.

#include <functional>
#include <vector>

#include "QuillfernLib/Layout/Position.h"
#include "engine/core/Asset.h"
#include "engine/core/Handle.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace QuillfernLib::Pages {
class NavigationControl;
}

namespace QuillfernLib::Vantorra {

class TasksManagerBase : public engine::Asset {
  public:
    using RepeatAssignmentAction = std::function<void()>;

    ~TasksManagerBase() override = default;

    // `existingButton` may be null: the page has no button of its own.
    virtual void SetRepeatAssignmentButton(engine::SceneObject* existingButton,
                                           RepeatAssignmentAction repeatAction, engine::Scene* scene,
                                           Layout::Position position);
    // Whether the repeat-assignment button reacts to touches.
    virtual void SetRepeatAssignmentInteractable(bool interactable);
    virtual void SetNavigationButtons(const std::vector<engine::SceneObject*>& navigationButtons,
                                      engine::Scene* scene, Layout::Position homeButtonPosition);
    virtual void OnGameFinish();
    virtual void SetPageBase(Pages::NavigationControl* page);

    void InitRepeatAssignmentButton(const RepeatAssignmentAction& repeatAction, engine::Scene* scene,
                                    Layout::Position position);
    void InitHomeButton(engine::Scene* scene, Layout::Position position);
    void CompleteExercise();

    // The page that runs the activity, or null before SetPageBase.
    Pages::NavigationControl* GetPageBase() const { return PageBase.Get(); }

  protected:
    engine::Handle<Pages::NavigationControl> PageBase;
};

}  // namespace QuillfernLib::Vantorra
