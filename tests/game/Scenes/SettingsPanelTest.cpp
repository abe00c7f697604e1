// A settings panel built from the game's templates with one row of every kind, bound to options of
// the real options store, and driven as a parent would: taps, knob drags, radio buttons.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "QuillfernLib/Settings/SettingsEnumValue.h"
#include "QuillfernLib/Settings/Widgets/SettingsButtonSimple.h"
#include "QuillfernLib/Settings/Widgets/SettingsCheckbox.h"
#include "QuillfernLib/Settings/Widgets/SettingsHelper.h"
#include "QuillfernLib/Settings/Widgets/SettingsRadioButtonGroup.h"
#include "QuillfernLib/Settings/Widgets/SettingsRedirect.h"
#include "QuillfernLib/Settings/Widgets/SettingsSlider.h"
#include "QuillfernLib/Settings/Widgets/SettingsTitle.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runner.h"
#include "engine/driver/Driver.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"
#include "game/Scenes/SettingsTemplates.h"
#include "game/Scripts/OptionsProvider.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiScene.h"

using namespace QuillfernLib::Settings;

namespace {

// The numeric value of each enumerator is what the store keeps, so Hard is saved as 2.
// DifficultyValue's label list must keep this same order.
enum class Difficulty { Easy, Normal, Hard };
enum class Speed { Slow, Fast };

// Pairs the enumerator with the labels of the whole enum, listed by position. These labels are
// also the keys of RadiobuttonsLabels, so "Hard" must match there letter for letter to be replaced
// by "Tricky".
SettingsEnumValue DifficultyValue(Difficulty d) {
    return SettingsEnumValue::Of(d, {"Easy", "Normal", "Hard"});
}
SettingsEnumValue SpeedValue(Speed s) {
    return SettingsEnumValue::Of(s, {"Slow", "Fast"});
}

// The game's options and three of a panel's own, all in the preference store.
class PanelOptions : public game::OptionsProvider {
  public:
    // The fallback of 0.5 lies inside the slider's range of 0.2 to 0.8, so a panel built on an
    // empty store has a knob position to show without limiting the value.
    float Volume() const { return Get<float>("Volume", 0.5f); }
    void SetVolume(float v) { Save("Volume", v); }
    // With nothing stored this gives 1, Normal, which the radio group tests count on as the button
    // chosen at first.
    int DifficultyIndex() const { return Get<int>("Difficulty", 1); }
    void SetDifficultyIndex(int v) { Save("Difficulty", v); }
    int SpeedIndex() const { return Get<int>("Speed", 0); }
    void SetSpeedIndex(int v) { Save("Speed", v); }
};

// Each test starts from an empty store. Build reads the options once to set the rows, so a test
// that needs a stored value must save it before calling Build; afterwards the rows write back
// through their OnChange handlers.
class SettingsPanel : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::ResetForTests();
        engine::Screen::ResetForTests();
        engine::Input::Reset();
        engine::PlayerPrefs::ResetForTests();
        // The store is pointed at the temporary folder before DeleteAll, so the wipe and the saves
        // that follow work on the test's own file.
        engine::PlayerPrefs::SetFilePath((folder / "prefs").string());
        engine::PlayerPrefs::DeleteAll();
        // Group numbers are shared by all groups in the process, so they go back to the start for
        // each test whatever ran before it.
        SettingsRadioButtonGroup::ResetGroupNumbersForTests();
        // Skipping leaves SetUp here, with backend, driver and panelTemplate still null. The test
        // body is then not run but TearDown is, and resetting the null pointers does nothing.
        if (!std::filesystem::exists(std::filesystem::path(engine::Resources::Root()) /
                                     "Art/Common/Settings.png"))
            GTEST_SKIP() << "no built Resources/ folder (SHAPES_RESOURCES): build the resources target";
        // The order matters: the UI root is added to the scene of the backend's runner, and the
        // driver is built on that same backend.
        backend = std::make_unique<engine::HeadlessBackend>();
        root = &testsupport::AddUiScene(backend->GetRunner().GetScene());
        driver = std::make_unique<engine::Driver>(*backend, nullptr);
        panelTemplate = game::Scenes::SettingsPanelTemplate();
    }
    void TearDown() override {
        // The driver was built on the backend by reference, so it goes first.
        driver.reset();
        backend.reset();
        engine::Input::Reset();
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::ResetForTests();
        engine::Application::ResetForTests();
        engine::Screen::ResetForTests();
    }

    // The panel as a page would build it: every row in the frame the panel is created.
    void Build() {
        // The order of the AddControl calls below sets the number at the front of each row's name,
        // from 0 for the title to 6 for the button. The tests find rows by those names, so moving
        // or inserting a row here changes their paths.
        engine::SceneObject& panel = engine::Instantiate(*panelTemplate, root);
        helper = panel.GetComponent<SettingsHelper>();
        helper->AddControl<SettingsTitle>()->Label = "For grown-ups";

        auto* music = helper->AddControl<SettingsCheckbox>();
        music->Label = "Music";
        music->InitValue(options.PlayBackgroundSound());
        music->OnChange = [this](bool on) { options.SetPlayBackgroundSound(on); };

        volume = helper->AddControl<SettingsSlider>();
        volume->Label = "Volume";
        // The range turns the value into a knob position: a volume of 0.5 lies (0.5 - 0.2) / (0.8
        // - 0.2) = 0.5 of the way along. A value below Min shows at the left end.
        volume->Min = 0.2f;
        volume->Max = 0.8f;
        volume->InitValue(options.Volume());
        volume->OnChange = [this](float v) {
            options.SetVolume(v);
            // Kept besides the stored option, which holds just the last value, so that a test can
            // check every value sent during a drag.
            reported.push_back(v);
        };

        difficulty = helper->AddControl<SettingsRadioButtonGroup>();
        difficulty->Title = "Difficulty";
        // Replaces the text of one value and leaves the others with their enum labels. The
        // button's object name takes the new text too: "3. 3. Tricky".
        difficulty->RadiobuttonsLabels = {{"Hard", "Tricky"}};
        difficulty->InitValue(DifficultyValue(static_cast<Difficulty>(options.DifficultyIndex())));
        difficulty->OnChange = [this](std::optional<SettingsEnumValue> v) {
            options.SetDifficultyIndex(v->Index());
        };

        speed = helper->AddControl<SettingsRadioButtonGroup>();
        speed->Title = "Speed";
        speed->InitValue(SpeedValue(static_cast<Speed>(options.SpeedIndex())));
        speed->OnChange = [this](std::optional<SettingsEnumValue> v) { options.SetSpeedIndex(v->Index()); };

        helper->AddControl<SettingsRedirect>()->Label = "More settings";
        auto* button = helper->AddControl<SettingsButtonSimple>();
        button->Label->SetText("Reset");
        // The handler captures the fixture, and the subscription is held by it as well, so the
        // count lasts as long as the test.
        subscriptions += button->UiButtonSimple->Click.Subscribe([this](auto&) { ++resets; });
        // Rows do their start-up work in the frames after they are added. Without these frames the
        // tests would read texts, sizes and knob positions before they are set.
        Run("frames 2");
    }

    // Sends one command line to the driver and returns its JSON answer. A refused command is
    // recorded as a failure with the line and the answer, but the test goes on, since an ASSERT
    // cannot be used in a function that returns a value.
    nlohmann::json Run(const std::string& line) {
        const auto answer = nlohmann::json::parse(driver->Execute(line));
        EXPECT_EQ(answer["ok"], true) << line << " -> " << answer.dump();
        return answer;
    }
    // The target goes into the command line as it is, so a path with spaces must bring its own
    // quotes.
    engine::Vector2 Screen(const std::string& target) {
        const auto answer = Run("pos " + target);
        return {answer["screen"][0].get<float>(), answer["screen"][1].get<float>()};
    }
    // Drags the list up, as a parent scrolls with a finger, until the target is well inside the
    // panel's visible part.
    void ScrollToShow(const std::string& target) {
        // Screen y grows upwards: a drag from 300 to 700 lifts the list, and a row below 250 rises
        // with it. The position is read again before each drag, so a row already in view is not
        // moved, and ten drags are the limit.
        for (int i = 0; i < 10 && Screen(target).y < 250.0f; ++i) Run("drag 960 300 960 700 0.4");
        ASSERT_GE(Screen(target).y, 250.0f) << target << " never came into view";
    }
    // Gives "x y", so two points joined by a space form the four coordinates of a drag command.
    std::string At(engine::Vector2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

    // The preference file and, unless SHAPES_SCREENSHOTS names a folder, the screenshot.
    testsupport::TempFolder folder{"settings-panel"};
    std::unique_ptr<engine::HeadlessBackend> backend;
    std::unique_ptr<engine::Driver> driver;
    // Owned by the backend's scene and valid until TearDown resets the backend. The row pointers
    // below likewise belong to the scene, and stay null in tests that do not call Build.
    engine::SceneObject* root = nullptr;
    std::shared_ptr<engine::Prefab> panelTemplate;
    PanelOptions options;
    SettingsHelper* helper = nullptr;
    SettingsSlider* volume = nullptr;
    SettingsRadioButtonGroup* difficulty = nullptr;
    SettingsRadioButtonGroup* speed = nullptr;
    std::vector<float> reported;
    int resets = 0;

  public:
    engine::Subscriptions subscriptions;
};

}  // namespace

