/*
 * Sends command lines to an engine::Driver on a headless backend and checks both the JSON it
 * answers and what the scene objects went through. DriverTest builds a small UI scene for each
 * test; Run hands one line to the driver and parses the answer, while a Touchable on each box and
 * a Watcher on the camera record the input that reaches them as frames run. Commands that need
 * time run the frames themselves, and SetUp has already run one, so expected frame numbers start
 * from 1. Points are pixels on a 1920 x 1200 screen. The later tests feed in stray bytes, random
 * lines and whole command streams, and compare error texts word for word.
 */
#include "engine/driver/Driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf8.h"
#include "engine/driver/TraceRecorder.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/trace/Trace.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/IUIEventHandler.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITexture.h"
#include "tests/support/Mutator.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Driver;
using engine::Vector2;
using json = nlohmann::ordered_json;

// What a touchable object was told, with the frame it heard it in.
class Touchable : public engine::Component, public engine::IUIEventHandler {
  public:
    int Clicks = 0;
    std::string Label = "box";
    std::vector<std::string> heard;
    std::vector<long> pressFrames;  // down, up, down, up ...
    // The sum of all drag steps, for checking the whole distance. The steps are also kept one by
    // one in drags, so a test can check their direction and how evenly they grow and shrink.
    Vector2 dragged{0.0f};
    std::vector<Vector2> drags;

    // Press and release both add a frame number, so one full touch leaves two entries in
    // pressFrames, and their difference is the time held, counted in frames.
    void OnPress(bool pressed) override {
        heard.push_back(pressed ? "press" : "release");
        pressFrames.push_back(engine::Time::frameCount());
    }
    void OnClick() override {
        heard.push_back("click");
        ++Clicks;
    }
    void OnDrag(Vector2 delta) override {
        dragged += delta;
        drags.push_back(delta);
    }

    // The names registered here are what "get @PATH Touchable.NAME" can read; a name that is not
    // in the table, such as Taps, is answered with a "no field" error. The table is a
    // function-local static because a reference to it is returned: it is built on the first call
    // and outlives it.
    const engine::FieldTable& Fields() const override {
        static const auto table = engine::FieldTable::Of<Touchable>()
                                      .Add("Clicks", &Touchable::Clicks)
                                      .Add("Label", &Touchable::Label);
        return table;
    }
};

// Keys, fingers and focus as the game sees them in its frames.
class Watcher : public engine::Component {
  public:
    std::vector<std::string> seen;

  protected:
    void Update() override {
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) seen.push_back("escape");
        // Only a rise in the number of fingers is noted, not a lift or a finger that stays down.
        // Two fingers put down one after the other give "fingers:1" and "fingers:2", and lifting
        // them adds nothing.
        if (engine::Input::touchCount() > _touches)
            seen.push_back("fingers:" + std::to_string(engine::Input::touchCount()));
        _touches = engine::Input::touchCount();
    }
    void OnApplicationFocus(bool hasFocus) override { seen.push_back(hasFocus ? "focus" : "unfocus"); }

  private:
    // The finger count of the frame before. Update stores it every frame, falls included, so a new
    // touch after a lift counts as a rise again.
    int _touches = 0;
};

class DriverTest : public ::testing::Test {
  protected:
    // Application and Screen are reached through static calls, so what one test leaves there would
    // last into the next; QuitEndsTheCommands, for one, ends with a quit requested. Both are reset
    // before the backend is made and before Box reads the screen size.
    void SetUp() override {
        engine::Application::ResetForTests();
        engine::Screen::ResetForTests();
        backend = std::make_unique<engine::HeadlessBackend>();
        engine::Scene& scene = backend->GetRunner().GetScene();
        auto cam = engine::SceneObject::CreateDetached("Camera");
        cam->AddComponent<engine::Camera>();
        cam->AddComponent<engine::UICamera>();
        cam->AddComponent<Watcher>();
        scene.AddRoot(std::move(cam));

        // The names are chosen for path lookups. Play and Stop are unique, the two Cards under
        // Table share one full path, and Hidden holds a third Card plus Lonely, whose name occurs
        // nowhere else. Adding or renaming a box changes which "@" targets are ambiguous and how
        // many objects find lists.
        auto ui = engine::SceneObject::CreateDetached("Root");
        ui->AddComponent<engine::UIRoot>();
        ui->AddComponent<engine::UIPanel>();
        engine::SceneObject& buttons = engine::SceneObject::Create("Buttons", ui.get());
        Box(buttons, "Play", {480, 600}, {200, 100});
        Box(buttons, "Stop", {1440, 600}, {200, 100});
        engine::SceneObject& table = engine::SceneObject::Create("Table", ui.get());
        Box(table, "Card", {480, 200}, {100, 100});
        Box(table, "Card", {800, 200}, {100, 100});
        engine::SceneObject& hidden = engine::SceneObject::Create("Hidden", ui.get());
        Box(hidden, "Card", {1200, 200}, {100, 100});
        Box(hidden, "Lonely", {1200, 900}, {100, 100});
        // Only the parent is switched off, so its boxes are inactive in the scene while their own
        // activeSelf stays true. FindListsMatchesInSceneOrderWithStableIds checks for just that
        // difference.
        hidden.SetActive(false);
        scene.AddRoot(std::move(ui));

        recorder = std::make_unique<engine::TraceRecorder>();
        // The driver is given the backend by reference and the recorder as a raw pointer, so both
        // have to exist before it and outlive it.
        driver = std::make_unique<Driver>(*backend, recorder.get());
        // One frame is run before any command, which makes the frame count 1 when a test body
        // starts.
        backend->Frame();
    }
    // Taken down in the reverse order of creation: the driver goes first because it was handed the
    // other two.
    void TearDown() override {
        driver.reset();
        recorder.reset();
        backend.reset();
        engine::Application::ResetForTests();
        engine::Screen::ResetForTests();
    }

