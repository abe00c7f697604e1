#pragma once
// Facts about the running program and the few requests it makes of the system: the platform and
// language it runs under, the frame rate it asks for, quitting, opening links, and its folders.
// (The game's own entry point is game::Application; this one is the engine's.)

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/RuntimePlatform.h"
#include "engine/platform/SystemLanguage.h"

namespace engine {

class Application {
  public:
    // The platform the build runs on (Linux here) unless overridden, for trying phone-only rules.
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);

    // The device's language from the locale environment (see SystemLanguageFromEnvironment), read at
    // every call, unless overridden; nullopt goes back to the environment.
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(std::optional<SystemLanguage> language);

    // Frames per second the run loop aims at; -1 (the default) leaves it to the backend.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // The game always runs as a player; tests may pretend otherwise for editor-only rules.
    static bool isEditor();
    static void SetIsEditor(bool editor);
    static bool isPlaying();
    static void SetIsPlaying(bool playing);

    // Asks the run loop to stop after the current frame. The first request runs the quit listeners in
    // the order they were added; later requests change nothing.
    static void Quit();
    static bool isQuitRequested();
    static int AddQuitListener(std::function<void()> listener);
    static void RemoveQuitListener(int token);

    // Opens a link with the desktop's opener, if it is one that the game may open: the schemes http,
    // https, market and amzn (the application stores), written "scheme://host[:port]" (a host name of
    // letters, digits, '-' and '.'), then only letters, digits, "-._~:/?#[]@!&+,=*" and %HH escapes
    // (spaces, quotes, "$();\\" and bytes beyond ASCII come percent-encoded), at most MaximumUrlLength
    // bytes. Anything else is refused with a warning.
    // The opener gets the argument vector {"xdg-open", url}, url verbatim, and is not waited for.
    // True when the link was handed to the opener.
    static bool OpenURL(std::string_view url);
    // Whether OpenURL would pass the link on; `reason` says why not.
    static bool IsOpenableUrl(std::string_view url, std::string* reason = nullptr);
    static constexpr std::size_t MaximumUrlLength = 8192;
    static constexpr const char* UrlOpenerProgram = "xdg-open";

    // Replaces the launching of the opener (tests and headless runs record the argument vector
    // instead). An empty function restores the real launcher. The function returns whether it worked.
    using UrlOpener = std::function<bool(const std::vector<std::string>& argv)>;
    static void SetUrlOpener(UrlOpener opener);

    // Where asset bundles are read from; "StreamingAssets" (relative to the working folder) until the
    // start-up code, which knows where the resources are, sets it.
    static std::string StreamingAssetsPath();
    static void SetStreamingAssetsPath(std::string path);
    // The game's folder for files of its own: $XDG_DATA_HOME/shapes-game when XDG_DATA_HOME is
    // absolute, else ~/.local/share/shapes-game; unless set.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // Back to the defaults: no overrides, no quit request, no listeners, the real opener.
    static void ResetForTests();
};

}  // namespace engine
