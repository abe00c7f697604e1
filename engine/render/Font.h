#pragma once
// A TrueType font, opened once per pixel size, that rasterises text into textures of white glyphs
// with coverage in alpha (tinting gives the label colour without rasterising again).

#include <map>
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/render/Texture2D.h"

struct _TTF_Font;

namespace engine {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

class Font : public Asset {
  public:
    ~Font() override;

    // Null, and a log line naming the path, when the file is missing or not a font.
    static std::shared_ptr<Font> LoadFromFile(const std::string& path);
    // The labels' font: Andika (clear letter shapes for young readers), else DejaVu Sans; null
    // (logged once) when neither is installed.
    static std::shared_ptr<Font> Default();

    const std::string& Path() const { return _path; }

    // Size of one line of text in pixels (no wrapping; line breaks start new lines).
    Vector2 Measure(const std::string& text, int size);
    int LineHeight(int size);
    // The text rendered at `size` pixels; lines wrap at `wrapWidth` pixels when it is above zero and
    // at line breaks. Null for empty text.
    std::shared_ptr<Texture2D> Render(const std::string& text, int size, int wrapWidth,
                                      TextAlignment alignment);

  private:
    explicit Font(std::string path) : _path(std::move(path)) {}
    _TTF_Font* AtSize(int size);

    std::string _path;
    std::map<int, _TTF_Font*> _bySize;
};

}  // namespace engine
