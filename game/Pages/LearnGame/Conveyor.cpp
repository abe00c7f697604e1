#include "game/Pages/LearnGame/Conveyor.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/UITexture.h"

namespace game {

void Conveyor::Update() {
    engine::UITexture* view = View.Get();
    if (!IsAnimate || !view) return;
    engine::Rect rect = view->UVRect();
    // Whole turns change nothing on a repeating picture; dropping them keeps the offset precise.
    rect.x = std::fmod(rect.x + XSpeed * engine::Time::deltaTime(), 1.0f);
    view->SetUVRect(rect);
}

const engine::FieldTable& Conveyor::Fields() const {
    static const auto table = engine::FieldTable::Of<Conveyor>(&Component::Fields())
                                  .Add("XSpeed", &Conveyor::XSpeed)
                                  .Add("IsAnimate", &Conveyor::IsAnimate)
                                  .Add("View", &Conveyor::View);
    return table;
}

}  // namespace game
