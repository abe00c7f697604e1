// shapes-game: the command line, the backend (window or headless), driver commands and the run loop.
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/driver/Driver.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Launch/CommandLine.h"
#include "game/Launch/GameRun.h"
#include "game/Scripts/ShapesTasks.h"

namespace {

// Exit statuses besides 0: the catalogue (or a window) is missing, the command line is wrong, a
// script command was answered with an error.
constexpr int kExitCannotStart = 1;
constexpr int kExitBadCommandLine = 2;
constexpr int kExitScriptFailed = 3;

int Play(const game::Launch::LaunchOptions& options) {
    game::Launch::GameRun run(options);
    if (!run.Ready()) {
        std::fprintf(stderr, "shapes-game: %s\n", run.Error().c_str());
        // An unwritable trace file is a bad value on the command line.
        return run.GetProblem() == game::Launch::GameRun::Problem::TraceFile ? kExitBadCommandLine
                                                                             : kExitCannotStart;
    }
    run.Start();

    int failed = 0;
    if (!options.scriptPath.empty()) {
        std::ifstream script(options.scriptPath);
        failed = run.GetDriver().Run(script, std::cout);
    } else if (options.driver) {
        run.GetDriver().Run(std::cin, std::cout);
    }
    engine::Backend& backend = run.GetBackend();
    if (!backend.QuitRequested()) {
        // A window stays open for the player once the commands are done; a headless run ends with
        // them.
        if (backend.IsHeadless()) {
            engine::Application::Quit();
        } else {
            backend.Run();
        }
    }
    engine::PlayerPrefs::Save();
    return failed > 0 && !options.scriptPath.empty() ? kExitScriptFailed : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Pictures are large single allocations: keep them mapped on their own, so that a page's released
    // pictures go back to the system instead of staying in the heap (the allocator would otherwise
    // raise its threshold after the first release).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    using game::Launch::CommandLine;
    const CommandLine command = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    switch (command.action) {
        case CommandLine::Action::Help:
            std::fputs(CommandLine::Usage().c_str(), stdout);
            return 0;
        case CommandLine::Action::Version:
            std::printf("shapes-game %s\n", SHAPES_VERSION);
            return 0;
        case CommandLine::Action::Fail:
            std::fprintf(stderr, "shapes-game: %s (see --help)\n", command.error.c_str());
            return command.ExitStatus();
        case CommandLine::Action::Run:
            break;
    }
    try {
        return Play(command.options);
    } catch (const game::CatalogueError& e) {
        std::fprintf(stderr, "shapes-game: cannot start: %s\n", e.what());
        return kExitCannotStart;
    }
}
