/*
 * Sends the same series of pointer events to a sound widget once for each trigger setting and
 * checks that exactly one of them starts the audio source. Mixer, scene and source are built anew
 * for each setting, so a sound started in one turn cannot count in the next.
 */
#include <gtest/gtest.h>

#include "QuillfernLib/Media/Widgets/UIPlaySoundCanvas.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"

using QuillfernLib::Media::UIPlaySoundCanvas;
using Trigger = UIPlaySoundCanvas::Trigger;

TEST(UIPlaySoundCanvas, PlaysOnlyOnTheChosenPointerEvent) {
    struct Case {
        Trigger trigger;
        const char* name;
    };
    const Case cases[] = {{Trigger::OnClick, "click"},
                          {Trigger::OnMouseOver, "enter"},
                          {Trigger::OnMouseOut, "exit"},
                          {Trigger::OnPress, "down"},
                          {Trigger::OnRelease, "up"}};
    for (const Case& wanted : cases) {
        SCOPED_TRACE(wanted.name);
        engine::Mixer mixer;
        engine::Runner runner;
        engine::SceneObject& obj = runner.GetScene().CreateRoot("Button");
        auto& source = obj.AddComponent<engine::AudioSource>();
        source.SetClip(engine::AudioClip::Create("click", std::vector<float>(4410, 0.1f), 1, 44100));
        auto& canvas = obj.AddComponent<UIPlaySoundCanvas>();
        canvas.AudioSourceClick = engine::Handle<engine::AudioSource>(source);
        canvas.trigger = wanted.trigger;

        engine::LogCapture log;
        // Hover and press each take a flag, so these five calls cover enter, exit, down and up
        // besides the click. Counting log lines is what catches a second start, because IsPlaying
        // would be true after one or two.
        canvas.OnClick();
        canvas.OnHover(true);
        canvas.OnHover(false);
        canvas.OnPress(true);
        canvas.OnPress(false);
        EXPECT_EQ(log.Count("Play sound"), 1) << "one of the five events matches";
        EXPECT_TRUE(source.IsPlaying());
    }
}
