#include "engine/audio/VirtualAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kBlockFrames = 4096;
}

VirtualAudioDevice::VirtualAudioDevice(Mixer& mixer) : _mixer(&mixer) {
    _subscription = mixer.OnAudioEvent.Subscribe([this](const AudioEvent& e) { _events.push_back(e); });
}

void VirtualAudioDevice::Advance(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        if (Mixer* m = _mixer.Get()) m->DispatchEvents();
        return;
    }
    _elapsed += seconds;
    Mix(Mixer::SecondsToFrames(_elapsed) - _framesMixed);
}

void VirtualAudioDevice::AdvanceFrames(std::int64_t frames) {
    if (frames <= 0) return;
    _elapsed = Mixer::FramesToSeconds(_framesMixed + frames);
    Mix(frames);
}

void VirtualAudioDevice::Mix(std::int64_t frames) {
    Mixer* m = _mixer.Get();
    if (!m) return;
    _block.resize(static_cast<std::size_t>(kBlockFrames) * Mixer::OutputChannels);
    while (frames > 0) {
        const int n = static_cast<int>(std::min<std::int64_t>(frames, kBlockFrames));
        // Nobody hears this device: the sound itself is made only for a recording.
        if (_recording) {
            m->Render(_block.data(), n);
            _recorded.insert(_recorded.end(), _block.begin(), _block.begin() + n * Mixer::OutputChannels);
        } else {
            m->Advance(n);
        }
        frames -= n;
        _framesMixed += n;
        // Reports go out block by block, so that observers see starts and stops in time order with
        // what they themselves change in between.
        m->DispatchEvents();
    }
    m->DispatchEvents();
}

void VirtualAudioDevice::SetRecording(bool recording) {
    if (recording && !_recording) {
        _recorded.clear();
        if (Mixer* m = _mixer.Get()) _recordingStart = m->Frame();
    }
    _recording = recording;
}

void VirtualAudioDevice::ClearRecording() {
    _recorded.clear();
    if (Mixer* m = _mixer.Get()) _recordingStart = m->Frame();
}

}  // namespace engine
