/*
 * Checks what drives a Mixer forward: the virtual device, which advances it by the seconds passed
 * in and keeps its events and an optional recording, and the SDL device, which mixes on SDL's own
 * thread or gives way to a virtual one when there is no driver. The expected frame numbers follow
 * from 44100 frames a second. The SDL tests set the driver variable before Open() and declare the
 * mixer before the device, so that the mixer is destroyed last.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "AudioTestSupport.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class AudioDriverOverride {
  public:
    explicit AudioDriverOverride(const char* driver) {
        // Copied into a string because the setenv() below may overwrite the buffer getenv() points
        // to.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) _old = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverOverride() {
        if (_old.empty()) {
            unsetenv("SDL_AUDIODRIVER");
        } else {
            setenv("SDL_AUDIODRIVER", _old.c_str(), 1);
        }
    }

  private:
    std::string _old;
};

}  // namespace

TEST(VirtualAudioDevice, AdvancesTheMixerByTimeWithoutDrift) {
    struct Case {
        double step;
        int steps;
    };
    // 0.013 s is 573.3 frames; rounding each step down would end 1000 steps at 573000 instead of
    // 573300.
    for (const Case& c : {Case{1.0 / 60, 600}, Case{0.013, 1000}, Case{1.0 / 30, 7}, Case{0.25, 3}}) {
        SCOPED_TRACE(c.step);
        Mixer mixer;
        VirtualAudioDevice device(mixer);
        for (int i = 0; i < c.steps; ++i) device.Advance(c.step);
        EXPECT_EQ(mixer.Frame(), Mixer::SecondsToFrames(c.step * c.steps));
    }
}

TEST(VirtualAudioDevice, SixtiethsOfASecondAreWholeBlocks) {
    Mixer mixer;
    VirtualAudioDevice device(mixer);
    for (int i = 1; i <= 60; ++i) {
        device.Advance(1.0 / 60);
        ASSERT_EQ(mixer.Frame(), 735 * i);
    }
}

TEST(VirtualAudioDevice, KeepsEveryReportInOrder) {
    Mixer mixer;
    VirtualAudioDevice device(mixer);
    const auto a = mixer.CreateVoice(nullptr);
    const auto b = mixer.CreateVoice(nullptr);
    mixer.SetClip(a, ConstantClip("a", 0.1f, 441));
    mixer.SetClip(b, ConstantClip("b", 0.1f, 441));
    mixer.Schedule(a, 0);
    mixer.Schedule(b, 4410);
    device.Advance(0.5);
    std::vector<std::pair<std::string, std::int64_t>> seen;
    for (const AudioEvent& e : device.Events())
        seen.emplace_back(std::string(AudioEventKindName(e.kind)) + " " + e.clip, e.frame);
    using P = std::pair<std::string, std::int64_t>;
    // Reports come in the order they were made, not by frame: scheduling b is reported at once
    // with its future start, 4410, ahead of a starting at 0. A stop carries the frame just after
    // the last one heard, 4410 + 441 = 4851.
    EXPECT_EQ(seen, (std::vector<P>{P{"scheduled a", 0}, P{"scheduled b", 4410}, P{"started a", 0},
                                    P{"stopped a", 441}, P{"started b", 4410}, P{"stopped b", 4851}}));
}

TEST(VirtualAudioDevice, RecordsOnlyWhileAsked) {
    Mixer mixer;
    VirtualAudioDevice device(mixer);
    device.Advance(0.1);
    EXPECT_TRUE(device.Recorded().empty());
    device.SetRecording(true);
    EXPECT_EQ(device.RecordingStartFrame(), 4410);
    device.Advance(0.1);
    // 0.1 s is 4410 frames of two interleaved channels, 8820 floats.
    EXPECT_EQ(device.Recorded().size(), 2u * 4410u);
    device.SetRecording(false);
    device.Advance(0.1);
    EXPECT_EQ(device.Recorded().size(), 2u * 4410u);
}

TEST(SdlAudioDevice, FallsBackToAVirtualDeviceWhenSdlHasNoDriver) {
    AudioDriverOverride driver("no-such-driver");
    Mixer mixer;
    LogCapture log;
    std::unique_ptr<AudioDevice> device = SdlAudioDevice::Open(mixer);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->IsVirtual());
    ASSERT_EQ(log.Lines().size(), 1u);
    // rfind() with position 0 tests the prefix only, since the text in the brackets can vary with
    // SDL.
    EXPECT_EQ(log.Lines()[0].text.rfind("Audio: no sound driver (", 0), 0u) << log.Lines()[0].text;
    // The fallback keeps time: a frame of it is a frame of sound.
    device->Update(0.5);
    EXPECT_EQ(mixer.Frame(), 22050);
}

TEST(SdlAudioDevice, OpensThroughSdlsDummyDriverAndClosesCleanly) {
    AudioDriverOverride driver("dummy");
    Mixer mixer;
    std::unique_ptr<AudioDevice> device = SdlAudioDevice::Open(mixer);
    ASSERT_NE(device, nullptr);
    ASSERT_FALSE(device->IsVirtual());
    // The cast is valid only because the assertion above has ruled out the virtual fallback.
    EXPECT_EQ(static_cast<SdlAudioDevice&>(*device).DriverName(), "dummy");
    // Work from the main thread while SDL's thread mixes: the lock keeps both sides whole.
    const auto id = mixer.CreateVoice(nullptr);
    mixer.SetClip(id, ConstantClip("c", 0.5f, 44100));
    for (int i = 0; i < 200; ++i) {
        mixer.Schedule(id, mixer.Frame() + i);
        mixer.SetGain(id, static_cast<float>(i % 10) / 10);
        device->Update(1.0 / 60);
    }
    mixer.Stop(id);
    device.reset();
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}
