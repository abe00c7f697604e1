/*
 * Turns the argument list into one CommandLine value holding an action, the options and, on
 * failure, a message. Parse first looks for a request for help or the version, then walks the
 * arguments from left to right and stores what it reads in LaunchOptions. Bad input is reported by
 * throwing Failure, which Parse catches itself and turns into Action::Fail. Rules that involve two
 * options are checked after the walk, so the order of the options does not matter to them.
 */
#include "game/Launch/CommandLine.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string_view>

namespace game::Launch {

namespace {

// Larger screens would not fit the offscreen picture in memory.
constexpr int kMaxScreenSide = 8192;

struct Failure {
    std::string message;
};

// Succeeds only if the whole text is one number that fits T. For "12px" from_chars stops at the p,
// so ptr is not the end and the result is false, although out already holds 12; callers must not
// use out after a failure.
template <class T>
bool ParseInteger(std::string_view text, T& out) {
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

void ParseScreen(std::string_view text, LaunchOptions& o) {
    const std::size_t x = text.find('x');
    int w = 0, h = 0;
    // A missing x has to be caught before the second substr: npos + 1 wraps to 0, so "1920" would
    // be read as both sides and pass as 1920x1920. With "1920x1200" x is 4 and the sides are 1920
    // and 1200; "1x2x3" fails because the second part is "2x3".
    if (x == std::string_view::npos || !ParseInteger(text.substr(0, x), w) ||
        !ParseInteger(text.substr(x + 1), h)) {
        throw Failure{"--screen wants WIDTHxHEIGHT, e.g. 1920x1200, not '" + std::string(text) + "'"};
    }
    if (w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide) {
        throw Failure{"--screen: each side must be 1 to " + std::to_string(kMaxScreenSide) +
                      " pixels, not '" + std::string(text) + "'"};
    }
    o.screenWidth = w;
    o.screenHeight = h;
}

}  // namespace

// The default size, the seed range and the accepted names are typed out here by hand; they have to
// be kept in step with LaunchOptions and with the checks in Parse.
std::string CommandLine::Usage() {
    return "usage: shapes-game [options]\n"
           "  --headless            run without a window and sound card (needs --script or --driver)\n"
           "  --screen WIDTHxHEIGHT logical screen size (default 1920x1200)\n"
           "  --prefs PATH          preference file\n"
           "  --seed N              seed the random generator (0 to 4294967295): reproducible runs\n"
           "  --trace FILE          write the trace (one JSON object per line) to FILE, - for stdout\n"
           "  --script FILE         run driver commands from FILE, answers on stdout\n"
           "  --driver              read driver commands from stdin, answers on stdout\n"
           "  --platform NAME       behave as on android, ios or linux\n"
           "  --resources DIR       the resources folder (default: found beside the program)\n"
           "  --load-type TYPE      default, bytes (pictures decoded from byte resources) or streaming\n"
           "                        (everything from asset bundles); default: the folder as it is\n"
           "  --fullscreen          fill the screen (window only)\n"
           "  --no-splash           start without the splash screen\n"
           "  --help                this text\n"
           "  --version             the program's version\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine result;
    LaunchOptions& o = result.options;
    // Asking for help or the version is answered whatever else the line holds, wherever it stands.
    for (const std::string& a : arguments) {
        // Only the bare words count, and the first one wins: "--version --help" asks for the
        // version. The options stay at their defaults.
        if (a == "--help" || a == "--version") {
            result.action = a == "--help" ? Action::Help : Action::Version;
            return result;
        }
    }
    try {
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            std::string name = arguments[i];
            std::optional<std::string> inlineValue;
            if (name.starts_with("--")) {
                // The cut is at the first equals sign, so "--prefs=a=b" gives the value "a=b".
                if (const std::size_t eq = name.find('='); eq != std::string::npos) {
                    inlineValue = name.substr(eq + 1);
                    name.resize(eq);
                }
            }
            // Fetches the value of the current option. It may move i, so each option calls it once
            // and keeps the result; a second call would take the argument after the value.
            const auto value = [&]() -> std::string {
                if (inlineValue) {
                    if (inlineValue->empty()) throw Failure{name + " needs a value"};
                    return *inlineValue;
                }
                if (i + 1 >= arguments.size() || arguments[i + 1].empty())
                    throw Failure{name + " needs a value"};
                // "--prefs --headless" forgot the path; a value that does start with "--" can be given
                // as --prefs=--odd-name.
                if (arguments[i + 1].starts_with("--"))
                    throw Failure{name + " needs a value, not the option '" + arguments[i + 1] + "'"};
                // The increment makes the loop step over the value: for "--seed 7 --driver" i goes
                // from 0 to 1 here and to 2 in the loop header. A lone "-" gets through, which
                // --trace needs.
                return arguments[++i];
            };
            const auto flag = [&] {
                if (inlineValue) throw Failure{name + " takes no value"};
            };

            // The bare forms have returned already, so what arrives here is a form like
            // "--help=x", which flag() rejects.
            if (name == "--help" || name == "--version") {
                flag();
            } else if (name == "--headless") {
                flag();
                o.headless = true;
            } else if (name == "--fullscreen") {
                flag();
                o.fullscreen = true;
            } else if (name == "--no-splash") {
                flag();
                o.splash = false;
            } else if (name == "--driver") {
                flag();
                o.driver = true;
            } else if (name == "--screen") {
                ParseScreen(value(), o);
            } else if (name == "--prefs") {
                o.prefsPath = value();
                // The store replaces the file by renaming: a folder given here would be renamed.
                std::error_code ec;
                // A path that does not exist yet passes, so a new file can be named. The
                // error_code overload reports trouble without throwing; a filesystem_error would
                // get past the catch for Failure.
                const auto status = std::filesystem::status(o.prefsPath, ec);
                if (o.prefsPath.ends_with('/') ||
                    (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))) {
                    throw Failure{
                        "--prefs: '" + o.prefsPath +
                        "' is not a regular file (name the preference file itself, e.g. DIR/prefs)"};
                }
            } else if (name == "--seed") {
                const std::string v = value();
                // The 32-bit type sets the limit: 4294967296 does not fit and is refused.
                std::uint32_t seed = 0;
                if (!ParseInteger(v, seed))
                    throw Failure{"--seed wants a whole number from 0 to 4294967295, not '" + v + "'"};
                o.seed = seed;
            } else if (name == "--trace") {
                o.tracePath = value();
            } else if (name == "--script") {
                o.scriptPath = value();
                std::error_code ec;
                // Tested before the open below, because on Linux opening a folder as an input
                // stream can succeed.
                if (std::filesystem::is_directory(o.scriptPath, ec))
                    throw Failure{"--script: '" + o.scriptPath +
                                  "' is a folder, not a file of driver commands"};
                if (!std::ifstream(o.scriptPath))
                    throw Failure{"--script: cannot read '" + o.scriptPath + "'"};
            } else if (name == "--platform") {
                const std::string v = value();
                // The game is made for these three; the engine knows more names than it supports.
                if (v == "android" || v == "ios" || v == "linux")
                    o.platform = engine::ParseRuntimePlatform(v);
                if (!o.platform) throw Failure{"--platform wants android, ios or linux, not '" + v + "'"};
            } else if (name == "--resources") {
                o.resourcesPath = value();
                std::error_code ec;
                if (!std::filesystem::is_directory(o.resourcesPath, ec)) {
                    throw Failure{"--resources: '" + o.resourcesPath + "' is not a folder"};
                }
            } else if (name == "--load-type") {
                using QuillfernLib::Application::ResourcesLoadType;
                const std::string v = value();
                if (v == "default")
                    o.loadType = ResourcesLoadType::Default;
                else if (v == "bytes")
                    o.loadType = ResourcesLoadType::Bytes;
                else if (v == "streaming")
                    o.loadType = ResourcesLoadType::StreamingAssets;
                else
                    throw Failure{"--load-type wants default, bytes or streaming, not '" + v + "'"};
            } else if (name.starts_with("-")) {
                // Quotes the argument as typed, since name has lost its "=value" part by now.
                throw Failure{"unknown option '" + arguments[i] + "'"};
            } else {
                throw Failure{"unexpected argument '" + name + "'"};
            }
        }
        if (!o.scriptPath.empty() && o.driver) throw Failure{"--script and --driver cannot be used together"};
        if (o.driver && o.tracePath == "-") {
            throw Failure{
                "--driver answers on standard output: give --trace a file (or use the trace command)"};
        }
        if (o.headless && o.scriptPath.empty() && !o.driver) {
            throw Failure{"--headless needs --script FILE or --driver: nothing else could end the run"};
        }
        if (o.headless && o.fullscreen) throw Failure{"--fullscreen needs a window, not --headless"};
    } catch (const Failure& f) {
        // What was read before the bad argument stays in options, so callers have to look at
        // action first.
        result.action = Action::Fail;
        result.error = f.message;
    }
    return result;
}

}  // namespace game::Launch