    // Makes a box that can be seen and touched, centred on a screen point. Local positions are
    // measured from the middle of the screen, so half its size is taken off: a centre of (480,
    // 600) on 1920 x 1200 becomes (-480, 0). The widget and the collider get the same size, so the
    // area that takes touches is the area that is drawn.
    static void Box(engine::SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size) {
        engine::SceneObject& o = engine::SceneObject::Create(name, &parent);
        const Vector2 local = centre - Vector2(engine::Screen::width(), engine::Screen::height()) * 0.5f;
        o.GetTransform().SetLocalPosition({local, 0.0f});
        auto& widget = o.AddComponent<engine::UITexture>();
        widget.SetMainTexture(engine::Texture2D::Create(4, 4, {255, 255, 255, 255}));
        widget.SetDimensions(int(size.x), int(size.y));
        o.AddComponent<engine::BoxCollider>().SetSize({size, 0.0f});
        o.AddComponent<Touchable>();
    }

    // Executes one line and returns the parsed answer. Parsing is told not to throw, so a
    // malformed answer comes back as a discarded value and is reported together with the line that
    // caused it. Blank lines and comments are answered with an empty string, which is not JSON, so
    // tests of those call Execute directly.
    json Run(const std::string& line) {
        const std::string answer = driver->Execute(line);
        json parsed = json::parse(answer, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << line << " -> " << answer;
        return parsed;
    }
    Touchable& At(const char* path) { return *Object(path).GetComponent<Touchable>(); }
    // Looks up a full path that starts at a root object, such as "Root/Buttons/Play". The "@"
    // targets in commands are looser: there "@Play" is enough. The two Cards under Table have the
    // same path, so tests that need a certain one go through Children() or an id.
    engine::SceneObject& Object(const char* path) {
        engine::SceneObject* o = backend->GetRunner().GetScene().FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    Watcher& Watch() { return *Object("Camera").GetComponent<Watcher>(); }

    std::unique_ptr<engine::HeadlessBackend> backend;
    std::unique_ptr<engine::TraceRecorder> recorder;
    std::unique_ptr<Driver> driver;
};

// --- Time

TEST_F(DriverTest, WaitAndFramesRunWholeFramesAndAnswerTheTime) {
    // One second is 60 frames, and with the frame from SetUp that makes 61. The time is 61 / 60 =
    // 1.01667, answered with three decimals as 1.017.
    json a = Run("wait 1");
    EXPECT_EQ(a["ok"], true);
    EXPECT_EQ(a["frame"], 61);
    EXPECT_DOUBLE_EQ(a["t"].get<double>(), 1.017);
    a = Run("frames 3");
    EXPECT_EQ(a["frame"], 64);
    a = Run("wait 0");  // at least one frame
    EXPECT_EQ(a["frame"], 65);
    // Unlike "wait 0", which still runs one frame, "frames 0" runs none, so the count stays at 65.
    a = Run("frames 0");
    EXPECT_EQ(a["frame"], 65);
}

// --- Touching

TEST_F(DriverTest, TapAtAPathClicksThatObjectOnly) {
    EXPECT_EQ(Run("tap @Play")["ok"], true);
    EXPECT_EQ(At("Root/Buttons/Play").heard, (std::vector<std::string>{"press", "release", "click"}));
    EXPECT_TRUE(At("Root/Buttons/Stop").heard.empty());
}

TEST_F(DriverTest, TapAtAPointClicksWhatIsThere) {
    Run("tap 1440 600");
    // Stop reaches from 1340 to 1540 across and from 550 to 650 in the other direction, so (1530,
    // 640) lies 10 pixels inside its corner.
    Run("tap 1530 640");   // still inside Stop (200 x 100 around 1440, 600)
    Run("tap 1000 1000");  // nothing there
    EXPECT_EQ(At("Root/Buttons/Stop").Clicks, 2);
    EXPECT_EQ(At("Root/Buttons/Play").Clicks, 0);
}

TEST_F(DriverTest, PressHoldsUntilRelease) {
    Run("press @Buttons/Stop");
    EXPECT_EQ(At("Root/Buttons/Stop").heard, (std::vector<std::string>{"press"}));
    // Half a second is 30 frames under a finger that stays down; the list must not grow, so a held
    // press is told once and not again every frame. The click comes only after the release.
    Run("wait 0.5");
    EXPECT_EQ(At("Root/Buttons/Stop").heard.size(), 1u);
    Run("release");
    EXPECT_EQ(At("Root/Buttons/Stop").heard, (std::vector<std::string>{"press", "release", "click"}));
}

TEST_F(DriverTest, HoldKeepsTheFingerDownForTheGivenTime) {
    Run("hold @Play 1.5");
    const Touchable& play = At("Root/Buttons/Play");
    ASSERT_EQ(play.pressFrames.size(), 2u);
    EXPECT_EQ(play.pressFrames[1] - play.pressFrames[0], 90);  // 1.5 s of 1/60 s frames
    EXPECT_EQ(play.heard, (std::vector<std::string>{"press", "release", "click"}));
}

TEST_F(DriverTest, DragMovesTheFingerSmoothlyFromOnePointToTheOther) {
    Run("drag 480 600 880 700 0.5");
    const Touchable& play = At("Root/Buttons/Play");
    // All of the way, in 30 steps that grow and shrink again, never backwards.
    EXPECT_NEAR(play.dragged.x, 400.0f, 0.01f);
    EXPECT_NEAR(play.dragged.y, 100.0f, 0.01f);
    // Half a second gives 30 steps, but the bound is looser, so the test does not depend on
    // exactly how many of them reach the object as drag events.
    ASSERT_GE(play.drags.size(), 20u);
    float largest = 0.0f;
    for (const Vector2& d : play.drags) {
        EXPECT_GE(d.x, 0.0f);
        largest = std::max(largest, d.x);
    }
    EXPECT_LT(play.drags.back().x, largest / 4) << "the finger slows down before it lifts";
    // Even steps would be 400 / 30, or about 13.3 pixels each. A movement that speeds up and slows
    // down has larger steps in the middle, so up to twice that, about 26.7, is allowed.
    EXPECT_LT(largest, 400.0f / 30.0f * 2.0f) << "no jump along the way";
    EXPECT_EQ(play.heard, (std::vector<std::string>{"press", "release"})) << "a drag is no click";
}

TEST_F(DriverTest, DragBetweenObjectsStartsOnTheFirst) {
    Run("drag @Play @Stop 0.25");
    // From Play at x = 480 to Stop at x = 1440 is 960 pixels, and both lie at y = 600. The whole
    // drag goes to the object where the finger went down; Stop hears nothing, though the finger is
    // lifted over it.
    EXPECT_NEAR(At("Root/Buttons/Play").dragged.x, 960.0f, 0.01f);
    EXPECT_NEAR(At("Root/Buttons/Play").dragged.y, 0.0f, 0.01f);
    EXPECT_TRUE(At("Root/Buttons/Stop").heard.empty());
}

TEST_F(DriverTest, RawTouchesAllowSeveralFingers) {
    Run("touch down 1 480 600");
    Run("touch down 2 1440 600");
    // The Watcher could note one finger and then two only because at least one frame ran between
    // the two commands. If both touches arrived in the same frame, it would have seen just
    // "fingers:2".
    EXPECT_EQ(Watch().seen, (std::vector<std::string>{"fingers:1", "fingers:2"}));
    // Both fingers were down together, yet each lift ends in a click on the box its own finger
    // pressed, so presses are followed per finger id.
    Run("touch up 1 480 600");
    Run("touch up 2 1440 600");
    EXPECT_EQ(At("Root/Buttons/Play").Clicks, 1);
    EXPECT_EQ(At("Root/Buttons/Stop").Clicks, 1);
}

TEST_F(DriverTest, RawMouseClicks) {
    Run("mouse move 1440 600");
    Run("mouse down 1440 600");
    Run("mouse up 1440 600");
    EXPECT_EQ(At("Root/Buttons/Stop").Clicks, 1);
}

TEST_F(DriverTest, KeyAndFocusReachTheGame) {
    Run("key escape");
    Run("focus lost");
    Run("focus gained");
    EXPECT_EQ(Watch().seen, (std::vector<std::string>{"escape", "unfocus", "focus"}));
}

// --- Looking

TEST_F(DriverTest, FindListsMatchesInSceneOrderWithStableIds) {
    const json a = Run("find Card");
    ASSERT_EQ(a["objects"].size(), 3u);
    EXPECT_EQ(a["objects"][0]["path"], "Root/Table/Card");
    EXPECT_EQ(a["objects"][2]["path"], "Root/Hidden/Card");
    EXPECT_EQ(a["objects"][0]["active"], true);
    EXPECT_EQ(a["objects"][2]["active"], false);
    EXPECT_EQ(a["objects"][2]["activeSelf"], true);
    // The components are listed in the order in which Box added them.
    EXPECT_EQ(a["objects"][0]["components"], json::parse(R"(["UITexture","BoxCollider","Touchable"])"));

    // The second search uses another pattern on purpose: an id belongs to the object and not to
    // its place in one result list. The two Cards under Table share a path, so comparing their ids
    // is the only way to tell them apart here.
    const json again = Run("find Root/**");
    std::vector<int> ids;
    for (const json& o : again["objects"]) {
        if (o["path"] == "Root/Table/Card") ids.push_back(o["id"]);
    }
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], a["objects"][0]["id"]);
    EXPECT_EQ(ids[1], a["objects"][1]["id"]);
    EXPECT_NE(ids[0], ids[1]);
}

