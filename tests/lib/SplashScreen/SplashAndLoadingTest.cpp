/*
 * These tests step a runner by hand to check the timing of two screens: the splash page that
 * waits, fades and removes its object, and the loading overlay that calls back once it has been on
 * screen. Frames bundles the runner with a draw hook that can be told not to report drawing. Time
 * moves only through Step, 0.02 s at a time, so expected moments are step counts.
 */
#include <gtest/gtest.h>

#include "QuillfernLib/Loading/Widgets/LoadingPageSplashScreen.h"
#include "QuillfernLib/SplashScreen/SplashScreenPageBase.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FrameEvents.h"

using QuillfernLib::Loading::LoadingPageSplashScreen;
using QuillfernLib::SplashScreen::SplashScreenPageBase;

namespace {

struct Frames {
    engine::Runner runner;
    bool drawn = true;
    Frames() {
        // The hook captures `this`, so a Frames object must not be copied or moved. It reads
        // `drawn` in each frame, which lets a test withhold the drawn event.
        runner.SetDrawHook([this] {
            if (drawn) engine::FrameEvents::RaiseDrawn();
        });
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) runner.Step(0.02f);
    }
};

}  // namespace

TEST(SplashScreen, ShowsForItsTimeThenFadesAndRemovesItself) {
    struct Case {
        float show;
        int startStep;  // fixed steps of 0.02 s until the fade begins
    };
    // 3.5 s at 0.02 s a step is 175 steps and 2.0 s is 100; the fade starts on the step after, at
    // 176 and 101. One step earlier is accepted too, as summed floats may round either way.
    for (const Case c : {Case{3.5f, 176}, Case{2.0f, 101}}) {
        SCOPED_TRACE(c.show);
        Frames f;
        engine::SceneObject& obj = f.runner.GetScene().CreateRoot("Splash");
        auto& splash = obj.AddComponent<SplashScreenPageBase>();
        engine::Handle<engine::SceneObject> handle(obj);
        // The value -1 means the event did not fire, which the lower bound on startedAt rejects.
        int startedAt = -1, finishedAt = -1, step = 0;
        std::vector<float> fade;
        engine::Subscriptions heard;
        heard += splash.StartHideEvent.Subscribe([&] { startedAt = step; });
        heard += splash.FinishHideEvent.Subscribe([&] { finishedAt = step; });
        heard += splash.AnimationTick.Subscribe([&](float v) { fade.push_back(v); });
        splash.StartHide(c.show);
        // The callbacks read `step` by reference, so they record the step during which they fire.
        // The loop ends once the splash object is gone; 400 steps leave ample room for the longest
        // case, about 192.
        for (step = 1; step <= 400 && handle; ++step) f.Step();
        EXPECT_GE(startedAt, c.startStep - 1);
        EXPECT_LE(startedAt, c.startStep);
        // 0.3 s of fade, then the storyboard notices one frame later.
        EXPECT_NEAR(finishedAt - startedAt, 16, 1);
        ASSERT_FALSE(fade.empty());
        EXPECT_LT(fade.front(), 1.0f);
        EXPECT_EQ(fade.back(), 0.0f);
        EXPECT_FALSE(handle) << "the splash screen removes its object";
    }
}

TEST(LoadingOverlay, CallsBackOnceAfterItWasDrawnAndAgainAfterReactivation) {
    Frames f;
    engine::SceneObject& obj = f.runner.GetScene().CreateRoot("Loading Page");
    // The object is switched off before the component is added, so the first activation happens
    // where the test wants it.
    obj.SetActive(false);
    auto& overlay = obj.AddComponent<LoadingPageSplashScreen>();
    int calls = 0;
    overlay.SetOnRenderFirstly([&] { ++calls; });

    f.drawn = false;
    obj.SetActive(true);
    f.Step(5);
    EXPECT_EQ(calls, 0) << "nothing before the overlay has been drawn";
    f.drawn = true;
    f.Step(1);
    EXPECT_EQ(calls, 0) << "the frame that draws it is not the one that calls back";
    f.Step(1);
    EXPECT_EQ(calls, 1);
    f.Step(20);
    EXPECT_EQ(calls, 1) << "once per activation";

    obj.SetActive(false);
    // Switching off and on arms the callback again. Two steps are needed: the first draws the
    // overlay and the second calls back.
    obj.SetActive(true);
    f.Step(2);
    EXPECT_EQ(calls, 2);
}
