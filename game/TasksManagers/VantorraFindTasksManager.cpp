/*
 * Connects the find activity to the host's controls: the page's navigation buttons are switched
 * off, the home and repeat buttons are requested through the Init helpers, and finishing ends in
 * CompleteExercise.
 */
#include "game/TasksManagers/VantorraFindTasksManager.h"

#include "engine/core/SceneObject.h"

namespace game {

// The same three answers as VantorraTasksManager gives: the host supplies the buttons and the end.
void VantorraFindTasksManager::SetRepeatAssignmentButton(engine::SceneObject*,
                                                         RepeatAssignmentAction repeatAction,
                                                         engine::Scene* scene,
                                                         QuillfernLib::Layout::Position position) {
    // The page's own button is left unnamed and untouched here; only the action, scene and
    // position are passed on.
    InitRepeatAssignmentButton(repeatAction, scene, position);
}

void VantorraFindTasksManager::SetNavigationButtons(
    const std::vector<engine::SceneObject*>& navigationButtons, engine::Scene* scene,
    QuillfernLib::Layout::Position homeButtonPosition) {
    for (engine::SceneObject* button : navigationButtons) {
        // The list may hold null entries, which are passed over.
        if (button) button->SetActive(false);
    }
    InitHomeButton(scene, homeButtonPosition);
}

void VantorraFindTasksManager::OnGameFinish() {
    CompleteExercise();
}

}  // namespace game
