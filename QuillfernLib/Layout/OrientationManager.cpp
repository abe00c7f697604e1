/*
 * Polls the screen's shape every frame and raises an event when it differs from the remembered
 * orientation. The event is static, so a subscriber hears every manager, and two running managers
 * each raise it for the same turn. Start takes the first reading silently, so a listener that
 * needs the orientation at the beginning has to ask for it.
 */
#include "QuillfernLib/Layout/OrientationManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

namespace QuillfernLib::Layout {

engine::Event<OrientationManager, ScreenOrientation> OrientationManager::orientationChangedEvent;

const char* ScreenOrientationName(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Unknown:
            return "Unknown";
        case ScreenOrientation::Portrait:
            return "Portrait";
        case ScreenOrientation::PortraitUpsideDown:
            return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft:
            return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight:
            return "LandscapeRight";
    }
    // Reached only by a value outside the enum, such as a number cast to it.
    return "Unknown";
}

ScreenOrientation CurrentScreenOrientation() {
    // A size cannot tell one landscape from the other, so LandscapeRight and PortraitUpsideDown
    // are never returned.
    return engine::Screen::width() >= engine::Screen::height() ? ScreenOrientation::LandscapeLeft
                                                               : ScreenOrientation::Portrait;
}

void OrientationManager::Start() {
    _orientation = CurrentScreenOrientation();
}

void OrientationManager::Update() {
    const ScreenOrientation now = CurrentScreenOrientation();
    if (_debugMode) engine::Log::Info(std::string("Screen.orientation = ") + ScreenOrientationName(now));
    if (now != _orientation) {
        // Stored before the event goes out, so a handler that reads Orientation() gets the new
        // value.
        _orientation = now;
        orientationChangedEvent.Invoke(now);
    }
}

const engine::FieldTable& OrientationManager::Fields() const {
    static const auto table = engine::FieldTable::Of<OrientationManager>()
                                  .Add("_debugMode", &OrientationManager::_debugMode)
                                  .Add("_orientation", &OrientationManager::_orientation);
    return table;
}

}  // namespace QuillfernLib::Layout
