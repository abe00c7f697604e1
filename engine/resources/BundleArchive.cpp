/*
 * Reads bundle files in two stages. Open checks the header, loads the whole table into memory,
 * verifies its checksum and then parses it into entries, giving up at the first fault. ReadData
 * and ReadMeta later reopen the file by its path and fetch one blob each, so the file has to stay
 * in place while the archive is in use. No stream is kept between calls.
 */
#include "engine/resources/BundleArchive.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/resources/Crc32.h"

namespace engine {
namespace {

std::string FaultLine(const std::string& path, const std::string& why) {
    return "AssetBundle: \"" + path + "\" " + why;
}

// Log-only form for ReadBlob; inside Open a lambda of the same name hides it.
void Fail(const std::string& path, const std::string& why) {
    Log::Error(FaultLine(path, why));
}

// Bounds-checked little-endian reader over the table bytes.
class TableReader {
  public:
    // Keeps a reference, so the table vector must outlive the reader.
    explicit TableReader(const std::vector<unsigned char>& bytes) : _bytes(bytes) {}

    bool U16(std::uint16_t& out) { return Uint(out, 2); }
    bool U32(std::uint32_t& out) { return Uint(out, 4); }
    bool U64(std::uint64_t& out) { return Uint(out, 8); }
    bool String(std::string& out) {
        std::uint16_t length = 0;
        // The length is already consumed when the text turns out too short, so a reader is of no
        // use after a failed call; Open stops at the first one.
        if (!U16(length) || Remaining() < length) return false;
        out.assign(reinterpret_cast<const char*>(_bytes.data() + _at), length);
        _at += length;
        return true;
    }
    bool Blob(BundleBlob& out) { return U64(out.offset) && U64(out.size) && U32(out.crc); }
    std::size_t Remaining() const { return _bytes.size() - _at; }

  private:
    template <class T>
    bool Uint(T& out, std::size_t n) {
        // _at moves only after this check and so never passes the end, which keeps Remaining()
        // from wrapping around.
        if (Remaining() < n) return false;
        out = 0;
        // The lowest byte comes first: 0x2C 0x01 reads as 0x2C + (0x01 << 8) = 300.
        for (std::size_t i = 0; i < n; ++i) out |= static_cast<T>(static_cast<T>(_bytes[_at + i]) << (8 * i));
        _at += n;
        return true;
    }

    const std::vector<unsigned char>& _bytes;
    std::size_t _at = 0;
};

std::uint32_t ReadU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Smallest possible table entry: two empty strings' lengths are not allowed, so a name byte, its
// length, and two blobs.
constexpr std::size_t kMinEntrySize = 2 + 1 + 2 * (8 + 8 + 4);

bool BlobInside(const BundleBlob& blob, std::uint64_t dataStart, std::uint64_t fileSize) {
    if (blob.size == 0) return true;
    // Subtracting after the offset test avoids the overflow that offset + size could have. With a
    // 1000-byte file and offset 900, size 100 fits and 101 does not.
    return blob.offset >= dataStart && blob.offset <= fileSize && blob.size <= fileSize - blob.offset;
}

}  // namespace

std::optional<BundleArchive> BundleArchive::Open(const std::string& path, std::string* error) {
    auto Fail = [error](const std::string& file, const std::string& why) {
        if (error) {
            *error = FaultLine(file, why);
        } else {
            Log::Error(FaultLine(file, why));
        }
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Fail(path, "is missing");
        return std::nullopt;
    }
    const std::uint64_t fileSize = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) {
        Fail(path, "can not be read");
        return std::nullopt;
    }
    unsigned char header[HeaderSize];
    // The size test also ensures that fileSize - HeaderSize below can not wrap around.
    if (fileSize < HeaderSize || !in.read(reinterpret_cast<char*>(header), HeaderSize)) {
        Fail(path, "is truncated in its header");
        return std::nullopt;
    }
    if (std::memcmp(header, Magic, 8) != 0) {
        Fail(path, "is not an asset bundle");
        return std::nullopt;
    }
    const std::uint32_t version = ReadU32(header + 8);
    if (version != Version) {
        Fail(path, "has unsupported version " + std::to_string(version));
        return std::nullopt;
    }
    const std::uint32_t count = ReadU32(header + 12);
    const std::uint32_t tableSize = ReadU32(header + 16);
    const std::uint32_t tableCrc = ReadU32(header + 20);
    // Tested before the table is allocated, so a wrong size in the header can not ask for more
    // memory than the file is long.
    if (tableSize > fileSize - HeaderSize) {
        Fail(path, "is truncated in its table");
        return std::nullopt;
    }
    // An entry takes at least 43 bytes (2 + 1 + 40), so a 430-byte table can claim at most 10.
    // This bounds the reserve(count) below, and the 64-bit product can not overflow.
    if (static_cast<std::uint64_t>(count) * kMinEntrySize > tableSize) {
        Fail(path, "has a damaged table (entry count)");
        return std::nullopt;
    }
    std::vector<unsigned char> table(tableSize);
    if (tableSize > 0 && !in.read(reinterpret_cast<char*>(table.data()), tableSize)) {
        Fail(path, "is truncated in its table");
        return std::nullopt;
    }
    // A matching checksum shows only that the bytes are as written; the parsing below still checks
    // lengths and ranges.
    if (Crc32::Of(table.data(), table.size()) != tableCrc) {
        Fail(path, "has a damaged table (checksum mismatch)");
        return std::nullopt;
    }