TEST_F(DriverTest, IdsTellApartObjectsOfTheSameName) {
    const json cards = Run("find Table/Card");
    const int second = cards["objects"][1]["id"];
    EXPECT_EQ(Run("tap #" + std::to_string(second))["ok"], true);
    std::vector<engine::SceneObject*> table = Object("Root/Table").Children();
    // The tap went to the second Card, the one at (800, 200). Children() is used because
    // FindByPath with their common path could not choose between the two.
    EXPECT_EQ(table[0]->GetComponent<Touchable>()->Clicks, 0);
    EXPECT_EQ(table[1]->GetComponent<Touchable>()->Clicks, 1);
    const json pos = Run("pos #" + std::to_string(second));
    EXPECT_EQ(pos["screen"], json::parse("[800.0,200.0]"));
}

TEST_F(DriverTest, TheOneActiveMatchWinsOverInactiveOnes) {
    // Hidden/Card is inactive; but two active Table/Cards remain: still ambiguous.
    EXPECT_EQ(Run("tap @Card")["ok"], false);
    // Only an inactive match: it is the one, and may be looked at but not touched.
    EXPECT_EQ(Run("get @Lonely Touchable.Label")["value"], "box");
    const json tap = Run("tap @Lonely");
    EXPECT_EQ(tap["ok"], false);
    EXPECT_EQ(tap["error"], "'Root/Hidden/Lonely' is not active: nothing there can be touched");
    // With Table off and Hidden on, Hidden/Card is the only active Card left, so the "@Card" that
    // was refused above now names one object.
    Object("Root/Table").SetActive(false);
    Object("Root/Hidden").SetActive(true);
    EXPECT_EQ(Run("tap @Card")["ok"], true);
    EXPECT_EQ(At("Root/Hidden/Card").Clicks, 1);
}

