/*
 * Pushes sprite, depth and colour to a widget when they differ from the values last applied. Awake
 * picks the widget and sets the colour and depth baselines; Update compares against them.
 */
#include "QuillfernLib/Animations/Widgets/SpriteAnimationAdapter.h"

#include "engine/render/Sprite.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

namespace QuillfernLib::Animations {

void SpriteAnimationAdapter::SetUISprite(engine::UISprite* widget) {
    _target = engine::Handle<engine::UISprite>(widget);
}

void SpriteAnimationAdapter::Awake() {
    _target = engine::Handle<engine::UISprite>(GetComponent<engine::UISprite>());
    _appliedColor = Color;
    // Depth is recorded but not sent, so the widget keeps its own depth until the field changes.
    _appliedDepth = Depth;
    if (auto* widget = _target.Get()) widget->SetColor(Color);
}

void SpriteAnimationAdapter::Update() {
    engine::UISprite* widget = _target.Get();
    if (!widget) return;
    if (Depth != _appliedDepth) {
        widget->SetDepth(static_cast<int>(Depth));
        _appliedDepth = Depth;
        if (auto* panel = widget->Panel()) panel->SetDirty();
    }
    // A null sprite is ignored and leaves the current one showing.
    if (Sprite && Sprite != _appliedSprite) {
        widget->SetSpriteName(Sprite->Name());
        _appliedSprite = Sprite;
    }
    const engine::Color d{Color.r - _appliedColor.r, Color.g - _appliedColor.g, Color.b - _appliedColor.b,
                          Color.a - _appliedColor.a};
    // Squared distance over four channels: 1e-10 equals a 1e-5 change in one. Smaller steps leave
    // the baseline alone, so slow drift adds up until it is applied.
    if (d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a >= 1e-10f) {
        widget->SetColor(Color);
        _appliedColor = Color;
    }
}

const engine::FieldTable& SpriteAnimationAdapter::Fields() const {
    static const auto table =
        engine::FieldTable::Of<SpriteAnimationAdapter>().Add("Depth", &SpriteAnimationAdapter::Depth);
    return table;
}

}  // namespace QuillfernLib::Animations
