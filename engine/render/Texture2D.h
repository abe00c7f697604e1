#pragma once
// A texture holding decoded pixels in memory: loaded from PNG, JPEG, BMP or TGA files or bytes, or made
// blank and painted pixel by pixel (tests and generated pictures).
//
// A PNG whose header and chunk sequence are sound is kept encoded and decoded when its pixels are
// first asked for (most pictures a game loads are drawn by the renderer, which keeps its own copy,
// or never drawn at all); once uploaded, the renderer lets the decoded pixels go again. Pixels
// changed in code are kept. A PNG whose compressed data turns out to be damaged logs one line when
// first decoded and then draws nothing.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

class Texture2D : public Texture {
  public:
    // A blank texture of the given size (transparent black); sizes below 1 become 1.
    Texture2D(int width, int height);
    static std::shared_ptr<Texture2D> Create(int width, int height, Color32 fill = {});

    // Null, and a log line naming the path or name, when the data is missing or cannot be decoded.
    // The file ending (".tga" and so on) helps to tell the format; PNG, JPEG and BMP are also
    // recognised by their content.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& path);
    static std::shared_ptr<Texture2D> LoadFromMemory(const std::vector<unsigned char>& bytes,
                                                     std::string name);

    // Replaces pixels and size with the decoded bytes; on failure logs, keeps the old pixels and
    // returns false.
    bool LoadImage(const std::vector<unsigned char>& bytes);
    // Drops the pixels: the texture keeps its size but draws nothing until it is loaded again.
    void Release();

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    const std::uint8_t* PixelData() const override;
    bool IsLoaded() const override { return !_released && !_decodeFailed; }
    void DropDecodedPixels() const override;
    // Whether decoded pixels are in memory now (false for a PNG not needed yet or let go after upload).
    bool HoldsDecodedPixels() const { return !_released && _decoded; }

    // Pixel positions count from the bottom-left corner. Out-of-range reads give transparent black;
    // out-of-range writes are ignored.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    void Fill(Color32 color);
    // Rows from the top, 4 bytes a pixel; the size must match Width() * Height() * 4.
    bool SetPixelData(int width, int height, std::vector<std::uint8_t> rgba);

    // The picture as a PNG file (empty on failure or when released).
    std::vector<unsigned char> EncodeToPNG() const;
    bool SavePNG(const std::string& path) const;

  private:
    bool Decode(std::vector<unsigned char> bytes, const std::string& name);
    // Makes the pixels of the encoded PNG; false (logged once) when its data is damaged.
    bool DecodeEncoded() const;
    // Makes sure _pixels holds the picture before code changes it; it is then no longer kept encoded.
    void TakeOwnPixels();

    int _width;
    int _height;
    mutable std::vector<std::uint8_t> _pixels;
    // The PNG the pixels come from, while they can be made again from it.
    std::vector<unsigned char> _encoded;
    mutable bool _decoded = true;
    mutable bool _decodeFailed = false;
    bool _released = false;
};

}  // namespace engine
