#include "game/Scenes/SceneKit.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UIAtlas.h"
#include "engine/resources/Resources.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

namespace game::Scenes {

engine::SceneObject& AddObject(engine::SceneObject& parent, const std::string& name, engine::Vector2 position) {
    engine::SceneObject& obj = engine::SceneObject::Create(name, &parent);
    obj.GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
    return obj;
}

engine::UITexture& AddPicture(engine::SceneObject& parent, const std::string& name, const std::string& resourcePath,
                              engine::Vector2 position, int depth, engine::Vector2 size) {
    engine::SceneObject& obj = AddObject(parent, name, position);
    auto& widget = obj.AddComponent<engine::UITexture>();
    widget.SetDepth(depth);
    auto texture = engine::Resources::Load<engine::Texture2D>(resourcePath);
    if (!texture) engine::Log::Warning("Scene: the picture \"" + resourcePath + "\" is missing.");
    widget.SetMainTexture(texture);
    if (size.x > 0 && size.y > 0) {
        widget.SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
    } else if (texture) {
        widget.MakePixelPerfect();
    }
    return widget;
}

std::shared_ptr<engine::UIAtlas> Atlas(const std::string& atlasPath) {
    auto atlas = engine::Resources::Load<engine::UIAtlas>(atlasPath);
    if (!atlas) engine::Log::Warning("Scene: the atlas \"" + atlasPath + "\" is missing.");
    return atlas;
}

engine::UISprite& AddSprite(engine::SceneObject& parent, const std::string& name, const std::string& atlasPath,
                            const std::string& sprite, engine::Vector2 position, int depth, engine::Vector2 size) {
    engine::SceneObject& obj = AddObject(parent, name, position);
    auto& widget = obj.AddComponent<engine::UISprite>();
    widget.SetDepth(depth);
    widget.SetAtlas(Atlas(atlasPath));
    widget.SetSpriteName(sprite);
    if (size.x > 0 && size.y > 0) {
        widget.SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
    } else if (widget.IsValid()) {
        widget.MakePixelPerfect();
    } else {
        engine::Log::Warning("Scene: the sprite \"" + sprite + "\" is not in \"" + atlasPath + "\".");
    }
    return widget;
}

engine::UILabel& AddLabel(engine::SceneObject& parent, const std::string& name, const std::string& text, int fontSize,
                          engine::Vector2 position, int depth, const engine::Color& color) {
    engine::SceneObject& obj = AddObject(parent, name, position);
    auto& label = obj.AddComponent<engine::UILabel>();
    label.SetDepth(depth);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetText(text);
    label.MakePixelPerfect();
    return label;
}

engine::BoxCollider& AddCollider(engine::SceneObject& object, engine::Vector2 size) {
    auto& collider = object.AddComponent<engine::BoxCollider>();
    engine::Vector2 s = size;
    if (s.x <= 0 || s.y <= 0) {
        if (auto* widget = object.GetComponent<engine::UIWidget>()) {
            s = {static_cast<float>(widget->Width()), static_cast<float>(widget->Height())};
        }
    }
    collider.SetSize({s.x, s.y, 1.0f});
    return collider;
}

}  // namespace game::Scenes
