#pragma once
// The memory activity as one exercise of the all-in-one product: a single grid of Width x Height
// cards whose pairs are the first shapes of Shapes, in list order; no finishing voice, and the host's
// own buttons and completion report instead of the rewards room.

#include "game/TasksManagers/MemoryTasksManager.h"

namespace game {

class ShapesMemoryTasksManager : public MemoryTasksManager {
  public:
    int Height = 0;
    int Width = 0;
    std::vector<std::string> Shapes;

    int GetTasksCount() const override { return 1; }
    MemoryGameTask GetTask(int index) const override;
    // The first answersCount of Shapes (all of them when there are fewer).
    std::vector<std::string> GetAnswers(int answersCount) override;
    // Counts the reward at once: `showScoreScreen` gets a zero duration.
    void AllTasksSolved(const ShowScoreScreenCallback& showScoreScreen) override;

    void OnGameFinish() override;
    void SetNavigationButtons(const std::vector<engine::SceneObject*>& navigationButtons,
                              engine::Scene* scene,
                              QuillfernLib::Layout::Position homeButtonPosition) override;
    void SetRepeatAssignmentButton(engine::SceneObject* existingButton, RepeatAssignmentAction repeatAction,
                                   engine::Scene* scene, QuillfernLib::Layout::Position position) override;
};

}  // namespace game
