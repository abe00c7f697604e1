/*
 * Init gives the cabin its shape, type and place and connects its button, so it can be called
 * again to set up an emptied cabin. SetAngle moves the cabin along a circle around its parent's
 * origin. OnDisable gives back the textures shown inside the box. Scene parts that are not set are
 * skipped.
 */
#include "game/Pages/SortGame/Cabin.h"

#include <cmath>
#include <numbers>

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBase.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

namespace game {

void Cabin::Init(const std::string& shapeName, int type, float angle) {
    IsFull = false;
    ShapeName = shapeName;
    Type = type;
    if (auto* line = Line.Get()) line->SetSpriteName(LineSpriteName(type));
    if (auto* box = Box.Get()) box->SetSpriteName(BoxSpriteName(type));
    if (auto* shape = ShapeView.Get()) shape->SetSpriteName(shapeName);
    SetAngle(angle);
    if (auto* button = ButtonSimple.Get()) {
        _tap = button->Click.Subscribe([this](QuillfernLib::Pages::UIButtonSimpleBase&) {
            // OnTap is read at the moment of the tap, so it may be set or replaced after Init.
            if (OnTap) OnTap();
        });
    }
}

void Cabin::SetAngle(float degrees) {
    Angle = degrees;
    // Angle 0 lies at (radius, 0) and 90 at (0, radius). Angle keeps the degrees unwrapped: 450 is
    // stored as 450 but lands where 90 does.
    const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    GetTransform().SetLocalPosition({static_cast<float>(_wheelRadius * std::cos(radians)),
                                     static_cast<float>(_wheelRadius * std::sin(radians)), 0.0f});
}

void Cabin::OnDisable() {
    const engine::UISprite* box = Box.Get();
    if (!box) return;
    auto* loader = QuillfernLib::Application::EntryPointBase::ResourcesLoader;
    for (engine::SceneObject* child : box->GetSceneObject().Children()) {
        auto* picture = child->GetComponent<engine::UITexture>();
        if (!picture || !picture->MainTexture()) continue;
        // Unload comes first because the picture supplies the pointer; clearing it then keeps the
        // next disable from unloading the same texture twice. Without a loader the picture is
        // still cleared.
        if (loader) loader->Unload(picture->MainTexture());
        picture->SetMainTexture(nullptr);
    }
}

const engine::FieldTable& Cabin::Fields() const {
    static const auto table = engine::FieldTable::Of<Cabin>(&Component::Fields())
                                  .Add("ShapeName", &Cabin::ShapeName)
                                  .Add("Angle", &Cabin::Angle)
                                  .Add("Type", &Cabin::Type)
                                  .Add("IsFull", &Cabin::IsFull)
                                  .Add("Box", &Cabin::Box);
    return table;
}

}  // namespace game
