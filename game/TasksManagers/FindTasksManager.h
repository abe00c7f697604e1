#pragma once
// The find activity's task manager in this game: one visit of the find page is one task, and the tasks
// go through every shape of the catalogue in one random order, then start that same order again. The
// order is made once, by Init on the first visit, and kept for the whole run of the application.

#include <string>
#include <vector>

#include "game/TasksManagers/ShapesGameTasksManager.h"

namespace game {

class ShapesTasks;

class FindTasksManager : public ShapesGameTasksManager {
  public:
    // Every shape of the catalogue, shuffled; no task is current until MoveNextTask.
    virtual void Init(const ShapesTasks& shapesTasks);
    virtual void MoveNextTask();
    // The shape of the current task; empty when the catalogue gave no shapes.
    virtual std::string GetCurrentTask() const;

    // Remembers the value: this game has no repeat button of its own, but the page's lock is visible.
    void SetRepeatAssignmentInteractable(bool interactable) override;
    bool RepeatAssignmentInteractable() const { return _repeatAssignmentInteractable; }

    const std::vector<std::string>& AllShapes() const { return _allShapes; }
    int CurrentShapeIndex() const { return _currentShapeIndex; }

  private:
    std::vector<std::string> _allShapes;
    int _currentShapeIndex = -1;
    bool _repeatAssignmentInteractable = true;
};

}  // namespace game
