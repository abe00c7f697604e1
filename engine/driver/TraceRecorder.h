#pragma once
// The trace of a run: one JSON object per line, each with the frame time `t` (seconds, to the
// millisecond; simulated time when headless) and the kind of event `ev`:
//
//   {"t":1.250,"ev":"navigate","request":"NavitageTo","from":"StartMenu","to":"SelectGame",...}
//   {"t":1.250,"ev":"page","page":"SelectGame","callback":"OnNavigatedTo"}
//   {"t":1.267,"ev":"sound","kind":"scheduled","name":"RobotVoiceOver/hello","at":1.750}
//   {"t":1.267,"ev":"log","level":"warning","text":"..."}
//   {"t":2.000,"ev":"pref","op":"set","key":"LaunchCountValue","value":2}
//   {"t":9.000,"ev":"quit"}
//
// Everything emitted through Trace, every log line, every preference write, every quit request and,
// once ListenTo names the mixer, every sound scheduled, started and stopped (`at` is the mixer's time
// of the start or stop). Lines are kept in memory and, when an output is given, written and flushed
// at once, so that a trace survives a crash.
//
// The recorder listens from construction to destruction; keep one per run.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/audio/AudioEvent.h"
#include "engine/core/Event.h"
#include "engine/trace/Trace.h"

namespace engine {

class Mixer;

class TraceRecorder {
  public:
    TraceRecorder();
    ~TraceRecorder();
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    // Also writes every line to `out` (null: memory only). The stream must outlive the recorder or
    // be replaced first.
    void WriteTo(std::ostream* out);
    // Records the mixer's reports from now on (one mixer at a time).
    void ListenTo(Mixer& mixer);

    // The name a sound goes by in the trace; the clip's name unless set. The game names sounds as its
    // media player does.
    using SoundNamer = std::function<std::string(const AudioEvent&)>;
    void SetSoundNamer(SoundNamer namer);

    // Every line so far, oldest first.
    const std::vector<std::string>& Lines() const { return _lines; }
    // The lines recorded since the last call (all of them at the first call).
    std::vector<std::string> TakeNewLines();

    // One line: `{"t":<time>,"ev":<name>,<fields>}`.
    static std::string FormatLine(double time, const TraceEvent& event);

  private:
    void Record(const TraceEvent& event);
    void OnAudio(const AudioEvent& event);

    std::vector<std::string> _lines;
    std::size_t _taken = 0;
    std::ostream* _out = nullptr;
    SoundNamer _namer;
    int _traceToken = 0;
    int _logToken = 0;
    int _prefsToken = 0;
    int _quitToken = 0;
    Subscription _mixerSubscription;
};

}  // namespace engine
