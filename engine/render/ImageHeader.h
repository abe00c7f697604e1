#pragma once
// What a picture file says about itself before it is decoded: its format and its size in pixels.
// Decoding allocates what the header claims, so a damaged or hostile header must be caught here.

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

struct ImageHeader {
    enum class Format { Png, Jpeg, Bmp, Tga };
    Format format;
    long long width;
    long long height;
};

// The header of PNG, JPEG and BMP data (recognised by their signatures), or of TGA data when
// `tgaByName` is set (TGA has no signature). Empty when the data is none of these or too short to
// say its size.
std::optional<ImageHeader> ReadImageHeader(const unsigned char* data, std::size_t size, bool tgaByName);

// Whether PNG data holds its whole chunk sequence: every chunk fits in the data and IEND comes last
// (no inflating, no checksums). A picture that passes may be decoded later, when it is first needed;
// one that fails was cut short or is not a PNG.
bool PngChunksComplete(const unsigned char* data, std::size_t size);

// The name SDL_image knows the format by ("PNG", "JPG", "BMP", "TGA").
const char* ImageFormatName(ImageHeader::Format format);

}  // namespace engine
