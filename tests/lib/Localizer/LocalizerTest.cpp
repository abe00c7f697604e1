// Localized fields follow the device's language or a fixed choice, fall back to their default value,
// and are written by name into any component that lists the field.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "QuillfernLib/Localizer/AppLocalizer.h"
#include "QuillfernLib/Localizer/ComponentLockalizer.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/driver/Driver.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Font.h"
#include "engine/ui/UILabel.h"
#include "tests/support/StubEntryPoint.h"
#include "tests/support/UiScene.h"

using engine::SystemLanguage;
using QuillfernLib::Localizer::AppLocalizer;
using QuillfernLib::Localizer::ComponentLockalizer;
using QuillfernLib::Localizer::SerializableValue;
using QuillfernLib::Localizer::SerializeType;

namespace {

// Sets the type together with the text, because the type decides which of the value's fields is
// read.
SerializableValue Text(std::string text) {
    SerializableValue v;
    v.Type = SerializeType::String;
    v.StringValue = std::move(text);
    return v;
}

class Localizer : public ::testing::Test {
  protected:
    // Global language and screen state is reset first, so nothing set by an earlier test leaks in.
    // The AppLocalizer sits on the entry point's object, outside the scene that holds the labels,
    // and the driver comes last because it needs the backend.
    void SetUp() override {
        engine::Application::ResetForTests();
        engine::Screen::ResetForTests();
        appLocalizer = &entry.Object().AddComponent<AppLocalizer>();
        backend = std::make_unique<engine::HeadlessBackend>();
        root = &testsupport::AddUiScene(backend->GetRunner().GetScene());
        driver = std::make_unique<engine::Driver>(*backend, nullptr);
    }
    // The driver holds a reference to the backend, so it has to go first. The root pointer dangles
    // once the backend is gone and must not be used after this.
    void TearDown() override {
        driver.reset();
        backend.reset();
        engine::Application::ResetForTests();
        engine::Screen::ResetForTests();
    }

    // A title label whose text says hello in English (the default) and French; built inactive so the
    // test chooses the language before the localizer first runs.
    engine::SceneObject& Title(const std::string& name = "Title") {
        engine::SceneObject& o = engine::SceneObject::Create(name, root);
        o.SetActive(false);
        auto& label = o.AddComponent<engine::UILabel>();
        label.SetText("unset");
        auto& localizer = o.AddComponent<ComponentLockalizer>();
        localizer.TargetComponent = engine::Handle<engine::Component>(label);
        localizer.TargetField = "Text";
        localizer.DefaultValue = Text("Hello");
        // The two lists are paired by index: French with "Bonjour", German with "Hallo". English
        // is left out on purpose, so it has to come from DefaultValue.
        localizer.LanguageObjectPair = {SystemLanguage::French, SystemLanguage::German};
        localizer.LocalizationValues = {Text("Bonjour"), Text("Hallo")};
        return o;
    }
    std::string Shown(const std::string& name = "Title") {
        const auto answer = nlohmann::json::parse(driver->Execute("get @" + name + " UILabel.Text"));
        EXPECT_EQ(answer["ok"], true) << answer.dump();
        return answer.value("value", std::string("<none>"));
    }
    // Activation enables the localizer, and the one frame that follows lets newly added components
    // run before the label is read.
    void Show(engine::SceneObject& o) {
        o.SetActive(true);
        driver->Execute("frames 1");
    }

    testsupport::CurrentStubEntryPoint entry;
    // Not owned: the component belongs to the entry point's object, and the root below belongs to
    // the backend's scene.
    AppLocalizer* appLocalizer = nullptr;
    std::unique_ptr<engine::HeadlessBackend> backend;
    std::unique_ptr<engine::Driver> driver;
    engine::SceneObject* root = nullptr;
};

}  // namespace

