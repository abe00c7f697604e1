// The window backend under SDL's dummy video driver: events are pushed into SDL's own queue, so they
// take the same road as a real window's.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "BackendTestScene.h"
#include "engine/audio/AudioDevice.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/render/FrameEvents.h"
#include "tests/support/ScopedEnv.h"

using namespace engine;
using backendtest::BackendTest;
using backendtest::Joined;
using backendtest::TestScene;

namespace {

// No real display or sound card for tests, unless the one running them chose drivers themselves.
void UseDummyDriversUnlessChosen() {
    // The last argument, 0, keeps a variable that is already set, so a driver chosen outside the
    // tests wins over the dummy one.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

constexpr Color32 Red{255, 0, 0, 255};
constexpr Color32 Blue{0, 0, 255, 255};

// Gives each test its own window backend with a 1920 by 1200 logical screen. The Push helpers only
// fill SDL's queue; nothing reaches the scene until the test runs a frame, so a test pushes first,
// then calls Frame, then looks.
class SdlBackendTest : public BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        UseDummyDriversUnlessChosen();
        BackendOptions options;
        options.screenWidth = 1920;
        options.screenHeight = 1200;
        options.soundCard = false;
        backend = SdlBackend::Create(options);
        // A skip here keeps the test body from running, but TearDown still runs, with the pointer
        // null.
        if (!backend) GTEST_SKIP() << "SDL can not make a window with a renderer under this video driver";
        // Making a window can leave events of its own in the queue. They are dropped so that the
        // frame and draw counts in the tests follow only from what the tests push.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The backend goes before the base fixture is torn down, the reverse of the order in
        // SetUp.
        backend.reset();
        BackendTest::TearDown();
    }

    // A window point (SDL's pixels, from the top-left) for a logical point (from the bottom-left).
    SDL_Point WindowPoint(Vector2 logical) {
        int x = 0, y = 0;
        // SDL applies the scale and the letterbox bars; the flip of y is done here. With a 1200
        // high screen in an 800 by 800 window, logical (330, 210) is 990 from the top, and lands
        // near x 137, y 562: a 150 pixel bar plus 990 * 800 / 1920.
        SDL_RenderLogicalToWindow(backend->WindowRenderer().Native(), logical.x,
                                  float(Screen::height()) - logical.y, &x, &y);
        return {x, y};
    }
    void PushFinger(Uint32 type, SDL_FingerID id, Vector2 logical) {
        const SDL_Point p = WindowPoint(logical);
        int w = 0, h = 0;
        SDL_GetWindowSize(backend->Window(), &w, &h);
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        // SDL gives touches as fractions of the window, not pixels: y 562 in an 800 high window is
        // about 0.70. With a logical size set, SDL's renderer then turns pushed touch and mouse
        // positions into logical ones, so window units are right here.
        e.tfinger.x = float(p.x) / float(w);
        e.tfinger.y = float(p.y) / float(h);
        e.tfinger.windowID = SDL_GetWindowID(backend->Window());
        SDL_PushEvent(&e);
    }
    // A which of SDL_TOUCH_MOUSEID marks the event as SDL's mouse copy of a touch; the default 0
    // stands for an ordinary mouse.
    void PushMouseButton(Uint32 type, Vector2 logical, Uint32 which = 0) {
        const SDL_Point p = WindowPoint(logical);
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = p.x;
        e.button.y = p.y;
        e.button.which = which;
        e.button.windowID = SDL_GetWindowID(backend->Window());
        SDL_PushEvent(&e);
    }
    // Queues only the notice and leaves the window itself as it is, so a test that needs another
    // size also calls SDL_SetWindowSize.
    void PushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(backend->Window());
        SDL_PushEvent(&e);
    }

    std::unique_ptr<SdlBackend> backend;
};

}  // namespace

TEST_F(SdlBackendTest, OpensAResizableWindowNamedAfterTheGameAndQuitsWhenAsked) {
    EXPECT_STREQ(SDL_GetWindowTitle(backend->Window()), "Shapes");
    EXPECT_TRUE(SDL_GetWindowFlags(backend->Window()) & SDL_WINDOW_RESIZABLE);
    EXPECT_FALSE(backend->IsHeadless());
    EXPECT_FALSE(backend->RenderDriverName().empty());
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(backend->WindowRenderer().Native(), &lw, &lh);
    EXPECT_EQ(lw, 1920);
    EXPECT_EQ(lh, 1200);

    backend->Frames(2);
    backend->Quit();
    backend->Run();  // one frame takes the quit, and the run ends without waiting
    EXPECT_TRUE(backend->QuitRequested());
    // Two frames from Frames(2) and the one inside Run make three.
    EXPECT_EQ(backend->FrameCount(), 3);
}