TEST_F(SettingsPanel, RowsAreNamedInOrderAndShowTheirTexts) {
    Build();
    const auto& rows = helper->Controls();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0]->Name(), "0.Title");
    EXPECT_EQ(rows[1]->Name(), "1.Checkbox");
    EXPECT_EQ(rows[6]->Name(), "6.Button");
    EXPECT_EQ(Run("get \"@1.Checkbox/Label\" UILabel.Text")["value"], "Music");
    // The difficulty group: its title, then one button per value, the map's text where it has one.
    EXPECT_EQ(Run("get \"@3.RadioGroup/0. Title/Label\" UILabel.Text")["value"], "Difficulty");
    // The title takes place 0 inside the group, so the buttons count from 1 and the third value,
    // index 2, is the one named with 3.
    EXPECT_EQ(Run("get \"@3.RadioGroup/3. 3. Tricky/Label\" UILabel.Text")["value"], "Tricky");
    EXPECT_EQ(Run("get \"@4.RadioGroup/2. 2. Fast/Label\" UILabel.Text")["value"], "Fast");

    const char* dir = std::getenv("SHAPES_SCREENSHOTS");
    // An unset or empty variable falls back to the temporary folder; the null test must come
    // before the character is read.
    const auto shot = (dir && *dir ? std::filesystem::path(dir) : folder.Path()) / "settings_panel.png";
    Run("screenshot " + shot.string());
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(SettingsPanel, TappingTheCheckboxWritesItsOption) {
    // Nothing is stored yet, so this confirms the option is on by default. The first tap is
    // therefore expected to turn it off and the second to turn it on again.
    ASSERT_TRUE(options.PlayBackgroundSound());
    Build();
    EXPECT_EQ(Run("get \"@1.Checkbox/Toggle\" UIToggle.Value")["value"], true) << "shows the stored option";
    Run("tap \"@1.Checkbox/Toggle\"");
    EXPECT_FALSE(options.PlayBackgroundSound());
    Run("tap \"@1.Checkbox/Toggle\"");
    EXPECT_TRUE(options.PlayBackgroundSound());
}

