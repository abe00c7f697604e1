/*
 * Runs a round of the sorting game: it fills the wheel with shapes, stands objects on the ground
 * slots and turns pointer reports into drags. A right answer goes from CorrectAnswer through the
 * object's hop to ObjectLoaded, which turns the wheel or ends the game, then fills the freed slot.
 * Dragging is refused while the wheel turns or an object moves by itself. Awake must have recorded
 * the slots before OnNavigatedTo uses them, and OnNavigatedToCompleted sets the scale that
 * converts screen points. Taps and the hint run beside this path and share the hint timer with it.
 */
#include "game/Pages/SortGame/SortGamePage.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "QuillfernLib/Animations/DoubleAnimation.h"
#include "QuillfernLib/Animations/Storyboard.h"
#include "QuillfernLib/HandHint/DragHandHint.h"
#include "QuillfernLib/Input/PointerManipulationReporterBase.h"
#include "QuillfernLib/Layout/Widgets/Scaler.h"
#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "QuillfernLib/ProgressTools/Widgets/ProgressBar.h"
#include "QuillfernLib/StandardClassesExtended/ListExtendedMethods.h"
#include "QuillfernLib/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/SortGame/Cabin.h"
#include "game/Pages/SortGame/FerrisWheel.h"
#include "game/Pages/SortGame/ItemAnswer.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/ShapesTasks.h"
#include "game/Scripts/SoundName.h"

