/*
 * Turns drag steps into row movement and picks where the row rests on release. Redraw has to
 * follow any change of items, because it places them and subscribes to their events. From then on
 * ScrollIfNeed moves the row and queues the steps, and a release averages that queue into a glide
 * target that a storyboard animates. FixedUpdate watches both ends meanwhile and can cut a glide
 * short by handing the row to a spring. The step queue, the border coefficient and the body's
 * kinematic flag are shared by these paths.
 */
#include "QuillfernLib/Strip/StripManager.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>

#include "QuillfernLib/Animations/EasingFunction/QuarticEase.h"
#include "QuillfernLib/Animations/Vector3Animation.h"
#include "QuillfernLib/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

namespace QuillfernLib::Strip {

namespace {
constexpr float kNoDistance = 1e-6f;

float Sign(float v) {
    return v < 0.0f ? -1.0f : (v > 0.0f ? 1.0f : 0.0f);
}

engine::Vector3 WorldOf(const StripItemBase& item) {
    return item.GetSceneObject().GetTransform().Position();
}
}  // namespace

bool StripManager::NoActualTouches() {
    return engine::Input::touchCount() == 0 && !engine::Input::GetMouseButton(0);
}

void StripManager::Awake() {
    if (engine::SceneObject* strip = Strip.Get())
        _cashedRigidbody2D = strip->GetComponent<engine::Rigidbody2D>();
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // Aspect ratio relative to the design size: 1920x1080 against 1920x1200 gives 1.778 / 1.6,
    // about 1.11. It scales the glide, while _dragCoeff scales the upper swipe limit.
    _screenCoeff = (width / height) / (InitScreenSize.x / InitScreenSize.y);
    _dragCoeff = width / InitScreenSize.x;
    const engine::Camera* camera = Camera.Get() ? Camera.Get() : engine::Camera::main();
    // A camera size of 5 on a 1920x1200 screen gives 8. ActivateBorderSpringIfNeed divides by this
    // value, so it must not be zero.
    _worldRightPosition = (camera ? camera->OrthographicSize() : 1.0f) * width / height;
    // A position set before Awake wins; otherwise the spring's present place is recorded. Either
    // one later serves as the upper limit for the spring's x.
    if (!_rightSpringLocalPosition) {
        if (engine::SpringJoint2D* right = RightSpring.Get()) {
            const engine::Vector3 p = right->GetSceneObject().GetTransform().LocalPosition();
            _rightSpringLocalPosition = engine::Vector2(p.x, p.y);
        }
    }
    ReadExistingItems();
}

void StripManager::OnDestroy() {
    _itemSubscriptions.Clear();
}

void StripManager::ReadExistingItems() {
    engine::SceneObject* strip = Strip.Get();
    if (!strip) return;
    for (StripItemBase* item : strip->GetComponentsInChildren<StripItemBase>(true)) AddNewItem(*item);
}

// Skips items destroyed since they were added and keeps the order of Items, so front and back are
// the two ends of the row.
std::vector<StripItemBase*> StripManager::LiveItems() const {
    std::vector<StripItemBase*> items;
    for (const auto& handle : Items) {
        if (StripItemBase* item = handle.Get()) items.push_back(item);
    }
    return items;
}

void StripManager::AddNewItem(StripItemBase& item) {
    Items.emplace_back(item);
}

void StripManager::RemoveAllItems() {
    StandardClassesExtended::SceneObjectExtendetMethods::RemoveAllChild(Strip.Get());
    Items.clear();
    _startManipulationItem.Reset();
}

void StripManager::SetRightSpringLocalPosition(engine::Vector2 position) {
    _rightSpringLocalPosition = position;
}

void StripManager::Redraw() {
    engine::SceneObject* strip = Strip.Get();
    const std::vector<StripItemBase*> items = LiveItems();
    float x = 0.0f;
    // Dropping the old subscriptions first keeps a repeated Redraw from delivering each drag
    // twice.
    _itemSubscriptions.Clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Here x is an item's centre, so neighbours lie half of each width apart: widths 100, 200
        // and 100 give 0, 150 and 300.
        if (i > 0) x += items[i - 1]->Width() / 2.0f + items[i]->Width() / 2.0f;
        engine::SceneObject& object = items[i]->GetSceneObject();
        if (strip && object.Parent() != strip) object.SetParent(strip, false);
        object.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        object.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});

        _itemSubscriptions += items[i]->DragEvent.Subscribe(this, &StripManager::ScrollIfNeed);
        _itemSubscriptions += items[i]->PressEvent.Subscribe(this, &StripManager::PressEventHandler);
    }
    if (AutoLayoutRightSpring && !items.empty()) UpdateRightSpringPostion();
}

