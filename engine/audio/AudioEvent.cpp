/*
 * Maps the mixer's event kinds and stop reasons to fixed lowercase words. They are string
 * literals, so callers may keep the pointers and must not free them.
 */
#include "engine/audio/AudioEvent.h"

namespace engine {

const char* AudioEventKindName(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Scheduled:
            return "scheduled";
        case AudioEventKind::Started:
            return "started";
        case AudioEventKind::Stopped:
            return "stopped";
    }
    // Reached only by a value outside the enumerators listed above.
    return "scheduled";
}

const char* AudioStopReasonName(AudioStopReason reason) {
    switch (reason) {
        case AudioStopReason::None:
            return "none";
        case AudioStopReason::Stop:
            return "stop";
        case AudioStopReason::End:
            return "end";
        case AudioStopReason::Replace:
            return "replace";
    }
    return "none";
}

}  // namespace engine