namespace game {

namespace {

using QuillfernLib::Input::Pointer;
using QuillfernLib::Input::PointerActionEnum;
using QuillfernLib::StandardClassesExtended::ListExtendedMethods;
using QuillfernLib::StandardClassesExtended::SceneObjectExtendetMethods;
using std::chrono::milliseconds;

constexpr const char* kIntro = "carousel_intro";
constexpr const char* kFinish = "carousel_finish";
constexpr const char* kWrongCabin = "incorrect_car";
constexpr const char* kItemLoaded = "SoundEffects/SortActivity/item_gets_loaded";

// The hint: the hand carries a faint copy of the object from its middle to just above the gondola.
constexpr float kHintMoveSeconds = 1.0f;
// In world units, as it is added to the gondola's world position.
constexpr float kHintTargetLift = 0.15f;
constexpr float kHintCopyAlpha = 0.75f;
constexpr int kHintCopyDepth = -1;
constexpr float kHintCopyOffsetX = 46.0f;
constexpr milliseconds kHintCopyFade{300};

// Unscaled time, so the gap between taps stays the same when the game's time scale changes.
float Now() {
    return engine::Time::unscaledTime();
}

}  // namespace

SortGamePage::SortGamePage() {
    HintEverySecs = 3.0f;
}

void SortGamePage::Awake() {
    ShapesGamesPageBase::Awake();
    if (ShapesTasks) _possibleShapeNames = ShapesTasks->GetAllShapes();
    // The placeholders in the scene only mark the slots: their positions are copied and their
    // parent is remembered before they are removed.
    _answersPositions.clear();
    for (const auto& placeholder : ItemAnswers) {
        if (placeholder) _answersPositions.push_back(placeholder->GetTransform().LocalPosition());
    }
    if (!ItemAnswers.empty() && ItemAnswers.front()) {
        _answersContainer =
            engine::Handle<engine::SceneObject>(ItemAnswers.front()->GetSceneObject().Parent());
    }
    ItemAnswers.clear();
    SceneObjectExtendetMethods::RemoveAllChild(_answersContainer.Get());
    if (auto* wheel = FerrisWheel.Get()) {
        // A handle, so the wheel can outlive the page without calling into it.
        engine::Handle<SortGamePage> self(this);
        wheel->OnCabinTap = [self](Cabin& cabin) {
            if (self) self->OnCabinTap(cabin);
        };
    }
}

// Strings together shuffled rounds of all shapes, each without the shape just before it, so
// neighbours differ, and closes with a round that also leaves out the first shape, as the ring
// joins its ends. With 5 shapes and a count of 15 the rounds bring the length to 5, 9 and 13; the
// closing 3 or 4 shapes make 16 or 17, cut to 15.
std::vector<std::string> SortGamePage::ChooseCabinShapes(const std::vector<std::string>& allShapes,
                                                         int count) {
    std::vector<std::string> sequence;
    if (allShapes.empty() || count <= 0) return sequence;
    const int shapes = static_cast<int>(allShapes.size());
    // The closing round loses at most two shapes, so it adds at least shapes - 2. Stopping at
    // count - shapes + 2 or more therefore leaves enough to reach `count`.
    while (static_cast<int>(sequence.size()) < count - shapes + 2) {
        std::vector<std::string> round = allShapes;
        ListExtendedMethods::Shuffle(round);
        // A catalogue of one shape has no other shape to follow it with: repeat it rather than
        // add nothing for ever.
        if (!sequence.empty() && shapes > 1) std::erase(round, sequence.back());
        sequence.insert(sequence.end(), round.begin(), round.end());
    }
    std::vector<std::string> closing = allShapes;
    if (!sequence.empty()) {
        const std::string last = sequence.back();
        const std::string first = sequence.front();
        std::erase(closing, last);
        std::erase(closing, first);
    }
    sequence.insert(sequence.end(), closing.begin(), closing.end());
    // The rounds can overshoot: a single shape with a count of 15 is repeated 16 times before the
    // loop ends.
    if (static_cast<int>(sequence.size()) > count) sequence.resize(static_cast<std::size_t>(count));
    return sequence;
}

// Keeps the game solvable: if the next cabin's shape is not on the ground, the new object must
// have it. Otherwise a shape that is not on the ground is drawn at random. With a square and a
// circle left, a next cabin of star gives star, while circle gives some shape other than those
// two.
std::string SortGamePage::ReplacementShape(const std::vector<std::string>& allShapes,
                                           const std::vector<std::string>& remainingShapes,
                                           const std::string& nextCabinShape) {
    const auto taken = [&remainingShapes](const std::string& shape) {
        return std::find(remainingShapes.begin(), remainingShapes.end(), shape) != remainingShapes.end();
    };
    if (!taken(nextCabinShape)) return nextCabinShape;
    std::vector<std::string> free;
    for (const std::string& shape : allShapes) {
        if (!taken(shape)) free.push_back(shape);
    }
    // More objects than shapes: any shape will do.
    if (free.empty()) free = allShapes;
    // With an empty catalogue there is nothing to draw from, and the cabin's shape comes back as
    // it is.
    return free.empty() ? nextCabinShape : ListExtendedMethods::GetRandomItem(free);
}

// Moves the origin to the screen's centre and then undoes the scale. On a 1920 by 1200 screen at
// scale 0.5, the point (1440, 900) becomes (960, 600).
engine::Vector2 SortGamePage::ToGamePosition(const engine::Vector3& screen, engine::Vector2 screenSize,
                                             float scale) {
    // A scale of zero counts as 1, to keep the division valid.
    if (scale == 0.0f) scale = 1.0f;
    return {(screen.x - screenSize.x / 2) / scale, (screen.y - screenSize.y / 2) / scale};
}

engine::Vector2 SortGamePage::GamePosition(const Pointer& pointer) const {
    return ToGamePosition(
        pointer.Position(),
        {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())},
        _scaleCoeff);
}

void SortGamePage::OnNavigatedTo(const QuillfernLib::Pages::NavigationArgs& arg) {
    ShapesGamesPageBase::OnNavigatedTo(arg);
    // The wheel is filled before SetUpObjects, which asks it for the shape of the bottom cabin.
    if (auto* wheel = FerrisWheel.Get()) wheel->Init(ChooseCabinShapes(_possibleShapeNames, wheel->CountCar));
    _isGameFinished = false;
    ActivAnswer = {};
    SetUpObjects();
    // One subscription per visit: a second one would handle each report twice. OnNavigatedFrom
    // clears the flag again.
    if (auto* reporter = ManipulationReporter.Get(); reporter && !_manipulationSubscribed) {
        engine::Handle<SortGamePage> self(this);
        _manipulation =
            reporter->Manipulated.Subscribe([self](QuillfernLib::Input::PointerManipulationReporterBase&,
                                                   const std::vector<Pointer>& pointers) {
                if (self) self->OnManipulated(pointers);
            });
        _manipulationSubscribed = true;
    }
}