void StripManager::UpdateRightSpringPostion() {
    engine::SpringJoint2D* right = RightSpring.Get();
    engine::SpringJoint2D* left = LeftSpring.Get();
    engine::SceneObject* strip = Strip.Get();
    const std::vector<StripItemBase*> items = LiveItems();
    if (!right || !left || !strip || items.empty()) return;
    const float widths =
        std::accumulate(items.begin(), items.end(), 0.0f,
                        [](float sum, const StripItemBase* item) { return sum + item->Width(); });
    const float leftX = left->GetSceneObject().GetTransform().LocalPosition().x;
    // The place of the last item's centre while the first sits on the left spring: widths 100, 200
    // and 100 with that spring at -400 give 400 - 400 - 100 = -100. The recorded position caps the
    // result, so only a short row draws the spring in.
    float x = widths + leftX - (items.back()->Width() + items.front()->Width()) / 2.0f;
    if (_rightSpringLocalPosition) x = std::min(_rightSpringLocalPosition->x, x);
    right->GetSceneObject().GetTransform().SetLocalPosition(
        {x, strip->GetTransform().LocalPosition().y, 0.0f});
}

// Null without a marker or live items; at equal distances the earlier item wins.
StripItemBase* StripManager::FindNearestItem() const {
    const engine::SceneObject* marker = AutoCorrectingPoint.Get();
    if (!marker) return nullptr;
    const engine::Vector3 point = marker->GetTransform().Position();
    StripItemBase* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (StripItemBase* item : LiveItems()) {
        const float d = glm::distance(WorldOf(*item), point);
        if (d < best) {
            best = d;
            nearest = item;
        }
    }
    return nearest;
}

void StripManager::ScrollIfNeed(StripItemBase&, DragEventArgs args) {
    if (!IsManipulationsEnabled) return;
    const float step = args.DeltaPosition.x;
    // The queue holds steps of one sign, so checking its front is enough. Steps 4, 6, -3 leave
    // just -3, and the glide follows the finger's last direction.
    if (!_deltaPositions.empty() && Sign(_deltaPositions.front()) != Sign(step)) _deltaPositions.clear();
    _deltaPositions.push_back(step);
    if (static_cast<int>(_deltaPositions.size()) > QueueCapacity) _deltaPositions.pop_front();
    if (engine::SceneObject* strip = Strip.Get()) {
        engine::Transform& t = strip->GetTransform();
        engine::Vector3 p = t.LocalPosition();
        // ScaleCoeffForDrag turns pixels into local units and must not be zero; the border
        // coefficient, last set by ActivateBorderSpringIfNeed, damps the drag near an end.
        p.x += step * _borderSlowCoefficient / ScaleCoeffForDrag;
        t.SetLocalPosition(p);
    }
}

void StripManager::PressEventHandler(StripItemBase&, PressEventArgs args) {
    if (!IsManipulationsEnabled) return;
    if (args.IsDown) {
        // The finger takes over: springs do not pull a kinematic body, and a running glide would
        // keep overwriting the dragged position.
        SetKinematic(true);
        _deltaPositions.clear();
        StopGlide();
        _startManipulationItem = FindNearestItem();
        return;
    }
    // Has to come before the check below, since it may switch a spring on or off; a row held by a
    // spring must not glide as well.
    if (BorderControl) ActivateBorderSpringIfNeed();
    const bool springing = (LeftSpring && LeftSpring->Enabled()) || (RightSpring && RightSpring->Enabled());
    if (!springing) {
        // A factor of 0 still matters: MoveStrip can then settle an item on the marker without any
        // swipe.
        MoveStrip(CalculateResultDragFactor());
        _startManipulationItem.Reset();
    }
}

// Sorts the mean step by size: below the minimum it counts as 0, between the limits it becomes a
// fixed one-position factor, and from the upper limit on it is kept. With the defaults on a
// 1920x1200 screen, steps 10, 20 and 30 average 20 and give 100, a mean of 3 gives 0 and a mean of
// 80 stays 80.
float StripManager::CalculateResultDragFactor() const {
    float mean = 0.0f;
    if (!_deltaPositions.empty()) {
        mean = std::accumulate(_deltaPositions.begin(), _deltaPositions.end(), 0.0f) /
               static_cast<float>(_deltaPositions.size());
    }
    const float magnitude = std::fabs(mean);
    if (magnitude > MinimumOneSwipeDragFactor && magnitude < MaximumOneSwipeDragFactor * _dragCoeff) {
        mean = Sign(mean) * DragFactorForOnePosition;
    }
    return _screenCoeff * (magnitude < MinimumOneSwipeDragFactor ? 0.0f : mean);
}

