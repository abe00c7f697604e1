/*
 * Shows a normal or a pressed picture on one sprite widget. Start finds the widget and sets the
 * first picture; OnPress makes every later swap, and the disable and resume handlers reuse it with
 * false.
 */
#include "QuillfernLib/Pages/Widgets/UIImageButtonSimple.h"

#include "engine/core/Log.h"
#include "engine/ui/UISprite.h"

namespace QuillfernLib::Pages {

void UIImageButtonSimple::Start() {
    TargetUiSprite = GetComponent<engine::UISprite>();
    auto* sprite = TargetUiSprite.Get();
    if (!sprite) {
        engine::Log::Error("UIImageButtonSimple: '" + Name() + "' has no UISprite to show its pictures.");
        return;
    }
    Atlas = sprite->Atlas();
    if (!NormalSpriteName.empty()) sprite->SetSpriteName(NormalSpriteName);
}

void UIImageButtonSimple::OnPress(bool pressed) {
    auto* sprite = TargetUiSprite.Get();
    // Without a sprite widget a press is ignored, which also covers the calls from OnDisable and
    // OnApplicationPause.
    if (!sprite) return;
    const std::string& name = pressed ? PressedSpriteName : NormalSpriteName;
    // A picture that was never named keeps what the widget shows.
    if (name.empty()) return;
    sprite->SetSpriteName(name);
    // The resize follows the swap so that it works on the new picture. Start does not resize, so
    // the widget keeps its laid-out size until the first press or reset.
    if (SetSourceSize) sprite->MakePixelPerfect();
}

void UIImageButtonSimple::OnDisable() {
    OnPress(false);
}

// Arrives both on pausing and on resuming; only the resume, with paused false, restores the
// picture.
void UIImageButtonSimple::OnApplicationPause(bool paused) {
    if (!paused) OnPress(false);
}

const engine::FieldTable& UIImageButtonSimple::Fields() const {
    static const auto table =
        engine::FieldTable::Of<UIImageButtonSimple>(&this->UIImageButtonSimpleBase::Fields())
            .Add("Atlas", &UIImageButtonSimple::Atlas)
            .Add("TargetUiSprite", &UIImageButtonSimple::TargetUiSprite);
    return table;
}

}  // namespace QuillfernLib::Pages
