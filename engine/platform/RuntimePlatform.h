#pragma once
// The platforms the game knows how to behave on. The game itself always runs on a desktop here;
// the others exist so that platform-dependent rules (buttons hidden on phones and the like) can be
// tried by overriding the running platform.

#include <optional>
#include <string_view>

namespace engine {

enum class RuntimePlatform { Linux, Android, IPhonePlayer, WindowsPlayer, OSXPlayer, WebGL, Other };

const char* RuntimePlatformName(RuntimePlatform platform);
// Accepts the enumeration names and the everyday ones ("linux", "android", "ios", "windows", "macos",
// "web"), in any letter case.
std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view name);
// The platform this binary was built for.
RuntimePlatform DetectedRuntimePlatform();

}  // namespace engine
