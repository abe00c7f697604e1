#pragma once
// A throw-away built-in resources folder for tests: files written into a fresh temporary folder that
// serves as the resources root while the object lives.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "tests/support/TempFolder.h"

namespace resourcestest {

class TempResources {
  public:
    TempResources() {
        engine::Resources::ResetForTests();
        engine::Resources::SetRoot(_folder.Str());
    }
    ~TempResources() { engine::Resources::ResetForTests(); }
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    void Write(const std::string& relative, const std::vector<unsigned char>& bytes) const {
        _folder.Write(relative, bytes);
    }
    void Write(const std::string& relative, const std::string& text) const { _folder.Write(relative, text); }

    const std::filesystem::path& Root() const { return _folder.Path(); }

  private:
    testsupport::TempFolder _folder{"quillfern-res"};
};

}  // namespace resourcestest