void StripManager::MoveStrip(float dragFactor) {
    engine::SceneObject* strip = Strip.Get();
    if (!strip) return;
    const float distance = SenseCoefficient * dragFactor;
    engine::Vector3 target;
    if (OneItemStep) {
        target = OneItemOffset(distance);
    } else {
        target = strip->GetTransform().Position() + engine::Vector3(distance, 0.0f, 0.0f);
        if (AutoCorrectPosition) target += СorrectedDistance(distance);
    }
    AnimateStripToPlace(target, [self = engine::Handle<StripManager>(this)] {
        if (StripManager* manager = self.Get()) manager->SetKinematic(true);
    });
}

engine::Vector3 StripManager::OneItemOffset(float distance) const {
    const std::vector<StripItemBase*> items = LiveItems();
    const engine::SceneObject* strip = Strip.Get();
    if (items.empty() || !strip) return strip ? strip->GetTransform().Position() : engine::Vector3(0.0f);
    // The chosen item lands at world x 0; the row keeps its height and depth.
    const engine::Vector3 here = strip->GetTransform().Position();
    // Relies on Redraw placing the first item at the row's origin. With the first at -3 and the
    // chosen one at 2, the row goes to -5, which brings the chosen one to 0.
    const auto landing = [&](const StripItemBase* chosen) {
        if (!chosen) return here;
        return engine::Vector3(WorldOf(*items.front()).x - WorldOf(*chosen).x, here.y, here.z);
    };
    StripItemBase* start = _startManipulationItem.Get();
    if (!start) return landing(FindNearestItem());
    if (std::fabs(distance) < kNoDistance) return landing(start);
    const float startX = WorldOf(*start).x;
    const StripItemBase* next = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const StripItemBase* item : items) {
        const float dx = WorldOf(*item).x - startX;
        // The row moves against the search: a leftward swipe brings in the nearest item to the
        // right of the start.
        const bool inDirection = distance < 0.0f ? dx > 0.0f : dx < 0.0f;
        if (inDirection && std::fabs(dx) < best) {
            best = std::fabs(dx);
            next = item;
        }
    }
    return landing(next ? next : FindNearestItem());
}

bool StripManager::IsNewPositionAtCorrectSide(float distance, const engine::Vector3& position) const {
    const float markerX = AutoCorrectingPoint ? AutoCorrectingPoint->GetTransform().Position().x : 0.0f;
    return distance > 0.0f ? position.x > markerX : position.x < markerX;
}

// Takes the items that would lie past the marker after the full distance, picks the closest and
// returns the shift that puts it on the marker. With the marker at 0, items at -1, 2, 5 and
// distance -4, they would land at -5, -2, 1; 1 is on the wrong side, so -2 wins, the shift is 2
// and the row moves by -2. Without a swipe both sides qualify; without a match the shift is zero.
engine::Vector3 StripManager::СorrectedDistance(float distance) const {
    const engine::SceneObject* marker = AutoCorrectingPoint.Get();
    if (!marker) return engine::Vector3(0.0f);
    const engine::Vector3 point = marker->GetTransform().Position();
    std::optional<float> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const StripItemBase* item : LiveItems()) {
        const engine::Vector3 p = WorldOf(*item) + engine::Vector3(distance, 0.0f, 0.0f);
        const float d = glm::distance(p, point);
        if (d < bestDistance &&
            (std::fabs(distance) <= kNoDistance || IsNewPositionAtCorrectSide(distance, p))) {
            bestDistance = d;
            best = p.x - point.x;
        }
    }
    return best ? engine::Vector3(-*best, 0.0f, 0.0f) : engine::Vector3(0.0f);
}

void StripManager::AnimateStripToPlace(const engine::Vector3& place, std::function<void()> onComplete) {
    engine::SceneObject* strip = Strip.Get();
    if (!strip) return;
    Animations::Storyboard* storyboard = _animatingStoryboard.Get();
    if (!storyboard) {
        storyboard = &GetSceneObject().AddComponent<Animations::Storyboard>();
        storyboard->IsDestroyOnStop = false;
        _animatingStoryboard = storyboard;
    }
    storyboard->Children.clear();
    // Drops the previous glide's callback, so it cannot fire for this glide even when no new one
    // is given.
    _glideCompleted.Reset();
    engine::Transform& t = strip->GetTransform();
    const engine::Transform* parent = t.Parent();
    auto& move = storyboard->Add<Animations::Vector3Animation>();
    move.From = t.LocalPosition();
    // The place is a world position, while the animation writes local ones.
    move.To = parent ? parent->InverseTransformPoint(place) : place;
    move.Duration = std::chrono::milliseconds(std::lround(AnimationTimeInSeconds * 1000.0f));
    move.SetEasingFunction(std::make_shared<Animations::QuarticEase>(Animations::EasingMode::EaseOut));
    move.Tick
        .Subscribe([row = engine::Handle<engine::SceneObject>(strip)](engine::Vector3 p) {
            if (engine::SceneObject* s = row.Get()) s->GetTransform().SetLocalPosition(p);
        })
        .Forever();
    if (onComplete) {
        _glideCompleted = storyboard->Completed.Subscribe(
            [done = std::move(onComplete)](Animations::Storyboard&) { done(); });
    }
    storyboard->Begin();
}

