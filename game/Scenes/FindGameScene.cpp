// The find activity: the busy picture with its hiding places, toy places and target slots, the sparkles
// that trail a found object, the hint hand and the page's task manager.
#include "game/Scenes/FindGameScene.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "QuillfernLib/HandHint/TapHandHint.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidgetSort.h"
#include "game/Pages/FindGame/FindGamePage.h"
#include "game/Pages/FindGame/HidenAnswerItem.h"
#include "game/Scenes/NavigationButtons.h"
#include "game/Scenes/PageBuilders.h"
#include "game/Scenes/SceneKit.h"
#include "game/Scenes/TapHand.h"
#include "game/TasksManagers/FindTasksManager.h"

namespace game::Scenes {

namespace {

constexpr const char* kPlacesResource = "FindPlaces";
constexpr const char* kPicture = "Art/FindGame/background";
constexpr const char* kPlacesAtlas = "Art/FindGame/HidingPlaces";
constexpr const char* kSparkle = "Art/Common/sparkle";
constexpr const char* kFirstToy = "toy-1";

// In the picture's pixels: the object pictures (drawn at 80 %, so 120 px), a touch area a little larger
// than the picture but clear of the neighbouring places, and the slots on the banner.
constexpr float kViewSize = 150.0f;
// At the 80 % named above this comes to 136 px, 8 px beyond the 120 px picture on each side.
constexpr float kTouchSize = 170.0f;
constexpr float kSlotSize = 120.0f;

// Depths within the page's panel: the wall and floor beyond the picture, the picture, the slots, the
// places at rest (a flying one goes to 50), the hand in front of everything.
constexpr int kSurroundDepth = 0;
constexpr int kPictureDepth = 1;
constexpr int kSlotDepth = 3;
constexpr int kPlaceDepth = 10;
constexpr int kHandDepth = 60;

// The picture's wall, skirting board and floor, for the room beyond its edges; the board's top and
// bottom in the picture's pixels from its centre.
constexpr engine::Color32 kWall{255, 234, 190, 255};
constexpr engine::Color32 kSkirting{232, 183, 122, 255};
constexpr engine::Color32 kFloor{201, 140, 84, 255};
// Heights grow upwards from the picture's centre, so the top is the larger number and the board is
// 30 px high.
constexpr float kSkirtingTop = -140.0f;
constexpr float kSkirtingBottom = -170.0f;
constexpr float kSurroundWidth = 6000.0f;

// A position in the picture's pixels: a JSON number that a float can hold (1e300 cannot).
bool IsCoordinate(const nlohmann::json& v) {
    // The type is tested first because get<double>() throws on a value that is not a number.
    return v.is_number() && std::abs(v.get<double>()) <= 1e6;
}

bool IsPoint(const nlohmann::json& v) {
    return v.is_array() && v.size() == 2 && IsCoordinate(v[0]) && IsCoordinate(v[1]);
}

// Bad data never stops the build: a missing list gives an empty result, and a malformed entry is
// logged and skipped while the others keep their order.
std::vector<FindScenePlace> ReadPlaces(const nlohmann::json& places, const char* member) {
    std::vector<FindScenePlace> out;
    const auto it = places.find(member);
    if (it == places.end() || !it->is_array()) {
        engine::Log::Error(std::string("FindGameScene: FindPlaces has no list \"") + member + "\"");
        return out;
    }
    for (const auto& p : *it) {
        // Each contains() has to come before the matching p[...], since operator[] on a const JSON
        // object must not be given a key that is absent.
        if (!p.is_object() || !p.contains("group") || !p["group"].is_string() || !p.contains("x") ||
            !IsCoordinate(p["x"]) || !p.contains("y") || !IsCoordinate(p["y"])) {
            engine::Log::Error(std::string("FindGameScene: a place of \"") + member +
                               "\" in FindPlaces is not {group, x, y}");
            continue;
        }
        out.push_back({p["group"].get<std::string>(), {p["x"].get<float>(), p["y"].get<float>()}});
    }
    return out;
}

// Makes one hiding place and appends its handle to the given list, so the list follows the order
// of the layout. The object carries the touch area, the item and the animator; the picture is a
// child of its own.
void AddPlace(engine::SceneObject& parent, const std::string& name, const FindScenePlace& spot,
              std::vector<FindGamePage::Place>& list) {
    engine::SceneObject& object = AddObject(parent, name, spot.position);
    auto& place = object.AddComponent<HidenAnswerItem>();
    place.PositionGroup = spot.group;
    place.DefaultDepth = kPlaceDepth;
    // The child's name is the path that the curves of WrongTapController animate; renaming it here
    // alone would leave the shake without a target.
    place.View = engine::Handle<engine::UISprite>(
        AddSprite(object, "View", kPlacesAtlas, kFirstToy, {0, 0}, kPlaceDepth, {kViewSize, kViewSize}));
    place.Collider = engine::Handle<engine::BoxCollider>(AddCollider(object, {kTouchSize, kTouchSize}));
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(WrongTapController());
    place.Animator = engine::Handle<engine::Animator>(animator);
    // The resting scale sits on the parent and the shake scales only "View", so the two multiply
    // instead of overwriting each other.
    object.GetTransform().SetLocalScale({place.DefaultScale.x, place.DefaultScale.y, 0.0f});
    list.emplace_back(place);
}

// A band of one colour across the whole screen, between two heights of the picture.
void AddSurround(engine::SceneObject& parent, const char* name, engine::Color32 colour, float top,
                 float bottom) {
    // Expects top above bottom. The skirting, from -140 to -170, is centred at -155 and 30 high.
    engine::SceneObject& object = AddObject(parent, name, {0.0f, (top + bottom) / 2});
    auto& band = object.AddComponent<engine::UITexture>();
    band.SetMainTexture(engine::Texture2D::Create(2, 2, colour));
    band.SetDimensions(static_cast<int>(kSurroundWidth), static_cast<int>(top - bottom));
    band.SetDepth(kSurroundDepth);
}

// The emitter is only prepared here: it stays silent until something plays it, and the page gets
// it through the handle to its sort component.
void AddSparkles(engine::SceneObject& room, FindGamePage& find) {
    engine::SceneObject& object = AddObject(room, "Sparkles");
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.PlayOnAwake = false;
    particles.Looping = true;
    // Particles already emitted stay where they were born, so a moving emitter leaves a trail
    // behind it.
    particles.SimulationSpace = engine::ParticleSimulationSpace::World;
    particles.RateOverTime = 45.0f;
    // An upper bound that normal running does not reach: 45 a second living at most 0.7 s makes
    // about 32 at once.
    particles.MaxParticles = 120;
    particles.StartLifetime = {0.35f, 0.7f};
    particles.StartSpeed = {15.0f, 45.0f};
    particles.StartSize = {18.0f, 34.0f};
    particles.StartRotation = {0.0f, 360.0f};
    particles.RotationSpeed = {-180.0f, 180.0f};
    particles.ShapeRadius = 30.0f;
    particles.StartColor = {1.0f, 0.95f, 0.55f, 1.0f};
    particles.StartColorOther = {1.0f, 1.0f, 1.0f, 1.0f};
    particles.AlphaOverLifetime = engine::AnimationCurve({{0.0f, 1.0f}, {1.0f, 0.0f}});
    particles.SizeOverLifetime = engine::AnimationCurve({{0.0f, 1.0f}, {1.0f, 0.3f}});
    particles.ParticleTexture = engine::Resources::Load<engine::Texture2D>(kSparkle);
    // A missing picture is only reported; the emitter is still handed to the page.
    if (!particles.ParticleTexture)
        engine::Log::Warning(std::string("Scene: the picture \"") + kSparkle + "\" is missing.");
    find.ParitcleSystemLayer =
        engine::Handle<engine::UIWidgetSort>(object.AddComponent<engine::UIWidgetSort>());
}

}  // namespace

// Reads what it can and reports the rest, so a caller always gets a usable structure, though its
// lists may be empty.
FindSceneLayout FindSceneLayoutFromJson(std::string_view text) {
    FindSceneLayout layout;
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // ends in the same error as valid JSON of another kind.
    const nlohmann::json places = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!places.is_object()) {
        engine::Log::Error("FindGameScene: FindPlaces is not a JSON object");
        return layout;
    }
    // An absent size keeps the layout's default without a message; one that is present but
    // malformed, zero or negative keeps it too, with an error.
    if (const auto size = places.find("size"); size != places.end()) {
        if (IsPoint(*size) && (*size)[0].get<double>() > 0 && (*size)[1].get<double>() > 0) {
            layout.pictureSize = {(*size)[0].get<float>(), (*size)[1].get<float>()};
        } else {
            engine::Log::Error(
                "FindGameScene: FindPlaces has a \"size\" that is not [width, height]; 1920 x 1200 "
                "is used");
        }
    }
    // A malformed slot is dropped and the later ones move up, so a slot's index is its place among
    // the valid entries. A "targetSlots" that is not an array is passed over here and reported by
    // the check for an empty list below.
    if (const auto slots = places.find("targetSlots"); slots != places.end() && slots->is_array()) {
        for (const auto& s : *slots) {
            if (IsPoint(s)) {
                layout.targetSlots.push_back({s[0].get<float>(), s[1].get<float>()});
            } else {
                engine::Log::Error("FindGameScene: a target slot of FindPlaces is not [x, y]");
            }
        }
    }
    if (layout.targetSlots.empty()) engine::Log::Error("FindGameScene: FindPlaces has no target slots");
    layout.itemPlaces = ReadPlaces(places, "itemPlaces");
    layout.toyPlaces = ReadPlaces(places, "toyPlaces");
    return layout;
}