void SortGamePage::SetUpObjects() {
    _objectsLikeShapes.clear();
    _objectsListIndexes.clear();
    for (const std::string& shape : _possibleShapeNames) {
        std::vector<std::string> objects =
            ShapesTasks ? ShapesTasks->GetObjectsLikeShape(shape) : std::vector<std::string>{};
        // Shuffled once per game and then read in order through the index, so an object comes back
        // only after the others of its shape have been used.
        ListExtendedMethods::Shuffle(objects);
        _objectsLikeShapes[shape] = std::move(objects);
        _objectsListIndexes[shape] = 0;
    }

    ItemAnswers.clear();
    if (engine::SceneObject* container = _answersContainer.Get()) {
        // The old objects give their pictures back now: the new ones may show the same pictures.
        for (engine::SceneObject* child : container->Children()) child->SetActive(false);
        SceneObjectExtendetMethods::RemoveAllChild(container);
    }

    // Without a wheel or a cabin at the bottom the ground stays empty.
    const Cabin* bottom = FerrisWheel ? FerrisWheel->GetCurrentCabin() : nullptr;
    if (!bottom) return;
    std::vector<std::string> others;
    for (const std::string& shape : _possibleShapeNames) {
        if (shape != bottom->ShapeName) others.push_back(shape);
    }
    ListExtendedMethods::Shuffle(others);
    // The bottom cabin's shape goes in first, so the limit of GroundSlots cannot cut it off. The
    // shuffle afterwards hides which object it is. The others exclude this shape, so the set holds
    // it once.
    std::vector<std::string> shapes{bottom->ShapeName};
    for (std::size_t i = 0; i < others.size() && shapes.size() < GroundSlots; ++i)
        shapes.push_back(others[i]);
    ListExtendedMethods::Shuffle(shapes);

    for (std::size_t i = 0; i < shapes.size() && i < _answersPositions.size(); ++i) {
        CreateObject(shapes[i], _answersPositions[i]);
    }
}

ItemAnswer* SortGamePage::CreateObject(const std::string& shapeName, const engine::Vector3& slot) {
    ItemAnswer* item =
        SceneObjectExtendetMethods::AddChildByComponent(_answersContainer.Get(), ItemAnswerTemplate);
    if (!item) {
        engine::Log::Error("SortGamePage: the object template has no ItemAnswer");
        return nullptr;
    }
    // operator[] adds an empty entry for a shape that is not in the map, and the object name is
    // then an empty string.
    const std::vector<std::string>& objects = _objectsLikeShapes[shapeName];
    int& used = _objectsListIndexes[shapeName];
    // The index only ever grows and is wrapped here: with 3 objects the fourth request takes the
    // first again. `used` is a reference, so the increment below is remembered.
    const std::string object =
        objects.empty() ? std::string() : objects[static_cast<std::size_t>(used) % objects.size()];
    ++used;
    item->Init(shapeName, object);
    item->GetTransform().SetLocalPosition(slot);
    // Starts at nothing, so the object is not seen at full size before the first tick of its
    // appearance. z stays 1, as in the animation itself.
    item->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    // AnimateToStart eases with this curve, so the piece needs it before its first drag ends.
    item->MoveToStartCurve = MoveToStartCurve;
    ItemAnswers.emplace_back(item);
    item->AppearanceAnimation();
    if (auto* button = item->ButtonSimple.Get()) {
        // The subscription is permanent, so it holds handles and does nothing once the page or the
        // piece has gone.
        engine::Handle<SortGamePage> self(this);
        engine::Handle<ItemAnswer> tapped(item);
        button->Click
            .Subscribe([self, tapped](QuillfernLib::Pages::UIButtonSimpleBase&) {
                if (self && tapped) self->OnItemTap(*tapped);
            })
            .Forever();
    }
    return item;
}

