/*
 * Keeps the voices in a map, mixes them block by block and queues reports of what started and
 * stopped. Control calls and Mix work on the same state under _mutex; Mix takes each voice through
 * the block and then advances _frame. Report only appends to _pending. Control calls that start or
 * stop a voice deliver the queue once the lock is released, whereas mixing leaves its reports for
 * the next DispatchEvents.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipStream.h"

namespace engine {
namespace {

// Live mixers, oldest first; the newest is current. Main thread only.
std::vector<Mixer*>& LiveMixers() {
    static std::vector<Mixer*> mixers;
    return mixers;
}

// Gain change per frame: 1/441, so going from 0 to 1 takes 441 frames and a change of 0.5 about
// half of that.
constexpr float kGlideStep = 1.0f / Mixer::GainGlideFrames;

}  // namespace

Mixer::Mixer() {
    LiveMixers().push_back(this);
}

Mixer::~Mixer() {
    auto& live = LiveMixers();
    // Removes by value, so mixers may die in any order; when the newest goes, the one made before
    // it becomes current again.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Mixer* Mixer::Current() {
    const auto& live = LiveMixers();
    return live.empty() ? nullptr : live.back();
}

std::int64_t Mixer::Frame() const {
    std::lock_guard lock(_mutex);
    return _frame;
}

std::int64_t Mixer::SecondsToFrames(double seconds) {
    if (!std::isfinite(seconds)) return 0;
    // Rounds to the nearest frame: 0.5 s is frame 22050.
    return std::llround(seconds * SampleRate);
}

float Mixer::MasterVolume() const {
    std::lock_guard lock(_mutex);
    return _master;
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(_mutex);
    _master = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

void Mixer::Render(float* out, int frames) {
    Mix(out, frames);
}

void Mixer::Advance(int frames) {
    Mix(nullptr, frames);
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(_mutex);
    // Voices add to the buffer, so it has to start at zero; with no voices this is the silence
    // that goes out.
    if (out) std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(frames) * OutputChannels);
    for (auto& [id, voice] : _voices) MixVoice(voice, out, frames);
    if (out && _master != 1.0f) {
        for (int i = 0; i < frames * OutputChannels; ++i) out[i] *= _master;
    }
    // Moves only after the voices are done, because MixVoice measures starts and ends from the
    // block's first frame.
    _frame += frames;
}

namespace {

// Adds n frames of one voice to the output, gliding its gain towards the target.
template <class Sample, class Voice>
void MixRun(Voice& v, const Sample* src, float scale, int channels, int right, float* dst, int n) {
    // Exact comparison works here because the glide below assigns the target itself on its last
    // step.
    if (v.currentGain == v.gain) {
        const float g = v.gain * scale;
        for (int i = 0; i < n; ++i, src += channels, dst += Mixer::OutputChannels) {
            dst[0] += float(src[0]) * g;
            dst[1] += float(src[right]) * g;
        }
        return;
    }
    for (int i = 0; i < n; ++i, src += channels, dst += Mixer::OutputChannels) {
        const float diff = v.gain - v.currentGain;
        // Snapping within one step of the target keeps the gain from swinging around it forever.
        v.currentGain =
            std::abs(diff) <= kGlideStep ? v.gain : v.currentGain + std::copysign(kGlideStep, diff);
        const float g = v.currentGain * scale;
        dst[0] += float(src[0]) * g;
        dst[1] += float(src[right]) * g;
    }
}

// Where MixRun's glide would have taken the gain after n frames.
template <class Voice>
void SkipGlide(Voice& v, int n) {
    if (v.currentGain == v.gain) return;
    const float diff = v.gain - v.currentGain;
    // Done in one go instead of per frame: 100 frames cover 100/441, so a gain of 0 heading for 1
    // ends near 0.227.
    const float reach = kGlideStep * static_cast<float>(n);
    v.currentGain = std::abs(diff) <= reach ? v.gain : v.currentGain + std::copysign(reach, diff);
}

}  // namespace

void Mixer::MixVoice(Voice& v, float* out, int frames) {
    if (v.state == VoiceState::Stopped || !v.clip) return;
    int k = 0;
    if (v.state == VoiceState::Scheduled) {
        // For a block of 441 frames at frame 1000, a start at 1200 gives k = 200, while a start at
        // 1441 waits for the next block. Schedule never sets a start behind the clock, so k is not
        // negative.
        if (v.startFrame >= _frame + frames) return;
        k = static_cast<int>(v.startFrame - _frame);
        v.state = VoiceState::Playing;
        v.currentGain = v.gain;
        Report(v, AudioEventKind::Started, AudioStopReason::None, v.startFrame, true);
    }
    const int channels = v.clip->Channels();
    const std::int64_t length = v.clip->MixFrames();
    // Offset of the right sample within a frame; 0 for mono sends the single sample to both
    // outputs.
    const int right = channels == 2 ? 1 : 0;
    while (k < frames) {
        // A run stops at the block's end or the clip's end, whichever is nearer. With 441 frames
        // to fill at position 900 of a looping 1000-frame clip, the first pass does 100 and the
        // next does 341 from position 0.
        int n = static_cast<int>(std::min<std::int64_t>(frames - k, length - v.position));
        float* dst = out ? out + static_cast<std::ptrdiff_t>(k) * OutputChannels : nullptr;
        if (!dst) {
            SkipGlide(v, n);
        } else if (v.stream) {
            int got = 0;
            const std::int16_t* src = v.stream->Read(v.position, n, got);
            // The stream may give less than asked for; k and the position must advance only by
            // what was mixed, and the next pass fetches the rest.
            n = got;
            MixRun(v, src, v.clip->MixScale(), channels, right, dst, n);
        } else if (v.clip->Streamed()) {
            // Its data did not open (it did at load): silence, for as long as the clip lasts.
        } else if (v.clip->SixteenBit()) {
            MixRun(v, v.clip->MixData16().data() + v.position * channels, v.clip->MixScale(), channels, right,
                   dst, n);
        } else {
            MixRun(v, v.clip->MixData().data() + v.position * channels, 1.0f, channels, right, dst, n);
        }
        k += n;
        v.position += n;
        if (v.position >= length) {
            v.position = 0;
            if (!v.loop) {
                v.state = VoiceState::Stopped;
                // Reported here rather than through StopLocked, which would give the block's first
                // frame. With _frame at 1000 and k at 300, the end is frame 1300, one past the
                // last frame heard.
                Report(v, AudioEventKind::Stopped, AudioStopReason::End, _frame + k, true);
                return;
            }
        }
    }
}

Mixer::VoiceId Mixer::CreateVoice(Handle<AudioSource> owner) {
    std::lock_guard lock(_mutex);
    // Ids count up and are not reused, so an old id can not reach a newer voice.
    const VoiceId id = _nextId++;
    _voices[id].owner = std::move(owner);
    return id;
}

void Mixer::DestroyVoice(VoiceId id, bool reportOwner) {
    std::shared_ptr<const AudioClip> released;  // freed outside the lock
    std::unique_ptr<ClipStream> releasedStream;
    {
        std::lock_guard lock(_mutex);
        auto it = _voices.find(id);
        if (it == _voices.end()) return;
        // Has to precede StopLocked, whose report copies the owner.
        if (!reportOwner) it->second.owner.Reset();
        StopLocked(it->second, AudioStopReason::Stop);
        released = std::move(it->second.clip);
        releasedStream = std::move(it->second.stream);
        _voices.erase(it);
    }
    DispatchEvents();
}

void Mixer::SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
    // Opening a stream reads its headers: outside the lock. The old clip and stream are freed
    // outside it too.
    std::unique_ptr<ClipStream> stream = ClipStream::Open(clip);
    {
        std::lock_guard lock(_mutex);
        Voice* v = Find(id);
        if (!v) return;
        // Sending the same clip again leaves a sounding voice alone; the stream just opened is
        // dropped.
        if (v->clip == clip) return;
        // Runs before the swap and the new name, so that the report carries the old clip's name.
        StopLocked(*v, AudioStopReason::Stop);
        // The swaps leave the old pair in the parameter and the local, which outlive the inner
        // block and its lock.
        std::swap(v->clip, clip);
        std::swap(v->stream, stream);
        v->clipName = v->clip ? v->clip->Name() : std::string();
    }
    DispatchEvents();
}

void Mixer::SetGain(VoiceId id, float gain) {
    std::lock_guard lock(_mutex);
    Voice* v = Find(id);
    if (!v) return;
    v->gain = std::isfinite(gain) ? std::max(gain, 0.0f) : 0.0f;
    // Only a sounding voice glides; a waiting or stopped one takes the new gain at once.
    if (v->state != VoiceState::Playing) v->currentGain = v->gain;
}

void Mixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(_mutex);
    if (Voice* v = Find(id)) v->loop = loop;
}

void Mixer::Schedule(VoiceId id, std::int64_t startFrame, std::int64_t position) {
    {
        std::lock_guard lock(_mutex);
        Voice* v = Find(id);
        if (!v || !v->clip) return;
        // Reports the replaced start or sound before its state is overwritten; a stopped voice
        // reports nothing.
        StopLocked(*v, AudioStopReason::Replace);
        v->state = VoiceState::Scheduled;
        // Keeps the start from falling behind the clock, which MixVoice relies on when it
        // subtracts _frame.
        v->startFrame = std::max(startFrame, _frame);
        // Needs a clip of at least one frame. In a 1000-frame clip, position 5000 becomes 999.
        v->position = std::clamp<std::int64_t>(position, 0, v->clip->MixFrames() - 1);
        v->currentGain = v->gain;
        Report(*v, AudioEventKind::Scheduled, AudioStopReason::None, v->startFrame, false);
    }
    DispatchEvents();
}

void Mixer::Stop(VoiceId id) {
    {
        std::lock_guard lock(_mutex);
        Voice* v = Find(id);
        if (!v) return;
        StopLocked(*v, AudioStopReason::Stop);
        v->position = 0;
    }
    DispatchEvents();
}

void Mixer::StopAll() {
    {
        std::lock_guard lock(_mutex);
        for (auto& [id, voice] : _voices) {
            StopLocked(voice, AudioStopReason::Stop);
            voice.position = 0;
        }
    }
    DispatchEvents();
}

void Mixer::Seek(VoiceId id, std::int64_t position) {
    std::lock_guard lock(_mutex);
    Voice* v = Find(id);
    if (!v || !v->clip || v->state == VoiceState::Stopped) return;
    // A stream is not told: its next Read sees a position outside its chunk and seeks then.
    v->position = std::clamp<std::int64_t>(position, 0, v->clip->MixFrames() - 1);
}

VoiceStatus Mixer::Status(VoiceId id) const {
    std::lock_guard lock(_mutex);
    const Voice* v = Find(id);
    // An unknown id reads as a stopped voice at position 0.
    if (!v) return {};
    return {v->state, v->position, v->startFrame};
}

int Mixer::ActiveVoiceCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(
        _voices.begin(), _voices.end(), [](const auto& p) { return p.second.state != VoiceState::Stopped; }));
}

void Mixer::DispatchEvents() {
    // An observer that plays or stops a sound lands here again; the outer loop delivers its reports.
    if (_dispatching) return;
    _dispatching = true;
    // Clears the flag on the way out even if an observer throws; left set, it would block later
    // deliveries.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{_dispatching};
    // Repeats until the queue is empty, since observers can add reports while a batch is
    // delivered.
    for (;;) {
        std::vector<AudioEvent> batch;
        {
            std::lock_guard lock(_mutex);
            // Taking the batch out lets observers run without the lock. They may call back into
            // the mixer, and std::mutex can not be locked twice by one thread.
            batch.swap(_pending);
        }
        if (batch.empty()) break;
        for (const AudioEvent& e : batch) OnAudioEvent.Invoke(e);
    }
}

Mixer::Voice* Mixer::Find(VoiceId id) {
    auto it = _voices.find(id);
    return it == _voices.end() ? nullptr : &it->second;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    auto it = _voices.find(id);
    return it == _voices.end() ? nullptr : &it->second;
}

void Mixer::Report(const Voice& v, AudioEventKind kind, AudioStopReason reason, std::int64_t frame,
                   bool started) {
    AudioEvent e;
    e.kind = kind;
    e.reason = reason;
    e.started = started;
    e.clip = v.clipName;
    e.frame = frame;
    e.time = FramesToSeconds(frame);
    e.source = v.owner;
    // Callers hold _mutex, which guards _pending against the mixing thread.
    _pending.push_back(std::move(e));
}

void Mixer::StopLocked(Voice& v, AudioStopReason reason) {
    if (v.state == VoiceState::Stopped) return;
    // Read before the state changes: it tells a sound cut short from a start that was cancelled
    // while waiting.
    const bool started = v.state == VoiceState::Playing;
    v.state = VoiceState::Stopped;
    Report(v, AudioEventKind::Stopped, reason, _frame, started);
}

}  // namespace engine
