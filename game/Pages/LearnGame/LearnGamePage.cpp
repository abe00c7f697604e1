/*
 * Runs an activity in which a piece is dragged from a row into a box, a lever pull turns it into
 * an object, and the score screen follows the last one. Entering the page clears the old pieces
 * and boxes and builds a robot; once navigation completes, the pointer subscription, the row and
 * the first box are set up. Shapes, ActivShape, CurrentBox and PrevBox carry the state between
 * steps: dragging fills CurrentBox, and the transformation hands it to PrevBox and brings in an
 * empty one. The steps of a transformation are chained callbacks, wrapped by WhileShown so that
 * they lapse when the page is left.
 */
#include "game/Pages/LearnGame/LearnGamePage.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "QuillfernLib/Animations/DoubleAnimation.h"
#include "QuillfernLib/Animations/Storyboard.h"
#include "QuillfernLib/HandHint/DragHandHint.h"
#include "QuillfernLib/Input/PointerManipulationReporterBase.h"
#include "QuillfernLib/StandardClassesExtended/ListExtendedMethods.h"
#include "QuillfernLib/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "QuillfernLib/Timer/DispatcherTimer.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/LearnGame/Box.h"
#include "game/Pages/LearnGame/Conveyor.h"
#include "game/Pages/LearnGame/RobotContainer.h"
#include "game/Pages/LearnGame/RobotHead.h"
#include "game/Pages/LearnGame/RobotLever.h"
#include "game/Pages/LearnGame/Shape.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/ShapesTasks.h"