TEST_F(Localizer, LabelsFollowTheDevicesLanguageWithTheDefaultForLanguagesWithoutAnEntry) {
    struct Case {
        SystemLanguage device;
        const char* shown;
    };
    for (const Case c : {Case{SystemLanguage::French, "Bonjour"}, Case{SystemLanguage::German, "Hallo"},
                         Case{SystemLanguage::Italian, "Hello"}, Case{SystemLanguage::English, "Hello"}}) {
        // Labels from earlier turns stay in the same scene, so each language gets its own object
        // name to keep the lookup unambiguous.
        const std::string name = std::string("Title") + engine::SystemLanguageName(c.device);
        engine::Application::SetSystemLanguage(c.device);
        Show(Title(name));
        EXPECT_EQ(Shown(name), c.shown);
    }
}

// The device stays French throughout, so "Hallo" can come only from the selection, and "Hello"
// afterwards shows that the default choice does not drop back to the device's language.
TEST_F(Localizer, AFixedSelectionOverridesTheDeviceAndDefaultMeansTheDefaultValues) {
    engine::Application::SetSystemLanguage(SystemLanguage::French);
    appLocalizer->SystemLanguage = false;
    appLocalizer->SelectedLanguage = "German";
    engine::SceneObject& title = Title();
    Show(title);
    EXPECT_EQ(Shown(), "Hallo");

    appLocalizer->SelectedLanguage = AppLocalizer::DefaultLocalizationName;
    EXPECT_TRUE(appLocalizer->IsDefaultValues());
    // Switching the object off and on makes the localizer run again; changing the selection alone
    // would leave "Hallo" on the label.
    title.SetActive(false);
    Show(title);
    EXPECT_EQ(Shown(), "Hello");
}

// Two frames pass after the change without effect, then the component alone is disabled and
// enabled. No frame follows before the last check, so the text must be written during the enable
// itself.
TEST_F(Localizer, ALanguageChangeTakesEffectAtTheNextEnable) {
    engine::Application::SetSystemLanguage(SystemLanguage::English);
    engine::SceneObject& title = Title();
    Show(title);
    EXPECT_EQ(Shown(), "Hello");

    engine::Application::SetSystemLanguage(SystemLanguage::French);
    driver->Execute("frames 2");
    EXPECT_EQ(Shown(), "Hello") << "an enabled localizer does not watch the language";
    title.GetComponent<ComponentLockalizer>()->SetEnabled(false);
    title.GetComponent<ComponentLockalizer>()->SetEnabled(true);
    EXPECT_EQ(Shown(), "Bonjour");
}

// The capture has to exist before Show, since the message is logged while the localizer looks up
// its language. An unusable name ends in the default text and not in an empty label.
TEST_F(Localizer, AnUnknownSelectedLanguageIsReportedAndGivesTheDefault) {
    engine::LogCapture log;
    appLocalizer->SystemLanguage = false;
    appLocalizer->SelectedLanguage = "Klingon";
    Show(Title());
    EXPECT_EQ(Shown(), "Hello");
    EXPECT_TRUE(log.Contains("AppLocalizer: \"Klingon\" is not a language name."));
}

// Clearing just the field name is enough to stop the write, although the component handle is still
// set. "unset" is the text the label was built with, so seeing it proves that neither the French
// nor the default text arrived.
TEST_F(Localizer, AMissingTargetAsksForItAndWritesNothing) {
    engine::LogCapture log;
    engine::Application::SetSystemLanguage(SystemLanguage::French);
    engine::SceneObject& title = Title();
    title.GetComponent<ComponentLockalizer>()->TargetField.clear();
    Show(title);
    EXPECT_EQ(Shown(), "unset");
    EXPECT_TRUE(log.Contains("ComponentLockalizer: set TargetComponent and TargetField on 'Title'."));
}

