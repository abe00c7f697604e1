// The real game, headless, seen from outside: what it traces, what it stores, how it starts and stops.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/Media/MediaPlayerBase.h"
#include "engine/backend/Backend.h"
#include "engine/prefs/PrefsLock.h"
#include "engine/trace/Trace.h"
#include "game/Scripts/ShapesTasks.h"
#include "tests/e2e/GameRunFixture.h"

namespace e2e {
namespace {

// Keeps the callbacks of one page in trace order, so comparing the result with a list checks the
// order and the number of calls as well as their names.
std::vector<std::string> PageCallbacks(const std::vector<std::string>& lines, const std::string& page) {
    std::vector<std::string> out;
    for (const json& e : Events(lines, "page")) {
        if (e["page"] == page) out.push_back(e["callback"].get<std::string>());
    }
    return out;
}

TEST_F(GameRunTest, StartUpShowsTheStartMenuAfterTheSplashScreen) {
    const auto lines = Play(Options(), {"wait 5"});
    EXPECT_EQ(PageCallbacks(lines, "StartMenu"),
              (std::vector<std::string>{"OnNavigatedTo", "OnOnPageLoaded", "OnNavigatedToCompleted"}))
        << Joined(lines);
    // The start page is complete only once the splash screen has gone.
    const auto pages = Events(lines, "page");
    // Three page events in the whole trace also means that no other page had a callback. The
    // assertion has to be fatal because the next line indexes up to pages[2].
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_GT(pages[2]["t"].get<double>(), pages[1]["t"].get<double>());
    // Play asks for the quit itself when the commands run out and none was requested before, so an
    // ordinary run traces exactly one.
    EXPECT_EQ(Events(lines, "quit").size(), 1u);
}

TEST_F(GameRunTest, WithoutTheSplashTheStartMenuCompletesWhenLoaded) {
    auto options = Options();
    options.splash = false;
    const auto lines = Play(options, {"wait 2"});
    const auto pages = Events(lines, "page");
    ASSERT_EQ(pages.size(), 3u) << Joined(lines);
    EXPECT_EQ(pages[1]["callback"], "OnOnPageLoaded");
    EXPECT_EQ(pages[2]["callback"], "OnNavigatedToCompleted");
    // Compared exactly, without a tolerance: both callbacks must carry the same trace time. With
    // the splash screen, the test above expects a later time for the second one.
    EXPECT_EQ(pages[2]["t"], pages[1]["t"]);
}

TEST_F(GameRunTest, TheSameScriptWithTheSameSeedGivesTheSameTrace) {
    const std::vector<std::string> script = {
        "wait 4",   "tap 960 600", "drag 200 200 1400 900 0.5", "hold 300 300 0.75", "find **",
        "wait 1.5", "key escape",
    };
    const auto first = Play(Options(), script);
    // Both runs use the same preference file. Left in place, it would make the second run write
    // launch count 2 where the first wrote 1, and the traces would differ for that reason alone.
    std::filesystem::remove(folder / "prefs");
    const auto second = Play(Options(), script);
    // Two empty traces would also be equal, so the first must hold something before the comparison
    // means anything.
    EXPECT_GT(first.size(), 5u);
    // With both ends given, the search stops at the end of the shorter trace. A trace that is only
    // the beginning of the other is therefore caught by requiring both iterators to be at their
    // ends.
    const auto differs = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
    EXPECT_TRUE(differs.first == first.end() && differs.second == second.end())
        << "first difference:\n  " << (differs.first == first.end() ? "(end)" : *differs.first) << "\n  "
        << (differs.second == second.end() ? "(end)" : *differs.second);
}

TEST_F(GameRunTest, LaunchesAreCountedInThePreferenceFile) {
    // Collects every write of the counter rather than the last value, so a launch that counted
    // itself twice would give two entries and fail the comparison.
    const auto launchCounts = [](const std::vector<std::string>& lines) {
        std::vector<int> counts;
        for (const json& e : Events(lines, "pref")) {
            if (e["key"] == "LaunchCountValue") counts.push_back(e["value"].get<int>());
        }
        return counts;
    };
    EXPECT_EQ(launchCounts(Play(Options(), {"wait 0.5"})), std::vector<int>{1});
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs"));
    // Play starts a fresh process state but leaves the test's folder alone, so this launch finds
    // the stored 1 and writes 2.
    EXPECT_EQ(launchCounts(Play(Options(), {"wait 0.5"})), std::vector<int>{2});

    // Read back from the file alone, as a third launch would.
    FreshProcess();
    engine::PlayerPrefs::SetFilePath((folder / "prefs").string());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LaunchCountValue"), 2);
}

TEST_F(GameRunTest, StoredCountersAtTheEndsOfTheirRangeNeitherOverflowNorStopTheGame) {
    struct Case {
        const char* launches;
        const char* rewards;
        int launchesAfter;
    };
    // At 2147483647 one more launch would overflow an int, so the count must stay where it is. At
    // the other end it counts on as usual: -2147483648 + 1 = -2147483647.
    const Case cases[] = {
        {"2147483647", "2147483647", 2147483647},
        {"-2147483648", "-2147483648", -2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rewards);
        // Replaces whatever the previous case left. Each record is a type letter, a key and a
        // value separated by tabs, and the end line carries 4 for the four records above it. The
        // stream is a temporary, so the file is flushed and closed at the end of this statement,
        // before the game opens it.
        std::ofstream(folder / "prefs", std::ios::trunc)
            << "shapes-game-prefs 1\ni\tLaunchCountValue\t" << c.launches << "\ns\tLaunchCountType\tInt\n"
            << "i\tRewardsCountValue\t" << c.rewards << "\ns\tRewardsCountType\tInt\nend\t4\n";
        // The rewards room shows and takes a tap with that count.
        auto options = Options();
        options.splash = false;
        // The returned trace is not needed here: Play already expects every command to answer ok,
        // so a tap on a button that is not there would fail the test.
        Play(options, {"wait 2", "tap @PlayButton", "wait 1.5", "tap @RewardsButton", "wait 4", "tap 960 600",
                       "wait 3"});
        FreshProcess();
        engine::PlayerPrefs::SetFilePath((folder / "prefs").string());
        EXPECT_EQ(engine::PlayerPrefs::GetInt("LaunchCountValue"), c.launchesAfter);
    }
}

TEST_F(GameRunTest, SecondGameOnTheSamePreferenceFileSaysSoAndLeavesTheFileToTheFirst) {
    Play(Options(), {"wait 0.5"});
    // Read in binary so that the later comparison is byte for byte, with no newline translation in
    // between.
    const std::string before = [&] {
        std::ifstream in(folder / "prefs", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    FreshProcess();           // that game has ended...
    // The lock is a local of the test and lives to its end, so it is held through the whole second
    // game and the reading of the file after it.
    engine::PrefsLock first;  // ...and another one, started first, is still running
    std::string error;
    ASSERT_EQ(first.TryLock((folder / "prefs").string(), error), engine::PrefsLock::Result::Held) << error;

    // The second game must still run and answer its commands; being refused the file costs it only
    // the saving.
    const auto lines = Play(Options(), {"wait 0.5"});
    bool told = false;
    for (const json& e : Events(lines, "log")) {
        told = told || e["text"].get<std::string>().find(
                           "another copy of the game is using the preference file") != std::string::npos;
    }
    EXPECT_TRUE(told) << Joined(lines);
    std::ifstream in(folder / "prefs", std::ios::binary);
    std::ostringstream after;
    after << in.rdbuf();
    // A game that did save would have raised the launch count from 1 to 2, so even the shortest
    // run would show up here.
    EXPECT_EQ(after.str(), before) << "the second game wrote nothing";
}

TEST_F(GameRunTest, PictureClaimingAHugeSizeIsRefusedAndTheGameStillStarts) {
    // The real resources, linked one by one, with the start menu's background replaced by a small
    // file whose header claims 65535 x 65535 pixels.
    namespace fs = std::filesystem;
    const fs::path resources = folder / "Resources";
    const fs::path real = engine::Resources::Root();
    fs::create_directories(resources);
    // The walk gives a folder before its contents, so the folder a link goes into has been created
    // by the time the link is made.
    for (const auto& entry : fs::recursive_directory_iterator(real)) {
        const fs::path target = resources / fs::relative(entry.path(), real);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else {
            // The link target has to be absolute: a relative one would be resolved from the folder
            // of the link, not from the working directory.
            fs::create_symlink(fs::absolute(entry.path()), target);
        }
    }
    const fs::path background = resources / "Art/Backgrounds/start_menu.png";
    // This removes only the link. Writing to the path without removing it first would follow the
    // link and overwrite the picture in the real resources folder.
    fs::remove(background);
    // The length is given because the header contains zero bytes; built from the literal alone,
    // the string would end at the first of them.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\xff\xff\0\0\xff\xff\x08\x06\0\0\0", 29);
    // Pads the file to 100 bytes, so there is something after the header but nowhere near the data
    // the claimed size would need.
    png.resize(100, '\x5a');
    std::ofstream(background, std::ios::binary) << png;

    auto options = Options();
    options.resourcesPath = resources.string();
    options.splash = false;
    const auto lines = Play(options, {"wait 2", "tap @PlayButton", "wait 1.5"});
    bool refused = false;
    for (const json& e : Events(lines, "log")) {
        const std::string text = e["text"];
        // Both texts must be in the same log line, so the refusal has to name this picture and not
        // just some other one.
        refused = refused || (text.find("Texture2D: image too large") != std::string::npos &&
                              text.find("start_menu") != std::string::npos);
    }
    EXPECT_TRUE(refused) << Joined(lines);
    bool selectGame = false;
    for (const json& e : Events(lines, "navigate")) selectGame = selectGame || e["to"] == "SelectGame";
    EXPECT_TRUE(selectGame) << "the start menu works without its background";
}

TEST_F(GameRunTest, EscapeOnTheStartPageQuitsTheGame) {
    auto options = Options();
    options.splash = false;
    // The last wait puts the end of the commands later than the Escape. A quit that Play had to
    // request itself would then carry a later time than the navigation, which the last check would
    // notice.
    const auto lines = Play(options, {"wait 2", "key escape", "wait 1"});
    const auto navigation = Events(lines, "navigate");
    ASSERT_EQ(navigation.size(), 1u) << Joined(lines);
    EXPECT_EQ(navigation[0]["request"], "GoBack");
    EXPECT_EQ(navigation[0]["from"], "StartMenu");
    EXPECT_EQ(navigation[0]["quit"], true);
    const auto quits = Events(lines, "quit");
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_EQ(quits[0]["t"], navigation[0]["t"]) << "the game itself quit, not the end of the commands";
}

TEST_F(GameRunTest, NavigationMovesAndDroppedRequestsAreTraced) {
    // Play slides to the game selection; Escape during the slide is refused; Escape after it goes back.
    const auto lines =
        Play(Options(), {"wait 4", "tap @PlayButton", "key escape", "wait 1.5", "key escape", "wait 1"});
    std::vector<json> moves;
    // Taken by value because the time and the event kind are erased from each copy; what remains
    // can be compared whole with the expected objects, so an unexpected extra field fails too.
    for (json e : Events(lines, "navigate")) {
        e.erase("t");
        e.erase("ev");
        moves.push_back(e);
    }
    // The first move, the last move and at least one refused request between them. With fewer, the
    // loop over the middle entries would check nothing.
    ASSERT_GE(moves.size(), 3u) << Joined(lines);
    EXPECT_EQ(moves.front(), json::parse(R"({"request":"NavitageTo","from":"StartMenu","to":"SelectGame",)"
                                         R"("direction":"Present","load":"Scrolling"})"));
    EXPECT_EQ(moves.back(), json::parse(R"({"request":"GoBack","from":"SelectGame","to":"StartMenu",)"
                                        R"("direction":"Dismiss","load":"Scrolling"})"));
    // Both pages are on screen while they slide, and each hears Escape: every request is refused.
    for (std::size_t i = 1; i + 1 < moves.size(); ++i) {
        EXPECT_EQ(moves[i], json::parse(R"({"request":"GoBack","from":"SelectGame","to":null,"dropped":true,)"
                                        R"("reason":"a move is running"})"));
    }

    std::vector<std::string> callbacks;
    for (const json& e : Events(lines, "page")) {
        callbacks.push_back(e["page"].get<std::string>() + "." + e["callback"].get<std::string>());
    }
    // The refused requests leave no callbacks here. A page that slides in gets OnOnPageLoaded
    // after OnNavigatedToCompleted, the reverse of the start menu's order at start-up, and the
    // page being left hears OnNavigatedFrom before the other hears OnNavigatedTo.
    const std::vector<std::string> expected = {
        "StartMenu.OnNavigatedTo",
        "StartMenu.OnOnPageLoaded",
        "StartMenu.OnNavigatedToCompleted",
        "StartMenu.OnNavigatedFrom",
        "SelectGame.OnNavigatedTo",
        "StartMenu.OnNavigatedFromCompleted",
        "SelectGame.OnNavigatedToCompleted",
        "SelectGame.OnOnPageLoaded",
        "SelectGame.OnNavigatedFrom",
        "StartMenu.OnNavigatedTo",
        "SelectGame.OnNavigatedFromCompleted",
        "StartMenu.OnNavigatedToCompleted",
        "StartMenu.OnOnPageLoaded",
    };
    EXPECT_EQ(callbacks, expected);
}

TEST_F(GameRunTest, TraceFileHoldsEveryLine) {
    auto options = Options();
    options.tracePath = (folder / "trace.jsonl").string();
    // Play finishes and destroys the run before it returns, so the file is read only after its
    // writer has gone.
    const auto lines = Play(options, {"wait 2"});
    std::ifstream in(options.tracePath);
    std::stringstream text;
    text << in.rdbuf();
    // Joined ends every line with a newline, so this also requires one after the last line of the
    // file.
    EXPECT_EQ(text.str(), Joined(lines));
    EXPECT_FALSE(lines.empty());
}

TEST_F(GameRunTest, TraceOnStandardOutputGoesToTheGivenStream) {
    auto options = Options();
    options.tracePath = "-";
    std::ostringstream out;
    FreshProcess();
    // Built by hand because the fixture's Start takes only the options and has no way to pass the
    // stream.
    run = std::make_unique<game::Launch::GameRun>(options, &out);
    run->Start();
    Command("wait 1.5");
    run->Finish();
    EXPECT_EQ(out.str(), Joined(run->GetTrace().Lines()));
    EXPECT_NE(out.str().find(R"("callback":"OnOnPageLoaded")"), std::string::npos);
    // The run is a member that TearDown would destroy only after the local stream it was given is
    // gone, so it has to end here.
    run.reset();
}

TEST_F(GameRunTest, NothingIsPrintedWhenNoTraceIsAsked) {
    ::testing::internal::CaptureStdout();
    FreshProcess();
    Start(Options());
    Command("wait 2");
    // Read while the run exists, since the trace belongs to it and goes with the reset.
    const bool recorded = !run->GetTrace().Lines().empty();
    // Ends the run before the capture is collected, so anything printed during shutdown counts as
    // well.
    run.reset();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(recorded) << "the driver still has its trace in memory";
    EXPECT_FALSE(engine::Trace::IsEnabled()) << "nobody listens once the run is over";
}

TEST_F(GameRunTest, SoundsAreTracedByTheMediaPlayersNames) {
    FreshProcess();
    Start(Options());
    auto* player = QuillfernLib::Application::EntryPointBase::MediaPlayer;
    ASSERT_NE(player, nullptr);
    // One more frame lets the start's own sounds (the music) be reported before the trace is emptied.
    Command("frames 1");
    Command("trace");
    player->PlaySound("RobotVoiceOver/learning_intro");
    Command("wait 0.1");
    // The earlier trace command emptied the list, so this one holds only what happened since,
    // including the sound just asked for.
    const json events = Command("trace")["events"];
    std::vector<std::string> voice;
    for (const json& e : events) {
        if (e["ev"] != "sound") continue;
        EXPECT_NE(e["name"], "learning_intro") << "the clip's bare file name leaked into the trace";
        if (e["name"] == "RobotVoiceOver/learning_intro") voice.push_back(e["kind"]);
    }
    // The order matters, and so does the absence of a "stopped": the clip must still be playing
    // 0.1 seconds on.
    EXPECT_EQ(voice, (std::vector<std::string>{"scheduled", "started"})) << events.dump();
}

TEST_F(GameRunTest, HeadlessRunsTraceLinksInsteadOfOpeningThem) {
    FreshProcess();
    Start(Options());
    Command("trace");
    EXPECT_TRUE(engine::Application::OpenURL("https://shapes.example/parents"));
    std::vector<json> urls;
    const json events = Command("trace")["events"];  // kept: the loop must not walk a temporary
    for (const json& e : events) {
        if (e["ev"] == "url") urls.push_back(e);
    }
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0]["url"], "https://shapes.example/parents");
}

TEST_F(GameRunTest, ScreenAndPlatformOptionsReachTheGame) {
    auto options = Options();
    options.screenWidth = 1024;
    options.screenHeight = 768;
    options.platform = engine::RuntimePlatform::Android;
    FreshProcess();
    Start(options);
    EXPECT_EQ(engine::Screen::width(), 1024);
    EXPECT_EQ(engine::Screen::height(), 768);
    EXPECT_EQ(engine::Application::platform(), engine::RuntimePlatform::Android);
    Command("wait 4");
    // Pages fill the logical screen, whatever its shape.
    const json pos = Command("pos @StartMenu/Background");
    // The centre of the requested screen: 1024 / 2 = 512 and 768 / 2 = 384.
    EXPECT_EQ(pos["screen"], json::parse("[512.0,384.0]")) << pos.dump();
}

TEST_F(GameRunTest, SeedMakesTheSharedGeneratorReproducible) {
    auto options = Options();
    options.seed = 12345;
    FreshProcess();
    Start(options);
    // Start has already run the first frame, so equal draws also require start-up to have taken
    // the same numbers from the generator both times. The range of about a billion values makes a
    // chance match very unlikely.
    const int a = engine::Random::Range(0, 1 << 30);
    run.reset();
    FreshProcess();
    Start(options);
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), a);
    EXPECT_TRUE(engine::Random::IsSeeded());
}

