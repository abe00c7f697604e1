/*
 * Collects named assets in memory and serialises them into one bundle: a header, a table of names
 * with offsets, sizes and checksums, then the raw data. Add is the gate that lowers and checks
 * names, and AddFolder feeds it from disk. Build turns the collected entries into bytes without
 * changing them, and WriteToFile puts those bytes on disk. Table and data are written in separate
 * passes over the same entry list, so both passes must keep the same order.
 */
#include "engine/resources/BundleWriter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/resources/AssetImport.h"
#include "engine/resources/BundleArchive.h"
#include "engine/resources/Crc32.h"
#include "engine/resources/ResourcePath.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// The longest name whose length still fits the two-byte prefix that PutString writes.
constexpr std::size_t kMaxName = 0xFFFF;

// Writes the lowest byte first whatever the host's byte order: 0x0102 in 2 bytes becomes 02 01.
// Bits above the requested width are dropped, so the caller must pick a width that holds the
// value.
void PutUint(std::vector<unsigned char>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFFu));
}

void PutString(std::vector<unsigned char>& out, std::string_view text) {
    PutUint(out, text.size(), 2);
    out.insert(out.end(), text.begin(), text.end());
}

void PutBlob(std::vector<unsigned char>& out, std::uint64_t offset, const std::vector<unsigned char>& bytes) {
    // An empty blob gets offset 0 instead of a position that would really belong to the next blob.
    PutUint(out, bytes.empty() ? 0 : offset, 8);
    PutUint(out, bytes.size(), 8);
    PutUint(out, Crc32::Of(bytes.data(), bytes.size()), 4);
}

// Overwrites in place and does not grow the vector, so the four bytes from `at` on must already
// exist.
void PutU32At(std::vector<unsigned char>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFFu);
}

}  // namespace

bool BundleWriter::Add(std::string_view name, std::vector<unsigned char> bytes,
                       std::vector<unsigned char> meta) {
    std::string lowered = ResourcePath::Lower(name);
    if (lowered.empty() || lowered.size() > kMaxName) {
        Log::Error("BundleWriter: refused asset name \"" + std::string(name) + "\"");
        return false;
    }
    // Compares lowered names, so "A.png" and "a.png" count as the same asset.
    for (const Pending& p : _entries) {
        if (p.name == lowered) {
            Log::Error("BundleWriter: asset \"" + lowered + "\" added twice");
            return false;
        }
    }
    _entries.push_back({std::move(lowered), std::move(bytes), std::move(meta)});
    return true;
}

int BundleWriter::AddFolder(const fs::path& folder, std::string_view prefix) {
    std::error_code ec;
    std::vector<std::string> files;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), folder, ec).generic_string());
    }
    if (ec) {
        Log::Error("BundleWriter: can not list \"" + folder.string() + "\"");
        return -1;
    }
    // Directory listing order is unspecified; sorting makes the same folder give the same entry
    // order each time.
    std::sort(files.begin(), files.end());
    const std::set<std::string> all(files.begin(), files.end());
    // Gives the description's relative path only for a texture whose description is in the
    // listing, otherwise "". A ".meta" file without such a picture therefore stays an ordinary
    // asset.
    auto metaOf = [&](const std::string& f) -> std::string {
        if (AssetImport::KindOfName(f) != AssetKind::Texture) return {};
        std::string m = AssetImport::MetaPathFor(f);
        return all.count(m) ? m : std::string();
    };
    // Gathered in a pass of its own, so that the adding loop can skip a description wherever it
    // sorts relative to its picture.
    std::set<std::string> descriptions;
    for (const std::string& f : files) {
        if (std::string m = metaOf(f); !m.empty()) descriptions.insert(m);
    }
    int added = 0;
    for (const std::string& f : files) {
        if (descriptions.count(f)) continue;
        auto bytes = ResourcePath::ReadFile(folder / f);
        if (!bytes) {
            Log::Error("BundleWriter: can not read \"" + (folder / f).string() + "\"");
            return -1;
        }
        std::vector<unsigned char> meta;
        if (const std::string m = metaOf(f); !m.empty()) {
            auto metaBytes = ResourcePath::ReadFile(folder / m);
            if (!metaBytes) {
                Log::Error("BundleWriter: can not read \"" + (folder / m).string() + "\"");
                return -1;
            }
            meta = std::move(*metaBytes);
        }
        // Two files whose names differ only in case collide here and end the whole call with -1.
        // Assets added before a failure stay in the writer.
        if (!Add(std::string(prefix) + f, std::move(*bytes), std::move(meta))) return -1;
        ++added;
    }
    return added;
}

std::vector<unsigned char> BundleWriter::Build() const {
    // The table's size does not depend on the offsets, so lay it out once with zero offsets to learn it.
    std::size_t tableSize = 2 + _bundleName.size();
    // An entry takes a 2-byte length, the name, and two 20-byte blob records. Bundle name "ui"
    // with the single asset "a.png" gives 2 + 2 + 2 + 5 + 40 = 51 bytes.
    for (const Pending& p : _entries) tableSize += 2 + p.name.size() + 2 * (8 + 8 + 4);

    // Built from the magic directly: inserting into an empty vector trips a false overflow warning of
    // GCC 12 at -O3.
    std::vector<unsigned char> out(BundleArchive::Magic, BundleArchive::Magic + 8);
    PutUint(out, BundleArchive::Version, 4);
    PutUint(out, _entries.size(), 4);
    PutUint(out, tableSize, 4);
    PutUint(out, 0, 4);  // table checksum, filled in below

    // Offsets count from the start of the file, so the first blob lies right behind the header and
    // the table.
    std::uint64_t offset = BundleArchive::HeaderSize + tableSize;
    PutString(out, _bundleName);
    for (const Pending& p : _entries) {
        PutString(out, p.name);
        PutBlob(out, offset, p.bytes);
        offset += p.bytes.size();
        PutBlob(out, offset, p.meta);
        offset += p.meta.size();
    }
    // The checksum field follows 8 + 4 + 4 + 4 = 20 bytes of header. It can be computed only now,
    // because it covers the finished table with its real offsets.
    PutU32At(out, 20, Crc32::Of(out.data() + BundleArchive::HeaderSize, tableSize));
    // Must append bytes, then meta, for each entry, exactly as the offsets were counted above.
    for (const Pending& p : _entries) {
        out.insert(out.end(), p.bytes.begin(), p.bytes.end());
        out.insert(out.end(), p.meta.begin(), p.meta.end());
    }
    return out;
}

bool BundleWriter::WriteToFile(const fs::path& path) const {
    const std::vector<unsigned char> bytes = Build();
    fs::path temp = path;
    // The temporary file sits in the target's own folder, so the rename does not have to cross
    // file systems.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open or write leaves the stream in a failed state, so this one test catches
        // those as well as a failed flush. The enclosing block closes the file before it is
        // renamed.
        if (!out.flush()) {
            Log::Error("BundleWriter: can not write \"" + temp.string() + "\"");
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        Log::Error("BundleWriter: can not write \"" + path.string() + "\"");
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
