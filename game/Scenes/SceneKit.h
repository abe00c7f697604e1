#pragma once
// Small builders for the game's scene code: pictures, sprites, labels and touchable objects, named
// so that paths read well ("SelectGame/Buttons/MemoryButton").
//
// Positions and sizes are in logical pixels relative to the parent (the UI root scales them).

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine {
class BoxCollider;
class SceneObject;
class UIAtlas;
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace game::Scenes {

// A child object at a local position.
engine::SceneObject& AddObject(engine::SceneObject& parent, const std::string& name,
                               engine::Vector2 position = {0, 0});

// A texture widget showing the picture at `resourcePath` while its page is shown; its size is the
// picture's own unless given.
engine::UITexture& AddPicture(engine::SceneObject& parent, const std::string& name,
                              const std::string& resourcePath, engine::Vector2 position, int depth,
                              engine::Vector2 size = {0, 0});

// A sprite widget showing `sprite` of the atlas at `atlasPath` while its page is shown, at the
// sprite's own size unless given.
engine::UISprite& AddSprite(engine::SceneObject& parent, const std::string& name,
                            const std::string& atlasPath, const std::string& sprite, engine::Vector2 position,
                            int depth, engine::Vector2 size = {0, 0});

// A text label in the game's font.
engine::UILabel& AddLabel(engine::SceneObject& parent, const std::string& name, const std::string& text,
                          int fontSize, engine::Vector2 position, int depth,
                          const engine::Color& color = {1, 1, 1, 1});

// A box collider the size of the object's widget (or of `size` when given).
engine::BoxCollider& AddCollider(engine::SceneObject& object, engine::Vector2 size = {0, 0});

// The atlas at a path, shared by every sprite that uses it.
std::shared_ptr<engine::UIAtlas> Atlas(const std::string& atlasPath);

}  // namespace game::Scenes
