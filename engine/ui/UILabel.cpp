/*
 * Renders a string to a texture through Font and places that texture as one quad in the widget's
 * rectangle. ProcessText is the centre: it compares a key of the inputs with the key last printed,
 * rasterises on a difference, then sets the widget size for the resizing overflows. The size
 * queries, DrawnTexture and Fill call it first, so setters on the other labels can merely store a
 * value and leave the work until it is needed.
 */
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UIGeometry.h"

namespace engine {

UILabel::UILabel() : _font(Font::Default()) {}

void UILabel::Changed() {
    if (_overflow == Overflow::ResizeFreely || _overflow == Overflow::ResizeHeight) ProcessText();
}

void UILabel::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Changed();
}

void UILabel::SetFontSize(int size) {
    size = std::clamp(size, 1, 1000);
    if (size == _fontSize) return;
    _fontSize = size;
    Changed();
}

void UILabel::SetAlignment(TextAlignment alignment) {
    if (alignment == _alignment) return;
    _alignment = alignment;
    Changed();
}

void UILabel::SetOverflow(Overflow overflow) {
    if (overflow == _overflow) return;
    _overflow = overflow;
    Changed();
}

void UILabel::SetFont(std::shared_ptr<Font> font) {
    if (font == _font) return;
    _font = std::move(font);
    Changed();
}

UILabel::Key UILabel::CurrentKey() const {
    Key k;
    k.text = _text;
    k.font = _font.get();
    k.fontSize = _fontSize;
    k.alignment = _alignment;
    k.overflow = _overflow;
    // Only inputs that affect the result enter the key. A ResizeFreely label keeps wrapWidth 0, so
    // setting its own width does not trigger another rasterisation; the height counts only when
    // shrinking.
    if (_overflow != Overflow::ResizeFreely) k.wrapWidth = _width;
    if (_overflow == Overflow::ShrinkContent) k.fitHeight = _height;
    return k;
}

void UILabel::ProcessText() {
    Key key = CurrentKey();
    // The flag forces the first pass, since a default _printedKey says nothing about what was
    // printed.
    if (!_printed || !(key == _printedKey)) {
        _printed = true;
        _printedTexture.reset();
        _printedFontSize = _fontSize;
        if (_font && !_text.empty()) {
            _printedTexture = _font->Render(_text, _fontSize, key.wrapWidth, _alignment);
            ++_rasterizeCount;
            if (_overflow == Overflow::ShrinkContent && _printedTexture &&
                (_printedTexture->Height() > _height || _printedTexture->Width() > _width)) {
                // The largest size that fits, by halving the range of sizes.
                int lo = 1, hi = _fontSize - 1;
                std::shared_ptr<Texture2D> best;
                int bestSize = 1;
                // For size 20 where 13 is the largest that fits, the tries are 10, 15, 12, 13 and
                // 14. This relies on a smaller size fitting whenever a larger one does.
                while (lo <= hi) {
                    const int mid = (lo + hi) / 2;
                    auto t = _font->Render(_text, mid, key.wrapWidth, _alignment);
                    ++_rasterizeCount;
                    if (t && t->Height() <= _height && t->Width() <= _width) {
                        best = t;
                        bestSize = mid;
                        lo = mid + 1;
                    } else {
                        hi = mid - 1;
                    }
                }
                // Nothing smaller fitted, so size 1 is drawn even though it overflows.
                if (!best) best = _font->Render(_text, 1, key.wrapWidth, _alignment);
                _printedTexture = best;
                _printedFontSize = bestSize;
            }
        }
        _printedKey = key;
    }
    const Vector2 printed = _printedTexture
                                ? Vector2(float(_printedTexture->Width()), float(_printedTexture->Height()))
                                : Vector2(0.0f);
    // Runs on every call, not just after rasterising, so a size set from outside is put back.
    // Empty text has no texture but still gets the height of one line.
    if (_overflow == Overflow::ResizeFreely) {
        const int lineHeight = _font ? _font->LineHeight(_fontSize) : _fontSize;
        SetDimensions(int(printed.x), printed.y > 0 ? int(printed.y) : lineHeight);
    } else if (_overflow == Overflow::ResizeHeight) {
        const int lineHeight = _font ? _font->LineHeight(_fontSize) : _fontSize;
        SetHeight(printed.y > 0 ? int(printed.y) : lineHeight);
    }
    // The resize does not change the key of a resizing label: its key ignores the size it sets.
}

Vector2 UILabel::PrintedSize() {
    ProcessText();
    return _printedTexture ? Vector2(float(_printedTexture->Width()), float(_printedTexture->Height()))
                           : Vector2(0.0f);
}

int UILabel::FinalFontSize() {
    ProcessText();
    return _printedFontSize;
}

void UILabel::MakePixelPerfect() {
    UIWidget::MakePixelPerfect();
    ProcessText();
}

std::shared_ptr<const Texture> UILabel::DrawnTexture() {
    ProcessText();
    return _printedTexture;
}

void UILabel::Fill(std::vector<LocalQuad>& out) {
    ProcessText();
    if (!_printedTexture) return;
    // r holds left, bottom, right and top.
    const Vector4 r = LocalRect();
    const float tw = float(_printedTexture->Width()), th = float(_printedTexture->Height());
    float x0;
    switch (_alignment) {
        case TextAlignment::Left:
            x0 = r.x;
            break;
        case TextAlignment::Right:
            x0 = r.z - tw;
            break;
        default:
            x0 = r.x + ((r.z - r.x) - tw) * 0.5f;
            break;
    }
    const float pivotRow = PivotOffset().y;
    // y1 is the top edge: a top pivot hangs the text from the rectangle's top, a bottom pivot
    // stands it on the bottom, and anything between centres it.
    float y1;
    if (pivotRow > 0.75f) {
        y1 = r.w;
    } else if (pivotRow < 0.25f) {
        y1 = r.y + th;
    } else {
        y1 = r.w - ((r.w - r.y) - th) * 0.5f;
    }
    // Whole units keep unscaled text on whole pixels.
    x0 = std::round(x0);
    y1 = std::round(y1);
    Vector4 quad{x0, y1 - th, x0 + tw, y1};
    Vector4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (_overflow == Overflow::ClampContent) {
        // Cut at the widget's rectangle, moving the texture coordinates along.
        const Vector4 cut{std::max(quad.x, r.x), std::max(quad.y, r.y), std::min(quad.z, r.z),
                          std::min(quad.w, r.w)};
        if (cut.z <= cut.x || cut.w <= cut.y) return;
        // A text 30 units high, centred in a rectangle from -10 to 10, spans -15 to 15; the cut
        // keeps -10 to 10, so v runs from 5/30 to 25/30.
        uv = {(cut.x - quad.x) / tw, (cut.y - quad.y) / th, (cut.z - quad.x) / tw, (cut.w - quad.y) / th};
        quad = cut;
    }
    detail::AddQuad(out, quad, uv);
}

void UILabel::OnFieldWritten(std::string_view name) {
    // Fields written by name bypass the setters, so a resizing label has to be brought up to date
    // here.
    UIWidget::OnFieldWritten(name);
    Changed();
}

const FieldTable& UILabel::StaticFields() {
    static const auto table = FieldTable::Of<UILabel>(&UIWidget::StaticFields())
                                  .Add("Text", &UILabel::_text)
                                  .Add("FontSize", &UILabel::_fontSize)
                                  .Add("Alignment", &UILabel::_alignment)
                                  .Add("Overflow", &UILabel::_overflow);
    return table;
}

}  // namespace engine
