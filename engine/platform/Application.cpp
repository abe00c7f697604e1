/*
 * Keeps the program-wide settings in one function-local static and answers the getters from it,
 * falling back to the build target or the environment where nothing was set. The longest path is
 * opening a link: OpenURL has IsOpenableUrl check the text, logs the outcome through Printable,
 * builds an argument vector and hands it to the installed opener or, without one, to
 * ProcessLauncher. Quit records the request first and then runs the listeners. No lock guards the
 * shared state, so callers must not use it from several threads at once.
 */
#include "engine/platform/Application.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/ProcessLauncher.h"

namespace engine {
namespace {

// Pairs a callback with the token its adder received, because std::function objects cannot be
// compared with each other when one is to be removed.
struct QuitListener {
    int token;
    std::function<void()> listener;
};

// An empty platform, language or persistentDataPath means "not set", and the getter then works the
// value out at each call. ResetForTests assigns a fresh struct, so the initialisers here are also
// the values after a reset.
struct ApplicationState {
    std::optional<RuntimePlatform> platform;
    std::optional<SystemLanguage> language;
    int targetFrameRate = -1;
    bool isEditor = false;
    bool isPlaying = true;
    bool quitRequested = false;
    std::vector<QuitListener> quitListeners;
    int nextToken = 1;
    Application::UrlOpener opener;
    std::string streamingAssetsPath = "StreamingAssets";
    std::optional<std::string> persistentDataPath;
};

// Built on the first call, so code that runs during static initialisation elsewhere can use it
// too.
ApplicationState& State() {
    static ApplicationState state;
    return state;
}

// Store schemes open the store application's page of an app or of its publisher.
constexpr std::string_view AllowedSchemes[] = {"http", "https", "market", "amzn"};

// The parameter is unsigned so that bytes from 0x80 up do not turn negative and pass the "below
// 0x20" test.
bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// What may stand in a link's path, query and fragment as it is: letters, digits and the URL
// punctuation "-._~:/?#[]@!&+,=*". Everything else (spaces, quotes, "$();\\", bytes beyond ASCII)
// must come percent-encoded; the store links the game builds need nothing more.
bool IsPlainUrlByte(unsigned char c) {
    if (std::isalnum(c) != 0) return true;
    constexpr std::string_view Punctuation = "-._~:/?#[]@!&+,=*";
    return c != 0 && Punctuation.find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// host[:port], the host a name of letters, digits and hyphens between dots.
bool IsHostAndPort(std::string_view authority) {
    // Without a colon, find gives npos and the host is the whole text. "example.com:8080" splits
    // at 11 into "example.com" and "8080".
    const std::size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    if (host.empty() || host.front() == '.' || host.front() == '-' || host.back() == '.' ||
        host.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : host) {
        // This also turns away user names before an '@' and bracketed IPv6 addresses.
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '-' && c != '.') return false;
    }
    if (colon == std::string_view::npos) return true;
    const std::string_view port = authority.substr(colon + 1);
    // A colon must be followed by one to five digits; 65535, the highest port, has five.
    if (port.empty() || port.size() > 5) return false;
    for (const char c : port) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
    }
    return true;
}

// A link quoted in a log line must not break the line or smuggle terminal escapes into it.
std::string Printable(std::string_view url) {
    // The limit counts bytes of the link, not of the result: 200 control characters come out as
    // 800 characters plus the dots.
    constexpr std::size_t Shown = 200;
    std::string out;
    for (std::size_t i = 0; i < url.size() && i < Shown; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (IsControl(c)) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
        } else {
            out += url[i];
        }
    }
    if (url.size() > Shown) out += "...";
    return out;
}

// HOME wins when it is set and not empty; otherwise the user database is asked. An empty result
// means neither gave a folder, and PersistentDataPath then falls back to a relative one.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return home;
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    // getpwuid_r also returns 0 when the user has no entry, leaving `found` null, so both are
    // tested. The folder's text lies in `buffer` and is copied into the returned string before
    // that goes away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};
}

bool LaunchOpener(const std::vector<std::string>& argv) {
    std::string error;
    if (ProcessLauncher::LaunchDetached(argv, error)) return true;
    Log::Error("Application.OpenURL: " + error + ".");
    return false;
}

}  // namespace

RuntimePlatform Application::platform() {
    return State().platform.value_or(DetectedRuntimePlatform());
}
void Application::SetPlatform(RuntimePlatform platform) {
    State().platform = platform;
}

SystemLanguage Application::systemLanguage() {
    const auto& language = State().language;
    return language ? *language : SystemLanguageFromEnvironment();
}
void Application::SetSystemLanguage(std::optional<SystemLanguage> language) {
    State().language = language;
}

int Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}

bool Application::isEditor() {
    return State().isEditor;
}
void Application::SetIsEditor(bool editor) {
    State().isEditor = editor;
}
bool Application::isPlaying() {
    return State().isPlaying;
}
void Application::SetIsPlaying(bool playing) {
    State().isPlaying = playing;
}

void Application::Quit() {
    ApplicationState& s = State();
    if (s.quitRequested) return;
    // Set before the listeners run, so a listener that calls Quit itself returns at the test above
    // instead of starting a second round.
    s.quitRequested = true;
    // A listener may add or remove listeners: run over a copy.
    const std::vector<QuitListener> listeners = s.quitListeners;
    // Because of the copy, a listener removed by an earlier one still runs in this round, and one
    // added during the round does not.
    for (const QuitListener& l : listeners) l.listener();
}