namespace game {

using QuillfernLib::Input::Pointer;
using QuillfernLib::Input::PointerActionEnum;
using QuillfernLib::StandardClassesExtended::ListExtendedMethods;
using QuillfernLib::StandardClassesExtended::SceneObjectExtendetMethods;
using QuillfernLib::Timer::DispatcherTimer;
using std::chrono::milliseconds;

namespace {

constexpr const char* kIntro = "RobotVoiceOver/learning_intro";
constexpr const char* kBottomConveyor = "SoundEffects/Learn/bottom_conveyor";
constexpr const char* kTopConveyor = "SoundEffects/Learn/top_conveyor";
constexpr const char* kShapePlaced = "SoundEffects/Learn/shape_placed_on_conveyor";
constexpr const char* kTransformation = "SoundEffects/Learn/transformation";
constexpr const char* kRobotVoice = "RobotVoiceOver/";
constexpr float kBottomConveyorVolume = 0.15f;
constexpr float kTopConveyorVolume = 0.33f;
constexpr milliseconds kFirstHintDelay{3000};
constexpr milliseconds kObjectSpeechDelay{700};
constexpr float kDragHintSeconds = 1.0f;
constexpr float kLeverHintSeconds = 0.4f;
constexpr float kHintCopyAlpha = 0.75f;
constexpr milliseconds kHintCopyFade{300};

// Accepts null, so callers can pass a handle's Get() unchecked.
void SetShown(engine::Component* widget, bool shown) {
    if (widget) widget->GetSceneObject().SetActive(shown);
}

void ClearChildren(engine::Transform* container) {
    if (!container) return;
    engine::SceneObject& object = container->GetSceneObject();
    // Deactivated first, so that the pieces give their pictures back now rather than at the end of
    // the frame.
    for (engine::SceneObject* child : object.Children()) child->SetActive(false);
    SceneObjectExtendetMethods::RemoveAllChild(&object);
}

}  // namespace

// The row is anchored at its right end: the last piece stands at RowEndX and the others line up to
// its left. With 3 pieces 100 wide they stand at RowEndX - 200, RowEndX - 100 and RowEndX.
float LearnGamePage::RowX(int i, int count, float width) {
    return RowEndX - static_cast<float>(count - 1) * width + static_cast<float>(i) * width;
}

// Wraps a callback so that it runs only during the visit in which it was made. The shown flag
// alone would not do: after leaving and coming back it is set again, and a late callback of the
// earlier visit would act on the new row and boxes. The visit number, raised in OnNavigatedTo,
// tells the two apart, and the handle covers a page destroyed in between.
std::function<void()> LearnGamePage::WhileShown(std::function<void(LearnGamePage&)> action) {
    engine::Handle<LearnGamePage> self(this);
    const int visit = _visit;
    return [self, visit, action = std::move(action)] {
        if (self && self->_isShown && self->_visit == visit) action(*self);
    };
}

void LearnGamePage::Start() {
    ShapesGamesPageBase::Start();
    // Set here and not in OnNavigatedTo, so the immediate lever hint is given once per page
    // object, not once per visit.
    IsFirstLeverHint = true;
    if (!ShapesTasks) return;
    for (const std::string& shape : ShapesTasks->GetAllShapes()) InitShapeObjects(shape);
}

void LearnGamePage::InitShapeObjects(const std::string& shapeName) {
    // -1 means that nothing has been handed out yet: LayOutShapes raises the index before using
    // it, so the first piece gets object 0.
    _shapeIndex[shapeName] = -1;
    auto objects = ShapesTasks ? ShapesTasks->GetObjectsLikeShape(shapeName) : std::vector<std::string>{};
    ListExtendedMethods::Shuffle(objects);
    _shapeObjects[shapeName] = std::move(objects);
}

const std::vector<std::string>& LearnGamePage::ShapeObjects(const std::string& shapeName) const {
    static const std::vector<std::string> none;
    const auto it = _shapeObjects.find(shapeName);
    return it == _shapeObjects.end() ? none : it->second;
}

int LearnGamePage::ShapeIndex(const std::string& shapeName) const {
    const auto it = _shapeIndex.find(shapeName);
    return it == _shapeIndex.end() ? -1 : it->second;
}

// ------------------------------------------------------------------ navigation

void LearnGamePage::OnNavigatedTo(const QuillfernLib::Pages::NavigationArgs& arg) {
    ShapesGamesPageBase::OnNavigatedTo(arg);
    // Raised before anything else is rebuilt, so callbacks left from the previous visit no longer
    // match and do nothing.
    ++_visit;
    _isShown = true;
    _boxNumber = 0;
    ClearChildren(BoxesContainer.Get());
    ClearChildren(ShapesContainer.Get());
    Shapes.clear();
    CurrentBox = {};
    PrevBox = {};
    ActivShape = {};

    _mainCamera = engine::Handle<engine::Camera>(engine::Camera::main());
    // A visit that ended in the middle of a transformation leaves this set, because the callback
    // that clears it has lapsed. Without the reset LeverPulled would refuse every pull.
    _isAnimationStarted = false;
    if (auto* conveyor = Conveyor.Get()) conveyor->IsAnimate = false;
    SetShown(RollerHotspots.Get(), false);
    CreateRobot();
}

// Replaces the robot with a fresh copy of the template under the background and connects its lever
// to the page. The lever's callbacks hold a handle to the page rather than a bare pointer, so a
// lever that outlives the page calls nothing. Without a template or background there is no robot,
// and the rest of the page checks for that before using one.
void LearnGamePage::CreateRobot() {
    DestroyRobot();
    if (!RobotContainer || !Background) {
        engine::Log::Error("LearnGamePage: no robot template or background");
        return;
    }
    engine::SceneObject& copy = engine::Instantiate(*RobotContainer.prefab, &Background->GetSceneObject());
    game::RobotContainer* robot = RobotContainer.Find(copy);
    _robot = engine::Handle<game::RobotContainer>(robot);
    RobotLever* lever = robot ? robot->Lever.Get() : nullptr;
    if (!lever) return;
    engine::Handle<LearnGamePage> self(this);
    lever->OnLeverDown = [self] {
        if (self) self->LeverPulled();
    };
    lever->OnLeverPress = [self] {
        if (self) self->LeverPressCheck();
    };
    // Lets the lever ask which piece is being dragged; the answer is null when there is none.
    lever->GetActiveShape = [self]() -> Shape* { return self ? self->ActivShape.Get() : nullptr; };
}

void LearnGamePage::DestroyRobot() {
    if (game::RobotContainer* robot = _robot.Get()) engine::Destroy(&robot->GetSceneObject());
    _robot = {};
}

void LearnGamePage::OnNavigatedToCompleted() {
    ShapesGamesPageBase::OnNavigatedToCompleted();
    // The flag keeps a repeated call from subscribing twice, which would handle each pointer event
    // twice. OnNavigatedFrom resets both the subscription and the flag, so the next visit
    // subscribes again.
    if (auto* reporter = ManipulationReporter.Get(); reporter && !_isSubscribed) {
        engine::Handle<LearnGamePage> self(this);
        _manipulation =
            reporter->Manipulated.Subscribe([self](QuillfernLib::Input::PointerManipulationReporterBase&,
                                                   const std::vector<Pointer>& pointers) {
                if (self) self->OnManipulated(pointers);
            });
        _isSubscribed = true;
    }
    LayOutShapes();
    AddBox(true);
    if (MediaPlayer) {
        MediaPlayer->PlaySound(kIntro, false);
        if (_robot && _robot->Head) _robot->Head->LipsingAnimation(MediaPlayer->GetSoundDuration(kIntro));
    }
    // Comes after AddBox(true), which restarts the timer with its default delay; this call then
    // sets the delay meant for the first hint.
    RestartHintTimer(FirstHintDelay(kFirstHintDelay));
}

void LearnGamePage::OnNavigatedFrom() {
    // Cleared first, so that a WhileShown callback set off by the stops below finds the page
    // already hidden and does nothing.
    _isShown = false;
    _manipulation.Reset();
    _isSubscribed = false;
    // The timer carries the next step of a transformation, so it is stopped before it is destroyed
    // and cannot tick in between.
    if (DispatcherTimer* timer = _soundObjectTimer.Get()) {
        timer->Stop();
        engine::Destroy(timer);
    }
    StopHintTimer();
    // The robot is only brought to rest here. It is destroyed in OnNavigatedFromCompleted, so it
    // stays in the picture while the page is going away.
    if (game::RobotContainer* robot = _robot.Get()) {
        if (auto* lever = robot->Lever.Get()) lever->Stop();
        if (auto* head = robot->Head.Get()) head->Stop();
    }
    for (const auto& piece : Shapes) {
        if (piece) piece->Unload();
    }
    ShapesGamesPageBase::OnNavigatedFrom();
}

void LearnGamePage::OnNavigatedFromCompleted() {
    ShapesGamesPageBase::OnNavigatedFromCompleted();
    DestroyRobot();
}

// ------------------------------------------------------------------ the row of shapes

float LearnGamePage::ShapeWidth() const {
    const Shape* specimen = ShapeTemplate.Specimen();
    const engine::UITexture* view = specimen ? specimen->View.Get() : nullptr;
    return view ? static_cast<float>(view->Width()) : 0.0f;
}

// Builds the whole row outside its place and lets it ride in. The order of the shapes is shuffled,
// but the copies of one shape stay side by side. The lever's collider is off during the ride and
// comes back in the callback of a single piece, which also hides the roller hotspots and stops the
// belt sound.
void LearnGamePage::LayOutShapes() {
    RobotLever* lever = _robot && _robot->Lever ? _robot->Lever.Get() : nullptr;
    if (lever && lever->Collider) lever->Collider->SetEnabled(false);

    std::vector<std::string> names = ShapesTasks ? ShapesTasks->GetAllShapes() : std::vector<std::string>{};
    ListExtendedMethods::Shuffle(names);

    if (MediaPlayer) {
        MediaPlayer->SetVolume(kBottomConveyor, kBottomConveyorVolume);
        MediaPlayer->PlaySound(kBottomConveyor, false, true);
    }

    const float w = ShapeWidth();
    const int count = EachShapeCount * static_cast<int>(names.size());
    // The lever unlocks when the second piece has arrived (all arrive together); a row of one piece
    // unlocks it with that piece.
    const int unlockingPiece = std::min(1, count - 1);
    engine::SceneObject* container = ShapesContainer ? &ShapesContainer->GetSceneObject() : nullptr;
    int i = 0;
    for (const std::string& name : names) {
        if (!_shapeObjects.contains(name)) InitShapeObjects(name);
        for (int copy = 0; copy < EachShapeCount; ++copy, ++i) {
            Shape* piece = SceneObjectExtendetMethods::AddChildByComponent(container, ShapeTemplate);
            if (!piece) {
                engine::Log::Error("LearnGamePage: the shape template has no Shape");
                return;
            }
            piece->GetSceneObject().SetName("Shape" + std::to_string(i));
            piece->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
            // The row starts with the same spacing it will have at rest, its last piece one width
            // short of ShapeEnterX. The distance to RowX is therefore the same for each piece,
            // RowEndX + w - ShapeEnterX, and the gaps stay even on the way.
            piece->GetTransform().SetLocalPosition(
                {ShapeEnterX - static_cast<float>(count) * w + static_cast<float>(i) * w, ShapeY, 0.0f});
            std::function<void()> arrived;
            if (i == unlockingPiece) {
                arrived = WhileShown([](LearnGamePage& page) {
                    RobotLever* l = page._robot && page._robot->Lever ? page._robot->Lever.Get() : nullptr;
                    if (l && l->Collider) l->Collider->SetEnabled(true);
                    SetShown(page.RollerHotspots.Get(), false);
                    if (page.MediaPlayer) page.MediaPlayer->StopSound(kBottomConveyor);
                });
            }
            piece->MoveAnimate(RowX(i, count, w), std::move(arrived));

            std::vector<std::string>& objects = _shapeObjects[name];
            int& index = _shapeIndex[name];
            // Walks through the shuffled objects, so a shape shows each of its objects once before
            // one comes back. With 3 objects the index goes 0, 1, 2; the next step gives 3, which
            // wraps to 0 after a new shuffle. The index is kept between visits, so a new visit
            // goes on with the next object. A shape with no objects stays at 0, and its piece gets
            // an empty object name.
            ++index;
            if (index >= static_cast<int>(objects.size())) {
                index = 0;
                ListExtendedMethods::Shuffle(objects);
            }
            piece->Init(name, objects.empty() ? std::string() : objects[static_cast<std::size_t>(index)]);
            Shapes.emplace_back(piece);
        }
    }
    SetShown(RollerHotspots.Get(), true);
}

// Sends the remaining pieces to their places in the shorter row. As the row is anchored on the
// right, only those left of the gap really change place: with 4 pieces 100 wide and the second one
// gone, the first goes from RowEndX - 300 to RowEndX - 200, while the other two are given the
// places they already have.
void LearnGamePage::CloseGap() {
    if (Shapes.empty()) return;
    if (MediaPlayer) {
        MediaPlayer->SetVolume(kBottomConveyor, kBottomConveyorVolume);
        MediaPlayer->PlaySound(kBottomConveyor, false, true);
    }
    SetShown(RollerHotspots.Get(), true);
    const float w = ShapeWidth();
    const int n = static_cast<int>(Shapes.size());
    for (int i = 0; i < n; ++i) {
        Shape* piece = Shapes[static_cast<std::size_t>(i)].Get();
        if (!piece) continue;
        std::function<void()> arrived;
        // The front piece always has a way to go, since LoadActiveShape calls this only when some
        // other piece was taken. Its arrival therefore marks the end of the movement.
        if (i == 0) {
            arrived = WhileShown([](LearnGamePage& page) {
                SetShown(page.RollerHotspots.Get(), false);
                if (page.MediaPlayer) page.MediaPlayer->StopSound(kBottomConveyor);
            });
        }
        piece->MoveAnimate(RowX(i, n, w), std::move(arrived));
    }
}

// ------------------------------------------------------------------ boxes

void LearnGamePage::AddBox(bool isFirst) {
    engine::SceneObject* container = BoxesContainer ? &BoxesContainer->GetSceneObject() : nullptr;
    Box* box = SceneObjectExtendetMethods::AddChildByComponent(container, BoxTemplate);
    if (!box) {
        engine::Log::Error("LearnGamePage: the box template has no Box");
        return;
    }
    box->GetSceneObject().SetName("Box" + std::to_string(++_boxNumber));
    box->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (isFirst) {
        box->GetTransform().SetLocalPosition({BoxLoadingX, BoxY, 0.0f});
        RestartHintTimer();
    } else {
        box->GetTransform().SetLocalPosition({BoxEnterX, BoxY, 0.0f});
        if (auto* conveyor = Conveyor.Get()) conveyor->IsAnimate = true;
        if (MediaPlayer) {
            MediaPlayer->SetVolume(kTopConveyor, kTopConveyorVolume);
            MediaPlayer->PlaySound(kTopConveyor, false, true);
        }
        box->MoveAnimate(BoxLoadingX, WhileShown([](LearnGamePage& page) {
                             if (page.MediaPlayer) page.MediaPlayer->StopSound(kTopConveyor);
                             page.RestartHintTimer();
                             if (auto* conveyor = page.Conveyor.Get()) conveyor->IsAnimate = false;
                         }));
    }
    CurrentBox = engine::Handle<Box>(box);
    box->TapObjectAction = WhileShown([](LearnGamePage& page) { page.RestartHintTimer(); });
}

// ------------------------------------------------------------------ dragging

engine::Vector3 LearnGamePage::ToWorld(const engine::Vector3& screen) const {
    if (engine::Camera* camera = _mainCamera.Get()) return camera->ScreenToWorldPoint(screen);
    return engine::UICamera::ScreenToWorldPoint({screen.x, screen.y});
}

void LearnGamePage::OnManipulated(const std::vector<Pointer>& pointers) {
    Box* box = CurrentBox.Get();
    // Pieces can be picked or dragged only while an empty box stands still. Past this check
    // CurrentBox is known to exist, which PickShape and DragShape rely on when they use it
    // unchecked.
    if (!box || !box->IsEmpty || box->IsAnimatoinStarted) return;
    const RobotLever* lever = _robot && _robot->Lever ? _robot->Lever.Get() : nullptr;
    if (lever && lever->IsAnimated) return;
    if (!ActivShape) {
        PickShape(pointers);
    } else {
        DragShape(pointers);
    }
}

// Takes the first piece in row order whose collider bounds contain a pointer that is not being
// lifted; points on the edge count as inside. Pieces still moving are skipped, because the
// position saved here is the one BackToConveyor needs and must be a resting place. The pointer's
// id is kept, so other fingers cannot steer the drag.
void LearnGamePage::PickShape(const std::vector<Pointer>& pointers) {
    for (const Pointer& pointer : pointers) {
        if (pointer.Action() == PointerActionEnum::Up) continue;
        const engine::Vector3 world = ToWorld(pointer.Position());
        for (const auto& handle : Shapes) {
            Shape* piece = handle.Get();
            if (!piece || piece->IsAnimationStart || !piece->Collider) continue;
            const auto bounds = piece->Collider->WorldBounds();
            if (world.x < bounds.min.x || world.x > bounds.max.x || world.y < bounds.min.y ||
                world.y > bounds.max.y) {
                continue;
            }
            // Both the running hint and the pending one go, so no hint plays while a piece is
            // being dragged.
            StopHint();
            StopHintTimer();
            ActivShape = handle;
            piece->SaveConveyorPosition();
            piece->SaveHookDelta(world);
            CurrentBox->ShowSilhouette(*piece);
            _activPointerId = pointer.Id();
            return;
        }
    }
}

// Follows only the pointer that picked the piece. The piece drops into the box as soon as it is
// near enough, without waiting for the release. A pointer that is lifted, or no longer reported at
// all, ends the drag and sends the piece back.
void LearnGamePage::DragShape(const std::vector<Pointer>& pointers) {
    Shape* piece = ActivShape.Get();
    const Pointer* pointer = nullptr;
    for (const Pointer& p : pointers) {
        if (p.Id() == _activPointerId) pointer = &p;
    }
    if (pointer && pointer->Action() != PointerActionEnum::Up) {
        piece->MoveTo(ToWorld(pointer->Position()));
        // LoadActiveShape destroys the piece and clears ActivShape, so nothing may touch the piece
        // after this call.
        if (piece->Nearly(*CurrentBox) && CurrentBox->IsEmpty) LoadActiveShape();
        return;
    }
    CurrentBox->HideSilhouette();
    piece->BackToConveyor();
    ActivShape = {};
    RestartHintTimer();
}

// Moves the dragged piece's content into the box and takes the piece out of the row. The order
// matters: SetShape reads the piece before it is destroyed, and the row is searched with
// ActivShape before that handle is cleared.
void LearnGamePage::LoadActiveShape() {
    Shape* piece = ActivShape.Get();
    if (MediaPlayer) MediaPlayer->PlaySound(kShapePlaced, false);
    CurrentBox->SetShape(*piece);
    // Must be worked out before the erase, which changes the front of the row. Taking the front
    // piece leaves no gap, because the others already stand at their places counted from the
    // right; this also covers the very last piece.
    const bool wasNotFirst = Shapes.empty() || Shapes.front() != ActivShape;
    std::erase(Shapes, ActivShape);
    engine::Destroy(&piece->GetSceneObject());
    CurrentBox->HideSilhouette();
    ActivShape = {};
    if (wasNotFirst) CloseGap();
    if (IsFirstLeverHint) {
        // The first loaded box gets its hint with no delay, which shows a new player that the
        // lever comes next.
        RestartHintTimer(milliseconds(0));
        IsFirstLeverHint = false;
        return;
    }
    RestartHintTimer();
}

// ------------------------------------------------------------------ the lever and the transformation

void LearnGamePage::LeverPressCheck() {
    const Box* box = CurrentBox.Get();
    if (box && box->IsEmpty && !box->IsAnimatoinStarted) {
        RestartHintTimer();
    } else {
        StopHint();
        StopHintTimer();
    }
}

void LearnGamePage::LeverPulled() {
    Box* box = CurrentBox.Get();
    // Two flags are needed. The page's own covers the whole transformation, including the spoken
    // lines during which the box itself stands still; the box's covers a new box still riding in
    // after the page's flag has been cleared.
    if (!box || _isAnimationStarted || box->IsAnimatoinStarted) return;
    // Pulling the lever with nothing loaded does not start the robot; it shows at once how to drag
    // a piece.
    if (box->IsEmpty) {
        RestartHintTimer();
        ShowDragHint();
        return;
    }
    StartTransformation();
}

// Takes the loaded box through a chain in which each step starts the next: a ride to
// BoxTransformX, the line naming the shape, the change into the object, the line naming the
// object, then the ride to BoxParkedX while a new box comes in. The box is captured as a handle
// and checked in each step, since it may be destroyed while a step is waiting.
void LearnGamePage::StartTransformation() {
    Box* box = CurrentBox.Get();
    _isAnimationStarted = true;
    RobotHead* head = _robot && _robot->Head ? _robot->Head.Get() : nullptr;
    if (head) {
        head->LeverAnimation();
        head->LoaderAnimation(true);
    }
    // The loaded piece has already left Shapes, so an empty row means that this box is the last.
    // The answer is carried along the chain to the parked callback, which ends the activity.
    const bool isLast = Shapes.empty();

    if (auto* conveyor = Conveyor.Get()) conveyor->IsAnimate = true;
    if (MediaPlayer) {
        MediaPlayer->SetVolume(kTopConveyor, kTopConveyorVolume);
        MediaPlayer->PlaySound(kTopConveyor, false, true);
    }

    if (Box* previous = PrevBox.Get()) {
        engine::Handle<Box> leaving(previous);
        // Not wrapped in WhileShown: it touches only the box itself, which should be removed even
        // if the page has been left by then.
        previous->MoveAnimate(BoxLeaveX, [leaving] {
            if (leaving) engine::Destroy(&leaving->GetSceneObject());
        });
    }

    engine::Handle<Box> current(box);
    box->MoveAnimate(
        BoxTransformX, WhileShown([current, isLast](LearnGamePage& page) {
            if (!current) return;
            if (page.MediaPlayer) page.MediaPlayer->StopSound(kTopConveyor);
            if (auto* conveyor = page.Conveyor.Get()) conveyor->IsAnimate = false;
            RobotHead* h = page._robot && page._robot->Head ? page._robot->Head.Get() : nullptr;
            if (h) h->LoaderAnimation(false);

            auto afterObjectLine = [current, isLast](LearnGamePage& p) {
                if (!current) return;
                RobotHead* robotHead = p._robot && p._robot->Head ? p._robot->Head.Get() : nullptr;
                if (robotHead) robotHead->LoaderAnimation(true);
                // The finished box is handed over before AddBox makes the new CurrentBox. From
                // here LeverPulled is held back by the new box's own ride instead of the page's
                // flag.
                p.PrevBox = current;
                p.CurrentBox = {};
                p._isAnimationStarted = false;
                current->MoveAnimate(BoxParkedX, p.WhileShown([current, isLast](LearnGamePage& q) {
                    RobotHead* parkedHead = q._robot && q._robot->Head ? q._robot->Head.Get() : nullptr;
                    if (parkedHead) parkedHead->LoaderAnimation(false);
                    // The box can be tapped only once it is parked, after its ride has ended.
                    if (current) current->EnableButton();
                    if (isLast) q.FinishActivity();
                }));
                p.AddBox(false);
            };

            auto afterShapeLine = [current, afterObjectLine](LearnGamePage& p) {
                if (!current) return;
                RobotHead* robotHead = p._robot && p._robot->Head ? p._robot->Head.Get() : nullptr;
                if (robotHead) robotHead->DelightAnimation();
                if (p.MediaPlayer) p.MediaPlayer->PlaySound(kTransformation, false);
                const int k = engine::Random::Range(1, 5);
                current->AnimateMakeShape(
                    current->ObjectName, p.WhileShown([current, k, afterObjectLine](LearnGamePage& q) {
                        if (!current) return;
                        q.Speech(std::string(kRobotVoice) + "learning_object_" + std::to_string(k),
                                 kRobotVoice + current->ObjectName, kObjectSpeechDelay,
                                 q.WhileShown(afterObjectLine));
                    }));
            };

            page.Speech(std::string(kRobotVoice) + "object", kRobotVoice + current->ShapeName,
                        milliseconds(0), page.WhileShown(afterShapeLine));
        }));
}

// Plays two sounds as one line, moves the robot's mouth for as long, and runs then when the time
// is up. The wait is the line's duration plus the delay: 1200 ms of sound with a delay of 700 ms
// gives 1900 ms. Without a MediaPlayer the duration is 0, but the timer still ticks, so the
// transformation does not get stuck. Only one line is pending at a time; a new call drops the
// older one together with its then.
void LearnGamePage::Speech(const std::string& first, const std::string& second, milliseconds delay,
                           std::function<void()> then) {
    if (DispatcherTimer* old = _soundObjectTimer.Get()) {
        old->Stop();
        engine::Destroy(old);
    }
    milliseconds duration{0};
    const std::vector<std::string> line{first, second};
    if (MediaPlayer) {
        MediaPlayer->PlaySoundsLine(delay, line);
        duration = MediaPlayer->GetSoundLineDuration(line);
    }
    if (_robot && _robot->Head) _robot->Head->LipsingAnimation(duration + delay);
    DispatcherTimer& timer = GetSceneObject().AddComponent<DispatcherTimer>();
    timer.Interval = duration + delay;
    timer.IsLooped = false;
    _subscriptions += timer.Tick.Subscribe([then = std::move(then)](DispatcherTimer&) {
        if (then) then();
    });
    _soundObjectTimer = engine::Handle<DispatcherTimer>(timer);
    timer.Begin();
}

void LearnGamePage::FinishActivity() {
    // The sound's duration is passed on to the score screen; without a MediaPlayer it is 0.
    const milliseconds duration = MediaPlayer ? MediaPlayer->PlayCorrectSound() : milliseconds(0);
    ShowScoreScreen(duration);
}

// ------------------------------------------------------------------ hints

void LearnGamePage::ShowHint() {
    const Box* box = CurrentBox.Get();
    if (!box) return;
    if (box->IsEmpty) {
        ShowDragHint();
    } else {
        ShowLeverHint();
    }
}

// Shows a hand carrying a half-transparent copy of the last piece in the row to the box's
// silhouette. The real piece is not touched, so it can be picked up while the hint plays. With no
// pieces left there is nothing to show, and the hints are stopped.
void LearnGamePage::ShowDragHint() {
    if (Shapes.empty()) {
        StopHint();
        StopHintTimer();
        return;
    }
    QuillfernLib::HandHint::DragHandHint* hint = DragHandHint.Get();
    const Shape* piece = Shapes.back().Get();
    const engine::UITexture* view = piece ? piece->View.Get() : nullptr;
    const engine::UITexture* silhouette =
        CurrentBox && CurrentBox->Silhouette ? CurrentBox->Silhouette.Get() : nullptr;
    if (!hint || !view || !silhouette) return;

    // Removes the copy of an earlier hint first, as _handHintObj can remember only one.
    DestroyHandHintObject();
    engine::Transform* outer = hint->GetTransform().Parent();
    engine::SceneObject& copy =
        engine::SceneObject::Create("HintShape", outer ? &outer->GetSceneObject() : nullptr);
    auto& picture = copy.AddComponent<engine::UITexture>();
    picture.SetMainTexture(view->MainTexture());
    picture.SetPivot(view->GetPivot());
    picture.SetDimensions(view->Width(), view->Height());
    // Just behind the hand that carries it.
    int handDepth = view->Depth();
    if (const auto* hand = hint->GetSceneObject().GetComponentInChildren<engine::UIWidget>())
        handDepth = hand->Depth();
    picture.SetDepth(handDepth - 1);
    picture.SetAlpha(kHintCopyAlpha);
    const float w = static_cast<float>(view->Width());
    const float h = static_cast<float>(view->Height());
    copy.GetTransform().SetLocalPosition({w / 2.0f, -h / 2.0f, 0.0f});
    copy.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    _handHintObj = engine::Handle<engine::SceneObject>(copy);

    engine::Handle<engine::UITexture> carried(picture);
    // When the hand lets go, the copy fades from its present alpha to 0 and then destroys itself.
    // The callbacks hold a handle to the copy's picture, because StopHint or a new hint may
    // destroy it in the middle of the fade. The storyboard sits on the copy and goes with it.
    hint->Unpressed = [carried] {
        if (!carried) return;
        auto& storyboard = carried->GetSceneObject().AddComponent<QuillfernLib::Animations::Storyboard>();
        auto& fade = storyboard.Add<QuillfernLib::Animations::DoubleAnimation>();
        fade.From = carried->Alpha();
        fade.To = 0.0f;
        fade.Duration = kHintCopyFade;
        fade.Tick
            .Subscribe([carried](float a) {
                if (carried) carried->SetAlpha(a);
            })
            .Forever();
        storyboard.Completed
            .Subscribe([carried](QuillfernLib::Animations::Storyboard&) {
                if (carried) engine::Destroy(&carried->GetSceneObject());
            })
            .Forever();
        storyboard.Begin();
    };

    const engine::Vector3 at = view->GetTransform().Position();
    // Half the world scale, so that s * w is half the piece's width in world units: 200 wide at
    // scale 0.01 gives 1. The path begins that far left of and above the piece's position, which
    // mirrors the copy's local offset of half a width right and half a height down.
    const float s = view->GetTransform().LossyScale().x / 2.0f;
    const engine::Vector3 to = silhouette->GetTransform().Position();
    hint->Init({at.x - s * w, at.y + s * h}, {to.x, to.y}, kDragHintSeconds, nullptr, false);
    hint->Play();
}

void LearnGamePage::ShowLeverHint() {
    QuillfernLib::HandHint::DragHandHint* hint = DragHandHint.Get();
    const RobotLever* lever = _robot && _robot->Lever ? _robot->Lever.Get() : nullptr;
    const engine::UISprite* handle = lever ? lever->Handle.Get() : nullptr;
    if (!hint || !handle) return;
    const engine::Vector3 at = handle->GetTransform().Position();
    // Half the handle's world width to the right of its position, so the hand does not cover the
    // middle of the handle. The stroke then runs straight down, from 0.1 above the handle's
    // position to 0.2 below it.
    const float x = at.x + handle->GetTransform().LossyScale().x * static_cast<float>(handle->Width()) / 2.0f;
    hint->Init({x, at.y + 0.1f}, {x, at.y - 0.2f}, kLeverHintSeconds, nullptr, false);
    hint->Play();
}

void LearnGamePage::DestroyHandHintObject() {
    if (engine::SceneObject* copy = _handHintObj.Get()) engine::Destroy(copy);
    _handHintObj = {};
}

// The hand is stopped before the copy is destroyed, so it does not go on carrying a picture that
// is gone.
void LearnGamePage::StopHint() {
    if (auto* hint = DragHandHint.Get()) hint->Stop();
    DestroyHandHintObject();
}

const engine::FieldTable& LearnGamePage::Fields() const {
    // Built once, on the first call, on top of the base page's table. The names are given as text,
    // so renaming a member does not rename its field; _isAnimationStarted is listed without its
    // underscore.
    static const auto table = engine::FieldTable::Of<LearnGamePage>(&ShapesGamesPageBase::Fields())
                                  .Add("EachShapeCount", &LearnGamePage::EachShapeCount)
                                  .Add("IsFirstLeverHint", &LearnGamePage::IsFirstLeverHint)
                                  .Add("IsAnimationStarted", &LearnGamePage::_isAnimationStarted)
                                  .Add("CurrentBox", &LearnGamePage::CurrentBox)
                                  .Add("PrevBox", &LearnGamePage::PrevBox)
                                  .Add("ActivShape", &LearnGamePage::ActivShape);
    return table;
}

}  // namespace game
