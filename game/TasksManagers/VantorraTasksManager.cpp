/*
 * Replaces the page's navigation with the host's: existing buttons are deactivated before the home
 * button is requested, the repeat action is forwarded with its scene and position, and the finish
 * goes to CompleteExercise.
 */
#include "game/TasksManagers/VantorraTasksManager.h"

#include "engine/core/SceneObject.h"

namespace game {

void VantorraTasksManager::SetRepeatAssignmentButton(engine::SceneObject*,
                                                     RepeatAssignmentAction repeatAction,
                                                     engine::Scene* scene,
                                                     QuillfernLib::Layout::Position position) {
    InitRepeatAssignmentButton(repeatAction, scene, position);
}

void VantorraTasksManager::SetNavigationButtons(const std::vector<engine::SceneObject*>& navigationButtons,
                                                engine::Scene* scene,
                                                QuillfernLib::Layout::Position homeButtonPosition) {
    for (engine::SceneObject* button : navigationButtons) {
        // Deactivated buttons remain in the list and are not destroyed; null entries are skipped.
        if (button) button->SetActive(false);
    }
    InitHomeButton(scene, homeButtonPosition);
}

void VantorraTasksManager::OnGameFinish() {
    CompleteExercise();
}

}  // namespace game
