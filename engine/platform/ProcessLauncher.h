#pragma once
// Starting a helper program (the desktop's link opener) without a shell and without waiting for it.

#include <string>
#include <vector>

namespace engine {

class ProcessLauncher {
  public:
    // Runs argv[0], looked up on PATH, with exactly the given arguments: no shell sees them, so
    // quotes, spaces and metacharacters arrive as they are. Returns at once; a background thread reaps
    // the child when it ends, so no zombie is left. The child reads standard input from /dev/null
    // (standard input may be the driver's command stream) and runs in its own process group, so a
    // Ctrl-C meant for the game does not reach it. False, with `error` set, when it could not start.
    static bool LaunchDetached(const std::vector<std::string>& argv, std::string& error);
};

}  // namespace engine