TEST_F(SdlBackendTest, ClosingTheWindowEndsTheRun) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The quit must be queued before Run, which returns only once it has been asked to stop. The
    // frame that takes it still counts, hence a frame count of 1 below.
    SDL_PushEvent(&quit);
    backend->Run();
    EXPECT_TRUE(backend->QuitRequested());
    EXPECT_EQ(backend->FrameCount(), 1);
}

TEST_F(SdlBackendTest, FrameTimeIsMeasuredAndPositive) {
    backend->Frames(3);
    EXPECT_GT(backend->LastFrameSeconds(), 0.0);
    EXPECT_GT(backend->Now(), 0.0);
}

TEST_F(SdlBackendTest, FingerTapOnALetterboxedWindowClicksTheButtonUnderItOnce) {
    // A square window shows the wide logical screen with bars above and below.
    SDL_SetWindowSize(backend->Window(), 800, 800);
    // The scale is 800 / 1920, so the 1200 high screen becomes 500 pixels high, with bars of 150
    // above and below. A mapping that forgot the bars would miss the button.
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    TestScene scene(*backend);
    scene.Box("Button", {300, 200}, {120, 80}, Red);
    scene.Box("Far", {1600, 1000}, {120, 80}, Red);
    backend->Frame();

    // The point is 30 right and 10 up from the position given to the button, less than half its
    // size either way.
    PushFinger(SDL_FINGERDOWN, 42, {330, 210});
    // What SDL would make up from that touch: dropped, so no second press.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, {330, 210}, SDL_TOUCH_MOUSEID);
    backend->Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // SDL's finger 42 reaches the game as 0, the lowest free id.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // Window points are whole pixels, and one of them covers 1920 / 800 = 2.4 logical pixels here,
    // so rounding alone can move the touch by that much.
    EXPECT_NEAR(Input::GetTouch(0).position.x, 330.0f, 3.0f);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 210.0f, 3.0f);
    EXPECT_FALSE(Input::GetMouseButton(MouseLeft));

    PushFinger(SDL_FINGERUP, 42, {330, 210});
    PushMouseButton(SDL_MOUSEBUTTONUP, {330, 210}, SDL_TOUCH_MOUSEID);
    backend->Frames(2);
    // A mouse copy that got through would add a second press, release or click to this log.
    EXPECT_EQ(Joined(scene.log), "Button:press Button:release Button:click");
}

TEST_F(SdlBackendTest, MouseClickOnTheWindowClicksTheButtonUnderIt) {
    TestScene scene(*backend);
    scene.Box("Button", {1500, 900}, {200, 100}, Red);
    backend->Frame();
    PushMouseButton(SDL_MOUSEBUTTONDOWN, {1510, 905});
    backend->Frame();
    PushMouseButton(SDL_MOUSEBUTTONUP, {1510, 905});
    backend->Frames(2);
    EXPECT_EQ(Joined(scene.log), "Button:press Button:release Button:click");
}

TEST_F(SdlBackendTest, FocusAndMinimisingReachTheScene) {
    TestScene scene(*backend);
    scene.Box("Game", {100, 100}, {10, 10}, Red);
    backend->Frame();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    backend->Frame();
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    backend->Frame();
    // Both notices of a pair wait in the queue for the same frame and reach the scene in the order
    // they were pushed: pause after unfocus, then resume before focus.
    EXPECT_EQ(Joined(scene.log), "Game:unfocus Game:pause Game:resume Game:focus");
}

