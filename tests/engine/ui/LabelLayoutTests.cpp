// How labels size themselves and place their text: the overflow modes, alignment and the cache.

#include "WidgetTestScene.h"
#include "engine/ui/UILabel.h"

using engine::UILabel;

namespace {

// Reads label sizes directly and, where the picture matters, samples drawn pixels at coordinates
// that have the label's centre as origin.
class LabelLayout : public uitest::WidgetScene {
  protected:
    // Screen x range of the lit pixels in the row through the label's centre line.
    std::pair<int, int> LitColumns(float rowDy) {
        // With no lit pixel these values come back unchanged, and 10000 as the left end fails each
        // range in the alignment test.
        int lo = 10000, hi = -10000;
        for (int x = -200; x < 200; ++x) {
            if (At(float(x), rowDy).r > 128) lo = std::min(lo, x), hi = std::max(hi, x);
        }
        return {lo, hi};
    }
};

}  // namespace

// Sizes are read right after the setters, with no draw in between, so the label has to lay itself
// out on demand.
TEST_F(LabelLayout, ResizeFreelyTakesThePrintedSizeAtOnce) {
    auto& label = Add<UILabel>("Label");
    label.SetOverflow(UILabel::Overflow::ResizeFreely);
    label.SetFontSize(30);
    label.SetText("A");
    const int narrow = label.Width();
    label.SetText("A much longer line");
    EXPECT_GT(label.Width(), narrow * 5);
    const int oneLine = label.Height();
    label.SetText("two\nlines");
    EXPECT_GT(label.Height(), oneLine * 3 / 2);
    EXPECT_EQ(label.PrintedSize(), engine::Vector2(float(label.Width()), float(label.Height())));
    label.SetFontSize(60);
    // Two lines at double the font size come to about four times the single line, so 3 leaves room
    // for rounding and line spacing.
    EXPECT_GT(label.Height(), oneLine * 3) << "the size follows the font size";
}

TEST_F(LabelLayout, ResizeHeightWrapsAtTheWidth) {
    auto& label = Add<UILabel>("Label");
    label.SetOverflow(UILabel::Overflow::ResizeHeight);
    label.SetFontSize(24);
    label.SetWidth(400);
    label.SetText("one two three four five six seven eight nine ten");
    const int wide = label.Height();
    label.SetWidth(120);
    // Lays the text out at the new width before the height is read.
    label.ProcessText();
    EXPECT_GE(label.Height(), wide * 2) << "narrower: more lines";
    EXPECT_LE(label.PrintedSize().x, 120.0f);
    // This mode adapts the height alone, so the width set by the caller stays.
    EXPECT_EQ(label.Width(), 120);
}

TEST_F(LabelLayout, ShrinkContentMakesTheFontSmallerUntilTheTextFits) {
    auto& label = Add<UILabel>("Label");
    label.SetOverflow(UILabel::Overflow::ShrinkContent);
    label.SetDimensions(200, 60);
    label.SetFontSize(30);
    label.SetText("fits");
    // The size actually used equals the requested one as long as the text fits; shrinking starts
    // only after that.
    EXPECT_EQ(label.FinalFontSize(), 30);
    label.SetText("this sentence is far too long for such a small label");
    EXPECT_LT(label.FinalFontSize(), 30);
    EXPECT_LE(label.PrintedSize().y, 60.0f);
    EXPECT_LE(label.PrintedSize().x, 200.0f);
    EXPECT_EQ(label.Width(), 200);
    EXPECT_EQ(label.Height(), 60) << "the widget keeps its size";
}

TEST_F(LabelLayout, ClampContentCutsWhatDoesNotFit) {
    auto& label = Add<UILabel>("Label");
    label.SetOverflow(UILabel::Overflow::ClampContent);
    label.SetDimensions(300, 30);
    label.SetFontSize(26);
    label.SetText("first line\nsecond line\nthird line");
    label.SetColor({1, 1, 1, 1});
    Draw();
    // The label is 30 high and ends 15 from its centre, so 16 is the first row outside. White text
    // there would show as a high red value.
    for (int y = 16; y < 100; ++y) {
        for (int x = -150; x < 150; ++x) ASSERT_LT(At(float(x), float(y)).r, 20) << x << "," << y;
    }
    // Clamping drops lines and leaves the font size alone, unlike ShrinkContent.
    EXPECT_EQ(label.FinalFontSize(), 26);
}

TEST_F(LabelLayout, AlignmentPutsTheTextAtTheLeftMiddleOrRightOfTheWidget) {
    auto& label = Add<UILabel>("Label");
    label.SetOverflow(UILabel::Overflow::ClampContent);
    label.SetDimensions(300, 60);
    label.SetFontSize(30);
    // The upright strokes of these letters cross the centre row, the one row that LitColumns
    // samples.
    label.SetText("III");
    // Allowed ranges for the first and last lit column. The widget runs from -150 to 150, so
    // left-aligned text must begin within 15 pixels of -150 and right-aligned text must end within
    // 15 of 150.
    struct Case {
        engine::TextAlignment alignment;
        int minLeft, maxLeft, minRight, maxRight;
    } cases[] = {
        {engine::TextAlignment::Left, -150, -135, -150, -60},
        {engine::TextAlignment::Center, -60, 0, 0, 60},
        {engine::TextAlignment::Right, 60, 150, 135, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.alignment));
        label.SetAlignment(c.alignment);
        Draw();
        const auto [lo, hi] = LitColumns(0);
        EXPECT_GE(lo, c.minLeft);
        EXPECT_LE(lo, c.maxLeft);
        EXPECT_GE(hi, c.minRight);
        EXPECT_LE(hi, c.maxRight);
    }
}

// The count after the first draw is the baseline. Each later change that matters gets a draw of
// its own, so it must add exactly one.
TEST_F(LabelLayout, TextIsRasterisedOnlyWhenSomethingItDependsOnChanges) {
    auto& label = Add<UILabel>("Label");
    label.SetDimensions(300, 60);
    label.SetText("cached");
    Draw();
    const int once = label.RasterizeCount();
    EXPECT_GE(once, 1);
    label.SetColor({1, 0, 0, 1});
    label.GetTransform().SetLocalPosition({20, 0, 0});
    // Setting equal text must not mark the label as changed.
    label.SetText("cached");
    Draw();
    Draw();
    EXPECT_EQ(label.RasterizeCount(), once) << "colour, position and the same text need no new rasterising";
    label.SetText("changed");
    Draw();
    EXPECT_EQ(label.RasterizeCount(), once + 1);
    label.SetFontSize(21);
    Draw();
    EXPECT_EQ(label.RasterizeCount(), once + 2);
}

// The printed size is zero, yet the widget keeps a line's height, so the two sizes differ here,
// unlike for a label with text.
TEST_F(LabelLayout, EmptyTextDrawsNothing) {
    auto& label = Add<UILabel>("Label");
    label.SetOverflow(UILabel::Overflow::ResizeFreely);
    label.SetText("");
    Draw();
    EXPECT_EQ(label.PrintedSize(), engine::Vector2(0.0f));
    EXPECT_GT(label.Height(), 2) << "an empty resizing label is one line high";
    EXPECT_EQ(At(0, 0), uitest::kBackground);
}
