#pragma once
// The source tree the tests were built from, as the build names it (a path taken from __FILE__ can be
// relative to the compiler's folder, for example under a compiler cache).

#include <filesystem>

#ifndef SHAPES_SOURCE_DIR
#error "the test targets define SHAPES_SOURCE_DIR"
#endif

namespace testsupport {

inline std::filesystem::path SourceDir() {
    return std::filesystem::path(SHAPES_SOURCE_DIR);
}

// The hand-written sources of art, sound and data.
inline std::filesystem::path AssetsDir() {
    return SourceDir() / "assets";
}

}  // namespace testsupport
