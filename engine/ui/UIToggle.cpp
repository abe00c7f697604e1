/*
 * Keeps an on/off state, shows it through the mark's alpha and enforces one active toggle per
 * group. Toggles enter a shared list on construction and leave it on destruction; Set and
 * GetActiveToggle search that list for group members in the scene.
 */
#include "engine/ui/UIToggle.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/UIWidget.h"

namespace engine {

namespace {

// Every toggle that exists; only those in the scene take part in groups (a prefab's specimen does not).
std::vector<UIToggle*>& All() {
    // Built on first use, so it is ready for whichever toggle is constructed first.
    static std::vector<UIToggle*> list;
    return list;
}

}  // namespace

UIToggle::UIToggle() {
    All().push_back(this);
}

UIToggle::~UIToggle() {
    auto& list = All();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void UIToggle::Set(bool value) {
    if (value == _value) {
        // Still refreshes the mark, which may have been assigned since the last change.
        ShowState();
        return;
    }
    if (value && Group != 0 && GetSceneObject().IsInScene()) {
        // Handlers of the others may add or remove toggles: walk a copy and re-check each.
        std::vector<Handle<UIToggle>> others;
        for (UIToggle* t : All()) {
            if (t != this && t->Group == Group && t->_value && t->GetSceneObject().IsInScene())
                others.emplace_back(t);
        }
        for (const auto& t : others) {
            // Each of these calls raises that toggle's OnChange while this one still reads as off.
            if (t && t->Group == Group) t->Set(false);
        }
    }
    // Stored before the event, so handlers that read Value() see the new state.
    _value = value;
    ShowState();
    OnChange.Invoke(value);
}

UIToggle* UIToggle::GetActiveToggle(int group) {
    for (UIToggle* t : All()) {
        if (t->Group == group && t->_value && t->GetSceneObject().IsInScene()) return t;
    }
    return nullptr;
}

void UIToggle::OnClick() {
    // Only clicks are held back here; Set(false) from code can still leave a group with none on.
    if (_value && Group != 0 && !OptionCanBeNone) return;
    Set(!_value);
}

void UIToggle::ShowState() {
    if (UIWidget* mark = ActiveSprite.Get()) mark->SetAlpha(_value ? 1.0f : 0.0f);
}

const FieldTable& UIToggle::Fields() const {
    static const FieldTable table = FieldTable::Of<UIToggle>(&Component::Fields())
                                        .Add("Value", &UIToggle::_value)
                                        .Add("Group", &UIToggle::Group)
                                        .Add("OptionCanBeNone", &UIToggle::OptionCanBeNone);
    return table;
}

}  // namespace engine
