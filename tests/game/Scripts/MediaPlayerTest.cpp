/*
 * Plays made-up clips through a media player on a virtual audio device and checks when they start,
 * how volumes change and which clips stay in memory. The clips are built from a table of names and
 * lengths, so no sound files are needed. A test asks the player for sounds, moves time on with
 * Seconds, then reads the device's events, whose times are mixer seconds. Nothing is heard or
 * logged as started until time is moved. The memory tests set a byte budget first and then follow
 * the player's map of sources and the count of loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
    // The folder given to the base class must equal the prefix that LoadAudioClip strips, or no
    // name would be found in the table.
    TestPlayer(engine::SceneObject& root, std::map<std::string, float> lengths)
        : MediaPlayer(root, "Sounds/"), _lengths(std::move(lengths)) {}

  protected:
    // Makes a mono clip at a constant level of 0.1; 1.2 seconds at 22050 gives 26460 samples. A
    // name outside the table gives null, as a missing file would, and is not counted in loads. A
    // count above 1 thus means the clip was let go and made again.
    std::shared_ptr<engine::AudioClip> LoadAudioClip(const std::string& path) override {
        const std::string name = path.substr(std::string("Sounds/").size());
        const auto it = _lengths.find(name);
        if (it == _lengths.end()) return nullptr;
        ++loads[name];
        const int rate = 22050;
        return engine::AudioClip::Create(
            name, std::vector<float>(static_cast<std::size_t>(it->second * rate), 0.1f), 1, rate);
    }

  public:
    std::map<std::string, int> loads;  // clips made, by name

  private:
    std::map<std::string, float> _lengths;
};

// The order of the members is the order they are built in: the device needs the mixer, the frames
// need the runner and the device, and the player needs the root. Destruction runs the other way,
// so the player goes before what it uses.
struct Fixture {
    explicit Fixture(std::map<std::string, float> lengths = {{"one", 1.2f}, {"two", 0.8f}, {"praise", 0.5f}})
        : player(root, std::move(lengths)) {}

    engine::Mixer mixer;
    engine::VirtualAudioDevice device{mixer};
    engine::Runner runner;
    testsupport::GameFrames frames{runner, &device};
    engine::SceneObject& root = runner.GetScene().CreateRoot("Root");
    TestPlayer player;

    void Seconds(float s) { frames.Seconds(s); }
    // Start times of each clip, in mixer seconds, in order.
    std::vector<std::pair<std::string, double>> Starts() const {
        // Only starts are kept, so a phrase that was cancelled before its turn simply does not
        // appear.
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
    // The gap is 0.1 seconds: the second phrase starts at 0 + 1.2 + 0.1 = 1.3, and an offset of
    // 500 ms moves both starts by 0.5. Three seconds cover the later case, which ends at 1.8 + 0.8
    // = 2.6.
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
    // 1200 + 100 + 800 = 2100 ms: two phrases have one gap, and none follows the last. An empty
    // line has no gap to count and gives 0.
    EXPECT_EQ(f.player.GetSoundLineDuration({"one", "two"}), std::chrono::milliseconds(2100));
    EXPECT_EQ(f.player.GetSoundLineDuration({}), std::chrono::milliseconds(0));
    EXPECT_EQ(f.player.GetSoundDuration("two"), std::chrono::milliseconds(800));
}

TEST(MediaPlayer, PlaySoundStopsALineUnlessAskedNotTo) {
    for (bool stopAll : {true, false}) {
        SCOPED_TRACE(stopAll);
        Fixture f;
        f.player.PlaySoundsLine({"one", "two"});
        // At 0.2 seconds "one" is still playing and "two" is due at 1.3. Stopping everything must
        // also drop the phrase that has not begun; otherwise it starts in its turn, after
        // "praise".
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
    // At 1.1 seconds "one", which lasts 1.2, would still be playing had it not been stopped. The
    // clip is asked for its name only if the source is playing.
    EXPECT_FALSE(f.root.GetComponents<engine::AudioSource>()[1]->IsPlaying() &&
                 f.root.GetComponents<engine::AudioSource>()[1]->Clip()->Name() == "one");
}

TEST(MediaPlayer, AMissingClipIsSilentAndItsDurationIsAClearErrorNotACrash) {
    Fixture f;
    // Capture starts after the fixture is built, so just the lines of the next two calls count.
    // Together they must log one line, naming the full path.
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
    // A fixed seed makes the draws repeat from run to run, and 2000 of them are ample to meet all
    // 10 and 7 names. The ranges start at 1, so "correct0" must not occur. The generator is
    // shared, hence the Unseed at the end.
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
    // Called while the first fade is still going down. If both ran on, the quiet one would pull
    // the volume away from 0.4.
    f.player.MakeBackgroundMusicLoud();  // replaces the running fade
    f.Seconds(1.0f);
    EXPECT_NEAR(f.player.BackgroundMusicVolume(), 0.4f, 1e-4);
    // 0.405 is only 0.005 from the present 0.4. Finding no storyboard also shows that the two
    // earlier fades have removed theirs.
    f.player.TuneBackroundVolumeTo(0.405f);
    EXPECT_EQ(f.root.GetComponents<QuillfernLib::Animations::Storyboard>().size(), 0u)
        << "a fade within 0.01 does nothing";
}

TEST(MediaPlayer, SetVolumeStaysForLaterPlays) {
    Fixture f;
    // Set before the first play: the volume belongs to the source kept under that name, which
    // LoadSound returns again later.
    f.player.SetVolume("one", 0.25f);
    f.player.PlaySound("one");
    EXPECT_FLOAT_EQ(f.player.LoadSound("one")->Volume(), 0.25f);
}

namespace {

// Twenty one-second phrases and a long one; each clip holds 44100 float frames at the mixer's rate.
std::map<std::string, float> ManyPhrases() {
    std::map<std::string, float> lengths{{"long", 5.0f}};
    for (int i = 0; i < 20; ++i) lengths["s" + std::to_string(i)] = 1.0f;
    return lengths;
}
// One second of one phrase: 44100 * 4 = 176400 bytes. The clips are made at 22050, so the held
// size is counted after conversion to the mixer's rate.
constexpr std::size_t kPhraseBytes = 44100 * sizeof(float);

// A clip that was let go leaves its name and source in the map, so finding the name is not enough;
// the source must also have a clip.
bool Holds(const Fixture& f, const std::string& name) {
    const auto it = f.player.NameSoundMap().find(name);
    return it != f.player.NameSoundMap().end() && it->second && it->second->Clip();
}

}  // namespace

TEST(MediaPlayer, PlayingManyClipsKeepsTheHeldOnesWithinTheBudgetMostRecentFirst) {
    Fixture f(ManyPhrases());
    f.player.SetClipBudgetBytes(3 * kPhraseBytes);
    for (int i = 0; i < 20; ++i) {
        f.player.PlaySound("s" + std::to_string(i));
        EXPECT_LE(f.player.HeldClipBytes(), 3 * kPhraseBytes) << i;
        // Each phrase lasts one second, so it is over before the next is asked for and may be let
        // go.
        f.Seconds(1.1f);
    }
    // Three phrases fit the budget, so s17, s18 and s19 remain, while all twenty sources keep
    // their place in the map.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Holds(f, "s" + std::to_string(i)), i >= 17) << i;
    EXPECT_EQ(f.player.HeldClipBytes(), 3 * kPhraseBytes);
    EXPECT_EQ(f.player.NameSoundMap().size(), 20u);

    // A clip played again counts as new: the one used longest ago goes instead.
    f.player.PlaySound("s17");
    f.Seconds(1.1f);
    f.player.PlaySound("s0");
    EXPECT_TRUE(Holds(f, "s17"));
    EXPECT_FALSE(Holds(f, "s18"));
    EXPECT_TRUE(Holds(f, "s19"));
}

TEST(MediaPlayer, AClipThatIsPlayingOrWaitingToPlayIsNeverLetGo) {
    Fixture f(ManyPhrases());
    // The long phrase alone takes five times this budget. Clips in use may therefore exceed it for
    // a while, and the budget is a limit only on what can be let go.
    f.player.SetClipBudgetBytes(kPhraseBytes);
    f.player.PlaySound("long");
    // Here and in the loop, false keeps the other sounds going; stopping them would end "long" and
    // leave nothing to protect.
    f.player.DeferredSoundPlay("s1", 3000, false);
    for (int i = 2; i < 8; ++i) {
        f.player.PlaySound("s" + std::to_string(i), false);
        f.Seconds(0.3f);
    }
    EXPECT_TRUE(Holds(f, "long"));
    EXPECT_TRUE(Holds(f, "s1"));
    EXPECT_EQ(f.player.loads["long"], 1);
    EXPECT_EQ(f.player.loads["s1"], 1);
    // The loop took 1.8 seconds, so this reaches 3.8: s1 has begun at 3.0, and "long" is not due
    // to end until 5.0. A stop for any other reason would already be among the events.
    f.Seconds(2.0f);
    const auto starts = f.Starts();
    ASSERT_FALSE(starts.empty());
    EXPECT_TRUE(std::any_of(starts.begin(), starts.end(), [](const auto& s) { return s.first == "s1"; }));
    for (const auto& e : f.device.Events()) {
        if (e.clip == "long" && e.kind == engine::AudioEventKind::Stopped) {
            EXPECT_EQ(e.reason, engine::AudioStopReason::End) << "the long phrase plays to its end";
        }
    }
    // Once they are over, the next load brings the held clips back within the budget.
    f.Seconds(3.0f);
    f.player.PlaySound("s9");
    EXPECT_LE(f.player.HeldClipBytes(), kPhraseBytes);
}

TEST(MediaPlayer, ALetGoClipIsLoadedAgainWhenNextPlayedAndSoundsAsBeforeWithItsVolume) {
    Fixture f({{"one", 1.0f}, {"two", 1.0f}});
    f.player.SetClipBudgetBytes(kPhraseBytes);
    f.device.SetRecording(true);
    f.player.SetVolume("one", 0.5f);
    // The pointer is kept to show later that letting the clip go and loading it again does not
    // replace its source.
    engine::AudioSource* one = f.player.LoadSound("one");
    f.player.PlaySound("one");
    f.Seconds(1.1f);
    f.player.PlaySound("two");
    f.Seconds(1.1f);
    ASSERT_FALSE(Holds(f, "one"));
    EXPECT_EQ(f.player.loads["one"], 1);

    const std::int64_t start = f.mixer.Frame();
    f.player.PlaySound("one");
    EXPECT_EQ(f.player.loads["one"], 2);
    EXPECT_EQ(f.player.LoadSound("one"), one) << "the same source, so its settings stay";
    EXPECT_FLOAT_EQ(one->Volume(), 0.5f);
    EXPECT_EQ(f.player.GetSoundDuration("one"), std::chrono::milliseconds(1000));
    f.Seconds(1.1f);
    const auto starts = f.Starts();
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.back().first, "one");
    // The clip holds 0.1 throughout: half of it, in the middle of the phrase.
    const auto& recorded = f.device.Recorded();
    // Half a second at 44100 frames per second is 22050 frames. The recording may begin later than
    // the mixer's frame 0, so its first frame is taken off. Each frame holds two samples, hence
    // the index doubled below, and the expected level is 0.1 * 0.5 = 0.05.
    const std::int64_t middle = start + 22050 - f.device.RecordingStartFrame();
    ASSERT_LT(static_cast<std::size_t>(middle * 2), recorded.size());
    EXPECT_NEAR(recorded[static_cast<std::size_t>(middle * 2)], 0.05f, 1e-4);
}
