#pragma once
// What the mixer reports to its observers, on the main thread, in the order it happened.

#include <cstdint>
#include <string>

#include "engine/core/Handle.h"

namespace engine {

class AudioSource;

enum class AudioEventKind {
    Scheduled,  // Play or PlayDelayed was called; time is when the sound is due to start
    Started,    // the sound's first frame was mixed; time is that frame
    Stopped,    // the sound ended or a pending start was dropped; time is the frame after the last one
};

enum class AudioStopReason {
    None,
    Stop,     // Stop(), StopAll(), the source disabled or destroyed, or its clip changed
    End,      // a one-shot clip played to its last frame
    Replace,  // a new Play or PlayDelayed on the same source took over
};

struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Scheduled;
    AudioStopReason reason = AudioStopReason::None;
    // For Stopped: whether the sound had begun (false: a scheduled start was cancelled).
    bool started = false;
    std::string clip;
    // Mixer time: frames since the mixer was created, and the same in seconds.
    std::int64_t frame = 0;
    double time = 0.0;
    Handle<AudioSource> source;
};

const char* AudioEventKindName(AudioEventKind kind);
const char* AudioStopReasonName(AudioStopReason reason);

}  // namespace engine
