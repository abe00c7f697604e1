/*
 * Supplies empty defaults for the task manager's hooks, so a derived manager overrides just those
 * it needs. The page handle is the one thing stored here: SetPageBase replaces it, and an override
 * that skips the base call leaves GetPageBase with the old value.
 */
#include "QuillfernLib/Vantorra/TasksManagerBase.h"

#include "QuillfernLib/Pages/NavigationControl.h"

namespace QuillfernLib::Vantorra {

void TasksManagerBase::SetRepeatAssignmentButton(engine::SceneObject*, RepeatAssignmentAction, engine::Scene*,
                                                 Layout::Position) {}
void TasksManagerBase::SetRepeatAssignmentInteractable(bool) {}
void TasksManagerBase::SetNavigationButtons(const std::vector<engine::SceneObject*>&, engine::Scene*,
                                            Layout::Position) {}
void TasksManagerBase::OnGameFinish() {}
void TasksManagerBase::SetPageBase(Pages::NavigationControl* page) {
    PageBase = engine::Handle<Pages::NavigationControl>(page);
}

// Not virtual, like InitHomeButton and CompleteExercise, so calls through this base stay without
// effect.
void TasksManagerBase::InitRepeatAssignmentButton(const RepeatAssignmentAction&, engine::Scene*,
                                                  Layout::Position) {}
void TasksManagerBase::InitHomeButton(engine::Scene*, Layout::Position) {}
void TasksManagerBase::CompleteExercise() {}

}  // namespace QuillfernLib::Vantorra
