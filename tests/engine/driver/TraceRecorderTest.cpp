/*
 * Checks the trace that a TraceRecorder builds, in which an event becomes one line of JSON with a
 * time, an event name and the event's own fields. The tests create a recorder, provoke events
 * through Trace, Log, PlayerPrefs, Application or a mixer, and read the lines back, mostly as
 * parsed JSON. The recorder has to exist before the events it is to see, and a mixer has to be
 * handed to it with ListenTo, while the other sources are process-wide and reach it by themselves.
 * Because of that shared state the fixture resets preferences and application around a test.
 */
#include "engine/driver/TraceRecorder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/trace/Trace.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::TraceRecorder;
using nlohmann::json;

class TraceRecorderTest : public ::testing::Test {
  protected:
    // As a member the folder exists before SetUp runs and outlives TearDown, so the preference
    // path inside it stays valid for the whole test.
    testsupport::TempFolder temp{"trace-recorder"};
    void SetUp() override {
        engine::Application::ResetForTests();
        engine::PlayerPrefs::ResetForTests();
        // Preference writes stay in memory: nothing here saves.
        engine::PlayerPrefs::SetFilePath((temp / "prefs").string());
        // Some tests log warnings and errors on purpose. This keeps them off the test output,
        // while the recorder still receives them.
        engine::Log::SetStandardError(false);
    }
    void TearDown() override {
        engine::Log::SetStandardError(true);
        engine::PlayerPrefs::ResetForTests();
        engine::Application::ResetForTests();
    }

    // Keeps the order, so index i here is index i in Lines(). json::parse throws on malformed
    // text, which fails the test, so parsing is itself a check that a line is valid JSON.
    static std::vector<json> Parsed(const std::vector<std::string>& lines) {
        std::vector<json> out;
        for (const std::string& l : lines) out.push_back(json::parse(l));
        return out;
    }
};

TEST_F(TraceRecorderTest, LinesCarryFrameTimeToTheMillisecondThenTheEvent) {
    engine::HeadlessBackend backend;
    TraceRecorder trace;
    backend.Frames(3);  // 0.05 s
    // The three frames last 1/60 s each, so the clock stands at 0.05 when the event is emitted.
    engine::Trace::Emit("page", {{"page", "StartMenu"}, {"callback", "OnNavigatedTo"}});
    ASSERT_EQ(trace.Lines().size(), 1u);
    // Compared as raw text, since parsing would hide both the trailing zero of 0.050 and the order
    // of the fields.
    EXPECT_EQ(trace.Lines()[0], R"({"t":0.050,"ev":"page","page":"StartMenu","callback":"OnNavigatedTo"})");
}

TEST_F(TraceRecorderTest, FormatsTimeWithThreeDecimalsAlways) {
    struct Case {
        double t;
        const char* text;
    };
    // 1/60 is 0.01666... and rounds up to 0.017; 59.9996 carries over into the whole seconds;
    // negative zero must not show its sign.
    const Case cases[] = {
        {0.0, "0.000"}, {1.0 / 60.0, "0.017"}, {2.5, "2.500"}, {59.9996, "60.000"}, {-0.0, "0.000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The event has no fields of its own, so the line closes right after the name, without a
        // trailing comma.
        EXPECT_EQ(TraceRecorder::FormatLine(c.t, {"quit", {}}),
                  std::string(R"({"t":)") + c.text + R"(,"ev":"quit"})");
    }
}

TEST_F(TraceRecorderTest, RecordsLogLinesExactlyAsLogged) {
    TraceRecorder trace;
    engine::Log::Warning("MediaPlayer: the sound \"Sounds/x\" has no clip; its duration is 0 ms.");
    // JSON forbids a raw tab inside a string, so the recorder must escape it or Parsed would
    // throw.
    engine::Log::Error("line\twith a tab");
    const auto lines = Parsed(trace.Lines());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["ev"], "log");
    EXPECT_EQ(lines[0]["level"], "warning");
    EXPECT_EQ(lines[0]["text"], "MediaPlayer: the sound \"Sounds/x\" has no clip; its duration is 0 ms.");
    EXPECT_EQ(lines[1]["level"], "error");
    EXPECT_EQ(lines[1]["text"], "line\twith a tab");
}

