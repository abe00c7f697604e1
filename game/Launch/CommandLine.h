#pragma once
// The command line of shapes-game: what a run is asked to do, read from the arguments.
//
// Options take their value as the next argument or after "=" (--seed 7, --seed=7). Unknown options,
// stray arguments, missing and bad values are errors: the program prints the message and ends with
// exit status 2.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "QuillfernLib/Application/Context/LoadTypes.h"
#include "engine/platform/RuntimePlatform.h"

namespace game::Launch {

struct LaunchOptions {
    bool headless = false;
    // The logical screen.
    int screenWidth = 1920;
    int screenHeight = 1200;
    // The preference file; empty: the store's default place.
    std::string prefsPath;
    // Seeds the shared random generator (and so every shuffle); unseeded without.
    std::optional<std::uint32_t> seed;
    // The trace file, "-" for standard output; empty: no trace.
    std::string tracePath;
    // Driver commands from this file.
    std::string scriptPath;
    // Driver commands from standard input, answers on standard output.
    bool driver = false;
    std::optional<engine::RuntimePlatform> platform;
    bool fullscreen = false;
    bool splash = true;
    // The resources folder; empty: found as engine::Resources says (for the bytes and streaming load
    // types, the folder laid out for them beside it when there is one).
    std::string resourcesPath;
    // Where pictures, sounds and data are loaded from.
    QuillfernLib::Application::ResourcesLoadType loadType =
        QuillfernLib::Application::ResourcesLoadType::Default;
};

class CommandLine {
  public:
    enum class Action { Run, Help, Version, Fail };

    // The arguments after the program's name.
    static CommandLine Parse(const std::vector<std::string>& arguments);
    // The text of --help.
    static std::string Usage();

    Action action = Action::Run;
    LaunchOptions options;
    // For Fail: one line saying what is wrong.
    std::string error;

    // 0 for Run, Help and Version; 2 for Fail.
    int ExitStatus() const { return action == Action::Fail ? 2 : 0; }
};

}  // namespace game::Launch
