/*
 * Checks the text field from touch and key events to its value, caret, label and callbacks. Input
 * is queued first and takes effect when a frame runs, so each test queues, steps and then
 * compares. A tap selects the field, which typing needs; a press elsewhere or Return deselects it.
 * The fixture records what OnChange and OnSubmit report, so tests can check how often they fire as
 * well as the text.
 */
#include <gtest/gtest.h>

#include "UIEventsFixture.h"
#include "engine/core/Event.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"

using namespace engine;
using uitest::UIEventsTest;

namespace {

// A field of 600 x 80 pixels centred at (960, 600), with a child label showing its text.
class InputFieldTest : public UIEventsTest {
  protected:
    void SetUp() override {
        UIEventsTest::SetUp();
        SceneObject& o = Button("Field", {960, 600}, {600, 80});
        label = &SceneObject::Create("Label", &o).AddComponent<UILabel>();
        field = &o.AddComponent<UIInput>();
        // Set before the first frame, after which the label shows it in place of the empty value.
        field->DefaultText = "Your name";
        subscriptions += field->OnChange.Subscribe([this](const std::string& v) { changes.push_back(v); });
        subscriptions += field->OnSubmit.Subscribe([this](const std::string& v) { submits.push_back(v); });
        Frame();
    }
    // Press and release are queued together; after the two frames the field is selected.
    void TapField() {
        Input::QueueTouchDown(0, {960, 600});
        Input::QueueTouchUp(0, {960, 600});
        Frames(2);
    }
    UIInput* field = nullptr;
    UILabel* label = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> submits;

  public:
    // Declared after the vectors its callbacks write to, so it is destroyed before them.
    engine::Subscriptions subscriptions;
};

}  // namespace

TEST_F(InputFieldTest, TypingNeedsTheFieldSelectedByAPress) {
    EXPECT_EQ(label->Text(), "Your name");
    Input::QueueText("ab");
    Frame();
    EXPECT_EQ(field->Value(), "");
    TapField();
    EXPECT_TRUE(field->IsSelected());
    EXPECT_TRUE(Input::TextInputWanted());
    Input::QueueText("Kim");
    Frame();
    EXPECT_EQ(field->Value(), "Kim");
    // The bar is the caret, which the label shows while the field is selected; it is not part of
    // the value.
    EXPECT_EQ(label->Text(), "Kim|");
    // A press elsewhere deselects; the label shows the plain text and typing goes nowhere.
    Input::QueueTouchDown(0, {100, 100});
    Input::QueueTouchUp(0, {100, 100});
    Frames(2);
    EXPECT_FALSE(field->IsSelected());
    EXPECT_FALSE(Input::TextInputWanted());
    EXPECT_EQ(label->Text(), "Kim");
    Input::QueueText("x");
    Frame();
    EXPECT_EQ(field->Value(), "Kim");
    // One change for the whole of "Kim": selecting, deselecting and the lost letters report
    // nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"Kim"}));
}

TEST_F(InputFieldTest, EditingKeysWorkAtTheCaretInCharactersNotBytes) {
    TapField();
    // The steps share one field, so each starts from the text and caret the previous one left. The
    // caret counts characters: the first value has four bytes but puts it at 3.
    struct Step {
        const char* name;
        std::function<void()> queue;
        const char* value;
        int caret;
    };
    const Step steps[] = {
        {"type with a two-byte letter", [] { Input::QueueText("Zo\xC3\xAB"); }, "Zo\xC3\xAB", 3},
        {"backspace removes the whole letter", [] { Input::QueueKeyDown(KeyCode::Backspace); }, "Zo", 2},
        {"left, then type in the middle",
         [] {
             // Lets go of the key pressed in the previous step, so it is not still held here; the
             // last step presses it again.
             Input::QueueKeyUp(KeyCode::Backspace);
             Input::QueueKeyDown(KeyCode::LeftArrow);
             Input::QueueText("e");
         },
         "Zeo", 2},
        {"home, delete",
         [] {
             Input::QueueKeyUp(KeyCode::LeftArrow);
             Input::QueueKeyDown(KeyCode::Home);
             Input::QueueKeyDown(KeyCode::Delete);
         },
         "eo", 0},
        {"end, backspace and text in one frame keep their order",
         [] {
             // From "eo" the text goes to "eox", back to "eo" and on to "eoy". Handling all text
             // before all keys would end in "eox".
             Input::QueueKeyDown(KeyCode::End);
             Input::QueueText("x");
             Input::QueueKeyDown(KeyCode::Backspace);
             Input::QueueText("y");
         },
         "eoy", 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.queue();
        Frame();
        EXPECT_EQ(field->Value(), s.value);
        EXPECT_EQ(field->CaretPosition(), s.caret);
    }
}

TEST_F(InputFieldTest, CharacterLimitCountsCharacters) {
    field->CharacterLimit = 4;
    TapField();
    // Three letters of two bytes each. A limit counted in bytes would already cut them, but in
    // characters one place is left, which takes the "a" of "abc".
    Input::QueueText("\xC3\xA9\xC3\xA9\xC3\xA9");
    Frame();
    Input::QueueText("abc");
    Frame();
    // The literal is split because a hex escape would otherwise take in the "a" as another digit.
    EXPECT_EQ(field->Value(),
              "\xC3\xA9\xC3\xA9\xC3\xA9"
              "a");
    EXPECT_EQ(field->Length(), 4);
    // Setting the value from code is cut to the limit too.
    field->SetValue("123456");
    EXPECT_EQ(field->Value(), "1234");
}

TEST_F(InputFieldTest, ReturnSubmitsAndDeselects) {
    TapField();
    Input::QueueText("hi");
    Input::QueueKeyDown(KeyCode::Return);
    // Queued in the same frame but after Return, so the field is already deselected and the text
    // is dropped.
    Input::QueueText("ignored");
    Frame();
    EXPECT_EQ(submits, (std::vector<std::string>{"hi"}));
    EXPECT_FALSE(field->IsSelected());
    EXPECT_EQ(field->Value(), "hi");
    EXPECT_EQ(FieldJsonText(*field, "Value").value(), "\"hi\"");
}

TEST_F(InputFieldTest, ControlCharactersAreNotText) {
    TapField();
    Input::QueueText("a\tb\x01");
    Frame();
    EXPECT_EQ(field->Value(), "ab");
}
