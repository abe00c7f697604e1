/*
 * Cleans up resource paths as text and resolves them to real files and folders. Normalize and the
 * name helpers work on the string alone, while FindFile, FindDirectory and ReadFile touch the
 * disk. Both finders try the exact name first and then fall back to FindIgnoringCase, which walks
 * down from the root. The finders do not normalise, so a caller with an unchecked path has to run
 * Normalize first.
 */
#include "engine/resources/ResourcePath.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

std::optional<std::string> ResourcePath::Normalize(std::string_view path) {
    if (!path.empty() && (path.front() == '/' || path.front() == '\\')) return std::nullopt;
    // A drive letter ("C:/x") is absolute on the systems that have them.
    if (path.size() >= 2 && path[1] == ':') return std::nullopt;
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    // Runs while start equals the size too, so an empty path makes one pass with an empty segment.
    // The last segment sets start to size + 1, which ends the loop.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view seg = path.substr(start, end - start);
        // Refused wherever it stands: "a/../b" is turned down as well, although it would stay
        // inside the root.
        if (seg == "..") return std::nullopt;
        if (!seg.empty() && seg != ".") segments.push_back(seg);
        start = end + 1;
    }
    std::string out;
    for (std::string_view seg : segments) {
        if (!out.empty()) out += '/';
        out += seg;
    }
    return out;
}

std::string ResourcePath::Lower(std::string_view text) {
    std::string out(text);
    // Changes ASCII letters only and ignores the locale, so the bytes of a multi-byte UTF-8
    // character pass through untouched.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    });
    return out;
}

std::string ResourcePath::FileStem(std::string_view path) {
    std::size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::size_t dot = name.find_last_of('.');
    // Only the last dot counts, and a leading dot is part of the name: "a.tar.gz" gives "a.tar"
    // and ".hidden" stays ".hidden".
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

std::string ResourcePath::Extension(std::string_view path) {
    std::size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    return Lower(name.substr(dot));
}

// The endings must be in lower case with their dot, since Extension returns that form. A name
// without an extension matches only an "" ending.
bool ResourcePath::HasEnding(std::string_view path, std::span<const std::string_view> endings) {
    const std::string ext = Extension(path);
    return std::find(endings.begin(), endings.end(), ext) != endings.end();
}

namespace {

// The error code form keeps a missing or unreachable path from throwing; it simply counts as no
// file.
bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool IsDirectory(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// Follows `relative` below `root` one segment at a time, taking at each level the entry whose name
// equals the segment ignoring case (an exact match first). Empty when a segment has no match.
fs::path FindIgnoringCase(const fs::path& root, std::string_view relative, bool wantDirectory) {
    fs::path current = root;
    std::size_t start = 0;
    while (start < relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        const std::string seg(relative.substr(start, end - start));
        const bool last = end == relative.size();
        fs::path next = current / seg;
        std::error_code ec;
        // The choice at each level is final: once an exact "Art" exists, a sibling "art" is not
        // searched, even if the rest of the path is missing below "Art".
        if (!fs::exists(next, ec)) {
            const std::string lowered = ResourcePath::Lower(seg);
            next.clear();
            fs::directory_iterator it(current, ec);
            if (ec) return {};
            for (const fs::directory_entry& entry : it) {
                if (ResourcePath::Lower(entry.path().filename().string()) == lowered) {
                    next = entry.path();
                    break;
                }
            }
            if (next.empty()) return {};
        }
        // A segment in the middle must be a folder, because the next round looks inside it. Only
        // the last one is held to the kind the caller asked for.
        if (!last && !IsDirectory(next)) return {};
        if (last && (wantDirectory ? !IsDirectory(next) : !IsFile(next))) return {};
        current = next;
        start = end + 1;
    }
    return current;
}

}  // namespace

fs::path ResourcePath::FindFile(const fs::path& root, std::string_view path,
                                std::span<const std::string_view> endings) {
    if (path.empty()) return {};
    // All endings are tried exactly before any is tried ignoring case. With endings ".png" and
    // ".jpg", a folder holding "X.png" and "x.jpg" gives "x.jpg" for "x". The ending is appended
    // as text, so "v1.2" becomes "v1.2.png" and keeps its ".2".
    for (std::string_view ending : endings) {
        fs::path candidate = root / (std::string(path) + std::string(ending));
        if (IsFile(candidate)) return candidate;
    }
    for (std::string_view ending : endings) {
        fs::path found = FindIgnoringCase(root, std::string(path) + std::string(ending), false);
        if (!found.empty()) return found;
    }
    return {};
}

fs::path ResourcePath::FindDirectory(const fs::path& root, std::string_view path) {
    if (path.empty()) return IsDirectory(root) ? root : fs::path();
    fs::path candidate = root / std::string(path);
    if (IsDirectory(candidate)) return candidate;
    return FindIgnoringCase(root, path, true);
}

std::optional<std::vector<unsigned char>> ResourcePath::ReadFile(const fs::path& file) {
    if (!IsFile(file)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes;
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    // The size is only a hint to save reallocations; the loop below decides how much is really
    // read.
    if (!ec) bytes.reserve(static_cast<std::size_t>(size));
    char buffer[64 * 1024];
    // The final short read sets the fail bit but still delivers gcount() bytes: 100000 bytes
    // arrive as 65536 and then 34464. That is why only bad() is treated as an error afterwards. An
    // empty file gives an empty vector, not none.
    while (in) {
        in.read(buffer, sizeof buffer);
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace engine
