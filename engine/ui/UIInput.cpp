/*
 * Edits a UTF-8 string from the frame's keyboard input and mirrors it into a label. Update turns
 * keys and typed characters into Insert, Erase and caret moves; an edit that takes effect ends in
 * Changed, which refreshes the label before raising OnChange. The caret is kept in characters and
 * turned into a byte offset only where the string is cut or spliced. Selection normally goes
 * through UICamera, and OnSelect is where the state really flips.
 */
#include "engine/ui/UIInput.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"

namespace engine {

namespace {

bool IsContinuation(unsigned char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code
    // points: C3 A9 is one character.
    return (c & 0xC0) == 0x80;
}

int CharCount(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) {
        if (!IsContinuation(c)) ++n;
    }
    return n;
}

// Byte offset of the character at `index` (the end for index >= count).
std::size_t ByteOffset(const std::string& s, int index) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
        if (n == index) return i;
        ++n;
    }
    return s.size();
}

// The first `count` characters.
std::string Prefix(const std::string& s, int count) {
    return s.substr(0, ByteOffset(s, count));
}

}  // namespace

void UIInput::Awake() {
    if (!Label) Label = Handle<UILabel>(GetComponentInChildren<UILabel>(true));
    if (CharacterLimit > 0 && CharCount(_value) > CharacterLimit) _value = Prefix(_value, CharacterLimit);
    _caret = CharCount(_value);
    ShowText();
}

int UIInput::Length() const {
    return CharCount(_value);
}
int UIInput::CaretPosition() const {
    // Clamped on every read because _value can be written by name, which may leave _caret past the
    // end of a shorter text.
    return std::clamp(_caret, 0, Length());
}

void UIInput::SetCaretPosition(int position) {
    _caret = std::clamp(position, 0, Length());
    ShowText();
}

void UIInput::SetValue(std::string value) {
    if (CharacterLimit > 0 && CharCount(value) > CharacterLimit) value = Prefix(value, CharacterLimit);
    // Compared after the cut: with a limit of 3 and the value "abc", setting "abcd" raises
    // nothing.
    const bool changed = value != _value;
    _value = std::move(value);
    _caret = CharCount(_value);
    ShowText();
    if (changed) OnChange.Invoke(_value);
}

// Clears the camera's selection only if this object holds it, so deselecting one field does not
// drop another's.
void UIInput::SetSelected(bool selected) {
    if (selected) {
        UICamera::SetSelectedObject(&GetSceneObject());
    } else if (UICamera::SelectedObject().Get() == &GetSceneObject()) {
        UICamera::SetSelectedObject(nullptr);
    }
    // Without a UI camera (or when the object cannot take the selection) the state is set directly.
    if (_selected != selected) OnSelect(selected);
}

void UIInput::OnSelect(bool selected) {
    if (_selected == selected) return;
    _selected = selected;
    if (selected) _caret = Length();
    Input::SetTextInputWanted(selected);
    ShowText();
}

void UIInput::OnDisable() {
    if (_selected) SetSelected(false);
}

void UIInput::Insert(const std::string& utf8) {
    std::string text;
    for (unsigned char c : utf8) {
        // Bytes of multi-byte characters are 0x80 or above, so this byte-wise filter does not
        // split one.
        if (c >= 0x20 && c != 0x7F) text += static_cast<char>(c);  // control characters are no text
    }
    if (text.empty()) return;
    if (CharacterLimit > 0) {
        const int room = CharacterLimit - Length();
        if (room <= 0) return;
        if (CharCount(text) > room) text = Prefix(text, room);
    }
    const int caret = CaretPosition();
    _value.insert(ByteOffset(_value, caret), text);
    _caret = caret + CharCount(text);
    Changed();
}

void UIInput::Erase(int fromChar, int toChar) {
    fromChar = std::max(fromChar, 0);
    toChar = std::min(toChar, Length());
    // Backspace at the start asks for -1 to 0 and Delete at the end for n to n + 1; both clamp to
    // an empty range and raise no OnChange.
    if (fromChar >= toChar) return;
    const std::size_t a = ByteOffset(_value, fromChar);
    _value.erase(a, ByteOffset(_value, toChar) - a);
    _caret = fromChar;
    Changed();
}

void UIInput::Changed() {
    ShowText();
    OnChange.Invoke(_value);
}

void UIInput::Update() {
    if (!_selected) {
        ShowText();  // follows DefaultText and values written by name
        return;
    }
    if (Input::GetKeyDown(KeyCode::LeftArrow)) SetCaretPosition(CaretPosition() - 1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) SetCaretPosition(CaretPosition() + 1);
    if (Input::GetKeyDown(KeyCode::Home)) SetCaretPosition(0);
    if (Input::GetKeyDown(KeyCode::End)) SetCaretPosition(Length());
    if (Input::GetKeyDown(KeyCode::Delete)) Erase(CaretPosition(), CaretPosition() + 1);

    const std::string& typed = Input::inputString();
    std::string run;
    for (char c : typed) {
        if (c != '\b' && c != '\n' && c != '\r') {
            run += c;
            continue;
        }
        // Text before a control character goes in first, to keep the typing order: "ab\bc" in an
        // empty field inserts ab, removes b, then adds c, giving "ac".
        Insert(run);
        run.clear();
        if (c == '\b') {
            Erase(CaretPosition() - 1, CaretPosition());
        } else {
            OnSubmit.Invoke(_value);
            if (DeselectOnSubmit) {
                SetSelected(false);
                return;  // the rest of the frame's typing is not for a field that is no longer selected
            }
        }
    }
    Insert(run);
}

void UIInput::ShowText() {
    UILabel* label = Label.Get();
    if (!label) return;
    std::string shown;
    if (_selected) {
        shown = _value;
        // The caret mark goes into the copy only, so it does not count towards the value or its
        // limit.
        shown.insert(ByteOffset(shown, CaretPosition()), CaretText);
    } else {
        shown = _value.empty() ? DefaultText : _value;
    }
    if (shown != label->Text()) label->SetText(std::move(shown));
}

const FieldTable& UIInput::Fields() const {
    static const FieldTable table = FieldTable::Of<UIInput>(&Component::Fields())
                                        .Add("Value", &UIInput::_value)
                                        .Add("DefaultText", &UIInput::DefaultText)
                                        .Add("CharacterLimit", &UIInput::CharacterLimit);
    return table;
}

}  // namespace engine
