/*
 * Feeds hand-made SDL events to the event translator and checks what the game would be given,
 * without opening a window. The table cases run a list of events through one translator, turn each
 * result into a line of text and compare the whole list, so a missing, extra or misplaced event
 * fails. The plain tests cover what the translator keeps beside its output: the full screen and
 * redraw requests, which are cleared by taking them, and the minimised state, which stays until a
 * restore. Held fingers and buttons are remembered between calls, so the order of events within a
 * case matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/SdlEventTranslator.h"

using namespace engine;

namespace {

// One line per backend event: "touchdown 0 (960,900)", "focus 0", "key down Escape" ...
std::string Describe(const BackendEvent& e) {
    char line[128];
    switch (e.type) {
        case BackendEvent::Type::Focus:
            return std::string("focus ") + (e.value ? "1" : "0");
        case BackendEvent::Type::Pause:
            return std::string("pause ") + (e.value ? "1" : "0");
        case BackendEvent::Type::Quit:
            return "quit";
        case BackendEvent::Type::Input:
            // Only input events go on to the formatting below; the other types have returned
            // already.
            break;
    }
    const InputEvent& i = e.input;
    // Indexed by the enum's number, so the order must match InputEvent::Type. An enumerator added
    // in the middle would shift the names after it.
    const char* names[] = {"touchdown", "touchmove", "touchup", "touchcancel", "mousedown",
                           "mouseup",   "mousemove", "keydown", "keyup",       "text"};
    const char* name = names[int(i.type)];
    switch (i.type) {
        case InputEvent::Type::KeyDown:
        case InputEvent::Type::KeyUp:
            // Keys are printed as numbers, which is why the expected lines are put together with
            // std::to_string.
            std::snprintf(line, sizeof line, "%s %d%s", name, int(i.key), i.repeat ? " repeat" : "");
            break;
        case InputEvent::Type::Text:
            std::snprintf(line, sizeof line, "%s %s", name, i.text.c_str());
            break;
        default:
            // %g leaves out trailing zeros, so 960.0f is printed as "960", as the table spells it.
            std::snprintf(line, sizeof line, "%s %d (%g,%g)", name, i.id, i.position.x, i.position.y);
    }
    return line;
}

// x and y are fractions from 0 to 1, not pixels. The touch device is the same for all fingers, so
// only the finger id tells them apart.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The state field stays 0 for presses too, so the event's type alone has to tell a press from a
// release.
SDL_Event ButtonEvent(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// Leaves the window id at 0, as these events belong to no real window.
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores. An empty expected list means that all the events are
// swallowed.
struct TranslationCase {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> expected;
};

class SdlTranslation : public ::testing::TestWithParam<TranslationCase> {};

const int Esc = int(KeyCode::Escape), F11 = int(KeyCode::F11);

}  // namespace

TEST_P(SdlTranslation, GivesTheGameTheseEvents) {
    const TranslationCase& c = GetParam();
    SdlEventTranslator translator;
    // Must come before the first event, since fractions and the flip of y are worked out from this
    // size.
    translator.SetLogicalSize(1920, 1200);
    std::vector<BackendEvent> out;
    // One translator sees the whole list, so what it holds carries over. When focus is lost, it
    // cancels both fingers and releases the button at their last positions before reporting "focus
    // 0", and the real releases that follow find nothing held and give no line.
    for (const SDL_Event& e : c.events) translator.Translate(e, out);
    std::vector<std::string> seen;
    for (const BackendEvent& e : out) seen.push_back(Describe(e));
    EXPECT_EQ(seen, c.expected);
}

// Touches scale and flip by the full size: (0.5, 0.25) gives 1920 * 0.5 = 960 and 1200 * 0.75 =
// 900. Mouse rows are whole pixels from 0 to 1199, so they flip by 1199: row 0 gives 1199, row 600
// gives 599. Ids are reused: fingers 100 and 200 take 0 and 1, lifting 100 frees 0 for finger 300,
// and 400 gets 2. The extra mouse button gives no event, and maximising a minimised window resumes
// it just as restoring does.
INSTANTIATE_TEST_SUITE_P(
    Events, SdlTranslation,
    ::testing::Values(
        // Fingers come as fractions of the logical screen from the top-left.
        TranslationCase{"FingerToLogicalPixelsFromTheBottomLeft",
                        {Finger(SDL_FINGERDOWN, 55, 0.5f, 0.25f), Finger(SDL_FINGERMOTION, 55, 0.75f, 0.5f),
                         Finger(SDL_FINGERUP, 55, 1.0f, 1.0f)},
                        {"touchdown 0 (960,900)", "touchmove 0 (1440,600)", "touchup 0 (1920,0)"}},
        TranslationCase{"FingersTakeTheLowestFreeId",
                        {Finger(SDL_FINGERDOWN, 100, 0, 0), Finger(SDL_FINGERDOWN, 200, 0, 0),
                         Finger(SDL_FINGERUP, 100, 0, 0), Finger(SDL_FINGERDOWN, 300, 0, 0),
                         Finger(SDL_FINGERDOWN, 400, 0, 0)},
                        {"touchdown 0 (0,1200)", "touchdown 1 (0,1200)", "touchup 0 (0,1200)",
                         "touchdown 0 (0,1200)", "touchdown 2 (0,1200)"}},
        TranslationCase{"UnknownOrRepeatedFingersAreIgnored",
                        {Finger(SDL_FINGERMOTION, 9, 0.5f, 0.5f), Finger(SDL_FINGERUP, 9, 0.5f, 0.5f),
                         Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f)},
                        {"touchdown 0 (960,600)"}},
        // Mouse positions are whole logical pixels from the top-left.
        TranslationCase{"MouseToLogicalPixelsFromTheBottomLeft",
                        {MouseMotion(10, 0), ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 1199),
                         ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 600)},
                        {"mousemove 0 (10,1199)", "mousedown 0 (10,0)", "mouseup 0 (20,599)"}},
        TranslationCase{"MouseButtonsByNumber",
                        {ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1),
                         ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1),
                         ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1)},
                        {"mousedown 1 (1,1198)", "mousedown 2 (1,1198)"}},
        TranslationCase{
            "AReleaseWithoutAPressIsDropped", {ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5)}, {}},
        // SDL's mouse copies of touches would click a second time.
        TranslationCase{"MouseEventsMadeUpFromTouchesAreDropped",
                        {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), MouseMotion(960, 600, SDL_TOUCH_MOUSEID),
                         ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 960, 600, SDL_TOUCH_MOUSEID),
                         ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 960, 600, SDL_TOUCH_MOUSEID),
                         Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)},
                        {"touchdown 0 (960,600)", "touchup 0 (960,600)"}},
        TranslationCase{
            "LosingFocusLiftsHeldFingersAndButtons",
            {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 2, 0.25f, 0.5f),
             ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100), Window(SDL_WINDOWEVENT_FOCUS_LOST),
             Finger(SDL_FINGERUP, 1, 0.5f, 0.5f), ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 100),
             Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
            {"touchdown 0 (960,600)", "touchdown 1 (480,600)", "mousedown 0 (100,1099)",
             "touchcancel 0 (960,600)", "touchcancel 1 (480,600)", "mouseup 0 (100,1099)", "focus 0",
             "focus 1"}},
        TranslationCase{"MinimisingPausesAndRestoringResumesOnce",
                        {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_MINIMIZED),
                         Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_RESTORED),
                         Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_MAXIMIZED)},
                        {"pause 1", "pause 0", "pause 1", "pause 0"}},
        TranslationCase{"EscapeAndTheBackButtonAreEscape",
                        {Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_ESCAPE, true),
                         Key(SDL_KEYUP, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_AC_BACK)},
                        {"keydown " + std::to_string(Esc), "keydown " + std::to_string(Esc) + " repeat",
                         "keyup " + std::to_string(Esc), "keydown " + std::to_string(Esc)}},
        TranslationCase{
            "KeysTheGameDoesNotUseAreDropped", {Key(SDL_KEYDOWN, SDLK_q), Key(SDL_KEYUP, SDLK_F5)}, {}},
        TranslationCase{
            "F11StillReachesInput", {Key(SDL_KEYDOWN, SDLK_F11)}, {"keydown " + std::to_string(F11)}},
        TranslationCase{"QuitIsQuit", {Plain(SDL_QUIT)}, {"quit"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SdlEventTranslator, F11AsksOnceForFullScreenAndKeyRepeatsDoNotToggleAgain) {
    SdlEventTranslator translator;
    std::vector<BackendEvent> out;
    translator.Translate(Key(SDL_KEYDOWN, SDLK_F11), out);
    // A held key sends repeats; if they counted, the window would flip back and forth until the
    // key was let go.
    translator.Translate(Key(SDL_KEYDOWN, SDLK_F11, true), out);
    EXPECT_TRUE(translator.TakeFullscreenToggle());
    // Taking the request clears it, so one press toggles once however often the caller asks.
    EXPECT_FALSE(translator.TakeFullscreenToggle());
    translator.Translate(Key(SDL_KEYUP, SDLK_F11), out);
    EXPECT_FALSE(translator.TakeFullscreenToggle());
}

TEST(SdlEventTranslator, ExposureResizeAndRestoreAskForARedraw) {
    for (Uint8 what : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESIZED,
                       SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN}) {
        SCOPED_TRACE(int(what));
        // A new translator for every event, so that a request left by one cannot stand in for the
        // next.
        SdlEventTranslator translator;
        std::vector<BackendEvent> out;
        // Nothing is pending at the start, so the request found below comes from the event itself.
        EXPECT_FALSE(translator.TakeRedrawRequest());
        translator.Translate(Window(what), out);
        EXPECT_TRUE(translator.TakeRedrawRequest());
        EXPECT_FALSE(translator.TakeRedrawRequest());
    }
    SdlEventTranslator translator;
    std::vector<BackendEvent> out;
    // Moving the window or the mouse leaves the picture as it was, so neither asks for a redraw.
    translator.Translate(Window(SDL_WINDOWEVENT_MOVED), out);
    translator.Translate(MouseMotion(3, 3), out);
    EXPECT_FALSE(translator.TakeRedrawRequest());
}

TEST(SdlEventTranslator, MinimisedUntilRestored) {
    SdlEventTranslator translator;
    std::vector<BackendEvent> out;
    EXPECT_FALSE(translator.Minimised());
    translator.Translate(Window(SDL_WINDOWEVENT_MINIMIZED), out);
    EXPECT_TRUE(translator.Minimised());
    // An exposure asks for a redraw but does not end the minimised state; only the restore below
    // does.
    translator.Translate(Window(SDL_WINDOWEVENT_EXPOSED), out);
    EXPECT_TRUE(translator.Minimised());
    translator.Translate(Window(SDL_WINDOWEVENT_RESTORED), out);
    EXPECT_FALSE(translator.Minimised());
}
