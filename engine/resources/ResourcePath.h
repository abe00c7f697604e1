#pragma once
// Resource paths: relative to the resources root, "/" separators, no file extension. Helpers that
// check them, find the file behind one, and read files whole.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ResourcePath {
  public:
    // The path with "." and empty segments dropped ("Art//./x/" -> "Art/x"); none when it is absolute
    // or a ".." segment would leave the root. An empty path normalises to "" (the root itself).
    static std::optional<std::string> Normalize(std::string_view path);

    // The first regular file root/path + ending for the endings in order ("" means the path itself).
    // Exact names are tried first; a miss is retried ignoring letter case, segment by segment, so that
    // "Art/Circle" finds "art/circle.png". Empty when nothing matches.
    static std::filesystem::path FindFile(const std::filesystem::path& root, std::string_view path,
                                          std::span<const std::string_view> endings);

    // Likewise for a directory, or empty.
    static std::filesystem::path FindDirectory(const std::filesystem::path& root, std::string_view path);

    static std::string Lower(std::string_view text);
    // "Art/Shapes/circle.png" -> "circle"
    static std::string FileStem(std::string_view path);
    // "Art/x.PNG" -> ".png"; "" when the file name has none.
    static std::string Extension(std::string_view path);
    static bool HasEnding(std::string_view path, std::span<const std::string_view> endings);

    // The whole file, or none when it cannot be opened or read.
    static std::optional<std::vector<unsigned char>> ReadFile(const std::filesystem::path& file);
};

}  // namespace engine
