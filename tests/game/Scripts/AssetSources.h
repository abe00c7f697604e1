#pragma once
// Reading the hand-written asset sources (catalogue, scene values, sound tables) straight from the
// source tree, so that these checks run without a generated Resources/ folder.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/SourceTree.h"
#include "tests/support/TextTable.h"

namespace game::test {

using testsupport::AssetsDir;

inline std::string ReadAssetText(const std::filesystem::path& relative) {
    return testsupport::ReadText(AssetsDir() / relative);
}

inline std::vector<testsupport::TableRow> ReadAssetTable(const std::filesystem::path& relative) {
    return testsupport::ReadTable(AssetsDir() / relative);
}

}  // namespace game::test