TEST_F(TraceRecorderTest, RecordsEveryPreferenceWriteWithItsValue) {
    TraceRecorder trace;
    engine::PlayerPrefs::SetInt("LaunchCountValue", 2);
    engine::PlayerPrefs::SetFloat("Volume", 0.5f);
    engine::PlayerPrefs::SetString("Name", "Ann \"A\"");
    engine::PlayerPrefs::SetInt("LaunchCountValue", 2);  // unchanged, still a write
    engine::PlayerPrefs::DeleteKey("Name");
    engine::PlayerPrefs::DeleteAll();
    // The expected lines leave out the time, which is erased from the recorded ones before
    // comparing. A deleteAll has neither key nor value, and a delete has no value.
    const std::vector<std::string> expected = {
        R"({"ev":"pref","op":"set","key":"LaunchCountValue","value":2})",
        R"({"ev":"pref","op":"set","key":"Volume","value":0.5})",
        R"({"ev":"pref","op":"set","key":"Name","value":"Ann \"A\""})",
        R"({"ev":"pref","op":"set","key":"LaunchCountValue","value":2})",
        R"({"ev":"pref","op":"delete","key":"Name"})",
        R"({"ev":"pref","op":"deleteAll"})",
    };
    const auto lines = Parsed(trace.Lines());
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        json line = lines[i];
        line.erase("t");
        // Parsed objects are equal whatever the order of their keys, so this test does not fix the
        // field order. The raw line is printed on failure. The value 0.5 has an exact binary form,
        // so the float compares equal.
        EXPECT_EQ(line, json::parse(expected[i])) << trace.Lines()[i];
    }
}

TEST_F(TraceRecorderTest, RecordsTheQuitRequestOnce) {
    TraceRecorder trace;
    engine::Application::Quit();
    // A repeated request adds no second line.
    engine::Application::Quit();
    ASSERT_EQ(trace.Lines().size(), 1u);
    EXPECT_EQ(json::parse(trace.Lines()[0])["ev"], "quit");
}

TEST_F(TraceRecorderTest, RecordsSoundsByTheNameTheNamerGivesWithMixerTimes) {
    engine::HeadlessBackend backend;
    TraceRecorder trace;
    trace.ListenTo(backend.GetMixer());
    trace.SetSoundNamer([](const engine::AudioEvent& e) { return "Voice/" + e.clip; });
    // A quarter of a second of silence.
    auto clip = engine::AudioClip::Create("hello", std::vector<float>(engine::Mixer::SampleRate / 4, 0.0f), 1,
                                          engine::Mixer::SampleRate);
    auto& source = backend.GetRunner().GetScene().CreateRoot("Speaker").AddComponent<engine::AudioSource>();
    source.SetClip(clip);
    backend.Frame();
    // Read right before PlayDelayed, so the due times below can be reckoned from it on the mixer's
    // own clock.
    const double asked = backend.GetMixer().Now();
    source.PlayDelayed(0.5f);
    // One second covers the delay of 0.5 s and the clip of 0.25 s, so the sound is scheduled,
    // started and ended within it.
    backend.Advance(1.0);

    std::vector<json> sounds;
    for (const json& line : Parsed(trace.Lines())) {
        if (line["ev"] == "sound") sounds.push_back(line);
    }
    ASSERT_EQ(sounds.size(), 3u) << ::testing::PrintToString(trace.Lines());
    EXPECT_EQ(sounds[0]["kind"], "scheduled");
    EXPECT_EQ(sounds[1]["kind"], "started");
    EXPECT_EQ(sounds[2]["kind"], "stopped");
    EXPECT_EQ(sounds[2]["reason"], "end");
    // Tells a sound that was heard from one that was stopped while still waiting for its start.
    EXPECT_EQ(sounds[2]["started"], true);
    for (const json& s : sounds) EXPECT_EQ(s["name"], "Voice/hello");
    EXPECT_NEAR(sounds[0]["at"].get<double>(), asked + 0.5, 0.0005);
    EXPECT_NEAR(sounds[1]["at"].get<double>(), asked + 0.5, 0.0005);
    // Due at 0.5 s of delay plus 0.25 s of clip. The tolerance is half a millisecond.
    EXPECT_NEAR(sounds[2]["at"].get<double>(), asked + 0.75, 0.0005);
    // Reported when they happen: the start is heard no earlier than it was due.
    EXPECT_GE(sounds[1]["t"].get<double>() + 1e-9, sounds[1]["at"].get<double>());
}