void SortGamePage::OnItemTap(ItemAnswer& item) {
    const float now = Now();
    // An ignored tap does not renew the time, so steady quick tapping still gets a name each time
    // TapRepeatSeconds have passed.
    if (now - _itemTapTime < TapRepeatSeconds) return;
    _itemTapTime = now;
    if (!item.IsSnapped && MediaPlayer) MediaPlayer->PlaySoundsLine({SoundName::Object, item.ObjectName});
}

void SortGamePage::OnCabinTap(Cabin& cabin) {
    // Comes before the checks: even a tap that stays silent shows that the child is active and
    // puts the hint off.
    RestartHintTimer();
    const float now = Now();
    if (now - _cabinTapTime < TapRepeatSeconds) return;
    _cabinTapTime = now;
    if (cabin.IsFull) return;
    if (MediaPlayer) MediaPlayer->PlaySoundsLine({SoundName::Object, cabin.ShapeName});
}

void SortGamePage::OnNavigatedToCompleted() {
    ShapesGamesPageBase::OnNavigatedToCompleted();
    // Stays zero without a media player, so the first hint then has no intro to wait for.
    milliseconds intro{0};
    if (MediaPlayer) {
        MediaPlayer->PlaySound(kIntro);
        intro = MediaPlayer->GetSoundDuration(kIntro);
    }
    RestartHintTimer(FirstHintDelay(intro));
    if (auto* scaler = GameScaler.Get()) _scaleCoeff = scaler->ScaledSize().x;
    // The scale is a divisor both here and in ToGamePosition, so a missing or non-positive one is
    // replaced by 1.
    if (_scaleCoeff <= 0.0f) _scaleCoeff = 1.0f;
    // Shared by all pieces for limiting drags: 1536 pixels at scale 0.8 are 1920 game units.
    ItemAnswer::ScaledScreenSize = {static_cast<float>(engine::Screen::width()) / _scaleCoeff,
                                    static_cast<float>(engine::Screen::height()) / _scaleCoeff};
    if (auto* bar = ProgressBar.Get()) bar->DrawProgressItems();
}

// One moving piece is enough to hold up the dragging of all the others, a new object still growing
// in included.
bool SortGamePage::AnyObjectAnimating() const {
    return std::any_of(ItemAnswers.begin(), ItemAnswers.end(),
                       [](const engine::Handle<ItemAnswer>& item) { return item && item->IsAnimationRun; });
}

void SortGamePage::StartDrag(const std::vector<Pointer>& pointers) {
    std::vector<const Pointer*> down;
    for (const Pointer& pointer : pointers) {
        // Any action but Up counts, so a finger already on the screen can also pick up an object
        // by sliding onto it.
        if (pointer.Action() != PointerActionEnum::Up) down.push_back(&pointer);
    }
    if (down.empty()) return;
    // Where two objects overlap, the one earlier in ItemAnswers is taken, whichever finger touches
    // it.
    for (const auto& handle : ItemAnswers) {
        ItemAnswer* item = handle.Get();
        if (!item || item->IsSnapped) continue;
        for (const Pointer* pointer : down) {
            const engine::Vector2 at = GamePosition(*pointer);
            if (!item->IsNearly(at)) continue;
            // Both flags are cleared for each drag, so the wrong-answer sound and the wrong-cabin
            // line can each be heard once per drag.
            _incorrectAnswerSounded = false;
            _incorrectCabinHintSounded = false;
            _activPointerId = pointer->Id();
            ActivAnswer = handle;
            // The hint gives way at once, so the hand and its copy do not move about beside the
            // real object.
            StopHintTimer();
            StopHint();
            item->UpDepth();
            // Fixed for the whole drag; OnManipulated adds it to the finger's position.
            _hookDelta = item->GetHook(at);
            return;
        }
    }
}

