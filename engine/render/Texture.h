#pragma once
// A picture that can be drawn. Pixels are 8-bit RGBA, rows stored from the top of the image; texture
// coordinates and pixel positions given to users (sprite rectangles, GetPixel) count from the bottom.
//
// Every texture has an id that no other texture ever gets and a version that changes whenever what it
// shows changes, so that the renderer can cache uploaded copies and draw lists compare by value.

#include <cstdint>
#include <memory>

#include "engine/core/Asset.h"

namespace engine {

enum class TextureWrapMode { Repeat = 0, Clamp = 1 };
enum class FilterMode { Point = 0, Bilinear = 1 };

class Texture : public Asset {
  public:
    Texture();
    ~Texture() override;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // RGBA bytes, Width() * Height() * 4 of them, top row first; null when the texture holds no pixels
    // (released or never loaded), and then it draws nothing.
    virtual const std::uint8_t* PixelData() const = 0;
    // Whether it has pixels to show, without making them (a picture kept encoded is not decoded).
    virtual bool IsLoaded() const { return PixelData() != nullptr; }
    // The renderer's copy of the pixels is uploaded: a texture that can make its pixels again from
    // its file may let go of them until they are asked for. Neither the version nor the pixels change.
    virtual void DropDecodedPixels() const {}

    TextureWrapMode WrapMode() const { return _wrap; }
    void SetWrapMode(TextureWrapMode mode);
    engine::FilterMode FilterMode() const { return _filter; }
    void SetFilterMode(engine::FilterMode mode);

    std::uint64_t Id() const { return _id; }
    std::uint64_t Version() const { return _version; }

  protected:
    // Call after every change of pixels or size.
    void MarkPixelsChanged() { ++_version; }

  private:
    std::uint64_t _id;
    std::uint64_t _version = 1;
    TextureWrapMode _wrap = TextureWrapMode::Repeat;
    engine::FilterMode _filter = FilterMode::Bilinear;
};

// For the test driver: a texture field reads as its name.
std::string FieldToJson(const std::shared_ptr<Texture>& texture);

}  // namespace engine
