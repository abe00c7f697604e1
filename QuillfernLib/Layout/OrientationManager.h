#pragma once
// Reports when the screen turns between portrait and landscape. The engine's screen has a size but no
// orientation sensor: the orientation is read from the logical screen's shape (wider than high:
// landscape), which changes when the window or the command line changes the screen size.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace QuillfernLib::Layout {

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4
};

const char* ScreenOrientationName(ScreenOrientation orientation);
// The orientation of the logical screen now: LandscapeLeft when it is at least as wide as high, else
// Portrait.
ScreenOrientation CurrentScreenOrientation();

class OrientationManager : public engine::Component {
  public:
    // Raised with the new orientation by any manager that sees it change.
    static engine::Event<OrientationManager, ScreenOrientation> orientationChangedEvent;

    // Logs the orientation every frame.
    void SetDebugMode(bool debugMode) { _debugMode = debugMode; }
    ScreenOrientation Orientation() const { return _orientation; }

    const engine::FieldTable& Fields() const override;

  protected:
    void Start() override;
    void Update() override;

  private:
    bool _debugMode = false;
    ScreenOrientation _orientation = ScreenOrientation::Unknown;
};

}  // namespace QuillfernLib::Layout
