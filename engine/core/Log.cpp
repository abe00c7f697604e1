/*
 * Sends each line to standard error, if that is on, and then to the registered sinks in the order
 * they were added. Sinks, token counter and the standard error switch share one static state.
 * LogCapture is itself such a sink: it registers in its constructor, collects lines, and
 * unregisters in its destructor.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextToken = 1;
    bool standardError = true;
};

// Built on first use, so logging works even from constructors of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // A string_view need not end in a null character, which the %s below requires; sinks take a
    // std::string too.
    const std::string line(text);
    if (s.standardError) {
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.c_str());
    }
    // A sink may add or remove sinks while it runs: dispatch over a copy.
    const auto sinks = s.sinks;
    for (const auto& [token, sink] : sinks) sink(level, line);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    // Tokens count up and are not handed out again, so removing the same token twice does nothing
    // the second time.
    const int token = s.nextToken++;
    s.sinks.emplace_back(token, std::move(sink));
    return token;
}

void Log::RemoveSink(int token) {
    auto& sinks = State().sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [&](const auto& p) { return p.first == token; }),
                sinks.end());
}

void Log::SetStandardError(bool enabled) {
    State().standardError = enabled;
}

LogCapture::LogCapture(bool silenceStandardError) : _silenced(silenceStandardError) {
    // The sink holds this object's address, which is why a capture cannot be copied.
    _token = Log::AddSink([this](LogLevel level, const std::string& text) {
        _lines.push_back({level, text});
    });
    if (_silenced) Log::SetStandardError(false);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_token);
    if (_silenced) Log::SetStandardError(true);
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

// Compares whole lines, not parts: after "disk full" is logged, Count("disk") is 0.
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(_lines.begin(), _lines.end(), [&](const Line& l) { return l.text == text; }));
}

}  // namespace engine