TEST_F(DriverTest, GetReadsRegisteredFieldsAsJson) {
    Run("tap @Stop");
    EXPECT_EQ(Run("get @Stop Touchable.Clicks")["value"], 1);
    EXPECT_EQ(Run("get @Buttons/Stop Touchable.Label")["value"], "box");
    // The size has three parts because the collider is a box; Box sets the depth to 0.
    EXPECT_EQ(Run("get @Stop BoxCollider.Size")["value"], json::parse("[200,100,0]"));
    EXPECT_EQ(Run("get @Stop BoxCollider.Enabled")["value"], true);
    // The index counts components of the same type on one object, starting at 0. Play and Stop
    // carry one Touchable each, so [0] means the same as no index and [1] is an error.
    EXPECT_EQ(Run("get @Stop Touchable[0].Clicks")["value"], 1);
    EXPECT_EQ(Run("get @Stop Touchable[1].Clicks")["ok"], false);
}

TEST_F(DriverTest, PosGivesCentreAndSizeOnScreenAndInTheWorld) {
    const json a = Run("pos @Play");
    EXPECT_EQ(a["path"], "Root/Buttons/Play");
    EXPECT_EQ(a["from"], "collider");
    EXPECT_EQ(a["screen"], json::parse("[480.0,600.0]"));
    EXPECT_EQ(a["size"], json::parse("[200.0,100.0]"));
    // World y runs -1..1 over the screen's 1200 pixels.
    EXPECT_NEAR(a["world"][0].get<double>(), -480.0 / 600.0, 1e-5);
    EXPECT_NEAR(a["world"][1].get<double>(), 0.0, 1e-5);
    EXPECT_NEAR(a["worldSize"][0].get<double>(), 200.0 / 600.0, 1e-5);
    EXPECT_NEAR(a["worldSize"][1].get<double>(), 100.0 / 600.0, 1e-5);
    // Buttons only groups its children and has no collider, so its position is taken from the
    // transform instead.
    EXPECT_EQ(Run("pos @Buttons")["from"], "transform");
}

