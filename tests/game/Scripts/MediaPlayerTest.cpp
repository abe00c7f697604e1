#include <gtest/gtest.h>

#include <map>
#include <set>

#include "QuillfernLib/Animations/Storyboard.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/VirtualAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runner.h"
#include "game/Scripts/MediaPlayer.h"
#include "tests/support/GameFrames.h"

namespace {

// A media player whose clips are made on the spot: the name's length in seconds is given per name.
class TestPlayer : public game::MediaPlayer {
  public:
    TestPlayer(engine::SceneObject& root, std::map<std::string, float> lengths)
        : MediaPlayer(root, "Sounds/"), _lengths(std::move(lengths)) {}

  protected:
    std::shared_ptr<engine::AudioClip> LoadAudioClip(const std::string& path) override {
        const std::string name = path.substr(std::string("Sounds/").size());
        const auto it = _lengths.find(name);
        if (it == _lengths.end()) return nullptr;
        const int rate = 22050;
        return engine::AudioClip::Create(
            name, std::vector<float>(static_cast<std::size_t>(it->second * rate), 0.1f), 1, rate);
    }

  private:
    std::map<std::string, float> _lengths;
};

struct Fixture {
    engine::Mixer mixer;
    engine::VirtualAudioDevice device{mixer};
    engine::Runner runner;
    testsupport::GameFrames frames{runner, &device};
    engine::SceneObject& root = runner.GetScene().CreateRoot("Root");
    TestPlayer player{root, {{"one", 1.2f}, {"two", 0.8f}, {"praise", 0.5f}}};

    void Seconds(float s) { frames.Seconds(s); }
    // Start times of each clip, in mixer seconds, in order.
    std::vector<std::pair<std::string, double>> Starts() const {
        std::vector<std::pair<std::string, double>> out;
        for (const auto& e : device.Events()) {
            if (e.kind == engine::AudioEventKind::Started) out.emplace_back(e.clip, e.time);
        }
        return out;
    }
};

}  // namespace

TEST(MediaPlayer, SoundLineStartsEachPhraseAfterTheLastOneAndAGap) {
    struct Case {
        int startOffsetMs;
        double first, second;
    };
    for (const Case c : {Case{0, 0.0, 1.3}, Case{500, 0.5, 1.8}}) {
        SCOPED_TRACE(c.startOffsetMs);
        Fixture f;
        f.player.PlaySoundsLine(std::chrono::milliseconds(c.startOffsetMs), {"one", "two"});
        f.Seconds(3.0f);
        const auto starts = f.Starts();
        ASSERT_EQ(starts.size(), 2u);
        EXPECT_EQ(starts[0].first, "one");
        EXPECT_NEAR(starts[0].second, c.first, 1e-3);
        EXPECT_EQ(starts[1].first, "two");
        EXPECT_NEAR(starts[1].second, c.second, 1e-3);
    }
}

TEST(MediaPlayer, SoundLineDurationCountsGapsBetweenPhrasesOnly) {
    Fixture f;
    EXPECT_EQ(f.player.GetSoundLineDuration({"one", "two"}), std::chrono::milliseconds(2100));
    EXPECT_EQ(f.player.GetSoundLineDuration({}), std::chrono::milliseconds(0));
    EXPECT_EQ(f.player.GetSoundDuration("two"), std::chrono::milliseconds(800));
}

TEST(MediaPlayer, PlaySoundStopsALineUnlessAskedNotTo) {
    for (bool stopAll : {true, false}) {
        SCOPED_TRACE(stopAll);
        Fixture f;
        f.player.PlaySoundsLine({"one", "two"});
        f.Seconds(0.2f);
        f.player.PlaySound("praise", stopAll);
        f.Seconds(3.0f);
        std::vector<std::string> names;
        for (const auto& s : f.Starts()) names.push_back(s.first);
        EXPECT_EQ(names, stopAll ? std::vector<std::string>({"one", "praise"})
                                 : std::vector<std::string>({"one", "praise", "two"}));
    }
}

TEST(MediaPlayer, DeferredPlayStopsEverythingNowAndPlaysLater) {
    Fixture f;
    f.player.PlaySound("one");
    f.Seconds(0.1f);
    const double now = f.mixer.Now();
    f.player.DeferredSoundPlay("two", 300);
    f.Seconds(1.0f);
    const auto starts = f.Starts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[1].second - now, 0.3, 1e-3);
    EXPECT_FALSE(f.root.GetComponents<engine::AudioSource>()[1]->IsPlaying() &&
                 f.root.GetComponents<engine::AudioSource>()[1]->Clip()->Name() == "one");
}

TEST(MediaPlayer, AMissingClipIsSilentAndItsDurationIsAClearErrorNotACrash) {
    Fixture f;
    engine::LogCapture capture;
    f.player.PlaySound("nothing");
    EXPECT_EQ(f.player.GetSoundDuration("nothing"), std::chrono::milliseconds(0));
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].text.find("Sounds/nothing"), std::string::npos);
    f.Seconds(0.5f);
    EXPECT_TRUE(f.Starts().empty());
}

TEST(MediaPlayer, PhraseNumbersStayInTheirRanges) {
    Fixture f;
    engine::Random::InitState(5);
    std::set<std::string> correct, incorrect;
    for (int i = 0; i < 2000; ++i) {
        correct.insert(f.player.GetCorrectSoundFileName());
        incorrect.insert(f.player.GetIncorrectSoundFileName());
    }
    EXPECT_EQ(correct.size(), 10u);
    EXPECT_TRUE(correct.count("correct10"));
    EXPECT_FALSE(correct.count("correct0"));
    EXPECT_EQ(incorrect.size(), 7u);
    EXPECT_TRUE(incorrect.count("incorrect1") && incorrect.count("incorrect7"));
    engine::Random::Unseed();
}

TEST(MediaPlayer, VolumeFadesReplaceEachOtherAndSkipTinySteps) {
    Fixture f;
    EXPECT_FLOAT_EQ(f.player.BackgroundMusicVolume(), 0.6f);
    f.player.MakeBackgroundMusicQuiet();
    f.Seconds(0.3f);
    const float midway = f.player.BackgroundMusicVolume();
    EXPECT_LT(midway, 0.6f);
    EXPECT_GT(midway, 0.07f);
    f.player.MakeBackgroundMusicLoud();  // replaces the running fade
    f.Seconds(1.0f);
    EXPECT_NEAR(f.player.BackgroundMusicVolume(), 0.4f, 1e-4);
    f.player.TuneBackroundVolumeTo(0.405f);
    EXPECT_EQ(f.root.GetComponents<QuillfernLib::Animations::Storyboard>().size(), 0u)
        << "a fade within 0.01 does nothing";
}

TEST(MediaPlayer, SetVolumeStaysForLaterPlays) {
    Fixture f;
    f.player.SetVolume("one", 0.25f);
    f.player.PlaySound("one");
    EXPECT_FLOAT_EQ(f.player.LoadSound("one")->Volume(), 0.25f);
}