// --- A catalogue that cannot be used stops start-up with a clear error

class CatalogueProblem : public GameRunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CatalogueProblem, StopsTheFirstFrameWithACatalogueError) {
    const std::filesystem::path resources = folder / "Resources";
    std::filesystem::create_directories(resources);
    // An empty parameter writes no file at all, which tests a missing catalogue rather than an
    // empty one.
    if (GetParam()[0] != '\0') std::ofstream(resources / "Shapes.json") << GetParam();
    auto options = Options();
    options.resourcesPath = resources.string();
    FreshProcess();
    // The run is made here and not through the fixture's Start, because Ready must be true and the
    // exception must come from run->Start() inside the try block. An exception of another type is
    // not caught and fails the test.
    run = std::make_unique<game::Launch::GameRun>(options);
    ASSERT_TRUE(run->Ready());
    try {
        run->Start();
        ADD_FAILURE() << "the game started without a usable catalogue";
    } catch (const game::CatalogueError& e) {
        EXPECT_NE(std::string(e.what()).find("Shapes"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << "one line";
    }
    run.reset();  // and the half-started game goes away cleanly
}

INSTANTIATE_TEST_SUITE_P(Catalogues, CatalogueProblem,
                         ::testing::Values("", "{}", "not json",
                                           R"({"shapes":{},"blackList":[],"thinObjects":[]})"));

}  // namespace
}  // namespace e2e