TEST_F(DriverTest, ScreenshotWritesAPicture) {
    const testsupport::TempFolder folder("driver-shot");
    const std::string file = (folder / "shot.png").string();
    EXPECT_EQ(Run("screenshot " + file)["ok"], true);
    std::ifstream in(file, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    // The first byte of a PNG signature is not a letter, so the three letters are read from the
    // second byte on.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_EQ(Run("screenshot /nonexistent-folder/x.png")["ok"], false);
}

TEST_F(DriverTest, TraceAnswersTheEventsSinceTheLastCall) {
    engine::Trace::Emit("page", {{"page", "A"}});
    json a = Run("trace");
    ASSERT_EQ(a["events"].size(), 1u);
    EXPECT_EQ(a["events"][0]["ev"], "page");
    EXPECT_EQ(a["events"][0]["page"], "A");
    // The call before took the event, so asking again gives an empty list and not the same event
    // twice.
    EXPECT_TRUE(Run("trace")["events"].empty());
}

TEST_F(DriverTest, AnswersAreValidJsonWhateverBytesTheLineAndTheSceneHold) {
    // Names, paths and logged text in another encoding, and driver lines with stray bytes.
    engine::SceneObject::Create("Caf\xe9", &Object("Root"));
    At("Root/Buttons/Play").Label = "bad \xc3 byte";
    const testsupport::TempFolder folder("driver-bytes");
    const std::string shot = (folder / "shot-\xe9.png").string();
    const std::string lines[] = {
        "\xff",
        "key \xc3",
        "tap @\xfe\xff",
        "screenshot " + shot,
        "get @Play Touchable.\xc0\xaf",
        "find \xed\xa0\x80",
        "find **",
        "get @Play Touchable.Label",
        "pos @Caf\xe9",
        "wait \xf4\x90\x80\x80",
    };
    // Execute is called directly because the raw bytes of the answer matter here. Whether a
    // command succeeds is left open; what counts is that the answer is valid UTF-8 and parses,
    // even when it quotes the broken input.
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const std::string answer = driver->Execute(line);
        EXPECT_TRUE(engine::IsValidUtf8(answer)) << answer;
        EXPECT_FALSE(json::parse(answer, nullptr, false).is_discarded()) << answer;
    }
    // Bytes that are not valid UTF-8 are answered as EF BF BD, the replacement character, and the
    // text around them is kept. The second check shows the same for a field value that get reads
    // from the scene.
    EXPECT_EQ(Run("\xff")["error"], "unknown command '\xEF\xBF\xBD'");
    EXPECT_EQ(Run("get @Play Touchable.Label")["value"], "bad \xEF\xBF\xBD byte");
}

TEST_F(DriverTest, TraceStaysValidJsonAfterLinesQuotingOtherEncodings) {
    engine::LogCapture quiet;
    engine::Log::Warning("cannot open /tmp/\xe9t\xe9.png");
    engine::Trace::Emit("page", {{"page", "Stored\xff"}, {"callback", "OnNavigatedTo"}});
    // TakeNewLines hands out the recorded lines and moves past them. The trace command reads from
    // the same recorder, so below it answers one event, the second warning, and not the two
    // recorded before.
    for (const std::string& line : recorder->TakeNewLines()) {
        EXPECT_TRUE(engine::IsValidUtf8(line)) << line;
        EXPECT_FALSE(json::parse(line, nullptr, false).is_discarded()) << line;
    }
    engine::Log::Warning("again \xc3(");
    const json a = Run("trace");
    ASSERT_EQ(a["ok"], true);
    ASSERT_EQ(a["events"].size(), 1u);
    // The stray byte is replaced and the bracket after it survives, so a broken sequence does not
    // swallow the valid character that follows.
    EXPECT_EQ(a["events"][0]["text"], "again \xEF\xBF\xBD(");
}

