#pragma once
// The sorting activity on a Ferris wheel. Each cabin shows a shape; the cabin at the bottom waits to
// be loaded. Four objects of four different shapes stand on the ground, one of them always of the
// bottom cabin's shape. The child drags that object into the bottom cabin: it drops in, the voice
// praises and counts, and the wheel turns to bring the next cabin down while a new object grows in
// at the empty slot. A wrong object over the bottom cabin draws a correction (once per drag), an
// object over another empty cabin a reminder to use the bottom one (once per drag); an object let go
// anywhere else flies back to its slot. After the last cabin the finishing voice plays and the
// rewards room follows.
//
// Drags are followed in game units: screen pixels from the screen centre divided by the game area's
// scale. Drags are ignored while the wheel turns, while any object moves on its own and once the
// wheel is full; only the finger that took the object moves it. Tapping an object or a cabin names
// it, at most once in 3 s.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "game/Pages/ShapesGamesPageBase.h"

namespace engine {
class Transform;
}
namespace QuillfernLib::HandHint {
class DragHandHint;
}
namespace QuillfernLib::Input {
class Pointer;
class PointerManipulationReporterBase;
}  // namespace QuillfernLib::Input
namespace QuillfernLib::Layout {
class Scaler;
}
namespace QuillfernLib::ProgressTools {
class ProgressBar;
}

namespace game {

class Cabin;
class FerrisWheel;
class ItemAnswer;

class SortGamePage : public ShapesGamesPageBase {
  public:
    static constexpr int GroundSlots = 4;
    static constexpr float TapRepeatSeconds = 3.0f;

    SortGamePage();

    // --- scene values
    engine::Handle<game::FerrisWheel> FerrisWheel;
    engine::ComponentTemplate<ItemAnswer> ItemAnswerTemplate;
    // At creation: placeholders whose local positions are the slots; then the objects on the ground.
    std::vector<engine::Handle<ItemAnswer>> ItemAnswers;
    engine::Handle<QuillfernLib::Input::PointerManipulationReporterBase> ManipulationReporter;
    engine::Handle<QuillfernLib::Layout::Scaler> GameScaler;
    engine::Handle<QuillfernLib::ProgressTools::ProgressBar> ProgressBar;
    engine::Handle<QuillfernLib::HandHint::DragHandHint> DragHandHint;
    engine::AnimationCurve MoveToStartCurve;

    // The object being dragged, if any.
    engine::Handle<ItemAnswer> ActivAnswer;

    void OnNavigatedTo(const QuillfernLib::Pages::NavigationArgs& arg) override;
    void OnNavigatedToCompleted() override;
    void OnNavigatedFrom() override;
    void ShowHint() override;
    void StopHint() override;
    std::string GetGameName() const override { return "sort"; }

    // One frame's pointers over the game area.
    void OnManipulated(const std::vector<QuillfernLib::Input::Pointer>& pointers);
    void OnCabinTap(Cabin& cabin);
    void OnItemTap(ItemAnswer& item);

    // The cabins' shapes for a wheel of `count` cabins: shuffled rounds of every shape, each round
    // without the shape just before it, ended by the catalogue order without the first and the last
    // shape so far. With two or more shapes, neighbours in the list differ.
    static std::vector<std::string> ChooseCabinShapes(const std::vector<std::string>& allShapes, int count);
    // The shape of the object that replaces a loaded one: the next cabin's shape unless one of the
    // remaining objects already has it, else a random shape that none of them has.
    static std::string ReplacementShape(const std::vector<std::string>& allShapes,
                                        const std::vector<std::string>& remainingShapes,
                                        const std::string& nextCabinShape);
    // A screen point (pixels, origin bottom left) in game units.
    static engine::Vector2 ToGamePosition(const engine::Vector3& screen, engine::Vector2 screenSize,
                                          float scale);

    bool IsGameFinished() const { return _isGameFinished; }
    const std::vector<engine::Vector3>& AnswersPositions() const { return _answersPositions; }

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;

  private:
    void SetUpObjects();
    ItemAnswer* CreateObject(const std::string& shapeName, const engine::Vector3& slot);
    void StartDrag(const std::vector<QuillfernLib::Input::Pointer>& pointers);
    void CorrectAnswer(ItemAnswer& item, Cabin& cabin);
    void ObjectLoaded(ItemAnswer& item);
    void DestroyHintCopy();
    engine::Vector2 GamePosition(const QuillfernLib::Input::Pointer& pointer) const;
    bool AnyObjectAnimating() const;

    float _scaleCoeff = 1.0f;
    engine::Handle<engine::SceneObject> _answersContainer;
    std::vector<engine::Vector3> _answersPositions;
    std::vector<std::string> _possibleShapeNames;
    bool _isGameFinished = false;
    std::map<std::string, std::vector<std::string>> _objectsLikeShapes;
    std::map<std::string, int> _objectsListIndexes;
    int _activPointerId = 0;
    engine::Vector2 _hookDelta{0.0f};
    float _itemTapTime = -1.0e9f;
    float _cabinTapTime = -1.0e9f;
    bool _incorrectAnswerSounded = false;
    bool _incorrectCabinHintSounded = false;
    engine::Handle<engine::SceneObject> _handHintObj;
    engine::Subscription _manipulation;
    bool _manipulationSubscribed = false;
};

}  // namespace game