TEST_F(SdlBackendTest, DrawsOnlyWhenTheScreenChangedOrTheWindowNeedsIt) {
    TestScene scene(*backend);
    UITexture& box = scene.Box("Box", {500, 500}, {100, 100}, Red);
    int drawnEvents = 0;
    // Counts composed frames, which go on while the screen is still; RasterisedFrames counts only
    // those really drawn.
    auto drawnSubscription = FrameEvents::Drawn().Subscribe([&] { ++drawnEvents; });

    backend->Frame();
    EXPECT_EQ(backend->RasterisedFrames(), 1);
    backend->Frames(20);  // still
    EXPECT_EQ(backend->RasterisedFrames(), 1);

    struct Step {
        const char* what;
        std::function<void()> change;
        bool draws;
    };
    // The order matters: the steps share one box, and the last one changes nothing only because
    // "recoloured" has already made it green.
    const std::vector<Step> steps = {
        {"moved",
         [&] {
             box.GetTransform().SetLocalPosition({10, 0, 0});
         },
         true},
        {"recoloured", [&] { box.SetColor(Colors::Green); }, true},
        {"marked changed", [&] { box.MarkAsChanged(); }, true},
        {"exposed", [&] { PushWindowEvent(SDL_WINDOWEVENT_EXPOSED); }, true},
        {"resized", [&] { PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED); }, true},
        {"asked", [&] { backend->RequestRedraw(); }, true},
        {"mouse moved",
         [&] {
             SDL_Event e{};
             e.type = SDL_MOUSEMOTION;
             e.motion.windowID = SDL_GetWindowID(backend->Window());
             SDL_PushEvent(&e);
         },
         false},
        {"set to the same colour", [&] { box.SetColor(Colors::Green); }, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const long before = backend->RasterisedFrames();
        s.change();
        backend->Frame();
        EXPECT_EQ(backend->RasterisedFrames(), before + (s.draws ? 1 : 0));
        // Five more still frames show that a change costs exactly one draw, not one in every later
        // frame.
        backend->Frames(5);
        EXPECT_EQ(backend->RasterisedFrames(), before + (s.draws ? 1 : 0));
    }
    drawnSubscription.Reset();
    // Drawn or not, every frame was composed for the screen.
    EXPECT_EQ(drawnEvents, backend->FrameCount());
}

TEST_F(SdlBackendTest, AMinimisedWindowDrawsNothingUntilRestored) {
    TestScene scene(*backend);
    UITexture& box = scene.Box("Box", {500, 500}, {100, 100}, Red);
    backend->Frame();
    const long before = backend->RasterisedFrames();
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    backend->Frame();
    // Changes the picture while minimised. The change is not drawn now, but must not be lost
    // either.
    box.SetColor(Colors::Green);
    backend->Frames(3);
    EXPECT_EQ(backend->RasterisedFrames(), before);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    backend->Frame();
    // The restore and the waiting colour change are met by one draw together.
    EXPECT_EQ(backend->RasterisedFrames(), before + 1);
}

TEST_F(SdlBackendTest, ScreenshotsShowTheLogicalScreenWhateverTheWindowSize) {
    // A window of another shape than the screen: 640 / 1920 is a third, so the picture is 400 high
    // in a 480 high window. The capture must show neither that scale nor the bars.
    SDL_SetWindowSize(backend->Window(), 640, 480);
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    TestScene scene(*backend);
    scene.Box("Box", {200, 150}, {40, 20}, Red);
    backend->Frame();
    auto shot = backend->Capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 1920);
    EXPECT_EQ(shot->Height(), 1200);
    EXPECT_EQ(shot->GetPixel(200, 150), Red);
    // 60 to the right of the box's position is beyond its width of 40, so the background shows.
    EXPECT_EQ(shot->GetPixel(260, 150), Blue);
    EXPECT_EQ(backend->ReadPixel(200, 150), Red);
}

TEST_F(SdlBackendTest, F11TogglesFullScreen) {
    const bool before = backend->IsFullscreen();
    SDL_Event e{};
    // The repeat field stays 0, so both pushes of this event count as fresh presses, although no
    // release comes between them.
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    e.key.windowID = SDL_GetWindowID(backend->Window());
    SDL_PushEvent(&e);
    backend->Frame();
    // If the first press changed nothing, the check after the second one would pass without
    // proving anything.
    if (backend->IsFullscreen() == before) GTEST_SKIP() << "this video driver does not switch full screen";
    SDL_PushEvent(&e);
    backend->Frame();
    EXPECT_EQ(backend->IsFullscreen(), before);
}