TEST_F(SettingsPanel, TheSliderReportsOnlyValuesWithinItsRange) {
    options.SetVolume(0.05f);  // below Min: the knob starts at the left end
    Build();
    // The widget's value is a place along the track, from 0 to 1, not the volume: 0.05 is under
    // Min and is shown as 0.
    EXPECT_FLOAT_EQ(Run("get \"@2.Slider/Slider\" UISlider.Value")["value"].get<float>(), 0.0f);
    EXPECT_TRUE(reported.empty()) << "showing the stored value reports nothing";

    const engine::Vector2 knob = Screen("\"@2.Slider/Thumb\"");
    // 3000 goes far beyond the end of the track, so the knob must stop there and report Max. Its
    // new place is read before the way back, because the next press has to land on the knob.
    Run("drag " + At(knob) + " " + At({knob.x + 3000.0f, knob.y}) + " 0.5");
    const engine::Vector2 right = Screen("\"@2.Slider/Thumb\"");
    EXPECT_GT(right.x, knob.x);
    Run("drag " + At(right) + " " + At({right.x - 3000.0f, right.y}) + " 0.5");
    ASSERT_FALSE(reported.empty());
    for (float v : reported) {
        EXPECT_GE(v, 0.2f);
        EXPECT_LE(v, 0.8f);
    }
    // The drag to the right must reach exactly 0.8, and the later one to the left must finish on
    // exactly 0.2, which is also what the store keeps.
    EXPECT_FLOAT_EQ(*std::max_element(reported.begin(), reported.end()), 0.8f);
    EXPECT_FLOAT_EQ(reported.back(), 0.2f);
    EXPECT_FLOAT_EQ(options.Volume(), 0.2f);
}

TEST_F(SettingsPanel, TwoRadioGroupsDoNotSwitchEachOther) {
    options.SetSpeedIndex(1);  // Fast
    Build();
    // If both rows shared one group, choosing a button in one would release the choice in the
    // other. ToggleOf counts from 0, unlike the button names.
    EXPECT_NE(difficulty->ToggleOf(0)->Group, speed->ToggleOf(0)->Group);
    // Each shows its stored value: Normal and Fast.
    EXPECT_TRUE(difficulty->ToggleOf(1)->Value());
    EXPECT_FALSE(difficulty->ToggleOf(0)->Value());
    EXPECT_TRUE(speed->ToggleOf(1)->Value());

    Run("tap \"@3.RadioGroup/3. 3. Tricky\"");
    EXPECT_EQ(options.DifficultyIndex(), 2);
    EXPECT_TRUE(difficulty->ToggleOf(2)->Value());
    EXPECT_FALSE(difficulty->ToggleOf(1)->Value()) << "its own group lets go";
    EXPECT_TRUE(speed->ToggleOf(1)->Value()) << "the other group keeps its choice";
    EXPECT_EQ(options.SpeedIndex(), 1);

    // The second group lies lower in the list, and a tap needs its target within the visible part.
    ScrollToShow("\"@4.RadioGroup/1. 1. Slow\"");
    Run("tap \"@4.RadioGroup/1. 1. Slow\"");
    EXPECT_EQ(options.SpeedIndex(), 0);
    EXPECT_TRUE(difficulty->ToggleOf(2)->Value());
}

