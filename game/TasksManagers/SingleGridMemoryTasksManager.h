#pragma once
// What the memory exercises of the all-in-one product share: a single grid of Width x Height cards
// whose pairs are the first names of a list, in list order; no finishing voice, and the host's own
// buttons and completion report instead of the rewards room. Each exercise says which list.

#include <string>
#include <vector>

#include "game/TasksManagers/MemoryTasksManager.h"

namespace game {

class SingleGridMemoryTasksManager : public MemoryTasksManager {
  public:
    int Height = 0;
    int Width = 0;

    int GetTasksCount() const override { return 1; }
    MemoryGameTask GetTask(int index) const override;
    // The first answersCount names of the list (all of them when there are fewer).
    std::vector<std::string> GetAnswers(int answersCount) override;
    // Counts the reward at once: `showScoreScreen` gets a zero duration.
    void AllTasksSolved(const ShowScoreScreenCallback& showScoreScreen) override;

    void OnGameFinish() override;
    void SetNavigationButtons(const std::vector<engine::SceneObject*>& navigationButtons,
                              engine::Scene* scene,
                              QuillfernLib::Layout::Position homeButtonPosition) override;
    void SetRepeatAssignmentButton(engine::SceneObject* existingButton, RepeatAssignmentAction repeatAction,
                                   engine::Scene* scene, QuillfernLib::Layout::Position position) override;

  protected:
    // The names whose first ones make the grid's pairs.
    virtual const std::vector<std::string>& PairNames() const = 0;
};

}  // namespace game