// Uses the base fixture because SdlBackendTest turns the sound card off; here that option keeps
// its default. It also goes through Backend::Create, which has to pick the window backend.
TEST_F(BackendTest, SdlBackendWithTheSoundCardRunsWithWhateverDeviceOpens) {
    UseDummyDriversUnlessChosen();
    BackendOptions options;
    options.screenWidth = 320;
    options.screenHeight = 200;
    auto backend = Backend::Create(options);
    if (!backend) GTEST_SKIP() << "SDL can not make a window with a renderer under this video driver";
    EXPECT_FALSE(backend->IsHeadless());
    backend->Frames(3);
    backend->Quit();
    backend->Run();
    EXPECT_TRUE(backend->QuitRequested());
}

TEST_F(SdlBackendTest, AStillScreenIsCheckedLessOftenButChangesStillShowWithinAFewFrames) {
    TestScene scene(*backend);
    UITexture& box = scene.Box("Box", {500, 500}, {100, 100}, Red);
    const int second = 60;  // frames at the default rate
    // 62 frames: the first draws the box, and the still ones after it are enough for idling to
    // begin.
    backend->Frames(second + 2);
    EXPECT_TRUE(backend->IsIdle());

    // A change the game makes by itself shows within the check interval, and ends the idling.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        box.GetTransform().SetLocalPosition({float(k + 1), 0.0f, 0.0f});
        const long before = backend->RasterisedFrames();
        // While idle, the scene is not checked in every frame, so the test allows a whole interval
        // for the move to be found. Each pass uses a new x (1, 2, 3), so each is a real change.
        backend->Frames(SdlBackend::IdleCheckInterval);
        EXPECT_EQ(backend->RasterisedFrames(), before + 1);
        EXPECT_FALSE(backend->IsIdle());
        backend->Frames(second + SdlBackend::IdleCheckInterval);
        EXPECT_TRUE(backend->IsIdle());
    }

    // Input brings every-frame checking back at once.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, {10, 10});
    // Without the queued press, this change could wait for the next idle check. With it, the very
    // next frame must draw.
    box.SetColor(Colors::Green);
    const long before = backend->RasterisedFrames();
    backend->Frame();
    EXPECT_EQ(backend->RasterisedFrames(), before + 1);

    // So does exposure.
    backend->Frames(second + 2);
    // If the backend were not idle, the exposure below would prove nothing about leaving the idle
    // state.
    ASSERT_TRUE(backend->IsIdle());
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    backend->Frame();
    // One draw for the press with the new colour and one for the exposure; the still frames
    // between them add none.
    EXPECT_EQ(backend->RasterisedFrames(), before + 2);
}

TEST_F(BackendTest, WithoutAUsableDisplayTheWindowBackendIsNotMadeAndSaysWhy) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // Copied because the pointer from getenv may no longer hold after setenv changes the variable.
    const std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
    LogCapture logs;
    BackendOptions options;
    auto backend = Backend::Create(options);
    // Put back before the first check, since a failing ASSERT leaves the test at once and later
    // tests would inherit the unusable driver.
    if (old) {
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
    EXPECT_FALSE(backend);
    // Exactly one line, and an ASSERT because the checks below index into the list.
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(logs.Lines()[0].text.starts_with("Window: no video (")) << logs.Lines()[0].text;
}

TEST_F(BackendTest, WithoutADisplayTheWindowIsRefusedInsteadOfRunningUnseen) {
    using engine::testing_env::ScopedEnv;
    const ScopedEnv video("SDL_VIDEODRIVER", std::nullopt);
    const ScopedEnv x11("DISPLAY", std::nullopt);
    const ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    LogCapture logs;
    BackendOptions options;
    options.soundCard = false;
    auto backend = Backend::Create(options);
    // Some systems can show windows without either display variable. A backend is then right, as
    // long as its driver is not one that draws where nobody can see it.
    if (backend) {
        // SDL returns null when no video driver is running, and a std::string must not be built
        // from null.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        EXPECT_NE(driver, "offscreen");
        EXPECT_NE(driver, "dummy");
        GTEST_SKIP() << "this machine shows windows without X11 or Wayland (" << driver << ")";
    }
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.Lines()[0].level, LogLevel::Error);
    // A shorter prefix than in the test above, as the reason may differ here; "Window: no video ("
    // would pass too.
    EXPECT_TRUE(logs.Lines()[0].text.starts_with("Window: no ")) << logs.Lines()[0].text;
}
