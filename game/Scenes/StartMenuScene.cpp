// The start menu: eight shapes hanging from the top edge on elastic strings, the title, the music
// switch and the play button that leads on to the game selection.
#include "QuillfernLib/Input/Widgets/PointerManipulationReporter.h"
#include "QuillfernLib/Layout/Widgets/Scaler.h"
#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "QuillfernLib/Pages/Widgets/UIButtonNavigateTo.h"
#include "QuillfernLib/Pages/Widgets/UIImageButtonSimple.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIStretch.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/StartMenu/ShapeView.h"
#include "game/Pages/StartMenu/StartMenuPage.h"
#include "game/Scenes/PageBuilders.h"
#include "game/Scenes/SceneKit.h"

namespace game::Scenes {

namespace {

constexpr const char* kAtlas = "Art/StartMenu/StartMenu";

struct Hanging {
    const char* shape;
    float across;  // 0 = left edge, 1 = right edge
    engine::Vector2 restRange;
};

// Alternating short and long strings, so the shapes do not hide each other; the two in the middle
// stay short, above the title. The outer ones hang far enough in that a shape pulled across and
// let go swings back without leaving the screen.
constexpr Hanging kShapes[] = {
    {"circle", 0.13f, {300, 400}},     {"triangle", 0.235f, {480, 580}},  {"square", 0.34f, {330, 420}},
    {"star", 0.445f, {220, 300}},      {"heart", 0.555f, {230, 310}},     {"oval", 0.66f, {470, 570}},
    {"rectangle", 0.765f, {320, 410}}, {"semicircle", 0.87f, {480, 580}},
};

// The shape pictures have a margin above the shape; the string's ring sits on the shape's top.
constexpr float kRingOverlap = 92.0f;

// Anchored to the page's own rectangle (its panel), not to the screen, so that everything anchored
// travels with the page when it slides in or out.
engine::UIAnchor& Anchor(engine::SceneObject& obj, engine::UIPanel* page, engine::UIAnchor::Side side,
                         engine::Vector2 relative, engine::Vector2 pixels = {0, 0}) {
    auto& anchor = obj.AddComponent<engine::UIAnchor>();
    anchor.AnchorSide = side;
    anchor.RelativeOffset = relative;
    anchor.PixelOffset = pixels;
    if (page) anchor.Container = engine::Handle<engine::UIRect>(page);
    return anchor;
}

void AddHangingShape(engine::SceneObject& container, engine::UIPanel* pagePanel, StartMenuPage& page,
                     const Hanging& h, int depth) {
    engine::SceneObject& root = AddObject(container, std::string("Shape_") + h.shape);
    Anchor(root, pagePanel, engine::UIAnchor::Side::TopLeft, {h.across, 0.0f}, {0.0f, 10.0f});
    auto& view = root.AddComponent<ShapeView>();
    view.MaxHeightRange = h.restRange;

    // The string reaches from the hanging point to the shape's ring; the shape hangs below it.
    engine::UISprite& string = AddSprite(root, "View", kAtlas, "string", {0, 0}, depth, {16, 200});
    string.SetType(engine::UISprite::Type::Sliced);
    string.SetPivot(engine::UIWidget::Pivot::Top);
    view.View = engine::Handle<engine::UISprite>(string);

    engine::SceneObject& hanger = AddObject(root, "Hanger");
    engine::UISprite& picture = AddSprite(hanger, "Picture", kAtlas, h.shape, {0, kRingOverlap}, depth + 1);
    picture.SetPivot(engine::UIWidget::Pivot::Top);
    view.Hanger = engine::Handle<engine::SceneObject>(hanger);
    view.SetHeight(view.MinHeight);
    view.Collider = engine::Handle<engine::BoxCollider>(AddCollider(picture.GetSceneObject()));
    // The collider's box is centred on the picture, whose pivot is at its top.
    view.Collider->SetCenter({0.0f, -picture.Height() / 2.0f, 0.0f});

    page.Shapes.emplace_back(view);
}

engine::SceneObject& AddImageButton(engine::SceneObject& parent, const char* name, const char* normal,
                                    const char* pressed, int depth) {
    engine::UISprite& sprite = AddSprite(parent, name, kAtlas, normal, {0, 0}, depth);
    engine::SceneObject& obj = sprite.GetSceneObject();
    AddCollider(obj);
    auto& image = obj.AddComponent<QuillfernLib::Pages::UIImageButtonSimple>();
    image.NormalSpriteName = normal;
    image.PressedSpriteName = pressed;
    return obj;
}

}  // namespace

engine::UISprite& AddStartMenuTitle(engine::SceneObject& content, engine::UIPanel* page) {
    engine::UISprite& title = AddSprite(content, "Title", kAtlas, "title", {0, 0}, 5, {720, 216});
    Anchor(title.GetSceneObject(), page, engine::UIAnchor::Side::Center, {0.0f, -0.1f});
    return title;
}

engine::SceneObject& AddStartMenuBackdrop(engine::SceneObject& page) {
    auto& background = AddPicture(page, "Background", "Art/Backgrounds/start_menu", {0, 0}, 0);
    auto& fill = background.GetSceneObject().AddComponent<engine::UIStretch>();
    fill.StretchStyle = engine::UIStretch::Style::FillKeepingRatio;
    fill.InitialSize = {1920.0f, 1200.0f};
    engine::SceneObject& content = AddObject(page, "Content");
    auto& scaler = content.AddComponent<QuillfernLib::Layout::Scaler>();
    scaler.IsUniform = true;
    scaler.SourceSize = {1920.0f, 1200.0f};
    return content;
}

void BuildStartMenuPage(engine::SceneObject& page, Application&) {
    auto& menu = page.AddComponent<StartMenuPage>();
    page.AddComponent<QuillfernLib::Input::PointerManipulationReporter>();
    menu.ManipulationReporter = engine::Handle<QuillfernLib::Input::PointerManipulationReporterBase>(
        page.GetComponent<QuillfernLib::Input::PointerManipulationReporter>());

    // Everything on the meadow is designed at 1920 x 1200 and scaled to fit, with the pieces anchored
    // to the screen's edges.
    engine::SceneObject& content = AddStartMenuBackdrop(page);

    engine::UIPanel* panel = page.GetComponent<engine::UIPanel>();
    AddStartMenuTitle(content, panel);

    engine::SceneObject& shapes = AddObject(content, "Shapes");
    int depth = 10;
    for (const Hanging& h : kShapes) {
        AddHangingShape(shapes, panel, menu, h, depth);
        depth += 2;
    }

    engine::SceneObject& play = AddImageButton(content, "PlayButton", "play_normal", "play_pressed", 40);
    Anchor(play, panel, engine::UIAnchor::Side::Bottom, {0.0f, 0.15f});
    play.AddComponent<QuillfernLib::Pages::UIButtonNavigateTo>();

    engine::SceneObject& sound =
        AddImageButton(content, "SoundButton", "sound_on_normal", "sound_on_pressed", 40);
    Anchor(sound, panel, engine::UIAnchor::Side::BottomRight, {-0.06f, 0.1f});
    sound.AddComponent<QuillfernLib::Pages::UIButtonSimple>();
    menu.ToggleSoundButton = engine::Handle<engine::SceneObject>(sound);

    AddStartMenuLinks(content, panel, menu);
}

void ConnectStartMenu(engine::SceneObject& root) {
    engine::SceneObject* play = root.Find("StartMenu/Content/PlayButton");
    engine::SceneObject* target = root.Find("SelectGame");
    if (!play || !target) return;
    if (auto* button = play->GetComponent<QuillfernLib::Pages::UIButtonNavigateTo>()) {
        button->TargetPanel = engine::Handle<engine::SceneObject>(target);
    }
}

}  // namespace game::Scenes
