#pragma once
// Where the built-in resources folder is. The first of, in order: the root set explicitly (the command
// line's --resources PATH), the SHAPES_RESOURCES environment variable, Resources/ beside the
// executable, and the installed data folder <prefix>/share/shapes-game/Resources (prefix: the folder
// above the executable's bin/).

#include <string>
#include <vector>

namespace engine {

class ResourceRoot {
  public:
    struct Search {
        std::string explicitRoot;   // used as given, even when it does not exist (logged)
        std::string environment;    // used when it names a folder; otherwise logged and skipped
        std::string executableDir;  // the folder of the running program
    };

    // The folder to use; "" when no candidate exists (logged).
    static std::string Find(const Search& search);

    // The search of the running process: `explicitRoot`, $SHAPES_RESOURCES, /proc/self/exe.
    static Search ForThisProcess(const std::string& explicitRoot);

    // The folder that holds the running program, from /proc/self/exe; "" when unknown.
    static std::string ExecutableDir();
};

}  // namespace engine
