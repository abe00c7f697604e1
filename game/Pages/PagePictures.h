#pragma once
// Pictures that a page shows only while it is shown: the texture or atlas is taken from the resource
// loader when the object becomes active and let go when it stops being active, so that the pictures
// of pages that are not on screen are released (navigation sweeps unused assets after every move).

#include <string>

#include "engine/core/Component.h"

namespace game {

// Keeps the texture at Path on the texture widget of the same object while the object is active.
class PagePicture : public engine::Component {
  public:
    std::string Path;
    const engine::FieldTable& Fields() const override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Keeps the atlas at Path on the sprite widget of the same object while the object is active.
class PageAtlas : public engine::Component {
  public:
    std::string Path;
    const engine::FieldTable& Fields() const override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
