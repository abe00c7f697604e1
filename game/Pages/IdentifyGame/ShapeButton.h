#pragma once
// A button of the identify activity's row: the shape it stands for, and the button whose clicks
// the page judges.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace QuillfernLib::Pages {
class UIButtonSimple;
}

namespace game {

class ShapeButton : public engine::Component {
  public:
    // A shape of the catalogue.
    std::string ShapeName;
    engine::Handle<QuillfernLib::Pages::UIButtonSimple> ButtonSimple;

    const engine::FieldTable& Fields() const override;
};

}  // namespace game
