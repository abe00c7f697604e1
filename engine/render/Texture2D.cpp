/*
 * Loads, edits and saves RGBA pictures. Decode checks the header and size first; a PNG then stays
 * encoded until PixelData first needs its pixels, while other formats are decoded at once and
 * stored through SetPixelData. The methods share _pixels, _encoded and the flags _decoded,
 * _decodeFailed and _released, and must leave them in agreement. Edits, loads and releases raise
 * the version, but decoding on demand and dropping decoded pixels do not, because the picture
 * shown stays the same.
 */
#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/SdlImage.h"

namespace engine {

namespace {

// The game's largest pictures are a screen (1920 x 1200). A header claiming far more is damaged or
// hostile: decoding it would take gigabytes before anything could be checked.
constexpr long long maxTextureSide = 8192;
// This is 33,554,432 pixels, or 128 MiB as RGBA. It is tighter than the side limit alone: 8192 x
// 8192 passes that but has 67,108,864 pixels and is refused.
constexpr long long maxTexturePixels = 32LL * 1024 * 1024;

std::string LowerExtension(const std::string& name) {
    const auto dot = name.find_last_of('.');
    const auto slash = name.find_last_of("/\\");
    // A dot before the last slash belongs to a folder, so "a.b/pic" has no extension, while
    // "a.b/PIC.TGA" gives "tga".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

}  // namespace

// Sides below 1 become 1, so the buffer holds at least one pixel, transparent black. The buffer is
// sized from the clamped members, which therefore have to be declared before _pixels.
Texture2D::Texture2D(int width, int height)
    : _width(std::max(1, width)),
      _height(std::max(1, height)),
      _pixels(std::size_t(_width) * _height * 4, 0) {}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, Color32 fill) {
    auto t = std::make_shared<Texture2D>(width, height);
    t->Fill(fill);
    return t;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Texture2D: can not open file " + path);
        return nullptr;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The 1 x 1 picture is only a placeholder that Decode replaces. The path goes in as the name
    // because its extension decides whether TGA is considered.
    auto t = std::make_shared<Texture2D>(1, 1);
    if (!t->Decode(std::move(bytes), path)) return nullptr;
    t->SetName(path);
    return t;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromMemory(const std::vector<unsigned char>& bytes,
                                                     std::string name) {
    auto t = std::make_shared<Texture2D>(1, 1);
    if (!t->Decode(bytes, name)) return nullptr;
    t->SetName(std::move(name));
    return t;
}

bool Texture2D::LoadImage(const std::vector<unsigned char>& bytes) {
    return Decode(bytes, Name());
}

namespace {

// The whole picture as RGBA rows from the top; false (logged, naming `label`) when it can not be read.
bool DecodeRgba(const unsigned char* data, std::size_t size, const ImageHeader& header,
                const std::string& label, std::vector<std::uint8_t>& pixels) {
    detail::EnsureSdlImage();
    // Decoded as the format the header showed, so that no other decoder reads data it did not check.
    SDL_Surface* loaded =
        IMG_LoadTyped_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1, ImageFormatName(header.format));
    if (!loaded) {
        Log::Error("Texture2D: can not decode image " + label + ": " + IMG_GetError());
        return false;
    }
    // The limits were checked against the header, and a PNG has already reported the header's size
    // through _width and _height, so pixels of another size would not fit them.
    if (loaded->w != header.width || loaded->h != header.height) {
        Log::Error("Texture2D: can not decode image " + label + ": its size differs from its header");
        SDL_FreeSurface(loaded);
        return false;
    }
    int width = 0, height = 0;
    const bool converted = detail::SurfaceToRgba(loaded, pixels, width, height);
    SDL_FreeSurface(loaded);
    if (!converted) {
        Log::Error("Texture2D: can not convert image " + label + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace

// Nothing in the texture changes until the checks have passed, so a failed LoadImage leaves the
// earlier picture in place. For a PNG, true means that the header and chunks were accepted; its
// pixels are not decoded yet and can still fail later. The bytes are taken by value so that they
// can be moved into _encoded.
bool Texture2D::Decode(std::vector<unsigned char> bytes, const std::string& name) {
    const std::string label = name.empty() ? std::string("<bytes>") : name;
    const unsigned char* data = bytes.data();
    const std::size_t size = bytes.size();
    if (size == 0) {
        Log::Error("Texture2D: no image data in " + label);
        return false;
    }
    // SDL_RWFromConstMem takes the size as an int, so the cast in DecodeRgba relies on this check.
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::Error("Texture2D: image too large " + label);
        return false;
    }
    const std::string ext = LowerExtension(name);
    // TGA has no signature to detect, so it needs the file ending.
    const std::optional<ImageHeader> header = ReadImageHeader(data, size, ext == "tga");
    if (!header) {
        Log::Error("Texture2D: can not decode image " + label + ": not a PNG, JPEG, BMP or TGA picture");
        return false;
    }
    if (header->width < 1 || header->height < 1 || header->width > maxTextureSide ||
        header->height > maxTextureSide || header->width * header->height > maxTexturePixels) {
        Log::Error("Texture2D: image too large " + label + ": " + std::to_string(header->width) + " x " +
                   std::to_string(header->height) + " pixels (at most " + std::to_string(maxTextureSide) +
                   " a side and " + std::to_string(maxTexturePixels) + " in all)");
        return false;
    }
    // Keeping the PNG bytes lets DropDecodedPixels free the large buffer and DecodeEncoded rebuild
    // it later.
    if (header->format == ImageHeader::Format::Png) {
        if (!PngChunksComplete(data, size)) {
            Log::Error("Texture2D: can not decode image " + label + ": the PNG data is cut short");
            return false;
        }
        _width = int(header->width);
        _height = int(header->height);
        _encoded = std::move(bytes);
        _pixels.clear();
        _pixels.shrink_to_fit();
        _decoded = false;
        _decodeFailed = false;
        _released = false;
        MarkPixelsChanged();
        return true;
    }
    std::vector<std::uint8_t> pixels;
    if (!DecodeRgba(data, size, *header, label, pixels)) return false;
    return SetPixelData(int(header->width), int(header->height), std::move(pixels));
}

// Unpacks _encoded into _pixels from const callers. A failure is remembered, so a broken picture
// is decoded and logged once rather than at each PixelData call. Only PNG data is ever kept in
// _encoded, so the TGA hint is false.
bool Texture2D::DecodeEncoded() const {
    if (_decodeFailed) return false;
    const std::optional<ImageHeader> header = ReadImageHeader(_encoded.data(), _encoded.size(), false);
    std::vector<std::uint8_t> pixels;
    if (!header ||
        !DecodeRgba(_encoded.data(), _encoded.size(), *header, Name().empty() ? "<bytes>" : Name(), pixels)) {
        _decodeFailed = true;
        return false;
    }
    _pixels = std::move(pixels);
    _decoded = true;
    return true;
}

// Null when released or undecodable. Otherwise the pointer lasts only until the pixels are
// dropped, released or replaced, so it should not be kept across such calls.
const std::uint8_t* Texture2D::PixelData() const {
    if (_released || (!_decoded && !DecodeEncoded())) return nullptr;
    return _pixels.data();
}

void Texture2D::DropDecodedPixels() const {
    // With _encoded empty, _pixels is the only copy and has to stay.
    if (_released || _encoded.empty() || !_decoded) return;
    _pixels.clear();
    _pixels.shrink_to_fit();
    _decoded = false;
}

// Makes _pixels the sole copy before an edit. If the encoded bytes stayed, a later drop and decode
// would bring back the unedited picture. A picture that can not be decoded becomes transparent
// black of the same size.
void Texture2D::TakeOwnPixels() {
    if (!_decoded && !DecodeEncoded()) _pixels.assign(std::size_t(_width) * _height * 4, 0);
    _decoded = true;
    _decodeFailed = false;
    _encoded.clear();
    _encoded.shrink_to_fit();
}

bool Texture2D::SetPixelData(int width, int height, std::vector<std::uint8_t> rgba) {
    // A mismatch changes nothing; a 2 x 3 picture needs exactly 24 bytes.
    if (width < 1 || height < 1 || rgba.size() != std::size_t(width) * height * 4) return false;
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
    _encoded.clear();
    _encoded.shrink_to_fit();
    _decoded = true;
    _decodeFailed = false;
    _released = false;
    MarkPixelsChanged();
    return true;
}

// Frees both copies but keeps the width and height, so Fill or SetPixel can bring the texture back
// at its old size. _decoded is set to true because no encoded data is left to unpack.
void Texture2D::Release() {
    if (_released) return;
    _released = true;
    _pixels.clear();
    _pixels.shrink_to_fit();
    _encoded.clear();
    _encoded.shrink_to_fit();
    _decoded = true;
    _decodeFailed = false;
    MarkPixelsChanged();
}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
    const std::uint8_t* pixels = PixelData();
    if (!pixels) return {};
    // Flips y, as rows are stored from the top: in a picture 3 wide and 4 high, (1, 0) is in row
    // 3, at byte (3 * 3 + 1) * 4 = 40.
    const std::size_t i = (std::size_t(_height - 1 - y) * _width + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    if (_released) {
        // Release left _decoded true, so TakeOwnPixels keeps this fresh buffer instead of trying
        // to decode.
        _pixels.assign(std::size_t(_width) * _height * 4, 0);
        _released = false;
    }
    TakeOwnPixels();
    const std::size_t i = (std::size_t(_height - 1 - y) * _width + x) * 4;
    _pixels[i] = c.r;
    _pixels[i + 1] = c.g;
    _pixels[i + 2] = c.b;
    _pixels[i + 3] = c.a;
    // Each call raises the version; for many pixels, SetPixelData raises it just once.
    MarkPixelsChanged();
}

void Texture2D::Fill(Color32 c) {
    // The encoded bytes are dropped without decoding, since each pixel is overwritten anyway.
    _encoded.clear();
    _encoded.shrink_to_fit();
    _decoded = true;
    _decodeFailed = false;
    _pixels.resize(std::size_t(_width) * _height * 4);
    for (std::size_t i = 0; i < _pixels.size(); i += 4) {
        _pixels[i] = c.r;
        _pixels[i + 1] = c.g;
        _pixels[i + 2] = c.b;
        _pixels[i + 3] = c.a;
    }
    _released = false;
    MarkPixelsChanged();
}

std::vector<unsigned char> Texture2D::EncodeToPNG() const {
    const std::uint8_t* pixels = PixelData();
    if (!pixels) return {};
    detail::EnsureSdlImage();
    // The surface borrows the pixels without copying them, so they must stay in place until it is
    // freed. The cast is needed because SDL takes a non-const pointer; the surface is only read
    // for encoding.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels), _width, _height,
                                                        32, _width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return {};
    std::vector<unsigned char> out = detail::EncodeSurfacePNG(s);
    SDL_FreeSurface(s);
    return out;
}

bool Texture2D::SavePNG(const std::string& path) const {
    const auto bytes = EncodeToPNG();
    // Returning before the file is opened keeps an existing file from being emptied when there is
    // nothing to write.
    if (bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

}  // namespace engine
