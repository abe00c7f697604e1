#pragma once
// A horizontal row of items that a child drags left and right. The row follows the finger; on release
// it glides on by a distance worked out from the latest drag steps and settles with one item on a
// marker; pulled past either end, a spring catches it and pulls it back.
//
// The row (`Strip`) carries a 2D physics body: kinematic while dragged or gliding, dynamic while an
// end spring pulls it. The springs join the body at the first or last item's local point. Drag steps
// are screen pixels; positions compared with the springs, the marker and the screen are world units.

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "QuillfernLib/Animations/Storyboard.h"
#include "QuillfernLib/Strip/StripItemBase.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/render/Camera.h"

namespace QuillfernLib::Strip {

class StripManager : public engine::Component {
  public:
    static constexpr int QueueCapacity = 50;

    engine::Handle<engine::SceneObject> Strip;
    bool AutoCorrectPosition = true;
    bool BorderControl = true;
    engine::Handle<engine::SpringJoint2D> LeftSpring;
    engine::Handle<engine::SpringJoint2D> RightSpring;
    engine::Handle<engine::SceneObject> AutoCorrectingPoint;
    float ScaleCoeffForDrag = 1.0f;
    float DragFactorForOnePosition = 100.0f;
    float MinimumOneSwipeDragFactor = 5.0f;
    float MaximumOneSwipeDragFactor = 60.0f;
    float SenseCoefficient = 0.02f;
    float AnimationTimeInSeconds = 0.4f;
    bool OneItemStep = false;
    engine::Vector2 InitScreenSize{1920.0f, 1200.0f};
    bool IsManipulationsEnabled = true;
    bool AutoLayoutRightSpring = false;
    std::vector<engine::Handle<StripItemBase>> Items;
    engine::Handle<engine::Camera> Camera;

    void AddNewItem(StripItemBase& item);
    // Destroys every child of the row and forgets the items (destroyed items must not be laid out).
    void RemoveAllItems();
    void SetRightSpringLocalPosition(engine::Vector2 position);
    // Lays the items out left to right and listens to each once.
    void Redraw();

    // True when no finger touches and the left mouse button is up.
    static bool NoActualTouches();

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    std::vector<StripItemBase*> LiveItems() const;
    StripItemBase* FindNearestItem() const;
    float CalculateResultDragFactor() const;
    void MoveStrip(float dragFactor);
    engine::Vector3 OneItemOffset(float distance) const;
    engine::Vector3 СorrectedDistance(float distance) const;
    bool IsNewPositionAtCorrectSide(float distance, const engine::Vector3& position) const;
    void ScrollIfNeed(StripItemBase& item, DragEventArgs args);
    void PressEventHandler(StripItemBase& item, PressEventArgs args);
    void ActivateBorderSpringIfNeed();
    void UseSpring(engine::SpringJoint2D& spring, StripItemBase& item);
    void EnablePhisycsIfNeed();
    void StopGlide();
    void AnimateStripToPlace(const engine::Vector3& place, std::function<void()> onComplete);
    void UpdateRightSpringPostion();
    void ReadExistingItems();
    void SetKinematic(bool kinematic);

    float _screenCoeff = 1.0f;
    float _dragCoeff = 1.0f;
    engine::Handle<StripItemBase> _startManipulationItem;
    float _worldRightPosition = 1.0f;
    std::optional<engine::Vector2> _rightSpringLocalPosition;
    engine::Handle<Animations::Storyboard> _animatingStoryboard;
    engine::Handle<engine::Rigidbody2D> _cashedRigidbody2D;
    std::deque<float> _deltaPositions;
    float _borderSlowCoefficient = 1.0f;
    engine::Subscriptions _itemSubscriptions;
    engine::Subscription _glideCompleted;
};

}  // namespace QuillfernLib::Strip
