#pragma once
// Makes asset bundle files (layout in BundleArchive.h) for the asset pipeline and for tests.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BundleWriter {
  public:
    // Written into the bundle; empty (the default) means "the file name" to readers.
    void SetBundleName(std::string name) { _bundleName = std::move(name); }

    // Adds one asset under its full name, stored in lower case ("Assets/Art/x.png" becomes
    // "assets/art/x.png"). `meta` is the import description of a picture (its ".meta" file), or empty. False
    // (and a log line) for an empty name, a name longer than 65535 bytes, or one already added.
    bool Add(std::string_view name, std::vector<unsigned char> bytes, std::vector<unsigned char> meta = {});

    // Adds every file below `folder` as `prefix` + its relative path, in name order. A picture's import
    // description ("x.png" + ".meta") travels with the picture instead of being an asset of its own. Returns
    // the number of assets added, or -1 when a file can not be read or a name is refused.
    int AddFolder(const std::filesystem::path& folder, std::string_view prefix);

    std::size_t Count() const { return _entries.size(); }

    // The whole bundle file.
    std::vector<unsigned char> Build() const;
    // Writes Build() through a temporary file renamed over `path`; false (logged) on failure.
    bool WriteToFile(const std::filesystem::path& path) const;

  private:
    struct Pending {
        std::string name;
        std::vector<unsigned char> bytes;
        std::vector<unsigned char> meta;
    };
    std::string _bundleName;
    std::vector<Pending> _entries;
};

}  // namespace engine
