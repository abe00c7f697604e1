#pragma once
// The pointer reporter of a page area: the area is the clip rectangle of the panel that holds the
// reporter (its own or the nearest one above). The panel must clip; its clip region is read in screen
// pixels around the screen centre, moved by the panel's local position. Points on the rectangle's
// edge are outside.

#include "QuillfernLib/Input/PointerManipulationReporterBase.h"
#include "engine/core/Handle.h"

namespace engine {
class Transform;
class UIPanel;
}  // namespace engine

namespace QuillfernLib::Input {

class PointerManipulationReporter : public PointerManipulationReporterBase {
  protected:
    void Start() override;
    bool IsPointInner(const engine::Vector3& point) const override;

  private:
    engine::Handle<engine::UIPanel> _uiPanel;
    engine::Handle<engine::Transform> _panelTransform;
};

}  // namespace QuillfernLib::Input
