/*
 * Holds one shared event, created on first use, that RaiseDrawn invokes synchronously.
 */
#include "engine/render/FrameEvents.h"

namespace engine {

Event<FrameEvents>& FrameEvents::Drawn() {
    static Event<FrameEvents> drawn;
    return drawn;
}

void FrameEvents::RaiseDrawn() {
    Drawn().Invoke();
}

}  // namespace engine