// When the resource is missing the default layout is returned, so the page is still built, only
// without slots or places.
FindSceneLayout LoadFindSceneLayout() {
    const auto text = engine::Resources::Load<engine::TextAsset>(kPlacesResource);
    if (!text) {
        engine::Log::Error(std::string("FindGameScene: the resource \"") + kPlacesResource + "\" is missing");
        return {};
    }
    return FindSceneLayoutFromJson(text->Text());
}

// Takes the smaller ratio so that neither side is cut off. A 1920 x 1200 picture on a 1024 x 768
// screen has ratios 0.533 and 0.64; 0.533 wins, the picture is 640 high, and the 64 px left above
// and below are filled by the surround bands. Screen sizes below 1 count as 1, which keeps the
// scale above zero, and a picture without area gives 1.
float FindRoomScale(int screenWidth, int screenHeight, engine::Vector2 pictureSize) {
    if (pictureSize.x <= 0.0f || pictureSize.y <= 0.0f) return 1.0f;
    return std::min(static_cast<float>(std::max(screenWidth, 1)) / pictureSize.x,
                    static_cast<float>(std::max(screenHeight, 1)) / pictureSize.y);
}

// Built on the first call and then shared by every place, which is why it is handed out as const:
// a change would reach all of them.
std::shared_ptr<const engine::AnimatorController> WrongTapController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto shake = std::make_shared<engine::AnimationClip>(HidenAnswerItem::IncorrectTrigger);
        // The swings shrink from 16 degrees to 6 and end at 0, so the picture is upright again
        // when the clip is over.
        shake->SetCurve("View", engine::AnimatedProperty::LocalRotationZ,
                        engine::AnimationCurve({{0.0f, 0.0f},
                                                {0.07f, 16.0f},
                                                {0.19f, -14.0f},
                                                {0.31f, 10.0f},
                                                {0.43f, -6.0f},
                                                {0.55f, 0.0f}}));
        for (auto axis : {engine::AnimatedProperty::LocalScaleX, engine::AnimatedProperty::LocalScaleY}) {
            // Swells by 12 % and returns to 1, the scale "View" has at rest.
            shake->SetCurve("View", axis,
                            engine::AnimationCurve({{0.0f, 1.0f}, {0.12f, 1.12f}, {0.55f, 1.0f}}));
        }
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddParameter(HidenAnswerItem::IncorrectTrigger, engine::AnimatorParameterType::Trigger);
        c->AddState("Idle");
        c->AddState(HidenAnswerItem::IncorrectTrigger, shake);
        // Another wrong tap during the 0.55 s shake starts it again from the beginning.
        c->AddAnyStateTransition(HidenAnswerItem::IncorrectTrigger)
            .If(HidenAnswerItem::IncorrectTrigger)
            .canTransitionToSelf = true;
        c->AddTransition(HidenAnswerItem::IncorrectTrigger, "Idle").AfterExitTime(1.0f);
        return c;
    }();
    return controller;
}