// Seeded random driver lines: words of real commands with odd arguments, stray bytes and noise.
// Every line gets one answer that is a JSON object starting with "ok", and no line runs away.
TEST_F(DriverTest, RandomLinesAlwaysGetOneValidAnswerAndEnd) {
    // The fixed seed gives the same sequence of lines on every run, so a failing line can be met
    // again.
    engine::testing_fuzz::Mutator m(1207);
    const std::vector<std::string> commands = {
        "wait",  "frames", "tap", "press", "release", "hold",       "drag", "touch", "mouse", "key",
        "focus", "find",   "get", "pos",   "trace",   "screenshot", "\xff", "",      "#",     "Wait"};
    // Good values stand next to ones at or past a limit: 36001 is one more than frames accepts,
    // 1e7 is too many seconds for wait and too far out for a point, and some numbers do not fit an
    // integer at all.
    const std::vector<std::string> words = {"0",
                                            "0.01",
                                            "0.05",
                                            "1e-9",
                                            "-0",
                                            "600.5",
                                            "1e7",
                                            "1e300",
                                            "nan",
                                            "inf",
                                            "-1",
                                            "0x1",
                                            "1,5",
                                            "3",
                                            "36001",
                                            "9223372036854775807",
                                            "99999999999999999999",
                                            "480",
                                            "600",
                                            "-1e7",
                                            "1e300",
                                            "@Play",
                                            "@Stop",
                                            "@**",
                                            "@Card",
                                            "@Hidden/Lonely",
                                            "#1",
                                            "#2",
                                            "#999999999999",
                                            "@\xff",
                                            "\"@Table/Card\"",
                                            "\"unterminated",
                                            "@",
                                            "#",
                                            "down",
                                            "up",
                                            "move",
                                            "cancel",
                                            "lost",
                                            "gained",
                                            "escape",
                                            "f11",
                                            "Touchable.Clicks",
                                            "Touchable[1].Label",
                                            "Touchable[99999999999999999999].x",
                                            "Root/**",
                                            "*",
                                            "**/Card",
                                            "\xc3",
                                            "\xed\xa0\x80"};
    // Commands in their own shapes, each placeholder mostly a fitting word, sometimes any word.
    const std::vector<std::string> shapes = {
        "wait N",   "frames I",   "tap X X",        "tap T",      "press X X",     "press T",     "release",
        "hold T N", "hold X X N", "drag X X X X N", "drag T T N", "touch P I X X", "mouse P X X", "key K",
        "focus F",  "find T",     "get T C",        "pos T",      "trace",         "screenshot S"};
    // A character of a shape that is a key here is replaced by a word, and any other is copied as
    // it is: "touch P I X X" may become "touch down 1 480 600". Literal text in a shape must
    // therefore not contain these capitals.
    const std::map<char, std::vector<std::string>> fitting = {
        {'N', {"0", "0.01", "0.05", "1e-9"}},
        {'I', {"0", "1", "3"}},
        {'X', {"480", "600", "1440", "200", "-5", "0", "1919.5"}},
        {'T', {"@Play", "@Stop", "@Card", "#1", "#2", "@Hidden/Lonely", "\"@Table/Card\""}},
        {'P', {"down", "up", "move", "cancel"}},
        {'K', {"escape", "return", "f11", "space"}},
        {'F', {"lost", "gained"}},
        {'C', {"Touchable.Clicks", "Touchable.Label", "Touchable[1].Clicks", "UITexture.x"}},
        // Only names that are refused before anything is written: random lines write no files.
        {'S', {"x.bmp", "shot.jpg", "\xff"}},
    };
    constexpr int Inputs = 3000;
    engine::LogCapture quiet;
    long frames = backend->FrameCount();
    for (int i = 0; i < Inputs; ++i) {
        std::string line;
        if (m.Between(0, 1) == 0) {
            line = commands[m.Index(commands.size())];
            for (int n = m.Between(0, 6); n > 0; --n) line += " " + words[m.Index(words.size())];
        } else {
            for (const char c : shapes[m.Index(shapes.size())]) {
                const auto it = fitting.find(c);
                if (it == fitting.end()) {
                    line += c;
                } else {
                    const auto& pool = m.Between(0, 4) == 0 ? words : it->second;
                    line += pool[m.Index(pool.size())];
                }
            }
        }
        // Screenshot lines are not mutated, since a changed file name might be one that is
        // accepted and written. The check on the next line also drops any line that has both
        // "screenshot" and ".png" in it, wherever they came from.
        if (m.Between(0, 9) == 0 && !line.starts_with("screenshot")) line = m.Mutate(line);
        if (line.find("screenshot") != std::string::npos && line.find(".png") != std::string::npos) continue;
        SCOPED_TRACE(line);
        const std::string answer = driver->Execute(line);
        // The frames run since the last measurement. The release at the end of the loop comes
        // after that measurement, so its frames are counted with the next line, and the limit
        // below leaves a little room beyond MaximumFrames.
        const long ran = backend->FrameCount() - frames;
        frames = backend->FrameCount();
        EXPECT_LE(ran, Driver::MaximumFrames + 2) << answer;
        // Decides by the first character that is not white space whether a line is blank or a
        // comment, for which the right answer is an empty one. The test for npos has to come
        // first, as npos is no valid index.
        const std::size_t first = line.find_first_not_of(" \t\r\n");
        if (first == std::string::npos || line[first] == '#') {
            EXPECT_TRUE(answer.empty()) << answer;
            continue;
        }
        EXPECT_TRUE(engine::IsValidUtf8(answer)) << answer;
        const json a = json::parse(answer, nullptr, false);
        ASSERT_TRUE(a.is_object()) << answer;
        ASSERT_FALSE(a.empty());
        // The first key is the first one written only because json is ordered_json here. The plain
        // nlohmann::json sorts its keys, which would put "error" before "ok".
        EXPECT_EQ(a.begin().key(), "ok") << answer;
        if (a["ok"] == false) {
            EXPECT_TRUE(a["error"].is_string()) << answer;
        }
        // Stops at the first bad line, so its report is not buried under those of the lines that
        // follow.
        if (HasFailure()) break;
        // A held press would make most later touches errors: let go now and then.
        if (m.Between(0, 4) == 0) driver->Execute("release");
    }
    std::cout << "[ info ] " << Inputs << " random driver lines, " << backend->FrameCount() << " frames\n";
}

