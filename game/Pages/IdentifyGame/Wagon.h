#pragma once
// One wagon of the train: its body (Background, "Art/IdentifyGame/wagon_1" for even places and
// "wagon_2" for odd ones, so the bodies alternate), the object it carries (View) and behind it the
// shadow of that object's shape (Shadow), both at size "100". Wagons stand Width apart along the
// train: wagon i at x = Width * (i + 0.5).
//
// The pictures are the wagon's own: Init gives back the ones shown before, and so does disabling.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class UITexture;
}
namespace QuillfernLib::Pages {
class UIButtonSimple;
}

namespace game {

class ShapesTasks;
class TrainWheel;

class Wagon : public engine::Component {
  public:
    // Distance between two wagons, in the train's local units.
    static constexpr float Width = 1470.0f;

    // --- scene values
    engine::Handle<engine::UITexture> Shadow;
    engine::Handle<engine::UITexture> View;
    engine::Handle<engine::UITexture> Background;
    // A tap on the wagon.
    engine::Handle<QuillfernLib::Pages::UIButtonSimple> ButtonSimple;
    std::vector<engine::Handle<TrainWheel>> Wheels;

    // The object carried.
    std::string ObjectName;

    // Names the object "Wagon:<index>", places it, and shows `objectName`, its shape's shadow and the
    // body for that place.
    void Init(const std::string& objectName, int index);

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    void UnloadPictures();

    std::string _shadowFolderPath = "Art/Shapes/100_percents/Shadow/";
    std::string _itemsFolderPath = "Art/Shapes/100_percents/";
    // {0} is "1" or "2".
    std::string _backgroundPathFormat = "Art/IdentifyGame/wagon_{0}";
    const ShapesTasks* _shapesTasks = nullptr;
};

}  // namespace game