    BundleArchive archive;
    archive._path = path;
    TableReader reader(table);
    if (!reader.String(archive._bundleName)) {
        Fail(path, "has a damaged table (bundle name)");
        return std::nullopt;
    }
    if (archive._bundleName.empty()) archive._bundleName = std::filesystem::path(path).filename().string();
    const std::uint64_t dataStart = HeaderSize + static_cast<std::uint64_t>(tableSize);
    std::unordered_set<std::string> names;
    archive._entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        BundleEntry entry;
        if (!reader.String(entry.name) || !reader.Blob(entry.data) || !reader.Blob(entry.meta)) {
            Fail(path, "has a damaged table (entry " + std::to_string(i) + ")");
            return std::nullopt;
        }
        // Find returns the first match, so a repeated name would hide the later entry.
        if (entry.name.empty() || !names.insert(entry.name).second) {
            Fail(path, "has a damaged table (empty or repeated name \"" + entry.name + "\")");
            return std::nullopt;
        }
        if (!BlobInside(entry.data, dataStart, fileSize) || !BlobInside(entry.meta, dataStart, fileSize)) {
            Fail(path, "has an entry outside the file: \"" + entry.name + "\"");
            return std::nullopt;
        }
        archive._entries.push_back(std::move(entry));
    }
    if (reader.Remaining() != 0) {
        Fail(path, "has a damaged table (trailing bytes)");
        return std::nullopt;
    }
    return archive;
}

// Compares byte for byte, entry by entry; the pointer leads into _entries and must not outlive the
// archive.
const BundleEntry* BundleArchive::Find(std::string_view name) const {
    for (const BundleEntry& entry : _entries) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

std::optional<std::vector<unsigned char>> BundleArchive::ReadData(const BundleEntry& entry) const {
    return ReadBlob(entry, entry.data, "");
}

std::optional<std::vector<unsigned char>> BundleArchive::ReadMeta(const BundleEntry& entry) const {
    return ReadBlob(entry, entry.meta, " (import description)");
}

std::optional<std::vector<unsigned char>> BundleArchive::ReadBlob(const BundleEntry& entry,
                                                                  const BundleBlob& blob,
                                                                  const char* what) const {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(blob.size));
    // An empty blob never opens the file, yet its checksum is still compared below, so an absent
    // description must carry the CRC of zero bytes or it is reported as damaged.
    if (blob.size > 0) {
        std::ifstream in(_path, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(blob.offset));
        if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(blob.size))) {
            Fail(_path, "can not read \"" + entry.name + "\"" + what);
            return std::nullopt;
        }
    }
    // Offsets come from the table read in Open, so this is also what can notice a file changed
    // since then.
    if (Crc32::Of(bytes.data(), bytes.size()) != blob.crc) {
        Fail(_path, "has a damaged entry \"" + entry.name + "\"" + what + " (checksum mismatch)");
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
