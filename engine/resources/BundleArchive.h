#pragma once
// The asset bundle file: a small archive of named files, read lazily with a checksum per entry.
//
// Layout (all integers little-endian):
//
//   header, 24 bytes
//     0   8  magic "SHPBNDL1"
//     8   4  format version (u32), 1
//     12  4  entry count N (u32)
//     16  4  table size T in bytes (u32): everything from offset 24 up to the first data byte
//     20  4  CRC-32 of the T table bytes (u32)
//   table, T bytes
//     u16 length + bytes   bundle name (UTF-8; empty means "the file name")
//     N times:
//       u16 length + bytes full asset name (UTF-8, "/" separators, lower case, unique, not empty),
//                          e.g. "assets/resources/art/shapes/circle.png"
//       u64 offset, u64 size, u32 CRC-32      the asset's bytes (the file as it was added)
//       u64 offset, u64 size, u32 CRC-32      its import description (size 0: none)
//   data: the blobs, each range inside the file and past the table
//
// Opening checks the header, the table checksum and every range against the file size, so a damaged
// table rejects the whole bundle. A blob's checksum is checked when it is read: a damaged entry gives
// nothing while the others still load. The checksum is CRC-32 with the polynomial of zip and PNG.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BundleBlob {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
};

struct BundleEntry {
    std::string name;
    BundleBlob data;
    BundleBlob meta;  // size 0 when the asset has no import description
};

class BundleArchive {
  public:
    static constexpr char Magic[9] = "SHPBNDL1";
    static constexpr std::uint32_t Version = 1;
    static constexpr std::size_t HeaderSize = 24;

    // Reads and checks the header and table of the file; none (and a log line naming the file and
    // the fault) when it is missing, truncated or damaged. With `error`, the line is put there instead
    // of the log (for loads off the main thread).
    static std::optional<BundleArchive> Open(const std::string& path, std::string* error = nullptr);

    const std::string& Path() const { return _path; }
    // The name written into the bundle, or the file name when none was.
    const std::string& BundleName() const { return _bundleName; }
    const std::vector<BundleEntry>& Entries() const { return _entries; }
    // Exact full name; nullptr when absent.
    const BundleEntry* Find(std::string_view name) const;

    // The blob's bytes after checking its checksum; none (logged with the file and entry name) when
    // the file can no longer be read or the bytes do not match.
    std::optional<std::vector<unsigned char>> ReadData(const BundleEntry& entry) const;
    std::optional<std::vector<unsigned char>> ReadMeta(const BundleEntry& entry) const;

  private:
    std::optional<std::vector<unsigned char>> ReadBlob(const BundleEntry& entry, const BundleBlob& blob,
                                                       const char* what) const;

    std::string _path;
    std::string _bundleName;
    std::vector<BundleEntry> _entries;
};

}  // namespace engine