TEST_F(SettingsPanel, RadioGroupsTakeTopAndBottomBackgroundsAndTheirButtonsSize) {
    Build();
    const auto sprite = [&](const std::string& path) {
        return Run("get \"" + path + "\" UISprite.SpriteName")["value"].get<std::string>();
    };
    // The first and last buttons get their own backgrounds and the middle one keeps what its
    // template has. The last sprite name is matched exactly as spelled here.
    EXPECT_EQ(sprite("@3.RadioGroup/1. 1. Easy/Background"), "RadiobuttonTopBackground");
    EXPECT_EQ(sprite("@3.RadioGroup/2. 2. Normal/Background"), "RadiobuttonBackground") << "the template's";
    EXPECT_EQ(sprite("@3.RadioGroup/3. 3. Tricky/Background"), "RadiobuttonBotomBackground");
    // 20 + the title's 104 + three buttons of 130, as wide as the widest: the list stacks the group
    // by that size.
    const auto* collider = difficulty->GetComponent<engine::BoxCollider>();
    // With three buttons this is 20 + 104 + 390 = 514. The backing sprite below must have the same
    // size as the collider, or the picture and the stacked space would differ.
    EXPECT_FLOAT_EQ(collider->Size().y, 20.0f + 104.0f + 3 * 130.0f);
    EXPECT_FLOAT_EQ(collider->Size().x, 900.0f);
    const auto* backing = difficulty->GetComponent<engine::UISprite>();
    EXPECT_EQ(backing->Height(), 20 + 104 + 3 * 130);
    EXPECT_EQ(backing->Width(), 900);
}

TEST_F(SettingsPanel, TheButtonRowsClickReachesTheBuilder) {
    Build();
    ScrollToShow("@6.Button");
    Run("tap @6.Button");
    EXPECT_EQ(resets, 1);
}

TEST(SettingsControl, WritingValueAlwaysReportsAndInitValueNever) {
    SettingsCheckbox row;
    std::vector<bool> heard;
    row.OnChange = [&](bool v) { heard.push_back(v); };
    // The row needs no scene for this. After InitValue(true), both calls of SetValue(true) leave
    // the value as it was, yet each is reported: there is no check for an unchanged value.
    row.InitValue(true);
    EXPECT_TRUE(heard.empty());
    row.SetValue(true);
    row.SetValue(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

TEST_F(SettingsPanel, ASliderWithoutARangeRefusesToStart) {
    engine::LogCapture log;
    // Built by hand rather than through Build, whose slider has a usable range. The range must be
    // wrong before the first frames run, since that is when it is checked.
    engine::SceneObject& panel = engine::Instantiate(*panelTemplate, root);
    auto* slider = panel.GetComponent<SettingsHelper>()->AddControl<SettingsSlider>();
    slider->Min = 0.0f;
    slider->Max = 0.005f;
    slider->InitValue(0.004f);
    Run("frames 2");
    EXPECT_TRUE(log.Contains("Insert correct Max and Min."));
    // Had the value been applied, the knob would stand at 0.004 / 0.005 = 0.8, so any other
    // position shows that start-up stopped before that step.
    EXPECT_NE(Run("get \"@0.Slider/Slider\" UISlider.Value")["value"].get<float>(), 0.8f)
        << "the knob was not set from the value (0.004 of 0 .. 0.005)";
}

TEST_F(SettingsPanel, AddControlWithoutAListOrATemplateSaysSoAndGivesNothing) {
    engine::LogCapture log;
    engine::SceneObject& bare = engine::SceneObject::Create("Bare", root);
    // A helper added by hand has neither a list nor templates. The two lacks are met one after the
    // other: the first call stops at the list, and once a list is given the second gets as far as
    // the missing template. Neither leaves an entry in Controls.
    auto& helper = bare.AddComponent<SettingsHelper>();
    EXPECT_EQ(helper.AddControl<SettingsCheckbox>(), nullptr);
    EXPECT_TRUE(log.Contains("Can`t find SettingsList."));
    helper.SettingsList = engine::Handle<engine::SceneObject>(engine::SceneObject::Create("List", &bare));
    EXPECT_EQ(helper.AddControl<SettingsCheckbox>(), nullptr);
    EXPECT_TRUE(log.Contains("SettingsHelperBase: there is no template for SettingsCheckbox."));
    EXPECT_TRUE(helper.Controls().empty());
}
