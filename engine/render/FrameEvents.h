#pragma once
// Notifications about frames reaching the screen. The backend raises Drawn after each frame it has
// composed for display (headless: each frame whose draw list was collected, even when nothing asked
// for its pixels), so that components can wait until they have really been shown.

#include "engine/core/Event.h"

namespace engine {

class FrameEvents {
  public:
    static Event<FrameEvents>& Drawn();
    // Called by whatever presents frames: the backend, or a test runner standing in for it.
    static void RaiseDrawn();
};

}  // namespace engine
