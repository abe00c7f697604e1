#pragma once
// Reading the hand-written asset sources (catalogue, scene values, sound tables) straight from the
// source tree, so that these checks run without a generated Resources/ folder.

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/SourceTree.h"

namespace game::test {

inline std::filesystem::path AssetsDir() {
    return testsupport::SourceDir() / "assets";
}

inline std::string ReadAssetText(const std::filesystem::path& relative) {
    const std::filesystem::path path = AssetsDir() / relative;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Rows of a tab-separated table: '#' starts a comment line, the first other line names the columns.
inline std::vector<std::map<std::string, std::string>> ReadAssetTable(const std::filesystem::path& relative) {
    std::istringstream in(ReadAssetText(relative));
    std::vector<std::map<std::string, std::string>> rows;
    std::vector<std::string> header;
    auto trim = [](std::string s) {
        const auto first = s.find_first_not_of(" \r");
        const auto last = s.find_last_not_of(" \r");
        return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
    };
    for (std::string line; std::getline(in, line);) {
        const std::string trimmed = trim(line);
        if (trimmed.empty() || trimmed.front() == '#') continue;
        std::vector<std::string> cells;
        std::istringstream cellStream(line);
        for (std::string cell; std::getline(cellStream, cell, '\t');) cells.push_back(trim(cell));
        if (header.empty()) {
            header = cells;
            continue;
        }
        std::map<std::string, std::string> row;
        for (std::size_t i = 0; i < header.size(); ++i) row[header[i]] = i < cells.size() ? cells[i] : "";
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace game::test
