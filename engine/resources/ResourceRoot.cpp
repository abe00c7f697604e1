/*
 * Picks the resources folder by testing candidates in a fixed order. ForThisProcess gathers the
 * inputs from the process and Find judges them, so Find can be run with made-up inputs.
 */
#include "engine/resources/ResourceRoot.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

bool IsDirectory(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

}  // namespace

std::string ResourceRoot::Find(const Search& search) {
    if (!search.explicitRoot.empty()) {
        if (!IsDirectory(search.explicitRoot)) {
            Log::Warning("Resources: the folder \"" + search.explicitRoot + "\" does not exist");
        }
        // Returned even when missing, so a mistyped explicit root does not silently fall through
        // to another folder.
        return search.explicitRoot;
    }
    if (!search.environment.empty()) {
        if (IsDirectory(search.environment)) return search.environment;
        Log::Warning("Resources: SHAPES_RESOURCES names \"" + search.environment +
                     "\", which is not a folder");
    }
    if (!search.executableDir.empty()) {
        const fs::path exe(search.executableDir);
        const fs::path beside = exe / "Resources";
        if (IsDirectory(beside)) return beside.string();
        // For a program in "/usr/bin" this tries "/usr/share/shapes-game/Resources".
        const fs::path installed = exe.parent_path() / "share" / "shapes-game" / "Resources";
        if (IsDirectory(installed)) return installed.lexically_normal().string();
    }
    Log::Error(
        "Resources: no resources folder found (tried --resources, SHAPES_RESOURCES, Resources/ beside "
        "the program, share/shapes-game/Resources)");
    return {};
}

ResourceRoot::Search ResourceRoot::ForThisProcess(const std::string& explicitRoot) {
    Search search;
    search.explicitRoot = explicitRoot;
    // getenv gives null for an unset variable, which must not be assigned to a string. Unset and
    // empty both end up as "" and are skipped by Find.
    if (const char* env = std::getenv("SHAPES_RESOURCES")) search.environment = env;
    search.executableDir = ExecutableDir();
    return search;
}

std::string ResourceRoot::ExecutableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without /proc the result is "", and Find then skips both folders derived from the program's
    // location.
    if (ec) return {};
    return exe.parent_path().string();
}

}  // namespace engine
