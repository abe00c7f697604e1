/*
 * Publishes the shape name and the button handle in a field table built on the first call and
 * shared by all shape buttons.
 */
#include "game/Pages/IdentifyGame/ShapeButton.h"

#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"

namespace game {

const engine::FieldTable& ShapeButton::Fields() const {
    static const auto table = engine::FieldTable::Of<ShapeButton>(&Component::Fields())
                                  .Add("ShapeName", &ShapeButton::ShapeName)
                                  .Add("ButtonSimple", &ShapeButton::ButtonSimple);
    return table;
}

}  // namespace game