// "Txet" does not exist on the label, while "FontSize" exists but takes a number and the localized
// value is a string. Both give the same message. The capture is created anew in each turn, so a
// message from the first field cannot satisfy the check for the second.
TEST_F(Localizer, AFieldThatIsMissingOrOfAnotherKindIsReportedAndLeftAlone) {
    engine::Application::SetSystemLanguage(SystemLanguage::French);
    for (const char* field : {"Txet", "FontSize"}) {
        engine::LogCapture log;
        engine::SceneObject& title = Title(std::string("Title") + field);
        title.GetComponent<ComponentLockalizer>()->TargetField = field;
        Show(title);
        EXPECT_EQ(Shown(title.Name()), "unset") << field;
        EXPECT_TRUE(log.Contains(std::string("ComponentLockalizer: UILabel has no field '") + field +
                                 "' of the localized value's kind."))
            << field;
    }
}

// German is at index 1, but after the resize only index 0 has a value. The missing partner must
// count as no entry, giving "Hello" without reading past the end.
TEST_F(Localizer, ATableShorterThanItsLanguagesGivesTheDefaultForTheUnpairedOnes) {
    engine::Application::SetSystemLanguage(SystemLanguage::German);
    engine::SceneObject& title = Title();
    title.GetComponent<ComponentLockalizer>()->LocalizationValues.resize(1);
    Show(title);
    EXPECT_EQ(Shown(), "Hello");
}

// One object carries three localizers that aim at the same label but at different fields, and a
// single activation has to apply them all. None has a default value, so the device's language must
// be the one listed.
TEST_F(Localizer, NumbersColoursAndEnumerationsAreWrittenIntoFieldsOfTheirKind) {
    engine::Application::SetSystemLanguage(SystemLanguage::French);
    engine::SceneObject& o = engine::SceneObject::Create("Caption", root);
    o.SetActive(false);
    auto& label = o.AddComponent<engine::UILabel>();
    // The component is added while the object is inactive, so its target, languages and values are
    // complete before it first runs.
    const auto localize = [&](const char* field, SerializableValue french) {
        auto& localizer = o.AddComponent<ComponentLockalizer>();
        localizer.TargetComponent = engine::Handle<engine::Component>(label);
        localizer.TargetField = field;
        localizer.LanguageObjectPair = {SystemLanguage::French};
        localizer.LocalizationValues = {std::move(french)};
    };
    SerializableValue size;
    size.Type = SerializeType::Int;
    size.IntValue = 72;
    localize("FontSize", size);
    SerializableValue colour;
    colour.Type = SerializeType::Color;
    colour.ColorValue = engine::Color(0.0f, 0.0f, 1.0f, 1.0f);
    localize("Color", colour);
    SerializableValue alignment;
    alignment.Type = SerializeType::Enum;
    alignment.EnumValue = engine::TextAlignment::Right;
    localize("Alignment", alignment);
    Show(o);
    EXPECT_EQ(label.FontSize(), 72);
    EXPECT_EQ(label.Color().b, 1.0f);
    EXPECT_EQ(label.Color().r, 0.0f);
    EXPECT_EQ(label.Alignment(), engine::TextAlignment::Right);
}

// Several fields are filled at once and only Type changes, so each answer shows which field was
// picked. any_cast throws when the held type differs, so the checks cover the exact type as well
// as the value.
TEST(SerializableValue, ValueIsTheFieldNamedByTypeAndNothingForATypeOutsideTheList) {
    SerializableValue v;
    v.IntValue = 3;
    v.FloatValue = 2.5f;
    v.StringValue = "three";
    v.Vector3Vaulue = engine::Vector3(1, 2, 3);
    v.Type = SerializeType::Int;
    EXPECT_EQ(std::any_cast<int>(v.Value()), 3);
    v.Type = SerializeType::Float;
    EXPECT_EQ(std::any_cast<float>(v.Value()), 2.5f);
    v.Type = SerializeType::String;
    EXPECT_EQ(std::any_cast<std::string>(v.Value()), "three");
    v.Type = SerializeType::Vector3;
    EXPECT_EQ(std::any_cast<engine::Vector3>(v.Value()), engine::Vector3(1, 2, 3));
    // A number outside the list must give an empty std::any, which callers can detect with
    // has_value().
    v.Type = static_cast<SerializeType>(11);
    EXPECT_FALSE(v.Value().has_value());
}