TEST_F(DriverTest, QuitEndsTheCommands) {
    std::istringstream in("frames 2\nquit\nframes 5\n");
    std::ostringstream out;
    EXPECT_EQ(driver->Run(in, out), 0);
    EXPECT_TRUE(driver->Finished());
    EXPECT_TRUE(engine::Application::isQuitRequested());
    // One frame from SetUp and two from "frames 2" make 3; the five after quit are not run. Two
    // answers are written, so quit itself is answered too.
    EXPECT_EQ(backend->FrameCount(), 3) << "nothing after quit runs";
    std::istringstream lines(out.str());
    std::string line;
    int answers = 0;
    while (std::getline(lines, line)) ++answers;
    EXPECT_EQ(answers, 2);
}

TEST_F(DriverTest, RunCountsErrorsAndSkipsCommentsAndBlankLines) {
    std::istringstream in("# a comment\n\n   \nframes 1\nbogus\nwait x\n");
    std::ostringstream out;
    // Run returns the number of failed commands: "bogus" and "wait x" make 2. The comment and the
    // two blank lines give neither an error nor an answer, which leaves three answers for six
    // lines.
    EXPECT_EQ(driver->Run(in, out), 2);
    EXPECT_EQ(driver->Execute("# nothing"), "");
    EXPECT_EQ(driver->Execute(""), "");
    std::istringstream lines(out.str());
    std::string line;
    std::vector<std::string> answers;
    while (std::getline(lines, line)) answers.push_back(line);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_TRUE(answers[0].starts_with(R"({"ok":true)")) << answers[0];
}

TEST_F(DriverTest, QuotesKeepSpacesInPaths) {
    Object("Root/Buttons/Play").SetName("Play Button");
    // The quotes may enclose the whole target or only the part after the "@". Both forms reach the
    // same object, hence the two clicks below.
    EXPECT_EQ(Run(R"(tap "@Buttons/Play Button")")["ok"], true);
    EXPECT_EQ(Run(R"(tap @"Play Button")")["ok"], true);
    EXPECT_EQ(Object("Root/Buttons/Play Button").GetComponent<Touchable>()->Clicks, 2);
}

// --- Every error answer

struct ErrorCase {
    const char* command;
    const char* error;
};

TEST_F(DriverTest, ErrorAnswersSayWhatIsWrong) {
    // Several rows sit just past a limit, such as 600.001 seconds or 36001 frames; at 60 frames a
    // second, 600 seconds are 36000 frames, so both limits allow the same length. "@Play/Buttons"
    // is unknown although both names exist, because a path has to go from ancestor to descendant.
    const ErrorCase cases[] = {
        {"fly", "unknown command 'fly'"},
        {"Tap @Play", "unknown command 'Tap'"},
        {"tap @Nowhere", "unknown path '@Nowhere'"},
        {"tap @Buttons/Card", "unknown path '@Buttons/Card'"},
        {"tap @Play/Buttons", "unknown path '@Play/Buttons'"},
        {"tap @", "unknown path '@'"},
        {"pos #99", "unknown id '#99'"},
        {"pos #0", "unknown id '#0'"},
        {"pos #x", "bad number '#x'"},
        {"pos Play", "bad target 'Play': @PATH or #ID"},
        {"wait soon", "bad number 'soon'"},
        {"wait -1", "bad number '-1': seconds cannot be negative"},
        {"wait nan", "bad number 'nan'"},
        {"wait 1e999", "bad number '1e999'"},
        {"wait 1s", "bad number '1s'"},
        {"frames 1.5", "bad number '1.5'"},
        {"wait 1e7", "bad number '1e7': at most 600 seconds"},
        {"wait 1e300", "bad number '1e300': at most 600 seconds"},
        {"wait 600.001", "bad number '600.001': at most 600 seconds"},
        {"hold 10 10 1e16", "bad number '1e16': at most 600 seconds"},
        {"hold @Play 1e16", "bad number '1e16': at most 600 seconds"},
        {"drag 1 2 3 4 9999", "bad number '9999': at most 600 seconds"},
        {"frames 9223372036854775807", "bad number '9223372036854775807': at most 36000"},
        {"frames 36001", "bad number '36001': at most 36000"},
        {"frames 99999999999999999999", "bad number '99999999999999999999'"},
        {"tap 1e300 5", "bad number '1e300': points lie within 1000000 pixels of the origin"},
        {"mouse move 5 -1e7", "bad number '-1e7': points lie within 1000000 pixels of the origin"},
        {"touch down 2147483648 1 2", "bad number '2147483648': at most 2147483647"},
        {"frames -2", "bad number '-2': at least 0"},
        {"tap 10 y", "bad number 'y'"},
        {"hold @Play long", "bad number 'long'"},
        {"drag 1 2 3 4 x", "bad number 'x'"},
        {"touch down one 1 2", "bad number 'one'"},
        {"touch down -1 1 2", "bad number '-1': at least 0"},
        {"wait", "usage: wait SECONDS"},
        {"wait 1 2", "usage: wait SECONDS"},
        {"tap", "usage: tap X Y | tap @PATH"},
        {"tap 10", "usage: tap X Y | tap @PATH"},
        {"drag @Play 0.5", "usage: drag X1 Y1 X2 Y2 SECONDS | drag @FROM @TO SECONDS"},
        {"touch press 1 2 3", "usage: touch down|move|up|cancel ID X Y"},
        {"mouse click 1 2", "usage: mouse down|move|up X Y"},
        {"focus maybe", "usage: focus lost|gained"},
        {"key hyper", "unknown key 'hyper'"},
        {"get @Play Touchable", "usage: get @PATH COMPONENT.FIELD"},
        {"get @Play Button.Clicks", "no component 'Button' on 'Root/Buttons/Play'"},
        {"get @Play Touchable.Taps", "no field 'Taps' on Touchable"},
        {"get @Play Touchable[x].Clicks", "bad number '[x]'"},
        {"find", "usage: find PATTERN"},
        {"find /", "empty pattern"},
        {"screenshot shot.bmp", "screenshots are PNG files: 'shot.bmp'"},
        {"release", "nothing is pressed"},
        {"tap \"@Play", "unterminated quote"},
        {"trace now", "usage: trace"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.command);
        const json a = Run(c.command);
        EXPECT_EQ(a["ok"], false);
        EXPECT_EQ(a["error"], c.error);
        EXPECT_EQ(a.begin().key(), "ok") << "answers start with ok";
    }
    // The one frame is the one from SetUp. Arguments are checked before anything runs, so even a
    // hold or drag that is wrong only in its last number leaves the scene untouched.
    EXPECT_EQ(backend->FrameCount(), 1) << "a refused command runs no frames";
}

