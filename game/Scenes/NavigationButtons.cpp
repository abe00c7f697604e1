/*
 * Builds the corner buttons of the pages. AddCornerButton makes the sprite, its collider and the
 * layout that pins it, and AddHomeButton puts the go-home behaviour on top of that.
 */
#include "game/Scenes/NavigationButtons.h"

#include "QuillfernLib/Layout/Widgets/UICornerLayout.h"
#include "QuillfernLib/Pages/Widgets/UIButtonGoHome.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "game/Scenes/SceneKit.h"

namespace game::Scenes {

engine::SceneObject& AddCornerButton(engine::SceneObject& parent, const std::string& name,
                                     const std::string& sprite, QuillfernLib::Layout::Position corner,
                                     float size, int depth) {
    engine::UISprite& widget =
        AddSprite(parent, name, "Art/Common/Navigation", sprite, {0, 0}, depth, {size, size});
    engine::SceneObject& button = widget.GetSceneObject();
    // The collider goes on here because the corner layout below has its extension mode set to
    // FillCorner, which works on the button's collider.
    AddCollider(button);
    auto& layout = button.AddComponent<QuillfernLib::Layout::UICornerLayout>();
    layout.PositionLayout = corner;
    layout.DefaultSize = {size, size};
    layout.ColliderExtensionMode = QuillfernLib::Layout::BoxColliderExtension::FillCorner;
    // Follow the screen when it changes shape (a resized window).
    layout.RunOnlyOnce = false;
    return button;
}

engine::SceneObject& AddHomeButton(engine::SceneObject& page) {
    engine::SceneObject& home =
        AddCornerButton(page, "HomeButton", "home", QuillfernLib::Layout::Position::LeftTop);
    // This component carries the button's action, so callers have nothing to wire up.
    home.AddComponent<QuillfernLib::Pages::UIButtonGoHome>();
    return home;
}

}  // namespace game::Scenes