bool Application::isQuitRequested() {
    return State().quitRequested;
}

int Application::AddQuitListener(std::function<void()> listener) {
    ApplicationState& s = State();
    // Tokens count up from 1 and are not reused after a removal; only ResetForTests starts the
    // count again.
    const int token = s.nextToken++;
    s.quitListeners.push_back({token, std::move(listener)});
    return token;
}

void Application::RemoveQuitListener(int token) {
    std::erase_if(State().quitListeners, [&](const QuitListener& l) { return l.token == token; });
}

// Stops at the first rule the link breaks and describes that one. `reason` is left untouched when
// the link passes.
bool Application::IsOpenableUrl(std::string_view url, std::string* reason) {
    const auto refuse = [&](std::string why) {
        if (reason != nullptr) *reason = std::move(why);
        return false;
    };
    if (url.size() > MaximumUrlLength) {
        return refuse("it is longer than " + std::to_string(MaximumUrlLength) + " bytes");
    }
    // Later checks would stop a control character too, but with a vaguer reason such as a missing
    // scheme.
    for (const char c : url) {
        if (IsControl(static_cast<unsigned char>(c))) return refuse("it contains a control character");
    }
    // scheme = letter *( letter / digit / "+" / "-" / "." ), then ":". Starting with a letter also
    // means the opener can never mistake the link for an option of its own.
    std::size_t colon = 0;
    while (colon < url.size() && url[colon] != ':') {
        const auto c = static_cast<unsigned char>(url[colon]);
        const bool ok =
            colon == 0 ? std::isalpha(c) != 0 : (std::isalnum(c) != 0 || c == '+' || c == '-' || c == '.');
        if (!ok) return refuse("it has no scheme");
        ++colon;
    }
    // Position 0 covers an empty link and one that starts with ':'; reaching the end covers one
    // without any colon, such as "http".
    if (colon == 0 || colon == url.size()) return refuse("it has no scheme");
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool allowed = false;
    for (const std::string_view s : AllowedSchemes) allowed = allowed || s == scheme;
    if (!allowed) return refuse("the scheme \"" + scheme + "\" is not allowed");
    const std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return refuse("it must start with \"" + scheme + "://\"");
    // The size test must come first, since rest[2] exists only when something follows the slashes.
    if (rest.size() == 2 || rest[2] == '/' || rest[2] == '?' || rest[2] == '#') {
        return refuse("it names no host after \"" + scheme + "://\"");
    }
    const std::string_view afterSlashes = rest.substr(2);
    const std::size_t authorityEnd = afterSlashes.find_first_of("/?#");
    if (!IsHostAndPort(afterSlashes.substr(0, authorityEnd))) {
        return refuse("its host is not a host name (letters, digits, '-' and '.', then an optional :port)");
    }
    // Starts at the "//", so the host is scanned again, which it passes. The byte positions in the
    // reasons count from 0 at the start of the whole link.
    for (std::size_t i = colon + 1; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (c == '%') {
            // The second digit's index must lie inside the link: ending in "%4" is refused, ending
            // in "%41" is fine.
            if (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2])) {
                return refuse("a '%' at byte " + std::to_string(i) + " is not followed by two hex digits");
            }
            // Together with the loop's own step this moves past the escape: from a '%' at 20 to
            // byte 23.
            i += 2;
        } else if (!IsPlainUrlByte(c)) {
            return refuse("byte " + std::to_string(i) + " must be percent-encoded in a link");
        }
    }
    return true;
}

bool Application::OpenURL(std::string_view url) {
    std::string reason;
    if (!IsOpenableUrl(url, &reason)) {
        Log::Warning("Application.OpenURL: refused \"" + Printable(url) + "\": " + reason + ".");
        return false;
    }
    Log::Info("Application.OpenURL: opening \"" + Printable(url) + "\".");
    const std::vector<std::string> argv{UrlOpenerProgram, std::string(url)};
    // Copied, so that an opener replacing itself while it runs stays alive until it returns.
    const UrlOpener opener = State().opener;
    return opener ? opener(argv) : LaunchOpener(argv);
}

void Application::SetUrlOpener(UrlOpener opener) {
    State().opener = std::move(opener);
}

std::string Application::StreamingAssetsPath() {
    return State().streamingAssetsPath;
}
void Application::SetStreamingAssetsPath(std::string path) {
    State().streamingAssetsPath = std::move(path);
}

std::string Application::PersistentDataPath() {
    // A folder that was set is returned as it is, without the "shapes-game" part.
    if (State().persistentDataPath) return *State().persistentDataPath;
    // Relative values of XDG_DATA_HOME are invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string dataHome = xdg != nullptr ? xdg : "";
    // XDG_DATA_HOME "/data" gives "/data/shapes-game"; "data" is relative, so the home folder is
    // used. The path is only composed here, not created.
    if (dataHome.empty() || dataHome.front() != '/') {
        const std::string home = HomeFolder();
        dataHome = home.empty() ? std::string(".local/share") : home + "/.local/share";
    }
    return dataHome + "/shapes-game";
}

void Application::SetPersistentDataPath(std::string path) {
    State().persistentDataPath = std::move(path);
}

void Application::ResetForTests() {
    // Drops the quit listeners without running them.
    State() = ApplicationState{};
}

}  // namespace engine
