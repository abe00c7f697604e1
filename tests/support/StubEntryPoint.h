#pragma once
// An entry point with nothing behind it, made current for the length of a test: enough for code that
// asks the running entry point for its load type or for a component on its object. Its object stays
// inactive, so none of the real start-up runs.

#include <memory>

#include "QuillfernLib/Application/EntryPointBase.h"
#include "engine/core/SceneObject.h"

namespace testsupport {

class StubEntryPoint : public QuillfernLib::Application::EntryPointBase {
  public:
    QuillfernLib::Pages::UIButtonSimpleBase* CreateUiButtonSimple(engine::SceneObject&) override {
        return nullptr;
    }
    QuillfernLib::ChildLock::UIButtonLockableBase* CreateUiButtonLockable(engine::SceneObject&) override {
        return nullptr;
    }
    QuillfernLib::Pages::NavigationControllerBase* InitNavigationController() override { return nullptr; }
    void SetStartPage(engine::SceneObject&) override {}
};

// Makes a stub entry point current on an inactive object of its own; the previous one comes back at the end.
class CurrentStubEntryPoint {
  public:
    CurrentStubEntryPoint()
        : _object(engine::SceneObject::CreateDetached("EntryPoint")),
          _previous(QuillfernLib::Application::EntryPointBase::Current) {
        _object->SetActive(false);
        _entryPoint = &_object->AddComponent<StubEntryPoint>();
        QuillfernLib::Application::EntryPointBase::Current = _entryPoint;
    }
    ~CurrentStubEntryPoint() { QuillfernLib::Application::EntryPointBase::Current = _previous; }
    CurrentStubEntryPoint(const CurrentStubEntryPoint&) = delete;
    CurrentStubEntryPoint& operator=(const CurrentStubEntryPoint&) = delete;

    StubEntryPoint& EntryPoint() { return *_entryPoint; }
    engine::SceneObject& Object() { return *_object; }

  private:
    std::unique_ptr<engine::SceneObject> _object;
    StubEntryPoint* _entryPoint = nullptr;
    QuillfernLib::Application::EntryPointContext* _previous;
};

}  // namespace testsupport
