#pragma once
// A button's look: a normal and a pressed picture, swapped on press and release. What the button
// does is up to a button component beside it.

#include <string>

#include "engine/core/Component.h"

namespace QuillfernLib::Pages {

class UIImageButtonSimpleBase : public engine::Component {
  public:
    // Resize the picture to the sprite's own pixel size when it changes.
    bool SetSourceSize = false;
    std::string PressedSpriteName;
    std::string NormalSpriteName;

    // True on press, false on release.
    virtual void OnPress(bool /*pressed*/) {}

    const engine::FieldTable& Fields() const override;
};

}  // namespace QuillfernLib::Pages
