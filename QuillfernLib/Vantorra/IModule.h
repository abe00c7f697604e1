#pragma once
// The page side of the task-manager contract: a host hands an activity page its task manager before
// the page is shown. Without a host the page keeps the manager its scene gave it.

#include <memory>

namespace QuillfernLib::Vantorra {

class TasksManagerBase;

class IModule {
  public:
    virtual ~IModule() = default;
    virtual void SetTasksManager(std::shared_ptr<TasksManagerBase> tasksManager) = 0;
};

}  // namespace QuillfernLib::Vantorra
