/*
 * Ties the glass picture to the component's enabled state: enabling loads it from GlassPath into
 * the Glass widget, disabling empties the widget and gives the picture back through LearnPictures.
 */
#include "game/Pages/LearnGame/RobotContainer.h"

#include "engine/ui/UITexture.h"
#include "game/Pages/LearnGame/LearnPictures.h"
#include "game/Pages/LearnGame/RobotHead.h"
#include "game/Pages/LearnGame/RobotLever.h"

namespace game {

void RobotContainer::OnEnable() {
    LearnPictures::Replace(Glass.Get(), GlassPath);
}

void RobotContainer::OnDisable() {
    // With no owner given, another texture widget that shows the same picture keeps it loaded,
    // even one inside this robot.
    LearnPictures::Unload(Glass.Get());
}

const engine::FieldTable& RobotContainer::Fields() const {
    static const auto table = engine::FieldTable::Of<RobotContainer>(&Component::Fields())
                                  .Add("GlassPath", &RobotContainer::GlassPath)
                                  .Add("Head", &RobotContainer::Head)
                                  .Add("Lever", &RobotContainer::Lever)
                                  .Add("Glass", &RobotContainer::Glass);
    return table;
}

}  // namespace game
