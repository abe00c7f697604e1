/*
 * Supplies the shared behaviour of single-grid memory exercises, leaving the choice of names to
 * PairNames. The names go out in list order without a shuffle, so a derived class decides by its
 * order which ones are used.
 */
#include "game/TasksManagers/SingleGridMemoryTasksManager.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace game {

// Any index gives the same grid, built from the current Width and Height.
MemoryGameTask SingleGridMemoryTasksManager::GetTask(int) const {
    return MemoryGameTask{Width, Height};
}

std::vector<std::string> SingleGridMemoryTasksManager::GetAnswers(int answersCount) {
    const std::vector<std::string>& names = PairNames();
    // The count stays between 0 and the list's size, so the end iterator cannot pass the list: 3
    // names and a count of 5 give 3, a count of -1 gives 0.
    const auto count = std::min(names.size(), static_cast<std::size_t>(std::max(answersCount, 0)));
    return {names.begin(), names.begin() + static_cast<std::ptrdiff_t>(count)};
}

void SingleGridMemoryTasksManager::AllTasksSolved(const ShowScoreScreenCallback& showScoreScreen) {
    // An empty callback is skipped, as calling it would throw std::bad_function_call.
    if (showScoreScreen) showScoreScreen(std::chrono::milliseconds(0));
}

void SingleGridMemoryTasksManager::OnGameFinish() {
    CompleteExercise();
}

void SingleGridMemoryTasksManager::SetNavigationButtons(
    const std::vector<engine::SceneObject*>& navigationButtons, engine::Scene* scene,
    QuillfernLib::Layout::Position homeButtonPosition) {
    for (engine::SceneObject* button : navigationButtons) {
        if (button) button->SetActive(false);
    }
    InitHomeButton(scene, homeButtonPosition);
}

void SingleGridMemoryTasksManager::SetRepeatAssignmentButton(engine::SceneObject*,
                                                             RepeatAssignmentAction repeatAction,
                                                             engine::Scene* scene,
                                                             QuillfernLib::Layout::Position position) {
    InitRepeatAssignmentButton(repeatAction, scene, position);
}

}  // namespace game
