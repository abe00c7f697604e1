#pragma once
// Reading the asset sources (tables and data under assets/) and the generated Resources/ folder, for the
// asset tests. The tables are the single source of the names: the tests derive what must exist from them.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/SourceTree.h"
#include "tests/support/TextTable.h"

namespace assets_tests {

namespace fs = std::filesystem;

using testsupport::AssetsDir;
using testsupport::ReadTable;

// The generated folder, from the test environment; empty when it is not set.
inline fs::path ResourcesDir() {
    const char* dir = std::getenv("SHAPES_RESOURCES");
    return dir ? fs::path(dir) : fs::path();
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct WavInfo {
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
    std::uint32_t dataBytes = 0;
    std::size_t dataOffset = 0;
    double Seconds() const {
        const double frameBytes = channels * (bits / 8.0);
        return rate && frameBytes > 0 ? dataBytes / frameBytes / rate : 0.0;
    }
};

inline std::uint32_t Le32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

inline std::uint16_t Le16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

// The format and data size of a RIFF WAVE file, walking its chunks; none when it is not one.
inline std::optional<WavInfo> ReadWav(const fs::path& path) {
    const std::string b = ReadFile(path);
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
    WavInfo info;
    bool fmt = false, data = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const std::uint32_t size = Le32(b, at + 4);
        if (id == "fmt " && size >= 16 && at + 24 <= b.size()) {
            info.format = Le16(b, at + 8);
            info.channels = Le16(b, at + 10);
            info.rate = Le32(b, at + 12);
            info.bits = Le16(b, at + 22);
            fmt = true;
        } else if (id == "data") {
            info.dataBytes = size;
            info.dataOffset = at + 8;
            data = at + 8 + size <= b.size();
        }
        at += 8 + size + (size & 1);
    }
    if (!fmt || !data) return std::nullopt;
    return info;
}

// The samples of a 16-bit mono PCM WAVE file, scaled to [-1, 1); empty when it is not one.
inline std::vector<double> ReadWavSamples(const fs::path& path) {
    const auto info = ReadWav(path);
    if (!info || info->format != 1 || info->channels != 1 || info->bits != 16) return {};
    const std::string b = ReadFile(path);
    std::vector<double> out(info->dataBytes / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<std::int16_t>(Le16(b, info->dataOffset + 2 * i)) / 32768.0;
    }
    return out;
}

// Length in seconds of an Ogg Vorbis file: the last page's granule position over the identification
// header's sample rate. None when the file is not Ogg Vorbis.
inline std::optional<double> OggVorbisSeconds(const fs::path& path) {
    const std::string b = ReadFile(path);
    const auto id = b.find("\x01vorbis");
    const auto last = b.rfind("OggS");
    if (b.compare(0, 4, "OggS") != 0 || id == std::string::npos || last == std::string::npos ||
        id + 16 > b.size() || last + 14 > b.size()) {
        return std::nullopt;
    }
    const std::uint32_t rate = Le32(b, id + 12);
    const std::uint64_t granule = Le32(b, last + 6) | static_cast<std::uint64_t>(Le32(b, last + 10)) << 32;
    if (rate == 0) return std::nullopt;
    return static_cast<double>(granule) / rate;
}

}  // namespace assets_tests
