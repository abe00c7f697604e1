#pragma once
// A component that animates its object and everything below it, and can tell how many frames a
// second its changes need to look smooth: a slow idle loop (a light turning, a toy breathing)
// needs far fewer than the screen's rate. The window draws no more often than that while such
// changes are all that changes on the screen.

#include "engine/core/Component.h"

namespace engine {

class FrameRateSource : public Component {
  public:
    // Frames a second the changes it makes now need; 0: every frame the screen can show.
    virtual int FrameRateNeeded() const = 0;
};

}  // namespace engine
