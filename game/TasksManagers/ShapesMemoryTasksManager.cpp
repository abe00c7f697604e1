/*
 * Runs the memory activity on one fixed grid whose pairs come from the front of Shapes,
 * unshuffled. Solving it passes on a zero duration without playing a sound, and OnGameFinish then
 * reports completion.
 */
#include "game/TasksManagers/ShapesMemoryTasksManager.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace game {

// The index is ignored, so unlike the base version this one never throws.
MemoryGameTask ShapesMemoryTasksManager::GetTask(int) const {
    return MemoryGameTask{Width, Height};
}

std::vector<std::string> ShapesMemoryTasksManager::GetAnswers(int answersCount) {
    // Clamped at both ends to keep the iterator range inside Shapes: with 4 shapes, 6 gives 4, 2
    // gives the first 2 and -3 gives none.
    const auto count = std::min(Shapes.size(), static_cast<std::size_t>(std::max(answersCount, 0)));
    return {Shapes.begin(), Shapes.begin() + static_cast<std::ptrdiff_t>(count)};
}

void ShapesMemoryTasksManager::AllTasksSolved(const ShowScoreScreenCallback& showScoreScreen) {
    if (showScoreScreen) showScoreScreen(std::chrono::milliseconds(0));
}

void ShapesMemoryTasksManager::OnGameFinish() {
    CompleteExercise();
}

void ShapesMemoryTasksManager::SetNavigationButtons(
    const std::vector<engine::SceneObject*>& navigationButtons, engine::Scene* scene,
    QuillfernLib::Layout::Position homeButtonPosition) {
    for (engine::SceneObject* button : navigationButtons) {
        // Null entries in the list are skipped.
        if (button) button->SetActive(false);
    }
    InitHomeButton(scene, homeButtonPosition);
}

void ShapesMemoryTasksManager::SetRepeatAssignmentButton(engine::SceneObject*,
                                                         RepeatAssignmentAction repeatAction,
                                                         engine::Scene* scene,
                                                         QuillfernLib::Layout::Position position) {
    InitRepeatAssignmentButton(repeatAction, scene, position);
}

}  // namespace game