// Each report is handled in order: pick an object up if none is held, let it go if its finger has
// left, otherwise move it and compare it with the cabins. The answer is judged during the
// movement, so the child need not lift the finger over the gondola.
void SortGamePage::OnManipulated(const std::vector<Pointer>& pointers) {
    if (_isGameFinished) return;
    game::FerrisWheel* wheel = FerrisWheel.Get();
    if (!wheel || wheel->IsAnimationStarted || AnyObjectAnimating()) return;

    // A successful pick-up carries straight on below, so the same report already moves the object.
    if (!ActivAnswer) StartDrag(pointers);
    ItemAnswer* item = ActivAnswer.Get();
    if (!item) return;

    const auto held = std::find_if(pointers.begin(), pointers.end(),
                                   [this](const Pointer& p) { return p.Id() == _activPointerId; });
    // A finger that is missing from the report counts as lifted; otherwise the object would hang
    // in the air with nobody holding it.
    if (held == pointers.end() || held->Action() == PointerActionEnum::Up) {
        item->AnimateToStart();
        ActivAnswer = {};
        RestartHintTimer();
        return;
    }

    item->MoveTo(GamePosition(*held) + _hookDelta);
    Cabin* bottom = wheel->GetCurrentCabin();
    const engine::UISprite* bottomBox = bottom ? bottom->Box.Get() : nullptr;
    if (bottomBox && item->IsNearlyBox(bottomBox->GetTransform())) {
        // Compared by shape alone, so any object of the right shape fits, whatever its name.
        if (item->ShapeName == bottom->ShapeName) {
            CorrectAnswer(*item, *bottom);
            RestartHintTimer();
            ActivAnswer = {};
            return;
        }
        engine::Log::Info("IncorrectAnswer");
        // Reports keep coming while the object stays over the gondola, and the flag keeps the
        // sound from starting again with each of them.
        if (!_incorrectAnswerSounded) {
            _incorrectAnswerSounded = true;
            if (MediaPlayer) MediaPlayer->PlayIncorrectSound();
        }
        return;
    }
    // Reached only when the object is not at the bottom gondola. Cabins that are already full are
    // passed over, so touching one brings no wrong-cabin line.
    for (const auto& cabin : wheel->Cabins) {
        if (!cabin || cabin->IsFull) continue;
        const engine::UISprite* box = cabin->Box.Get();
        if (!box || !item->IsNearlyBox(box->GetTransform())) continue;
        if (!_incorrectCabinHintSounded) {
            _incorrectCabinHintSounded = true;
            if (MediaPlayer) MediaPlayer->PlaySound(kWrongCabin);
        }
        return;
    }
}

void SortGamePage::CorrectAnswer(ItemAnswer& item, Cabin& cabin) {
    engine::Log::Info("CorrectAnswer");
    // Whatever the child set off before (the object's or a cabin's name, or the wrong-cabin line from
    // passing another cabin on the way down) gives way: the praise is not spoken over it.
    if (MediaPlayer) MediaPlayer->StopAllSounds();
    // The hop takes 600 ms, in which the page may go away, so the callback checks both handles
    // before it uses them.
    engine::Handle<SortGamePage> self(this);
    engine::Handle<ItemAnswer> loaded(item);
    item.DropToBox(cabin, [self, loaded] {
        if (self && loaded) self->ObjectLoaded(*loaded);
    });
}

