/*
 * Drives a Mixer by hand, with no sound card, and checks the samples, voice states and events that
 * come out. Time moves only when a test calls Render or Advance, so frame numbers can be compared
 * exactly. The usual path is CreateVoice, SetClip, any loop or gain setting, Schedule, then Render
 * into an interleaved left/right buffer. Events from Schedule and Stop are expected at once, while
 * starts and natural ends found during mixing are checked after DispatchEvents.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include "AudioTestSupport.h"

#include "engine/core/Event.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Renders `frames` frames in blocks of the given sizes (cycled), as a device with odd buffers would.
std::vector<float> RenderInBlocks(Mixer& mixer, std::int64_t frames, const std::vector<int>& blocks) {
    // Two floats per frame, left then right, so frame f sits at index 2 * f. The list of block
    // sizes must not be empty and needs a positive size, or the loop below cannot advance.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    std::int64_t done = 0;
    for (std::size_t b = 0; done < frames; ++b) {
        // The last block is trimmed to what is left: 1267 frames in blocks of 128 and 77 end with
        // a block of 37.
        const int n = static_cast<int>(std::min<std::int64_t>(blocks[b % blocks.size()], frames - done));
        mixer.Render(out.data() + done * 2, n);
        done += n;
    }
    return out;
}

// Keeps the events a mixer reports, in order of delivery. The handler captures this, so a Recorder
// must stay where it was built. Tests declare it after the mixer, so it is destroyed first, and
// sub goes before the events vector it feeds.
struct Recorder {
    explicit Recorder(Mixer& m) {
        sub = m.OnAudioEvent.Subscribe([this](const AudioEvent& e) { events.push_back(e); });
    }
    std::vector<AudioEvent> events;
    engine::Subscription sub;
};

}  // namespace

// The start must land on its frame wherever that falls in a block. With 512 it is 430 frames into
// the 26th block, with 13230 it is the first frame of the second block, and with 13231 it is the
// last frame of the first.
TEST(Mixer, ScheduledStartIsHeardFromExactlyItsFrameWhateverTheBlockSize) {
    for (const std::vector<int>& blocks : {std::vector<int>{512}, {100, 333, 7}, {1}, {13230}, {13231, 1}}) {
        SCOPED_TRACE(::testing::Message() << "first block " << blocks[0]);
        Mixer mixer;
        const auto id = mixer.CreateVoice(nullptr);
        mixer.SetClip(id, RampClip("ramp", 2000));
        mixer.Schedule(id, 13230);  // 0.3 s
        const std::vector<float> out = RenderInBlocks(mixer, 16000, blocks);
        for (std::int64_t f = 0; f < 13230; ++f) ASSERT_EQ(out[static_cast<std::size_t>(2 * f)], 0.0f) << f;
        // The expected ramp opens at 1/1024 rather than zero, so a start one frame late cannot
        // pass as silence. It climbs to 2000/1024, so the test also relies on Render not clipping
        // at 1.
        for (std::int64_t i = 0; i < 2000; ++i) {
            ASSERT_FLOAT_EQ(out[static_cast<std::size_t>(2 * (13230 + i))],
                            static_cast<float>(i + 1) / 1024.0f)
                << i;
        }
        // 13230 + 2000 is the first frame after the clip, so a voice that runs on by one frame
        // fails here.
        EXPECT_EQ(out[static_cast<std::size_t>(2 * 15230)], 0.0f);
    }
}

// A start frame that has already passed is moved up to the mixer's current frame, and the clip
// still plays from its beginning. Here 10 becomes 1000, and Status shows that before anything more
// is rendered.
TEST(Mixer, StartInThePastMeansNow) {
    Mixer mixer;
    std::vector<float> out(2000);
    mixer.Render(out.data(), 1000);
    const auto id = mixer.CreateVoice(nullptr);
    mixer.SetClip(id, ConstantClip("c", 0.5f, 10));
    mixer.Schedule(id, 10);
    EXPECT_EQ(mixer.Status(id).startFrame, 1000);
    mixer.Render(out.data(), 1);
    EXPECT_EQ(out[0], 0.5f);
}

TEST(Mixer, LoopWrapsToTheFirstFrameWithoutAGap) {
    Mixer mixer;
    const auto id = mixer.CreateVoice(nullptr);
    mixer.SetClip(id, RampClip("ramp", 300));
    mixer.SetLoop(id, true);
    mixer.Schedule(id, 50);
    // Four full passes and 17 frames of a fifth. The wraps at frames 350, 650, 950 and 1250 all
    // fall inside a block, so the mixer has to join end and start within one Render call.
    const std::vector<float> out = RenderInBlocks(mixer, 50 + 300 * 4 + 17, {128, 77});
    for (std::int64_t k = 0; k < 300 * 4 + 17; ++k) {
        ASSERT_FLOAT_EQ(out[static_cast<std::size_t>(2 * (50 + k))],
                        static_cast<float>(k % 300 + 1) / 1024.0f)
            << k;
    }
    EXPECT_EQ(mixer.Status(id).state, VoiceState::Playing);
    // Position is counted within the clip, not from the start of playing: 1217 frames played,
    // modulo 300, leaves 17.
    EXPECT_EQ(mixer.Status(id).position, 17);
}

// Gain and master volume are set before the voice sounds, so they hold in full from the first
// frame, giving 0.1 throughout. A glide at the start would fail the loop on its first samples.
TEST(Mixer, GainAndMasterVolumeScaleTheOutput) {
    Mixer mixer;
    const auto id = mixer.CreateVoice(nullptr);
    mixer.SetClip(id, ConstantClip("c", 0.8f, 100));
    mixer.SetGain(id, 0.5f);
    mixer.SetMasterVolume(0.25f);
    mixer.Schedule(id, 0);
    std::vector<float> out(200);
    mixer.Render(out.data(), 100);
    for (float s : out) ASSERT_FLOAT_EQ(s, 0.8f * 0.5f * 0.25f);
}

TEST(Mixer, TwoVoicesAdd) {
    Mixer mixer;
    const auto a = mixer.CreateVoice(nullptr);
    const auto b = mixer.CreateVoice(nullptr);
    mixer.SetClip(a, ConstantClip("a", 0.25f, 100));
    mixer.SetClip(b, ConstantClip("b", -0.0625f, 50, 2));
    // A gain above 1 amplifies: -0.0625 becomes -0.125. Frames 0 to 19 are then 0.25, 20 to 69 are
    // 0.125, 70 to 99 are 0.25 again, and the rest are silent.
    mixer.SetGain(b, 2.0f);
    mixer.Schedule(a, 0);
    mixer.Schedule(b, 20);
    std::vector<float> out(2 * 120);
    mixer.Render(out.data(), 120);
    for (int f = 0; f < 120; ++f) {
        const float expected = (f < 100 ? 0.25f : 0.0f) + (f >= 20 && f < 70 ? -0.125f : 0.0f);
        ASSERT_FLOAT_EQ(out[static_cast<std::size_t>(2 * f)], expected) << f;
        ASSERT_FLOAT_EQ(out[static_cast<std::size_t>(2 * f + 1)], expected) << f;
    }
}

TEST(Mixer, MonoFeedsBothSidesAndStereoKeepsItsSides) {
    Mixer mixer;
    const auto mono = mixer.CreateVoice(nullptr);
    const auto stereo = mixer.CreateVoice(nullptr);
    mixer.SetClip(mono, ConstantClip("m", 0.125f, 10));
    mixer.SetClip(stereo, AudioClip::Create("s", {0.5f, -0.5f, 0.5f, -0.5f}, 2, Mixer::SampleRate));
    mixer.Schedule(mono, 0);
    mixer.Schedule(stereo, 0);
    std::vector<float> out(4);
    mixer.Render(out.data(), 2);
    // The mono clip goes to both sides at full level, with no pan scaling: 0.125 + 0.5 on the left
    // and 0.125 - 0.5 on the right.
    EXPECT_FLOAT_EQ(out[0], 0.625f);
    EXPECT_FLOAT_EQ(out[1], -0.375f);
}

TEST(Mixer, GainChangeWhilePlayingGlidesWithinTenMilliseconds) {
    Mixer mixer;
    const auto id = mixer.CreateVoice(nullptr);
    mixer.SetClip(id, ConstantClip("c", 1.0f, 5000));
    mixer.Schedule(id, 0);
    std::vector<float> out(2 * 1000);
    // The voice has to be sounding before the gain changes, since the glide is for changes made
    // while playing.
    mixer.Render(out.data(), 100);
    mixer.SetGain(id, 0.0f);
    mixer.Render(out.data(), 1000);
    float previous = 1.0f;
    for (int f = 0; f < 1000; ++f) {
        const float s = out[static_cast<std::size_t>(2 * f)];
        ASSERT_LE(s, previous) << f;
        // The glide may not reach zero before frame GainGlideFrames - 1. From that frame on the
        // bound of -1 lets zero through, and one frame later the check below demands exact
        // silence. Together with the falling order this rules out both a sudden drop and a slow
        // tail.
        ASSERT_GT(s, f < Mixer::GainGlideFrames - 1 ? 0.0f : -1.0f) << f;
        if (f >= Mixer::GainGlideFrames) {
            ASSERT_EQ(s, 0.0f) << f;
        }
        previous = s;
    }
}

TEST(Mixer, ReportsScheduleStartAndEndWithTheirFrames) {
    Mixer mixer;
    Recorder rec(mixer);
    const auto id = mixer.CreateVoice(nullptr);
    mixer.SetClip(id, ConstantClip("beep", 0.5f, 441));
    mixer.Schedule(id, 4410);
    ASSERT_EQ(rec.events.size(), 1u);  // delivered at once on the main thread
    std::vector<float> out(2 * 1000);
    // The 6000 frames reuse one buffer because only the events matter. Start and end both fall in
    // the fifth block, frames 4000 to 4999, so their reports must carry exact frames and not block
    // edges.
    for (int i = 0; i < 6; ++i) mixer.Render(out.data(), 1000);
    mixer.DispatchEvents();
    ASSERT_EQ(rec.events.size(), 3u);
    EXPECT_EQ(rec.events[0].kind, AudioEventKind::Scheduled);
    EXPECT_EQ(rec.events[0].frame, 4410);
    EXPECT_DOUBLE_EQ(rec.events[0].time, 0.1);
    EXPECT_EQ(rec.events[0].clip, "beep");
    EXPECT_EQ(rec.events[1].kind, AudioEventKind::Started);
    EXPECT_EQ(rec.events[1].frame, 4410);
    EXPECT_EQ(rec.events[2].kind, AudioEventKind::Stopped);
    EXPECT_EQ(rec.events[2].reason, AudioStopReason::End);
    EXPECT_TRUE(rec.events[2].started);
    // The end frame is one past the last sounding frame: 4851, where 4850 is the last one heard.
    EXPECT_EQ(rec.events[2].frame, 4410 + 441);
    EXPECT_EQ(mixer.Status(id).state, VoiceState::Stopped);
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

TEST(Mixer, StopBeforeTheStartCancelsIt) {
    Mixer mixer;
    Recorder rec(mixer);
    const auto id = mixer.CreateVoice(nullptr);
    mixer.SetClip(id, ConstantClip("c", 0.5f, 100));
    mixer.Schedule(id, 500);
    std::vector<float> out(2 * 2000);
    mixer.Render(out.data(), 300);
    mixer.Stop(id);
    // These 2000 frames cover frame 500, so a start that was still pending would be heard.
    mixer.Render(out.data(), 2000);
    for (float s : out) ASSERT_EQ(s, 0.0f);
    // No DispatchEvents is called here: both events come from direct calls, Schedule and Stop. The
    // stop carries frame 300, where the mixer stood, not the cancelled start at 500.
    ASSERT_EQ(rec.events.size(), 2u);
    EXPECT_EQ(rec.events[1].kind, AudioEventKind::Stopped);
    EXPECT_EQ(rec.events[1].reason, AudioStopReason::Stop);
    EXPECT_FALSE(rec.events[1].started);
    EXPECT_EQ(rec.events[1].frame, 300);
}

TEST(Mixer, ANewScheduleReplacesTheOld) {
    Mixer mixer;
    Recorder rec(mixer);
    const auto id = mixer.CreateVoice(nullptr);
    mixer.SetClip(id, ConstantClip("c", 0.5f, 100));
    mixer.Schedule(id, 300);
    mixer.Schedule(id, 700);
    const std::vector<float> out = RenderInBlocks(mixer, 1000, {256});
    for (int f = 0; f < 1000; ++f)
        ASSERT_EQ(out[static_cast<std::size_t>(2 * f)], f >= 700 && f < 800 ? 0.5f : 0.0f) << f;
    mixer.DispatchEvents();
    // The five are: scheduled at 300, stopped as replaced without having started, scheduled at
    // 700, started at 700, and stopped at the clip's end.
    ASSERT_EQ(rec.events.size(), 5u);
    EXPECT_EQ(rec.events[1].kind, AudioEventKind::Stopped);
    EXPECT_EQ(rec.events[1].reason, AudioStopReason::Replace);
    EXPECT_FALSE(rec.events[1].started);
    EXPECT_EQ(rec.events[2].kind, AudioEventKind::Scheduled);
    EXPECT_EQ(rec.events[2].frame, 700);
    EXPECT_EQ(rec.events[3].frame, 700);
}

TEST(Mixer, ReplayingASoundingVoiceRestartsIt) {
    Mixer mixer;
    const auto id = mixer.CreateVoice(nullptr);
    mixer.SetClip(id, RampClip("r", 1000));
    mixer.Schedule(id, 0);
    std::vector<float> out(2 * 400);
    mixer.Render(out.data(), 400);
    // Frame 0 is past, so this means now. Carrying on from the old place would give 401/1024
    // instead of 1/1024.
    mixer.Schedule(id, 0);
    mixer.Render(out.data(), 1);
    EXPECT_FLOAT_EQ(out[0], 1.0f / 1024.0f);
}

TEST(Mixer, StopAllSilencesEveryVoice) {
    Mixer mixer;
    std::vector<Mixer::VoiceId> ids;
    for (int i = 0; i < 3; ++i) {
        ids.push_back(mixer.CreateVoice(nullptr));
        mixer.SetClip(ids.back(), ConstantClip("c", 0.1f, 1000));
        mixer.Schedule(ids.back(), i * 100);
    }
    std::vector<float> out(2 * 150);
    mixer.Render(out.data(), 150);
    // After 150 frames two voices sound and the third still waits for frame 200. A waiting voice
    // counts as active.
    EXPECT_EQ(mixer.ActiveVoiceCount(), 3);
    mixer.StopAll();
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
    // Covers frames 150 to 299, so silence also proves that the third voice's start at 200 was
    // cancelled.
    mixer.Render(out.data(), 150);
    for (float s : out) ASSERT_EQ(s, 0.0f);
}

TEST(Mixer, AnObserverMayPlayFromItsReportInOrder) {
    Mixer mixer;
    const auto first = mixer.CreateVoice(nullptr);
    const auto second = mixer.CreateVoice(nullptr);
    mixer.SetClip(first, ConstantClip("first", 0.1f, 100));
    mixer.SetClip(second, ConstantClip("second", 0.1f, 100));
    std::vector<std::string> seen;
    auto heard = mixer.OnAudioEvent.Subscribe([&](const AudioEvent& e) {
        seen.push_back(std::string(AudioEventKindName(e.kind)) + " " + e.clip);
        // The report is stored before Schedule is called, so "stopped first" stays ahead of
        // "scheduled second" even when the nested report arrives inside this handler. The first
        // clip ended at frame 100, but the handler runs at dispatch, so the second starts at 300.
        if (e.kind == AudioEventKind::Stopped && e.clip == "first") mixer.Schedule(second, mixer.Frame());
    });
    mixer.Schedule(first, 0);
    std::vector<float> out(2 * 300);
    mixer.Render(out.data(), 300);
    mixer.DispatchEvents();
    mixer.Render(out.data(), 300);
    mixer.DispatchEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"scheduled first", "started first", "stopped first",
                                              "scheduled second", "started second", "stopped second"}));
}

TEST(Mixer, TheNewestLiveMixerIsCurrent) {
    // Holds only if no mixer from another test is still alive in the process.
    EXPECT_EQ(Mixer::Current(), nullptr);
    auto a = std::make_unique<Mixer>();
    auto b = std::make_unique<Mixer>();
    EXPECT_EQ(Mixer::Current(), b.get());
    a.reset();
    EXPECT_EQ(Mixer::Current(), b.get());
    b.reset();
    EXPECT_EQ(Mixer::Current(), nullptr);
}

TEST(Mixer, AdvancingUnheardReportsAndPlacesEveryVoiceAsMixingWould) {
    // The same voices twice: mixed all the way, and moved on unheard for a while in the middle.
    auto run = [](bool skipMiddle, std::vector<AudioEvent>& events) {
        Mixer mixer;
        Recorder recorder(mixer);
        const auto once = mixer.CreateVoice(nullptr);
        const auto loop = mixer.CreateVoice(nullptr);
        mixer.SetClip(once, RampClip("once", 3000));
        mixer.SetClip(loop, RampClip("loop", 700));
        mixer.SetLoop(loop, true);
        mixer.Schedule(once, 2500);
        mixer.Schedule(loop, 100);
        std::vector<float> out = RenderInBlocks(mixer, 1000, {256});
        mixer.SetGain(loop, 0.25f);  // glides while unheard
        if (skipMiddle) {
            // Two uneven steps make up the 4234 frames of the mixed run. The one-shot starts at
            // 2500, inside the first step, and is 2734 frames in when sound returns at 5234; the
            // loop is then at position 234.
            mixer.Advance(3000);
            mixer.Advance(1234);
        } else {
            // The result is dropped on purpose, so both runs return the same 3000 heard frames.
            RenderInBlocks(mixer, 4234, {512});
        }
        mixer.DispatchEvents();
        const std::vector<float> tail = RenderInBlocks(mixer, 2000, {300});
        out.insert(out.end(), tail.begin(), tail.end());
        mixer.DispatchEvents();
        // Copied out because the recorder and mixer end with this call.
        events = recorder.events;
        return std::make_pair(out, mixer.Frame());
    };
    std::vector<AudioEvent> heard, unheard;
    const auto [mixed, mixedFrame] = run(false, heard);
    const auto [skipped, skippedFrame] = run(true, unheard);
    EXPECT_EQ(skippedFrame, mixedFrame);
    // Exact equality, not a tolerance: a position or glide off by one frame after the gap shows up
    // in the tail.
    EXPECT_EQ(skipped, mixed);
    ASSERT_EQ(unheard.size(), heard.size());
    for (std::size_t i = 0; i < heard.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(unheard[i].clip, heard[i].clip);
        EXPECT_EQ(unheard[i].kind, heard[i].kind);
        EXPECT_EQ(unheard[i].reason, heard[i].reason);
        EXPECT_EQ(unheard[i].frame, heard[i].frame);
    }
    // Guards against two empty lists passing as equal.
    EXPECT_GE(heard.size(), 4u) << "both started, the one-shot ended";
}
