/*
 * Translates platforms to and from text and picks the build's own platform by preprocessor tests.
 * It keeps no override, so DetectedRuntimePlatform gives the same answer throughout a run.
 */
#include "engine/platform/RuntimePlatform.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Each name returned here, once lowered, is also a key in ParseRuntimePlatform, so the two must be
// extended together for names to survive a round trip.
const char* RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Linux:
            return "Linux";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::WebGL:
            return "WebGL";
        case RuntimePlatform::Other:
            return "Other";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "Other";
}

std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view name) {
    // Keys must be lower case, because only the input is lowered. The size is written out: a
    // further entry needs a larger number, and a number too large would add empty keys that match
    // an empty name.
    static const std::array<std::pair<std::string_view, RuntimePlatform>, 12> Names{{
        {"linux", RuntimePlatform::Linux},
        {"android", RuntimePlatform::Android},
        {"iphoneplayer", RuntimePlatform::IPhonePlayer},
        {"ios", RuntimePlatform::IPhonePlayer},
        {"windowsplayer", RuntimePlatform::WindowsPlayer},
        {"windows", RuntimePlatform::WindowsPlayer},
        {"osxplayer", RuntimePlatform::OSXPlayer},
        {"macos", RuntimePlatform::OSXPlayer},
        {"osx", RuntimePlatform::OSXPlayer},
        {"webgl", RuntimePlatform::WebGL},
        {"web", RuntimePlatform::WebGL},
        {"other", RuntimePlatform::Other},
    }};
    const std::string lower = Lower(name);
    for (const auto& [text, platform] : Names) {
        if (lower == text) return platform;
    }
    return std::nullopt;
}

RuntimePlatform DetectedRuntimePlatform() {
#if defined(__ANDROID__)
    // Tested before Linux because Android compilers define __linux__ as well.
    return RuntimePlatform::Android;
#elif defined(__linux__)
    return RuntimePlatform::Linux;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(__EMSCRIPTEN__)
    return RuntimePlatform::WebGL;
#else
    return RuntimePlatform::Other;
#endif
}

}  // namespace engine