// Called when the hop has ended. The order matters: progress and sound come first, then the loaded
// piece leaves the list, and only then is the new shape chosen from what is left on the ground.
void SortGamePage::ObjectLoaded(ItemAnswer& item) {
    game::FerrisWheel* wheel = FerrisWheel.Get();
    if (!wheel) return;
    auto* bar = ProgressBar.Get();
    // Tested before any turn is started, while the index still names the cabin just loaded.
    if (wheel->IsLastCabin()) {
        _isGameFinished = true;
        if (bar) bar->FillProgress(1.0f, true);
        const std::vector<std::string> line{kItemLoaded, kFinish};
        if (MediaPlayer) {
            MediaPlayer->PlaySoundsLine(line);
            ShowScoreScreen(MediaPlayer->GetSoundLineDuration(line));
        } else {
            ShowScoreScreen(milliseconds(0));
        }
    } else {
        // The index counts from 0, so the first load gives 1, and with 15 cabins the bar goes to
        // 1/15.
        const int loadedCount = wheel->IndexCurrentCabin + 1;
        const std::vector<std::string> line{kItemLoaded,
                                            game::MediaPlayer::GetCorrectSoundFileNameByIndex(loadedCount)};
        milliseconds duration{0};
        if (MediaPlayer) {
            MediaPlayer->PlaySoundsLine(line);
            duration = MediaPlayer->GetSoundLineDuration(line);
        }
        // The wheel waits until the praise has been spoken; without a media player it turns at
        // once.
        wheel->ShowNextCabin(duration);
        if (bar)
            bar->FillProgress(static_cast<float>(loadedCount) / static_cast<float>(wheel->CountCar), true);
    }

    // Copied before the piece is destroyed, because the new object takes over the same slot.
    const engine::Vector3 slot = item.GetTransform().LocalPosition();
    // Removed from the list first, so the loaded shape no longer counts as lying on the ground.
    // Handles that have become empty go too.
    std::erase_if(ItemAnswers,
                  [&item](const engine::Handle<ItemAnswer>& h) { return !h || h.Get() == &item; });
    // The picture survives this: DropToBox made it a child of the gondola, so it rides on with the
    // cabin.
    engine::Destroy(&item.GetSceneObject());
    std::vector<std::string> remaining;
    for (const auto& other : ItemAnswers) {
        if (other) remaining.push_back(other->ShapeName);
    }
    // The index rises only when the turn ends, so this is the cabin now on its way down. After the
    // last cabin it wraps to cabin 0, and the slot is filled then as well.
    const Cabin* next = wheel->GetNextCabin();
    const std::string nextShape = next ? next->ShapeName : std::string();
    CreateObject(ReplacementShape(_possibleShapeNames, remaining, nextShape), slot);
}

void SortGamePage::DestroyHintCopy() {
    // The copy may already have destroyed itself after its fade, in which case the handle is
    // empty.
    if (engine::SceneObject* copy = _handHintObj.Get()) engine::Destroy(copy);
    _handHintObj = {};
}

