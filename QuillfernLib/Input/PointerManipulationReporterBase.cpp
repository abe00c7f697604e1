/*
 * Turns the engine's polled input into one pointer list a frame and passes it to subscribers.
 * Touches are asked for first and the mouse is read only on a frame when no touch lies in the
 * area, so one list never mixes the two. A mouse press is carried from frame to frame by
 * _wasLMBDown and _lastMousePosition, while _pointsCountEqualZero keeps a run of empty frames down
 * to a single event.
 */
#include "QuillfernLib/Input/PointerManipulationReporterBase.h"

#include "engine/input/Input.h"

namespace QuillfernLib::Input {

void PointerManipulationReporterBase::OnManipulated(const std::vector<Pointer>& args) {
    Manipulated.Invoke(*this, args);
}

void PointerManipulationReporterBase::OnEnable() {
    // Counts the empty list as already sent, so a reporter enabled with no pointer in its area
    // raises nothing until one arrives.
    _pointsCountEqualZero = true;
}

void PointerManipulationReporterBase::Update() {
    std::vector<Pointer> args = TouchPointers();
    if (args.empty()) args = MousePointers();

    if (!args.empty()) {
        _pointsCountEqualZero = false;
        OnManipulated(args);
    } else if (!_pointsCountEqualZero) {
        OnManipulated(args);
        _pointsCountEqualZero = true;
    }
}

std::vector<Pointer> PointerManipulationReporterBase::TouchPointers() const {
    std::vector<Pointer> out;
    for (const engine::Touch& touch : engine::Input::touches()) {
        const engine::Vector3 position(touch.position.x, touch.position.y, 0.0f);
        if (!IsPointInner(position)) continue;
        PointerActionEnum action = PointerActionEnum::Move;
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                action = PointerActionEnum::Down;
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                action = PointerActionEnum::Up;
                break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                action = PointerActionEnum::Move;
                break;
        }
        out.emplace_back(touch.fingerId, action, position, touch.deltaPosition);
    }
    return out;
}

std::vector<Pointer> PointerManipulationReporterBase::MousePointers() {
    std::vector<Pointer> out;
    const bool held = engine::Input::GetMouseButton(engine::MouseLeft);
    // A released button still matters while a Down is open, because its Up has yet to be reported.
    if (!held && !_wasLMBDown) return out;

    const engine::Vector3 p = engine::Input::mousePosition();
    const bool inside = IsPointInner(p);
    constexpr int mouseId = -1;
    const engine::Vector2 zero(0.0f);

    if (_wasLMBDown && !held) {
        out.emplace_back(mouseId, PointerActionEnum::Up, p, zero);
        _wasLMBDown = false;
        return out;
    }
    // The button is still held here, but the press ends with the area. Clearing the flag lets a
    // return with the button held begin again with a new Down.
    if (_wasLMBDown && !inside) {
        out.emplace_back(mouseId, PointerActionEnum::Up, p, zero);
        _wasLMBDown = false;
    }
    if (held && inside && !_wasLMBDown) {
        out.emplace_back(mouseId, PointerActionEnum::Down, p, zero);
        _wasLMBDown = true;
        _lastMousePosition = p;
    } else if (held && inside && _wasLMBDown) {
        // The position is stored at Down too, so the first Move measures from the press: from
        // (100, 50) to (104, 47) gives (4, -3).
        out.emplace_back(mouseId, PointerActionEnum::Move, p,
                         engine::Vector2(p.x - _lastMousePosition.x, p.y - _lastMousePosition.y));
        _lastMousePosition = p;
    }
    return out;
}

}  // namespace QuillfernLib::Input