TEST_F(TraceRecorderTest, SoundsKeepTheClipNameWithoutANamer) {
    engine::HeadlessBackend backend;
    TraceRecorder trace;
    trace.ListenTo(backend.GetMixer());
    auto clip =
        engine::AudioClip::Create("gift_touch", std::vector<float>(100, 0.0f), 1, engine::Mixer::SampleRate);
    auto& source = backend.GetRunner().GetScene().CreateRoot("Speaker").AddComponent<engine::AudioSource>();
    source.SetClip(clip);
    source.Play();
    // No frame runs between Play and Stop. The test therefore looks at the first and last lines
    // and leaves open how many lie between.
    source.Stop();
    const auto lines = Parsed(trace.Lines());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front()["name"], "gift_touch");
    EXPECT_EQ(lines.back()["kind"], "stopped");
    EXPECT_EQ(lines.back()["reason"], "stop");
}

TEST_F(TraceRecorderTest, TakeNewLinesGivesEachLineOnce) {
    TraceRecorder trace;
    engine::Trace::Emit("a");
    engine::Trace::Emit("b");
    // Taking lines moves a mark forward and removes nothing: after three events and three calls,
    // Lines() still holds all three.
    EXPECT_EQ(trace.TakeNewLines().size(), 2u);
    EXPECT_TRUE(trace.TakeNewLines().empty());
    engine::Trace::Emit("c");
    const auto fresh = trace.TakeNewLines();
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(json::parse(fresh[0])["ev"], "c");
    EXPECT_EQ(trace.Lines().size(), 3u);
}

TEST_F(TraceRecorderTest, WritesEachLineToTheOutputAsItHappens) {
    std::ostringstream out;
    TraceRecorder trace;
    // The recorder gets a bare pointer, so the stream is declared first and thereby outlives it.
    trace.WriteTo(&out);
    engine::Trace::Emit("a", {{"n", 1}});
    // The text is there right after Emit, with no flush or further call, and the line ends in a
    // newline.
    EXPECT_EQ(out.str(), trace.Lines()[0] + "\n");
    engine::Log::Info("hello");
    EXPECT_EQ(out.str(), trace.Lines()[0] + "\n" + trace.Lines()[1] + "\n");
}

TEST_F(TraceRecorderTest, StopsListeningWhenDestroyed) {
    engine::HeadlessBackend backend;
    {
        // The inner scope ends the recorder's life while the backend and its mixer live on, which
        // is the order that would leave a dangling listener behind.
        TraceRecorder trace;
        trace.ListenTo(backend.GetMixer());
        EXPECT_TRUE(engine::Trace::IsEnabled());
    }
    EXPECT_FALSE(engine::Trace::IsEnabled());
    // Nothing may reach the destroyed recorder (the sanitizer catches it if it does).
    engine::Log::Info("after");
    engine::PlayerPrefs::SetInt("k", 1);
    engine::Application::Quit();
    auto clip = engine::AudioClip::Create("x", std::vector<float>(100, 0.0f), 1, engine::Mixer::SampleRate);
    auto& source = backend.GetRunner().GetScene().CreateRoot("Speaker").AddComponent<engine::AudioSource>();
    source.SetClip(clip);
    // Plays through the very mixer the recorder listened to; the two frames give its events time
    // to be sent.
    source.Play();
    backend.Frames(2);
}

}  // namespace