void SortGamePage::ShowHint() {
    if (_isGameFinished) return;
    game::FerrisWheel* wheel = FerrisWheel.Get();
    QuillfernLib::HandHint::DragHandHint* hint = DragHandHint.Get();
    Cabin* cabin = wheel ? wheel->GetCurrentCabin() : nullptr;
    if (!cabin || !hint) return;
    // Looks for an object that would be a right answer now; with none on the ground no hint is
    // shown.
    const auto match =
        std::find_if(ItemAnswers.begin(), ItemAnswers.end(), [cabin](const engine::Handle<ItemAnswer>& item) {
            return item && item->ShapeName == cabin->ShapeName;
        });
    if (match == ItemAnswers.end()) return;
    ItemAnswer& item = **match;
    const engine::UITexture* picture = item.Item.Get();
    const engine::UISprite* box = cabin->Box.Get();
    if (!picture || !box) return;

    // Removes the copy of an earlier hint, so that at most one is on show.
    DestroyHintCopy();
    engine::SceneObject& copyObject = engine::SceneObject::Create("CarriedObject", &hint->GetSceneObject());
    copyObject.GetTransform().SetLocalPosition({kHintCopyOffsetX, 0.0f, 0.0f});
    copyObject.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    auto& copy = copyObject.AddComponent<engine::UITexture>();
    // The copy borrows the object's texture and loads nothing, so it has nothing to give back when
    // it is destroyed.
    copy.SetMainTexture(picture->MainTexture());
    copy.SetPivot(picture->GetPivot());
    // The hand lives outside the scaled game area: the copy takes the object's size as it is seen, so
    // the hand does not carry a ghost larger (or smaller) than the object itself.
    const float hintScale = copyObject.GetTransform().LossyScale().x;
    // The ratio of the two world scales. At 0.0015 for the picture and 0.003 for the hand it is
    // 0.5, and a picture 200 wide is copied at 100. A hand scale of zero or less falls back to the
    // unscaled size.
    const float seen = hintScale > 0.0f ? picture->GetTransform().LossyScale().x / hintScale : 1.0f;
    copy.SetDimensions(static_cast<int>(std::lround(static_cast<float>(picture->Width()) * seen)),
                       static_cast<int>(std::lround(static_cast<float>(picture->Height()) * seen)));
    copy.SetAlpha(kHintCopyAlpha);
    copy.SetDepth(kHintCopyDepth);
    _handHintObj = engine::Handle<engine::SceneObject>(copyObject);

    engine::Handle<engine::UITexture> fading(copy);
    // Runs when the hand lets go: the copy fades and then destroys its own object. The closures
    // hold handles because StopHint may remove the copy at any moment, and the storyboard sits on
    // the copy so that it goes with it.
    hint->Unpressed = [fading] {
        engine::UITexture* texture = fading.Get();
        if (!texture) return;
        auto& storyboard = texture->GetSceneObject().AddComponent<QuillfernLib::Animations::Storyboard>();
        auto& fade = storyboard.Add<QuillfernLib::Animations::DoubleAnimation>();
        fade.From = texture->Alpha();
        fade.To = 0.0f;
        fade.Duration = kHintCopyFade;
        fade.Tick
            .Subscribe([fading](float a) {
                if (fading) fading->SetAlpha(a);
            })
            .Forever();
        storyboard.Completed
            .Subscribe([fading](QuillfernLib::Animations::Storyboard&) {
                if (fading) engine::Destroy(&fading->GetSceneObject());
            })
            .Forever();
        storyboard.Begin();
    };

    const engine::Vector3 p = item.GetTransform().Position();
    const float h = static_cast<float>(picture->Height());
    const float k = picture->GetTransform().LossyScale().x;
    const engine::Vector3 b = box->GetTransform().Position();
    // Both ends are world positions. The piece's position is the object's foot, so half the
    // picture's height is added to start from its middle: 200 units at a world scale of 0.003
    // raise the start by 0.3.
    hint->Init({p.x, p.y + k * h * 0.5f}, {b.x, b.y + kHintTargetLift}, kHintMoveSeconds, nullptr, false);
    hint->Play();
}

// Takes the copy away at once, without the fade that follows a finished hint.
void SortGamePage::StopHint() {
    if (auto* hint = DragHandHint.Get()) hint->Stop();
    DestroyHintCopy();
}

void SortGamePage::OnNavigatedFrom() {
    if (auto* wheel = FerrisWheel.Get()) wheel->StopAnimations();
    // Movements are stopped before the pictures are given back, so no animation goes on with a
    // picture that has been unloaded.
    for (const auto& item : ItemAnswers) {
        if (item && item->IsAnimationRun) item->StopAnimations();
    }
    for (const auto& item : ItemAnswers) {
        // Only the pictures are given back here; the objects stay until SetUpObjects clears the
        // ground. Loaded pieces have already left this list.
        if (item) item->Unload();
    }
    // Dropped together with the flag, so the next OnNavigatedTo subscribes anew.
    _manipulation.Reset();
    _manipulationSubscribed = false;
    ShapesGamesPageBase::OnNavigatedFrom();
}

const engine::FieldTable& SortGamePage::Fields() const {
    // Extends the table of the base page; the private fields are listed without their leading
    // underscore.
    static const auto table = engine::FieldTable::Of<SortGamePage>(&ShapesGamesPageBase::Fields())
                                  .Add("IsGameFinished", &SortGamePage::_isGameFinished)
                                  .Add("ScaleCoeff", &SortGamePage::_scaleCoeff);
    return table;
}

}  // namespace game
