/*
 * Keeps the logical screen's size, safe area and dpi in one function-local static. A refused size
 * or dpi leaves the earlier value in place, and the safe area is derived from the size when read
 * unless one was set.
 */
#include "engine/platform/Screen.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct ScreenState {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    // A separate flag, so that even an all-zero area counts as set.
    bool safeAreaSet = false;
    ScreenRect safeArea;
    float dpi = Screen::DefaultDpi;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}

void Screen::SetSize(int width, int height) {
    // Both sides are tested before either is stored, so the size changes as a whole or not at all.
    if (width < 1 || height < 1) {
        Log::Warning("Screen.SetSize: refused the size " + std::to_string(width) + " x " +
                     std::to_string(height) + "; it must be at least 1 x 1.");
        return;
    }
    State().width = width;
    State().height = height;
}

ScreenRect Screen::safeArea() {
    const ScreenState& s = State();
    if (s.safeAreaSet) return s.safeArea;
    return {0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetSafeArea(const ScreenRect& area) {
    State().safeArea = area;
    State().safeAreaSet = true;
}

void Screen::ClearSafeArea() {
    State().safeAreaSet = false;
}

float Screen::dpi() {
    return State().dpi;
}

void Screen::SetDpi(float dpi) {
    // Written as a negation so that NaN is refused too; "dpi <= 0" would let it through.
    if (!(dpi > 0.0f)) {
        Log::Warning("Screen.SetDpi: refused " + std::to_string(dpi) + "; the dpi must be positive.");
        return;
    }
    State().dpi = dpi;
}

void Screen::ResetForTests() {
    State() = ScreenState{};
}

}  // namespace engine
