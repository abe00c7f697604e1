#pragma once
// CRC-32 (the IEEE polynomial used by zip and PNG), for the per-entry checksums of asset bundles.

#include <cstddef>
#include <cstdint>

namespace engine {

class Crc32 {
  public:
    static std::uint32_t Of(const void* data, std::size_t size);

    // Running form: start from 0, feed the pieces in order.
    static std::uint32_t Update(std::uint32_t crc, const void* data, std::size_t size);
};

}  // namespace engine