void BuildFindGamePage(engine::SceneObject& page, Application& app) {
    BuildFindGamePage(page, app, LoadFindSceneLayout());
}

// Fills the page from a layout already read, so the overload above differs only in loading it from
// the resources. The page component comes first because the later steps store their handles in it.
void BuildFindGamePage(engine::SceneObject& page, Application&, const FindSceneLayout& layout) {
    auto& find = page.AddComponent<FindGamePage>();
    find.ShapesGameTasksManager = std::make_shared<FindTasksManager>();

    // Everything of the picture lives in the room, scaled so that the whole picture shows.
    engine::SceneObject& room = AddObject(page, "Room");
    // The screen size is read once, while the page is being built.
    const float scale = FindRoomScale(engine::Screen::width(), engine::Screen::height(), layout.pictureSize);
    room.GetTransform().SetLocalScale({scale, scale, 1.0f});
    const float beyond = kSurroundWidth / 2;
    // The three bands share their edges, so no gap shows between them: the wall runs from 3000
    // down to -140, the skirting to -170 and the floor to -3000. They are scaled with the room,
    // and at 0.533 are still about 3200 wide.
    AddSurround(room, "Wall", kWall, beyond, kSkirtingTop);
    AddSurround(room, "Skirting", kSkirting, kSkirtingTop, kSkirtingBottom);
    AddSurround(room, "Floor", kFloor, kSkirtingBottom, -beyond);
    AddPicture(room, "Background", kPicture, {0, 0}, kPictureDepth, layout.pictureSize);

    engine::SceneObject& slots = AddObject(room, "Slots");
    for (std::size_t i = 0; i < layout.targetSlots.size(); ++i) {
        engine::SceneObject& object = AddObject(slots, "Slot" + std::to_string(i), layout.targetSlots[i]);
        // The slot gets no texture here; it gives the page a position, a size and a depth.
        auto& slot = object.AddComponent<engine::UITexture>();
        slot.SetDimensions(static_cast<int>(kSlotSize), static_cast<int>(kSlotSize));
        slot.SetDepth(kSlotDepth);
        find.TargetPositions.emplace_back(slot);
    }

    engine::SceneObject& places = AddObject(room, "Places");
    for (std::size_t i = 0; i < layout.itemPlaces.size(); ++i) {
        AddPlace(places, "Place" + std::to_string(i), layout.itemPlaces[i], find.PosisibleItems);
    }
    engine::SceneObject& toys = AddObject(room, "ToyPlaces");
    for (std::size_t i = 0; i < layout.toyPlaces.size(); ++i) {
        // Toys are built exactly like the item places and differ only in the list they join.
        AddPlace(toys, "Toy" + std::to_string(i), layout.toyPlaces[i], find.PossibleToys);
    }
    AddSparkles(room, find);

    // The home button and the hand hang on the page, not in the room, so the picture's scale does
    // not shrink them.
    find.HomeButton = engine::Handle<engine::SceneObject>(AddHomeButton(page));
    find.TapHandHint =
        engine::Handle<QuillfernLib::HandHint::TapHandHint>(AddTapHand(page, "Hint", kHandDepth, {200, 200}));
}

}  // namespace game::Scenes
