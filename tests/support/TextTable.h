#pragma once
// Reading the tab-separated tables of the source tree (asset lists, voice lines, test cases): '#'
// starts a comment line, the first other line names the columns, cells are trimmed of spaces.

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

// The whole file; an unreadable file throws, so that a test over a missing table fails instead of
// passing over no rows.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using TableRow = std::map<std::string, std::string>;

// Rows by column name; a short row leaves its last columns empty.
inline std::vector<TableRow> ParseTable(const std::string& text) {
    std::istringstream in(text);
    std::vector<TableRow> rows;
    std::vector<std::string> header;
    auto trim = [](const std::string& s) {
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
        TableRow row;
        for (std::size_t i = 0; i < header.size(); ++i) row[header[i]] = i < cells.size() ? cells[i] : "";
        rows.push_back(std::move(row));
    }
    return rows;
}

inline std::vector<TableRow> ReadTable(const std::filesystem::path& path) {
    return ParseTable(ReadText(path));
}

}  // namespace testsupport
