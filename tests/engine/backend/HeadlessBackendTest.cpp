/*
 * Drives HeadlessBackend through simulated time and injected input and checks what the scene, the
 * sound and the pictures make of it. Input, focus, pause and quit calls are queued: they take
 * effect in a later frame, so tests run frames between injecting and checking. Components added to
 * the scene write what they are told into vectors that the tests compare. Drawing is separate from
 * running frames; a picture is made when ReadPixel, Capture or SaveScreenshot needs one. The
 * fixtures reset the static Application and Screen state around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "BackendTestScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/FrameEvents.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using backendtest::BackendTest;
using backendtest::Joined;
using backendtest::TestScene;

namespace {

// Writes down the frame time every frame sees.
class FrameClock : public Component {
  public:
    explicit FrameClock(std::vector<float>& deltas) : _deltas(&deltas) {}
    void Update() override { _deltas->push_back(Time::deltaTime()); }

  private:
    std::vector<float>* _deltas;
};

// Asks to quit in its n-th frame.
class QuitAfter : public Component {
  public:
    explicit QuitAfter(int frames) : _frames(frames) {}
    void Update() override {
        // Equality rather than >= makes the request once. Counting starts at 1, so QuitAfter(37)
        // asks in its 37th Update.
        if (++_seen == _frames) Application::Quit();
    }

  private:
    int _frames;
    int _seen = 0;
};

// Blue equals the background colour of TestScene, so a pixel outside the boxes compares equal to
// it.
constexpr Color32 Red{255, 0, 0, 255};
constexpr Color32 Blue{0, 0, 255, 255};

}  // namespace

struct FrameLengthCase {
    float delta;
    int frames;
};

class HeadlessFrameLength : public BackendTest, public ::testing::WithParamInterface<FrameLengthCase> {};

TEST_P(HeadlessFrameLength, EveryFrameHasTheFixedLengthAndSimulatedTimeAddsUpExactly) {
    const FrameLengthCase c = GetParam();
    BackendOptions options;
    options.headless = true;
    options.frameDelta = c.delta;
    HeadlessBackend backend(options);
    std::vector<float> deltas;
    backend.GetRunner().GetScene().CreateRoot("Clock").AddComponent<FrameClock>(deltas);

    backend.Frames(c.frames);

    EXPECT_EQ(backend.FrameCount(), c.frames);
    ASSERT_EQ(deltas.size(), std::size_t(c.frames));
    // Compared without tolerance: the frame time is the configured value itself, not a measured
    // one.
    for (float d : deltas) ASSERT_EQ(d, c.delta);
    double expected = 0.0;
    // Adds up frame by frame in double, as the backend's clock has to. Multiplying c.frames by the
    // delta could differ in the last bits and fail the exact comparison.
    for (int i = 0; i < c.frames; ++i) expected += double(c.delta);
    EXPECT_EQ(backend.Now(), expected);
    // Sound is mixed for exactly the simulated time, to the nearest sample frame.
    EXPECT_EQ(backend.GetMixer().Frame(), Mixer::SecondsToFrames(expected));
}

// Runs of 10, 3, 5 and 0.7 simulated seconds. None of these frame lengths is exact in binary, so
// accumulated rounding is part of what is tested.
INSTANTIATE_TEST_SUITE_P(Lengths, HeadlessFrameLength,
                         ::testing::Values(FrameLengthCase{1.0f / 60.0f, 600},
                                           FrameLengthCase{1.0f / 30.0f, 90}, FrameLengthCase{0.02f, 250},
                                           FrameLengthCase{0.1f, 7}));

TEST_F(BackendTest, HeadlessAdvanceRunsWholeFramesCoveringTheTime) {
    BackendOptions options;
    options.headless = true;
    HeadlessBackend backend(options);
    // The default frame is 1/60 s stored as a float, slightly more than 1/60, so 60 frames just
    // cover one second and 30 cover the half second below.
    backend.Advance(1.0);
    EXPECT_EQ(backend.FrameCount(), 60);
    backend.Advance(0.001);  // less than a frame still runs one
    EXPECT_EQ(backend.FrameCount(), 61);
    backend.Advance(0.5);
    EXPECT_EQ(backend.FrameCount(), 91);
}

TEST_F(BackendTest, HeadlessRefusesAFrameLengthOfZeroAndKeepsTheDefault) {
    // Has to exist before the backend, because the message is logged during construction.
    LogCapture logs;
    BackendOptions options;
    options.headless = true;
    options.frameDelta = 0.0f;
    HeadlessBackend backend(options);
    EXPECT_EQ(backend.FrameDelta(), 1.0f / 60.0f);
    EXPECT_TRUE(logs.Contains("Headless: the frame length must be above zero; using 1/60 s"));
}

TEST_F(BackendTest, HeadlessSoundAdvancesWithSimulatedTime) {
    BackendOptions options;
    options.headless = true;
    HeadlessBackend backend(options);
    // Half a second of silence at the mixer's rate.
    auto clip =
        AudioClip::Create("Beep", std::vector<float>(Mixer::SampleRate / 2, 0.0f), 1, Mixer::SampleRate);
    ASSERT_TRUE(clip);
    auto& source = backend.GetRunner().GetScene().CreateRoot("Speaker").AddComponent<AudioSource>();
    source.SetClip(clip);
    backend.Frame();
    // Asked at 1/60 s, so the sound runs from 0.2667 to 0.7667 s. The checks fall after frame 21
    // (0.35 s) and frame 61 (1.0167 s), well inside and well past it.
    source.PlayDelayed(0.25f);

    backend.Frames(20);  // 1/3 s: started at 0.25 s (plus the frame it was asked in), not yet over
    EXPECT_TRUE(source.IsPlaying());
    backend.Frames(40);  // 1 s in all: over
    EXPECT_FALSE(source.IsPlaying());

    std::vector<std::string> seen;
    for (const AudioEvent& e : backend.GetVirtualAudio().Events()) {
        char line[96];
        std::snprintf(line, sizeof line, "%s:%s@%.4f", AudioEventKindName(e.kind), e.clip.c_str(), e.time);
        seen.push_back(line);
    }
    // Sound starts on whole sample frames, so the request time is snapped the same way: 1/60 s is
    // 735 samples at 44100. The times looked for are therefore 0.2667 and 0.7667.
    const double asked = Mixer::FramesToSeconds(Mixer::SecondsToFrames(1.0 / 60.0f));
    char started[64], stopped[64];
    std::snprintf(started, sizeof started, "%s:Beep@%.4f", AudioEventKindName(AudioEventKind::Started),
                  asked + 0.25);
    std::snprintf(stopped, sizeof stopped, "%s:Beep@%.4f", AudioEventKindName(AudioEventKind::Stopped),
                  asked + 0.75);
    EXPECT_NE(std::find(seen.begin(), seen.end(), started), seen.end()) << Joined(seen);
    EXPECT_NE(std::find(seen.begin(), seen.end(), stopped), seen.end()) << Joined(seen);
}

struct TapCase {
    const char* name;
    bool mouse;
    bool sameFrame;  // down and up injected before one frame
};

class HeadlessTap : public BackendTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(HeadlessTap, InjectedPressAndReleaseOnAColliderClickIt) {
    const TapCase c = GetParam();
    BackendOptions options;
    options.headless = true;
    HeadlessBackend backend(options);
    TestScene scene(backend);
    // Covers x 300 to 500 and y 250 to 350, so the tap at (450, 320) hits it off centre. The
    // second box lies far away and must stay out of the log.
    scene.Box("Button", {400, 300}, {200, 100}, Red);
    scene.Box("Other", {1400, 900}, {200, 100}, Red);
    backend.Frame();

    const Vector2 at{450, 320};
    if (c.mouse) {
        backend.MouseMove(at);
        backend.MouseDown(at);
    } else {
        backend.TouchDown(3, at);
    }
    if (!c.sameFrame) {
        backend.Frame();
        EXPECT_EQ(Joined(scene.log), "Button:press");
    }
    if (c.mouse) {
        backend.MouseUp(at);
    } else {
        backend.TouchUp(3, at);
    }
    // With both events injected before one frame, the press must still be reported ahead of the
    // release. Running two frames lets the release arrive in the first or the second.
    backend.Frames(2);
    EXPECT_EQ(Joined(scene.log), "Button:press Button:release Button:click");
}

// GoogleTest allows neither spaces nor dashes in these names, and they must be unique.
INSTANTIATE_TEST_SUITE_P(Pointers, HeadlessTap,
                         ::testing::Values(TapCase{"Touch", false, false},
                                           TapCase{"TouchInOneFrame", false, true},
                                           TapCase{"Mouse", true, false},
                                           TapCase{"MouseInOneFrame", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackendTest, HeadlessTouchThatMovesOffTheColliderBeforeLiftingDoesNotClick) {
    BackendOptions options;
    options.headless = true;
    HeadlessBackend backend(options);
    TestScene scene(backend);
    scene.Box("Button", {400, 300}, {200, 100}, Red);
    backend.Frame();
    backend.TouchDown(0, {400, 300});
    backend.Frame();
    // The box ends at x = 500, so 800 is outside. The release still goes to the box that took the
    // press, but no click follows.
    backend.TouchMove(0, {800, 300});
    backend.Frame();
    backend.TouchUp(0, {800, 300});
    backend.Frame();
    EXPECT_EQ(Joined(scene.log), "Button:press Button:release");
}

TEST_F(BackendTest, HeadlessFocusAndPauseReachTheSceneAtTheNextFrameOncePerChange) {
    BackendOptions options;
    options.headless = true;
    HeadlessBackend backend(options);
    TestScene scene(backend);
    scene.Box("Game", {100, 100}, {10, 10}, Red);
    backend.Frame();

    backend.Focus(false);
    backend.Focus(false);  // no change: not told again
    EXPECT_EQ(Joined(scene.log), "");
    backend.Frame();
    EXPECT_EQ(Joined(scene.log), "Game:unfocus");
    // Pausing and resuming before the same frame does not cancel out: both changes are queued and
    // delivered in order, followed by the focus.
    backend.Pause(true);
    backend.Pause(false);
    backend.Focus(true);
    backend.Frame();
    EXPECT_EQ(Joined(scene.log), "Game:unfocus Game:pause Game:resume Game:focus");
}

TEST_F(BackendTest, HeadlessRunStopsAfterTheFrameThatAskedToQuit) {
    BackendOptions options;
    options.headless = true;
    HeadlessBackend backend(options);
    backend.GetRunner().GetScene().CreateRoot("Quitter").AddComponent<QuitAfter>(37);
    backend.Run();
    // The frame that asks is finished and counted, so the run ends at 37 rather than 36.
    EXPECT_EQ(backend.FrameCount(), 37);
    EXPECT_TRUE(backend.QuitRequested());
}

TEST_F(BackendTest, HeadlessInjectedQuitEndsTheRunAfterOneFrame) {
    BackendOptions options;
    options.headless = true;
    HeadlessBackend backend(options);
    backend.Frames(3);
    backend.Quit();
    EXPECT_FALSE(backend.QuitRequested());  // taken with the next frame
    // Run does not return at once: the queued quit is taken during one more frame, giving 3 + 1 =
    // 4.
    backend.Run();
    EXPECT_EQ(backend.FrameCount(), 4);
}

TEST_F(BackendTest, HeadlessRaisesDrawnOncePerFrameWithoutRasterising) {
    BackendOptions options;
    options.headless = true;
    HeadlessBackend backend(options);
    int drawn = 0;
    auto drawnSubscription = FrameEvents::Drawn().Subscribe([&] { ++drawn; });
    backend.Frames(12);
    // Ends the subscription while drawn, which the handler captures by reference, is still alive.
    drawnSubscription.Reset();
    EXPECT_EQ(drawn, 12);
    EXPECT_EQ(backend.RasterisedFrames(), 0);
}

struct ScreenCase {
    int width, height;
};

class HeadlessScreenshot : public BackendTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(HeadlessScreenshot, WritesAPngOfTheLogicalSizeWithTheSceneInIt) {
    const ScreenCase c = GetParam();
    BackendOptions options;
    options.headless = true;
    options.screenWidth = c.width;
    options.screenHeight = c.height;
    HeadlessBackend backend(options);
    TestScene scene(backend);
    // A red box in the lower-left quarter, 40 x 20 pixels around (w/4, h/4).
    const Vector2 centre{c.width / 4.0f, c.height / 4.0f};
    scene.Box("Box", centre, {40, 20}, Red);
    backend.Frame();

    const testsupport::TempFolder folder("backend-shot");
    const auto path = folder / "shot.png";
    ASSERT_TRUE(backend.SaveScreenshot(path.string()));
    auto shot = Texture2D::LoadFromFile(path.string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), c.width);
    EXPECT_EQ(shot->Height(), c.height);
    // All three sizes divide evenly by 4, so the casts lose nothing. For 1920 x 1200 the centre is
    // (480, 300) and the box spans x 460 to 500 and y 290 to 310; the probes at x 498 and 502 and
    // at y 308 and 312 fall 2 pixels inside or outside its edges. Since the box sits in the lower
    // half, a vertically flipped picture would fail.
    const int cx = int(centre.x), cy = int(centre.y);
    EXPECT_EQ(shot->GetPixel(cx, cy), Red);
    EXPECT_EQ(shot->GetPixel(cx + 18, cy + 8), Red);  // inside, near the top-right corner
    EXPECT_EQ(shot->GetPixel(cx + 22, cy), Blue);     // just right of it
    EXPECT_EQ(shot->GetPixel(cx, cy + 12), Blue);     // just above it
    EXPECT_EQ(shot->GetPixel(c.width - 1, c.height - 1), Blue);
    // The same pixels through the backend's own reading.
    EXPECT_EQ(backend.ReadPixel(cx, cy), Red);
    EXPECT_EQ(backend.ReadPixel(cx + 22, cy), Blue);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HeadlessScreenshot,
                         ::testing::Values(ScreenCase{1920, 1200}, ScreenCase{320, 200},
                                           ScreenCase{600, 800}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_F(BackendTest, HeadlessScreenshotToAMissingFolderFailsWithALogLine) {
    LogCapture logs;
    BackendOptions options;
    options.headless = true;
    options.screenWidth = 64;
    options.screenHeight = 48;
    HeadlessBackend backend(options);
    backend.Frame();
    const testsupport::TempFolder folder("backend-shot");
    const std::string path = (folder / "no-such-folder" / "shot.png").string();
    EXPECT_FALSE(backend.SaveScreenshot(path));
    EXPECT_TRUE(logs.Contains("Renderer: can not write screenshot " + path));
}

TEST_F(BackendTest, HeadlessRasterisesOnlyWhenPixelsAreAskedForAndTheSceneChanged) {
    BackendOptions options;
    options.headless = true;
    options.screenWidth = 320;
    options.screenHeight = 200;
    HeadlessBackend backend(options);
    TestScene scene(backend);
    UITexture& box = scene.Box("Box", {100, 100}, {20, 20}, Red);

    // A hundred frames with the box moving every frame: nothing is drawn, not even a surface made.
    for (int i = 0; i < 100; ++i) {
        // Positions are relative to the root at the screen centre (160, 100). The last pass sets x
        // to 99 - 50 = 49, which puts the box around pixel (209, 100), where the reads below look
        // for it.
        box.GetTransform().SetLocalPosition({float(i - 50), 0.0f, 0.0f});
        backend.Frame();
    }
    EXPECT_EQ(backend.RasterisedFrames(), 0);
    // The renderer comes into being with the first request for pixels, so callers have to expect
    // null until then.
    EXPECT_EQ(backend.GetRenderer(), nullptr);

    EXPECT_EQ(backend.ReadPixel(160 + 49, 100), Red);
    EXPECT_EQ(backend.RasterisedFrames(), 1);
    ASSERT_NE(backend.GetRenderer(), nullptr);
    EXPECT_EQ(backend.GetRenderer()->DrawnFrames(), 1);

    // More reads and frames with nothing changed reuse the picture.
    EXPECT_EQ(backend.ReadPixel(10, 10), Blue);
    backend.Frames(10);
    EXPECT_TRUE(backend.Capture());
    EXPECT_EQ(backend.RasterisedFrames(), 1);

    // A change is drawn at the next request, once.
    box.SetColor(Colors::Green);
    backend.Frame();
    EXPECT_EQ(backend.ReadPixel(160 + 49, 100), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(backend.ReadPixel(160 + 49, 100), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(backend.RasterisedFrames(), 2);
    // So is a widget marked changed, even if it looks the same.
    box.MarkAsChanged();
    // No frame runs in between: the request for pixels picks up the mark by itself.
    EXPECT_TRUE(backend.Capture());
    EXPECT_EQ(backend.RasterisedFrames(), 3);
}

TEST_F(BackendTest, HeadlessRunsWithTheSameInputGiveTheSameEventsAndPictures) {
    // SetUp ran once for the whole test, so the Application reset is repeated here; otherwise the
    // second run would begin with the static state the first one left.
    auto run = [](std::vector<std::string>& log) {
        Application::ResetForTests();
        BackendOptions options;
        options.headless = true;
        options.screenWidth = 320;
        options.screenHeight = 200;
        HeadlessBackend backend(options);
        TestScene scene(backend);
        UITexture& a = scene.Box("A", {80, 60}, {40, 40}, Red);
        scene.Box("B", {240, 140}, {60, 30}, Blue);
        backend.Frame();
        backend.TouchDown(0, {80, 60});
        backend.TouchDown(1, {240, 140});
        backend.Frames(3);
        // (200, 60) lies outside both boxes: A ends at x = 100 and B starts at 210. Finger 0 thus
        // releases A without a click, while finger 1 lifts on B and clicks it.
        backend.TouchMove(0, {200, 60});
        backend.TouchUp(1, {240, 140});
        backend.Frames(2);
        a.GetTransform().SetLocalEulerAngles({0, 0, 30});
        backend.TouchUp(0, {200, 60});
        backend.Focus(false);
        backend.Frames(5);
        // The scene and its log end with this call, so the events are copied out.
        log = scene.log;
        auto shot = backend.Capture();
        return shot ? shot->EncodeToPNG() : std::vector<unsigned char>{};
    };
    std::vector<std::string> first, second;
    const auto png1 = run(first);
    const auto png2 = run(second);
    // Focus is told as the frame begins, before the UI camera sees the lifted finger.
    EXPECT_EQ(Joined(first), "A:press B:press B:release B:click A:unfocus B:unfocus A:release");
    EXPECT_EQ(first, second);
    // A failed capture yields an empty vector, and two empty ones would compare equal, so
    // emptiness is ruled out first.
    ASSERT_FALSE(png1.empty());
    EXPECT_EQ(png1, png2);
}

TEST_F(BackendTest, CreateGivesTheHeadlessBackendWhenAsked) {
    BackendOptions options;
    options.headless = true;
    options.screenWidth = 1024;
    options.screenHeight = 768;
    // Goes through the factory with options alone; the cast below confirms the concrete type, and
    // the static Screen takes its size from the options.
    auto backend = Backend::Create(options);
    ASSERT_TRUE(backend);
    EXPECT_TRUE(backend->IsHeadless());
    EXPECT_TRUE(dynamic_cast<HeadlessBackend*>(backend.get()));
    EXPECT_EQ(Screen::width(), 1024);
    EXPECT_EQ(Screen::height(), 768);
    EXPECT_TRUE(backend->GetAudioDevice().IsVirtual());
}
