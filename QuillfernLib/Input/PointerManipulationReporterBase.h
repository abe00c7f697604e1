#pragma once
// Once a frame, the pointers inside an area: the touches in it or, when no touch is in it, the left
// mouse button. Raises Manipulated with the list every frame while any pointer is in the area, then
// once with an empty list. Which pointer to follow, hit-testing and dragging are the subscribers'.
//
// A touch that began outside and moved in is first reported as Move, never Down; one that leaves the
// area is dropped, so it never reports its Up. The mouse reports Down when it enters the area held,
// and Up at the first position outside.

#include <vector>

#include "QuillfernLib/Input/Pointer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace QuillfernLib::Input {

class PointerManipulationReporterBase;

// (sender, the frame's pointers)
using ManipulatedEventHandler = engine::Event<PointerManipulationReporterBase,
                                              PointerManipulationReporterBase&, const std::vector<Pointer>&>;

class PointerManipulationReporterBase : public engine::Component {
  public:
    ManipulatedEventHandler Manipulated;

  protected:
    // Is the screen point (pixels, origin bottom left) inside the area?
    virtual bool IsPointInner(const engine::Vector3& point) const = 0;
    virtual void OnManipulated(const std::vector<Pointer>& args);

    void OnEnable() override;
    void Update() override;

    // The touches inside the area, in the engine's order.
    std::vector<Pointer> TouchPointers() const;
    // The mouse's pointer, if any; updates the following state.
    std::vector<Pointer> MousePointers();

    // A mouse Down was reported and its Up not yet.
    bool _wasLMBDown = false;
    // The last event raised was empty, or none was raised since enabling.
    bool _pointsCountEqualZero = true;

  private:
    engine::Vector3 _lastMousePosition{0.0f};
};

}  // namespace QuillfernLib::Input
