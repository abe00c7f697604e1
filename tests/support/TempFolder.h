#pragma once
// A fresh folder of its own for one test, removed with everything in it at the end. Its name is made
// unique (mkdtemp), so tests running at the same time, in one run or in several, never share files.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace testsupport {

class TempFolder {
  public:
    // `stem` starts the folder's name, to tell whose it is.
    explicit TempFolder(std::string_view stem = "test") {
        std::string pattern =
            (std::filesystem::path(::testing::TempDir()) / (std::string(stem) + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder like " + pattern);
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::string Str() const { return _path.string(); }
    std::filesystem::path operator/(std::string_view name) const { return _path / name; }

    // Writes a file at `name` below the folder (making the folders on the way) and gives its path.
    std::filesystem::path Write(std::string_view name, std::string_view bytes) const {
        const std::filesystem::path p = _path / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
        return p;
    }
    std::filesystem::path Write(std::string_view name, const std::vector<unsigned char>& bytes) const {
        return Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

  private:
    std::filesystem::path _path;
};

}  // namespace testsupport
