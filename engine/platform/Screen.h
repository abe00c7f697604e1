#pragma once
// The logical screen: the size in logical pixels that layout and input work in, whatever the size of
// the real window (which shows the logical screen scaled and letterboxed), its safe area and its dpi.

namespace engine {

// A rectangle in logical screen pixels, origin at the bottom left.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

class Screen {
  public:
    static constexpr int DefaultWidth = 1920;
    static constexpr int DefaultHeight = 1200;
    static constexpr float DefaultDpi = 96.0f;

    static int width();
    static int height();
    // Sizes below one pixel are refused with a warning. The safe area follows the new size unless it
    // was set explicitly.
    static void SetSize(int width, int height);

    // The part of the screen clear of notches and rounded corners; the full screen unless set.
    static ScreenRect safeArea();
    static void SetSafeArea(const ScreenRect& area);
    // Back to "the full screen, following its size".
    static void ClearSafeArea();

    static float dpi();
    static void SetDpi(float dpi);

    static void ResetForTests();
};

}  // namespace engine
