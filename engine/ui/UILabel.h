#pragma once
// A widget that shows text in a TrueType font (the default font unless set). The text is rasterised
// once, white, and tinted with the label's colour when drawn; it is rasterised again only when the
// text, font, size, alignment, overflow or (for wrapping labels) the width changes.
//
// Overflow decides how text and widget size meet:
//   ResizeFreely   one line per line break; the widget takes the printed size
//   ResizeHeight   wraps at the widget's width; the widget takes the printed height
//   ClampContent   wraps at the width; what does not fit the height is cut off
//   ShrinkContent  wraps at the width; the font shrinks until the text fits the height
// The text block sits in the widget by the alignment (left, centre, right) across and by the
// pivot's row (top, middle, bottom) up and down.

#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UILabel : public UIWidget {
  public:
    enum class Overflow { ShrinkContent = 0, ClampContent = 1, ResizeFreely = 2, ResizeHeight = 3 };

    UILabel();

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment);
    Overflow GetOverflow() const { return _overflow; }
    void SetOverflow(Overflow overflow);
    const std::shared_ptr<Font>& GetFont() const { return _font; }
    void SetFont(std::shared_ptr<Font> font);

    // Size of the text as drawn, in units (after shrinking); zero for empty text.
    Vector2 PrintedSize();
    // The font size the text is drawn at (below FontSize when ShrinkContent had to shrink it).
    int FinalFontSize();
    // Brings the rasterised text and, for the resizing overflows, the widget size up to date. Setters
    // of resizing labels call it at once, so their size is right straight away.
    void ProcessText();
    // How many times the text was rasterised so far.
    int RasterizeCount() const { return _rasterizeCount; }

    // Takes the printed size (width and height for ResizeFreely, height for ResizeHeight).
    void MakePixelPerfect() override;

    std::shared_ptr<const Texture> DrawnTexture() override;
    void Fill(std::vector<LocalQuad>& out) override;

    static const FieldTable& StaticFields();
    const FieldTable& Fields() const override { return StaticFields(); }
    void OnFieldWritten(std::string_view name) override;

  private:
    struct Key {
        std::string text;
        const Font* font = nullptr;
        int fontSize = 0;
        int wrapWidth = 0;
        int fitHeight = 0;
        TextAlignment alignment = TextAlignment::Center;
        Overflow overflow = Overflow::ShrinkContent;
        friend bool operator==(const Key&, const Key&) = default;
    };
    Key CurrentKey() const;
    void Changed();

    std::string _text;
    int _fontSize = 20;
    TextAlignment _alignment = TextAlignment::Center;
    Overflow _overflow = Overflow::ShrinkContent;
    std::shared_ptr<Font> _font;

    Key _printedKey;
    bool _printed = false;
    std::shared_ptr<Texture2D> _printedTexture;
    int _printedFontSize = 0;
    int _rasterizeCount = 0;
};

}  // namespace engine
