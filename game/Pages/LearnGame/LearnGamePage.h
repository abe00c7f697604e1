#pragma once
// The learn activity: a robot turns shapes into everyday objects of the same form.
//
// The lower conveyor brings a row of shapes (EachShapeCount of every catalogue shape, the pieces of
// one shape side by side, the row ending at x = 750); the lever stays locked until they have
// arrived. The child drags a shape into the empty box waiting at x = 650 on the upper conveyor (it
// drops in as soon as it comes within Shape::LoadingRadius) and pulls the robot's lever. The box
// rides into the robot (x = 20), the robot names the shape, the shape changes into an object while
// the robot beams, the robot names the object, and the box rides on to its parking place (x = -650;
// the one parked before leaves at -1400) while a new empty box comes in from 1400. When the box with
// the last shape is parked, the praise plays and the rewards room follows.
//
// Every shape's objects are used in a shuffled order, without repetition until all have been used,
// across visits too. The hint is the hand dragging the rightmost shape to the box while the box is
// empty, and the hand pulling the lever once it is full; the very first loaded shape of a run of the
// game brings the lever hint at once.
//
// Container x positions are in the containers' own units; the scene scales the containers to the
// screen.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "game/Pages/ShapesGamesPageBase.h"

namespace engine {
class Camera;
class SceneObject;
class Transform;
class UIWidget;
}  // namespace engine
namespace QuillfernLib::HandHint {
class DragHandHint;
}
namespace QuillfernLib::Input {
class Pointer;
class PointerManipulationReporterBase;
}  // namespace QuillfernLib::Input
namespace QuillfernLib::Timer {
class DispatcherTimer;
}

namespace game {

class Box;
class Conveyor;
class RobotContainer;
class Shape;

class LearnGamePage : public ShapesGamesPageBase {
  public:
    // Container x positions of the boxes, and the pieces' row.
    static constexpr float BoxEnterX = 1400.0f;
    static constexpr float BoxLoadingX = 650.0f;
    static constexpr float BoxTransformX = 20.0f;
    static constexpr float BoxParkedX = -650.0f;
    static constexpr float BoxLeaveX = -1400.0f;
    static constexpr float BoxY = -30.0f;
    static constexpr float RowEndX = 750.0f;
    static constexpr float ShapeY = 3.0f;
    static constexpr float ShapeEnterX = -1400.0f;

    // --- scene values
    int EachShapeCount = 3;
    engine::ComponentTemplate<game::RobotContainer> RobotContainer;
    engine::Handle<engine::Transform> Background;
    engine::ComponentTemplate<Shape> ShapeTemplate;
    engine::ComponentTemplate<Box> BoxTemplate;
    engine::Handle<engine::Transform> ShapesContainer;
    engine::Handle<engine::Transform> BoxesContainer;
    engine::Handle<QuillfernLib::Input::PointerManipulationReporterBase> ManipulationReporter;
    // The roller highlight: any widget (the scene's is a picture), shown while the row moves.
    engine::Handle<engine::UIWidget> RollerHotspots;
    engine::Handle<game::Conveyor> Conveyor;
    engine::Handle<QuillfernLib::HandHint::DragHandHint> DragHandHint;
    bool IsFirstLeverHint = true;

    // --- the visit (read by tests and the driver)
    std::vector<engine::Handle<Shape>> Shapes;
    engine::Handle<Box> CurrentBox;
    engine::Handle<Box> PrevBox;
    engine::Handle<Shape> ActivShape;

    void OnNavigatedTo(const QuillfernLib::Pages::NavigationArgs& arg) override;
    void OnNavigatedToCompleted() override;
    void OnNavigatedFrom() override;
    void OnNavigatedFromCompleted() override;
    void ShowHint() override;
    void StopHint() override;
    std::string GetGameName() const override { return "learn"; }

    // One report of the manipulation reporter.
    void OnManipulated(const std::vector<QuillfernLib::Input::Pointer>& pointers);
    // The lever was swiped down.
    void LeverPressCheck();
    // The lever reached its lowest point.
    void LeverPulled();

    game::RobotContainer* Robot() const { return _robot.Get(); }
    bool IsAnimationStarted() const { return _isAnimationStarted; }
    // The objects of a shape in their current shuffled order, and the index of the last one used.
    const std::vector<std::string>& ShapeObjects(const std::string& shapeName) const;
    int ShapeIndex(const std::string& shapeName) const;
    // x of piece `i` of a row of `count` pieces `width` wide that ends at RowEndX.
    static float RowX(int i, int count, float width);

    const engine::FieldTable& Fields() const override;

  protected:
    void Start() override;

  private:
    void InitShapeObjects(const std::string& shapeName);
    void CreateRobot();
    void DestroyRobot();
    void LayOutShapes();
    void AddBox(bool isFirst);
    void PickShape(const std::vector<QuillfernLib::Input::Pointer>& pointers);
    void DragShape(const std::vector<QuillfernLib::Input::Pointer>& pointers);
    void LoadActiveShape();
    void CloseGap();
    void StartTransformation();
    void Speech(const std::string& first, const std::string& second, std::chrono::milliseconds delay,
                std::function<void()> then);
    void FinishActivity();
    void ShowDragHint();
    void ShowLeverHint();
    void DestroyHandHintObject();
    float ShapeWidth() const;
    engine::Vector3 ToWorld(const engine::Vector3& screen) const;
    // Runs `action` later only while this visit lasts.
    std::function<void()> WhileShown(std::function<void(LearnGamePage&)> action);

    int _activPointerId = 0;
    engine::Handle<engine::Camera> _mainCamera;
    engine::Handle<game::RobotContainer> _robot;
    engine::Handle<QuillfernLib::Timer::DispatcherTimer> _soundObjectTimer;
    std::map<std::string, int> _shapeIndex;
    std::map<std::string, std::vector<std::string>> _shapeObjects;
    bool _isAnimationStarted = false;
    engine::Handle<engine::SceneObject> _handHintObj;
    engine::Subscription _manipulation;
    bool _isSubscribed = false;
    // Counts visits: work left over from a visit that has ended (a ride, a timer) does nothing.
    int _visit = 0;
    // Boxes of a visit are named Box1, Box2, ... so that the driver and tests can tell them apart.
    int _boxNumber = 0;
    bool _isShown = false;
    engine::Subscriptions _subscriptions;
};

}  // namespace game
