#pragma once
// A one-line text field. A press on its collider selects it (the UI camera moves the selection);
// while selected it takes the frame's typed text from Input: characters go in at the caret,
// backspace removes the character before it, Delete the one after, the arrow keys, Home and End move
// it, and Return submits. A press anywhere else deselects it.
//
// Texts are UTF-8; the caret and CharacterLimit count characters (code points), not bytes. The Label
// shows the value, with CaretText at the caret while selected, or DefaultText while the value is
// empty and the field is not selected. OnChange follows every change of the value, OnSubmit a Return.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/IUIEventHandler.h"

namespace engine {

class UILabel;

class UIInput : public Component, public IUIEventHandler {
  public:
    // The label that shows the text; when empty at wake-up, the first label at or below this object.
    Handle<UILabel> Label;
    std::string DefaultText;
    int CharacterLimit = 0;  // 0: no limit
    std::string CaretText = "|";
    bool DeselectOnSubmit = true;
    Event<UIInput, const std::string&> OnChange;
    Event<UIInput, const std::string&> OnSubmit;

    const std::string& Value() const { return _value; }
    // Cut to CharacterLimit; the caret goes to the end. Raises OnChange when the value changes.
    void SetValue(std::string value);
    int CaretPosition() const;
    void SetCaretPosition(int position);
    int Length() const;

    bool IsSelected() const { return _selected; }
    void SetSelected(bool selected);

    void OnSelect(bool selected) override;

    const FieldTable& Fields() const override;

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    void Insert(const std::string& utf8);
    void Erase(int fromChar, int toChar);
    void ShowText();
    void Changed();

    std::string _value;
    int _caret = 0;  // in characters
    bool _selected = false;
};

}  // namespace engine
