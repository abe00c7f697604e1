/*
 * Runs audio sources in a simulated scene and checks, to the frame, when and how loudly they
 * sound. A source's calls reach the mixer, each scene frame advances the virtual device by 1/60 s
 * (735 mixer frames) before stepping the scene, and the tests then read the recorded samples and
 * the event list. Enough frames must run before a sample is read, because a position not yet
 * recorded reads as NAN and fails the comparison. The last two tests use a bare Runner to control
 * when a mixer exists.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace engine::testing;

TEST(AudioSource, DelayedStartIsHeardExactlyThreeTenthsOfASecondLater) {
    AudioScene scene;
    AudioSource& source = scene.AddSource(ConstantClip("hello", 0.5f, 4410));
    scene.Frames(7);
    const std::int64_t calledAt = scene.mixer.Frame();
    source.PlayDelayed(0.3f);
    // 30 frames are 22050 mixer frames, enough for the 13230 of delay and the 4410 of the clip.
    scene.Frames(30);
    EXPECT_EQ(scene.FirstSound(), calledAt + 13230);
    EXPECT_EQ(scene.Left(calledAt + 13229), 0.0f);
    EXPECT_EQ(scene.Left(calledAt + 13230), 0.5f);
    EXPECT_EQ(scene.Right(calledAt + 13230), 0.5f);
    const auto started = scene.EventsOf(AudioEventKind::Started);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].clip, "hello");
    EXPECT_NEAR(started[0].time - Mixer::FramesToSeconds(calledAt), 0.3, 1e-12);
    EXPECT_EQ(started[0].source, &source);
}

TEST(AudioSource, MixerClockReadsTheFramesRealTime) {
    // The headless order (sound first, then the scene) lets game code schedule in the frame's own time.
    AudioScene scene;
    for (int i = 0; i < 50; ++i) {
        scene.Frame();
        ASSERT_EQ(scene.mixer.Frame(), Mixer::SecondsToFrames(Time::realtimeSinceStartup())) << i;
    }
}

TEST(AudioSource, StopBeforeTheStartCancelsIt) {
    AudioScene scene;
    AudioSource& source = scene.AddSource(ConstantClip("hello", 0.5f, 4410));
    source.PlayDelayed(0.3f);
    // Ten frames reach 7350, short of the start at 13230, so the source is still only waiting.
    scene.Frames(10);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(source.IsScheduled());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    scene.Frames(60);
    EXPECT_EQ(scene.FirstSound(), -1);
    EXPECT_TRUE(scene.EventsOf(AudioEventKind::Started).empty());
    const auto stopped = scene.EventsOf(AudioEventKind::Stopped);
    ASSERT_EQ(stopped.size(), 1u);
    // A cancelled start still reports a stop; this flag tells it from a sound that was heard.
    EXPECT_FALSE(stopped[0].started);
}

TEST(AudioSource, SchedulingAgainReplacesTheEarlierStart) {
    AudioScene scene;
    AudioSource& source = scene.AddSource(ConstantClip("hello", 0.5f, 441));
    const std::int64_t t0 = scene.mixer.Frame();
    source.PlayDelayed(0.3f);
    scene.Frames(6);
    const std::int64_t t1 = scene.mixer.Frame();
    source.PlayDelayed(0.5f);
    scene.Frames(60);
    // Six frames put t1 at 4410, so the sound is due at 26460 and frame 13230, the first start,
    // must stay silent.
    EXPECT_EQ(scene.FirstSound(), t1 + 22050);
    EXPECT_EQ(scene.Left(t0 + 13230), 0.0f);
    const auto started = scene.EventsOf(AudioEventKind::Started);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].frame, t1 + 22050);
}

TEST(AudioSource, IsPlayingWhileWaitingAndSoundingUntilTheEnd) {
    AudioScene scene;
    AudioSource& source = scene.AddSource(ConstantClip("beep", 0.5f, 4410));  // 0.1 s
    EXPECT_FALSE(source.IsPlaying());
    source.PlayDelayed(0.05f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(source.IsScheduled());
    scene.Frames(4);  // 66.7 ms: started 16.7 ms ago
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(source.IsScheduled());
    // The position counts from the scheduled start: 2940 - 2205 = 735 frames, with one frame
    // allowed for rounding.
    EXPECT_NEAR(source.Time(), 4 / 60.0 - 0.05, 1.0 / Mixer::SampleRate);
    scene.Frames(6);  // 166.7 ms: ended at 150 ms
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    const auto stopped = scene.EventsOf(AudioEventKind::Stopped);
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].reason, AudioStopReason::End);
    EXPECT_NEAR(stopped[0].time, 0.15, 1e-12);
}

TEST(AudioSource, LoopingSourceKeepsPlayingAcrossTheEnd) {
    AudioScene scene;
    AudioSource& source = scene.AddSource(RampClip("music", 1000));
    source.SetLoop(true);
    source.Play();
    scene.Frames(30);
    EXPECT_TRUE(source.IsPlaying());
    // at() throws when nothing started, which fails the test instead of reading past an empty
    // list.
    const std::int64_t start = scene.EventsOf(AudioEventKind::Started).at(0).frame;
    for (std::int64_t k = 0; k < 20000; ++k) {
        // The ramp shows the seam: k = 999 gives 1000 / 1024 and k = 1000 must give 1 / 1024
        // again, with no gap or repeated frame.
        ASSERT_FLOAT_EQ(scene.Left(start + k), static_cast<float>(k % 1000 + 1) / 1024.0f) << k;
    }
}

TEST(AudioSource, VolumeAndMuteScaleTheSound) {
    struct Case {
        float volume;
        bool mute;
        float expected;
    };
    // Volume is held to 0..1, so 2.0 sounds like 1.0 and -1.0 like 0. A silent or muted source
    // still plays and its time runs on.
    for (const Case& c : {Case{1.0f, false, 0.5f}, Case{0.6f, false, 0.3f}, Case{0.07f, false, 0.035f},
                          Case{2.0f, false, 0.5f}, Case{-1.0f, false, 0.0f}, Case{1.0f, true, 0.0f}}) {
        SCOPED_TRACE(::testing::Message() << "volume " << c.volume << (c.mute ? " muted" : ""));
        AudioScene scene;
        AudioSource& source = scene.AddSource(ConstantClip("c", 0.5f, 44100));
        source.SetVolume(c.volume);
        source.SetMute(c.mute);
        source.Play();
        scene.Frames(3);
        const std::int64_t start = scene.EventsOf(AudioEventKind::Started).at(0).frame;
        EXPECT_FLOAT_EQ(scene.Left(start + 100), c.expected);
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_NEAR(source.Time(), 3 / 60.0, 1.0 / Mixer::SampleRate);
    }
}

TEST(AudioSource, TwoSourcesMixByAddition) {
    AudioScene scene;
    AudioSource& a = scene.AddSource(ConstantClip("a", 0.25f, 44100), "A");
    AudioSource& b = scene.AddSource(ConstantClip("b", 0.125f, 44100), "B");
    b.SetVolume(0.5f);
    a.Play();
    b.PlayDelayed(0.1f);
    scene.Frames(12);
    const std::int64_t bStart = scene.EventsOf(AudioEventKind::Started).at(1).frame;
    EXPECT_FLOAT_EQ(scene.Left(bStart - 1), 0.25f);
    EXPECT_FLOAT_EQ(scene.Left(bStart), 0.25f + 0.0625f);
}

TEST(AudioSource, ChangingTheVolumeWhilePlayingReachesTheMixer) {
    AudioScene scene;
    AudioSource& source = scene.AddSource(ConstantClip("music", 1.0f, 44100 * 2));
    source.Play();
    scene.Frame();
    source.SetVolume(0.4f);
    const std::int64_t changedAt = scene.mixer.Frame();
    scene.Frames(2);
    // A new volume is approached over GainGlideFrames, not applied at once. The end of that glide
    // has to fall within the 1470 frames recorded after the change.
    EXPECT_FLOAT_EQ(scene.Left(changedAt + Mixer::GainGlideFrames), 0.4f);
    EXPECT_GT(scene.Left(changedAt), 0.4f);
}

TEST(AudioSource, FieldsReadAndWriteByName) {
    AudioScene scene;
    AudioSource& source = scene.AddSource(ConstantClip("correct3", 1.0f, 44100));
    source.SetVolume(0.6f);
    source.SetLoop(true);
    EXPECT_EQ(FieldJsonText(source, "clip"), "\"correct3\"");
    // Nine digits pin down a float exactly: 0.6f is stored as about 0.600000024.
    EXPECT_EQ(FieldJsonText(source, "volume"), "0.600000024");
    EXPECT_EQ(FieldJsonText(source, "loop"), "true");
    EXPECT_EQ(FieldJsonText(source, "playing"), "false");
    source.Play();
    scene.Frame();
    EXPECT_EQ(FieldJsonText(source, "playing"), "true");

    // A write by name reaches the mixer on the next frame.
    *FieldPointer<float>(source, "volume") = 0.25f;
    scene.Frame();
    // Frame() mixes before it steps the scene, so a volume picked up in that step is heard only
    // from this clock reading on.
    const std::int64_t after = scene.mixer.Frame();
    scene.Frame();
    EXPECT_FLOAT_EQ(scene.Left(after + Mixer::GainGlideFrames), 0.25f);
}

TEST(AudioSource, StopsWhenDisabledDeactivatedOrDestroyed) {
    enum class How { Disable, DeactivateParent, Destroy };
    for (How how : {How::Disable, How::DeactivateParent, How::Destroy}) {
        SCOPED_TRACE(static_cast<int>(how));
        AudioScene scene;
        auto root = SceneObject::CreateDetached("Root");
        // The speaker is a child so that switching off its parent can be tried. The references
        // stay good after the move below, which hands over ownership without moving the objects.
        auto& speaker = root->AddChild(SceneObject::CreateDetached("Speaker"));
        auto& source = speaker.AddComponent<AudioSource>();
        source.SetClip(ConstantClip("c", 0.5f, 44100));
        SceneObject& attached = scene.runner.GetScene().AddRoot(std::move(root));
        source.Play();
        scene.Frames(3);
        ASSERT_EQ(scene.mixer.ActiveVoiceCount(), 1);
        switch (how) {
            case How::Disable:
                source.SetEnabled(false);
                break;
            case How::DeactivateParent:
                attached.SetActive(false);
                break;
            case How::Destroy:
                // The source goes with its object, so the checks after the switch read only the
                // mixer and the device's records.
                Destroy(&speaker);
                break;
        }
        scene.Frame();
        const std::int64_t quietFrom = scene.mixer.Frame();
        scene.Frames(3);
        EXPECT_EQ(scene.mixer.ActiveVoiceCount(), 0);
        EXPECT_EQ(scene.FirstSound(quietFrom), -1);
        const auto stopped = scene.EventsOf(AudioEventKind::Stopped);
        ASSERT_EQ(stopped.size(), 1u);
        // Only a few frames of the one-second clip have played, so the reason is Stop and not End.
        EXPECT_EQ(stopped[0].reason, AudioStopReason::Stop);
        EXPECT_TRUE(stopped[0].started);
    }
}

TEST(AudioSource, ADisabledSourceDoesNotPlayAndSaysSo) {
    AudioScene scene;
    AudioSource& source = scene.AddSource(ConstantClip("c", 0.5f, 100));
    source.SetEnabled(false);
    LogCapture log;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));
}

TEST(AudioSource, WithoutAClipPlayDoesNothingQuietly) {
    AudioScene scene;
    AudioSource& source = scene.AddSource(nullptr);
    LogCapture log;
    source.Play();
    source.PlayDelayed(0.2f);
    // 20 frames are a third of a second, past the 0.2 s delay, so a start scheduled by mistake
    // would show up.
    scene.Frames(20);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(scene.device.Events().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(AudioSource, ChangingTheClipStopsTheSource) {
    AudioScene scene;
    AudioSource& source = scene.AddSource(ConstantClip("one", 0.5f, 44100));
    source.Play();
    scene.Frame();
    source.SetClip(ConstantClip("two", 0.5f, 44100));
    // No frame runs in between: the change of clip stops the source at once.
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    scene.Frame();
    EXPECT_EQ(scene.EventsOf(AudioEventKind::Started).back().clip, "two");
}

TEST(AudioSource, TimeSetWhileStoppedIsWhereTheNextPlayBegins) {
    AudioScene scene;
    AudioSource& source = scene.AddSource(RampClip("r", 44100));
    source.SetTime(0.5f);
    EXPECT_FLOAT_EQ(source.Time(), 0.5f);
    source.Play();
    scene.Frame();
    const std::int64_t start = scene.EventsOf(AudioEventKind::Started).at(0).frame;
    // 0.5 s is clip frame 22050, and the ramp holds 22051 / 1024 there.
    EXPECT_FLOAT_EQ(scene.Left(start), static_cast<float>(22050 + 1) / 1024.0f);
    // Rewinding while playing moves the sound at once.
    source.SetTime(0.0f);
    const std::int64_t rewound = scene.mixer.Frame();
    scene.Frame();
    EXPECT_FLOAT_EQ(scene.Left(rewound), 1.0f / 1024.0f);
    // A stop forgets the position.
    source.Stop();
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST(AudioSource, PlayScheduledStartsAtAGivenMixerTime) {
    AudioScene scene;
    AudioSource& source = scene.AddSource(ConstantClip("c", 0.5f, 100));
    source.PlayScheduled(0.75);
    scene.Frames(60);
    EXPECT_EQ(scene.FirstSound(), 33075);
}

TEST(AudioSource, PlayOnAwakePlaysWhenEnabled) {
    AudioScene scene;
    auto object = SceneObject::CreateDetached("Music");
    auto& source = object->AddComponent<AudioSource>();
    source.SetClip(ConstantClip("c", 0.5f, 44100));
    source.SetPlayOnAwake(true);
    // Entering the scene is what starts the source, so the clip and the flag are set before it. No
    // Play() and no frame are needed.
    scene.runner.GetScene().AddRoot(std::move(object));
    EXPECT_TRUE(source.IsPlaying());
}

TEST(AudioSource, WithoutAMixerNothingPlaysAndOneWarningSaysWhy) {
    // No Mixer exists in this test; the two Play() calls must share one warning.
    Runner runner;
    auto object = SceneObject::CreateDetached("Speaker");
    auto& source = object->AddComponent<AudioSource>();
    source.SetClip(ConstantClip("c", 0.5f, 100));
    runner.GetScene().AddRoot(std::move(object));
    LogCapture log;
    source.Play();
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(log.Count("AudioSource: there is no audio mixer, nothing plays"), 1);
}

TEST(AudioSource, OutlivingItsMixerIsHarmless) {
    Runner runner;
    auto object = SceneObject::CreateDetached("Speaker");
    auto& source = object->AddComponent<AudioSource>();
    source.SetClip(ConstantClip("c", 0.5f, 100));
    runner.GetScene().AddRoot(std::move(object));
    {
        // Constructing a Mixer is enough for the source to find it; nothing is passed over.
        Mixer mixer;
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
    }
    EXPECT_FALSE(source.IsPlaying());
    // The voice died with the first mixer, so Play() has to make a new one here, which the count
    // of 1 shows. Declared after the runner, this mixer too is destroyed before the source.
    Mixer next;
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(next.ActiveVoiceCount(), 1);
}