TEST_F(DriverTest, AmbiguousPathsListTheActiveMatches) {
    const json a = Run("tap @Card");
    EXPECT_EQ(a["ok"], false);
    EXPECT_EQ(a["error"], "ambiguous path '@Card': 2 active objects match");
    ASSERT_EQ(a["matches"].size(), 2u);
    EXPECT_EQ(a["matches"][0]["path"], "Root/Table/Card");
    EXPECT_EQ(a["matches"][1]["path"], "Root/Table/Card");
    EXPECT_NE(a["matches"][0]["id"], a["matches"][1]["id"]);
    // The ids listed name the objects.
    EXPECT_EQ(Run("pos #" + std::to_string(a["matches"][1]["id"].get<int>()))["screen"],
              json::parse("[800.0,200.0]"));

    Object("Root/Table").SetActive(false);
    // Renaming Lonely puts two Cards under Hidden, and neither is active. With no active match to
    // prefer, the inactive ones are counted and the error says so.
    Object("Root/Hidden/Lonely").SetName("Card");
    const json inactive = Run("pos @Hidden/Card");
    EXPECT_EQ(inactive["error"], "ambiguous path '@Hidden/Card': 2 inactive objects match");
    EXPECT_EQ(inactive["matches"].size(), 2u);
}

TEST_F(DriverTest, PressWhileHoldingIsRefused) {
    Run("press @Play");
    // All four commands would need the finger that "press @Play" still holds down. They are
    // refused without ending that press, which is why the release afterwards still has something
    // to let go.
    for (const char* c : {"press @Stop", "tap @Stop", "hold @Stop 1", "drag @Stop @Play 1"}) {
        SCOPED_TRACE(c);
        EXPECT_EQ(Run(c)["error"], "a press is held: release it first");
    }
    Run("release");
    EXPECT_EQ(At("Root/Buttons/Stop").heard.size(), 0u);
}

TEST_F(DriverTest, GoneObjectsAreReportedByTheirId) {
    const int id = Run("find Stop")["objects"][0]["id"];
    // Moves Stop out of Buttons to the top of the scene, so that it is found by its bare name
    // below and destroyed as a root.
    Object("Root/Buttons/Stop").SetParent(nullptr);
    engine::SceneObject* stop = backend->GetRunner().GetScene().FindByPath("Stop");
    ASSERT_NE(stop, nullptr);
    engine::Destroy(stop);
    backend->Frame();
    // This id was given out by find, so the answer says that the object is gone. An id that never
    // named anything, such as #99 in the error table, gets the shorter text without that ending.
    EXPECT_EQ(Run("pos #" + std::to_string(id))["error"],
              "unknown id '#" + std::to_string(id) + "': the object is gone");
}

TEST_F(DriverTest, TraceWithoutARecorderIsAnError) {
    // The recorder may be null; only the trace command then fails. This second driver works on the
    // backend that the fixture's driver also uses.
    Driver bare(*backend, nullptr);
    EXPECT_EQ(json::parse(bare.Execute("trace"))["error"], "no trace is being recorded");
}

}  // namespace