void StripManager::StopGlide() {
    if (Animations::Storyboard* storyboard = _animatingStoryboard.Get()) {
        storyboard->Stop();
        storyboard->Children.clear();
    }
}

void StripManager::SetKinematic(bool kinematic) {
    if (engine::Rigidbody2D* body = _cashedRigidbody2D.Get()) body->SetKinematic(kinematic);
}

void StripManager::FixedUpdate() {
    if (!BorderControl || LiveItems().empty()) return;
    ActivateBorderSpringIfNeed();
}

// A spring engages only without a touch, so during a drag both are switched off and the ends
// merely slow the finger. The left end is checked first. The coefficient restarts at 1, so no old
// damping is left behind.
void StripManager::ActivateBorderSpringIfNeed() {
    _borderSlowCoefficient = 1.0f;
    const std::vector<StripItemBase*> items = LiveItems();
    engine::SpringJoint2D* left = LeftSpring.Get();
    engine::SpringJoint2D* right = RightSpring.Get();
    if (items.empty() || !left || !right) return;
    const float firstX = WorldOf(*items.front()).x;
    const float lastX = WorldOf(*items.back()).x;
    if (firstX > left->GetSceneObject().GetTransform().Position().x && NoActualTouches()) {
        UseSpring(*left, *items.front());
        return;
    }
    left->SetEnabled(false);
    if (lastX < right->GetSceneObject().GetTransform().Position().x && NoActualTouches()) {
        UseSpring(*right, *items.back());
        return;
    }
    right->SetEnabled(false);
    const float w = _worldRightPosition;
    // With w = 8, a first item at x 2 gives 0.75 and one at 8 gives 0, so resistance grows with
    // the pull. The last item mirrors this: -6 gives 0.25.
    if (firstX > 0.0f) _borderSlowCoefficient = std::fabs(firstX - w) / w;
    if (lastX < 0.0f) _borderSlowCoefficient = std::fabs(lastX + w) / w;
}

void StripManager::UseSpring(engine::SpringJoint2D& spring, StripItemBase& item) {
    spring.SetEnabled(true);
    const engine::Vector3 local = item.GetSceneObject().GetTransform().LocalPosition();
    // The anchor is in the row's local space, which fits the item's local position because Redraw
    // makes it a direct child.
    spring.ConnectedAnchor = engine::Vector2(local.x, local.y);
    EnablePhisycsIfNeed();
}

// The spring can pull only a dynamic body, and the glide has to stop because it would write
// positions against the physics.
void StripManager::EnablePhisycsIfNeed() {
    if (!NoActualTouches()) return;
    SetKinematic(false);
    StopGlide();
}

const engine::FieldTable& StripManager::Fields() const {
    // Built once on first use; it holds member pointers, not values, so all managers can share it.
    static const auto table = engine::FieldTable::Of<StripManager>()
                                  .Add("AutoCorrectPosition", &StripManager::AutoCorrectPosition)
                                  .Add("BorderControl", &StripManager::BorderControl)
                                  .Add("ScaleCoeffForDrag", &StripManager::ScaleCoeffForDrag)
                                  .Add("DragFactorForOnePosition", &StripManager::DragFactorForOnePosition)
                                  .Add("MinimumOneSwipeDragFactor", &StripManager::MinimumOneSwipeDragFactor)
                                  .Add("MaximumOneSwipeDragFactor", &StripManager::MaximumOneSwipeDragFactor)
                                  .Add("SenseCoefficient", &StripManager::SenseCoefficient)
                                  .Add("AnimationTimeInSeconds", &StripManager::AnimationTimeInSeconds)
                                  .Add("OneItemStep", &StripManager::OneItemStep)
                                  .Add("InitScreenSize", &StripManager::InitScreenSize)
                                  .Add("IsManipulationsEnabled", &StripManager::IsManipulationsEnabled)
                                  .Add("AutoLayoutRightSpring", &StripManager::AutoLayoutRightSpring)
                                  .Add("_borderSlowCoefficient", &StripManager::_borderSlowCoefficient);
    return table;
}

}  // namespace QuillfernLib::Strip
