#include "engine/render/FrameEvents.h"

namespace engine {

Event<>& FrameEvents::Drawn() {
    static Event<> drawn;
    return drawn;
}

}  // namespace engine
