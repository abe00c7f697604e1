#pragma once
// A throw-away built-in resources folder for tests: files written into a fresh temporary folder that
// serves as the resources root while the object lives.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "engine/resources/Resources.h"

namespace resourcestest {

class TempResources {
  public:
    TempResources() {
        static std::atomic<int> counter{0};
        _root = std::filesystem::temp_directory_path() /
                ("quillfern-res-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(_root);
        engine::Resources::ResetForTests();
        engine::Resources::SetRoot(_root.string());
    }
    ~TempResources() {
        engine::Resources::ResetForTests();
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    void Write(const std::string& relative, const std::vector<unsigned char>& bytes) const {
        const auto path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void Write(const std::string& relative, const std::string& text) const {
        Write(relative, std::vector<unsigned char>(text.begin(), text.end()));
    }

    const std::filesystem::path& Root() const { return _root; }

  private:
    std::filesystem::path _root;
};

}  // namespace resourcestest
