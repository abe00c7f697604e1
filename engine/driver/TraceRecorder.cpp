/*
 * Turns trace events, log messages, preference writes, quit requests and mixer events into
 * one-line JSON records. The constructor registers callbacks with the global sources, while a
 * mixer is heard only after ListenTo. Everything ends in Record, which stamps the time, keeps the
 * line in memory and copies it to the output stream if one is set. TakeNewLines hands out the kept
 * lines in batches, independently of that stream.
 */
#include "engine/driver/TraceRecorder.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "engine/audio/Mixer.h"
#include "engine/core/FieldJson.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {

namespace {

// Seconds to the millisecond, always with three decimals so that lines line up and compare as text.
std::string Seconds(double seconds) {
    if (!std::isfinite(seconds)) return "null";
    char buf[32];
    // Adding 0.0 turns negative zero into plain zero: -0.0004 rounds to -0.0 and would otherwise
    // print as "-0.000".
    std::snprintf(buf, sizeof buf, "%.3f", std::round(seconds * 1000.0) / 1000.0 + 0.0);
    return buf;
}

// Preference values come as text; numbers stay numbers unless they are not JSON ones (inf, nan).
bool IsJsonNumber(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == 'e' ||
              c == 'E')) {
            return false;
        }
    }
    return true;
}

TraceEvent PrefsEvent(const PrefsWrite& w) {
    TraceEvent e{"pref", {}};
    switch (w.kind) {
        case PrefsWrite::Kind::Int:
        case PrefsWrite::Kind::Float:
            if (IsJsonNumber(w.value)) {
                e.fields = {{"op", "set"}, {"key", w.key}, TraceField::Json("value", w.value)};
            } else {
                e.fields = {{"op", "set"}, {"key", w.key}, {"value", w.value}};
            }
            break;
        // Stays text even when it looks numeric, so a string "12" can be told from an integer 12
        // in the trace.
        case PrefsWrite::Kind::String:
            e.fields = {{"op", "set"}, {"key", w.key}, {"value", w.value}};
            break;
        case PrefsWrite::Kind::DeleteKey:
            e.fields = {{"op", "delete"}, {"key", w.key}};
            break;
        case PrefsWrite::Kind::DeleteAll:
            e.fields = {{"op", "deleteAll"}};
            break;
    }
    return e;
}

}  // namespace

TraceRecorder::TraceRecorder() {
    // The callbacks capture this, so the recorder must stay at its address while registered; each
    // token is kept for the destructor to unregister with.
    _traceToken = Trace::AddListener([this](const TraceEvent& e) { Record(e); });
    _logToken = Log::AddSink([this](LogLevel level, const std::string& text) {
        Record({"log", {{"level", LogLevelName(level)}, {"text", text}}});
    });
    _prefsToken = PlayerPrefs::AddWriteObserver([this](const PrefsWrite& w) { Record(PrefsEvent(w)); });
    _quitToken = Application::AddQuitListener([this] { Record({"quit", {}}); });
}

TraceRecorder::~TraceRecorder() {
    Application::RemoveQuitListener(_quitToken);
    PlayerPrefs::RemoveWriteObserver(_prefsToken);
    Log::RemoveSink(_logToken);
    Trace::RemoveListener(_traceToken);
}

// The stream is not owned and must outlive its use here; null stops the writing. Lines recorded
// earlier are not written to it.
void TraceRecorder::WriteTo(std::ostream* out) {
    _out = out;
}

void TraceRecorder::ListenTo(Mixer& mixer) {
    _mixerSubscription = mixer.OnAudioEvent.Subscribe([this](const AudioEvent& e) { OnAudio(e); });
}

void TraceRecorder::SetSoundNamer(SoundNamer namer) {
    _namer = std::move(namer);
}

std::vector<std::string> TraceRecorder::TakeNewLines() {
    // _taken counts the lines already handed out. With five lines and _taken at 3, this returns
    // the last two and the next call starts at 5. The lines themselves stay in _lines.
    std::vector<std::string> out(_lines.begin() + static_cast<std::ptrdiff_t>(_taken), _lines.end());
    _taken = _lines.size();
    return out;
}

std::string TraceRecorder::FormatLine(double time, const TraceEvent& event) {
    std::string line = "{\"t\":" + Seconds(time) + ",\"ev\":" + JsonQuote(event.name);
    const std::string members = TraceMembersJson(event.fields);
    // An event without fields gets no comma, as in {"t":1.500,"ev":"quit"}.
    if (!members.empty()) line += "," + members;
    return line + "}";
}

void TraceRecorder::Record(const TraceEvent& event) {
    _lines.push_back(FormatLine(Time::realtimeSinceStartup(), event));
    if (_out) {
        *_out << _lines.back() << '\n';
        // Flushed per line, so a reader following the output sees each event at once and an abrupt
        // end loses none already recorded.
        _out->flush();
    }
}

void TraceRecorder::OnAudio(const AudioEvent& e) {
    const std::string name = _namer ? _namer(e) : e.clip;
    // "at" is the time carried by the audio event, while the line's "t" is when it was recorded;
    // the two can differ.
    TraceEvent event{
        "sound",
        {{"kind", AudioEventKindName(e.kind)}, {"name", name}, TraceField::Json("at", Seconds(e.time))}};
    if (e.kind == AudioEventKind::Stopped) {
        event.fields.emplace_back("reason", AudioStopReasonName(e.reason));
        event.fields.emplace_back("started", e.started);
    }
    Record(event);
}

}  // namespace engine
