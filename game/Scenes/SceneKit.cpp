/*
 * Builds scene objects: the builders hang a named child under a parent, and those for pictures,
 * sprites and labels return its widget for further setup. AddPicture and AddSprite leave the art's
 * path in a PagePicture or PageAtlas component and look up only its size, from the PNG header or
 * the atlas's sheet file. Atlas, by contrast, loads at once. Missing art is logged and building
 * carries on with a token size. AddCollider without a size comes after the widget is sized.
 */
#include "game/Scenes/SceneKit.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <optional>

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
#include "game/Pages/PagePictures.h"

namespace game::Scenes {

namespace {

// Sizes are read from the files without decoding any picture: pictures are loaded only when their
// page is shown (PagePicture, PageAtlas).
std::optional<engine::Vector2> PictureSize(const std::string& resourcePath) {
    std::ifstream file(engine::Resources::Root() + "/" + resourcePath + ".png", std::ios::binary);
    // A PNG opens with an 8-byte signature, then the IHDR chunk's length and type (4 bytes each),
    // then width at byte 16 and height at byte 20. A missing or shorter file fails the read and
    // gives no size.
    unsigned char header[24] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(signature, signature + 8, header)) return std::nullopt;
    // PNG integers are stored highest byte first, so this works whatever the machine's byte order:
    // 00 00 07 80 gives 7 * 256 + 128 = 1920.
    auto be32 = [&](int at) {
        return (std::uint32_t(header[at]) << 24) | (std::uint32_t(header[at + 1]) << 16) |
               (std::uint32_t(header[at + 2]) << 8) | std::uint32_t(header[at + 3]);
    };
    return engine::Vector2(static_cast<float>(be32(16)), static_cast<float>(be32(20)));
}

using SpriteSizes = std::map<std::string, engine::Vector2>;

// The entry is made before the file is read, so a missing or malformed sheet leaves an empty map
// and is not tried again. Returned references stay valid as other atlases are added, because
// std::map does not move its elements.
const SpriteSizes& SheetSizes(const std::string& atlasPath) {
    static std::map<std::string, SpriteSizes> sheets;
    auto [it, added] = sheets.try_emplace(atlasPath);
    if (!added) return it->second;
    std::ifstream file(engine::Resources::Root() + "/" + atlasPath + ".sheet.json");
    // A file that can't be parsed yields a discarded value, which is_object rejects. The contains
    // checks precede [] because reading an absent key of a const json object is undefined.
    const nlohmann::json sheet = nlohmann::json::parse(file, nullptr, /*allow_exceptions=*/false);
    if (!sheet.is_object() || !sheet.contains("sprites") || !sheet["sprites"].is_array()) return it->second;
    for (const auto& sprite : sheet["sprites"]) {
        if (!sprite.is_object() || !sprite.contains("name") || !sprite.contains("rect")) continue;
        const auto& rect = sprite["rect"];
        if (!rect.is_array() || rect.size() != 4 || !sprite["name"].is_string()) continue;
        it->second[sprite["name"].get<std::string>()] = {rect[2].get<float>(), rect[3].get<float>()};
    }
    return it->second;
}

}  // namespace

engine::SceneObject& AddObject(engine::SceneObject& parent, const std::string& name,
                               engine::Vector2 position) {
    engine::SceneObject& obj = engine::SceneObject::Create(name, &parent);
    obj.GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
    return obj;
}

engine::UITexture& AddPicture(engine::SceneObject& parent, const std::string& name,
                              const std::string& resourcePath, engine::Vector2 position, int depth,
                              engine::Vector2 size) {
    engine::SceneObject& obj = AddObject(parent, name, position);
    auto& widget = obj.AddComponent<engine::UITexture>();
    widget.SetDepth(depth);
    obj.AddComponent<PagePicture>().Path = resourcePath;
    const auto own = PictureSize(resourcePath);
    if (!own) engine::Log::Warning("Scene: the picture \"" + resourcePath + "\" is missing.");
    // A given size counts only when both sides are positive: {300, 0} is ignored as a whole in
    // favour of the file's own size, or 2 x 2 if that could not be read.
    const engine::Vector2 shown = size.x > 0 && size.y > 0 ? size : own.value_or(engine::Vector2(2, 2));
    widget.SetDimensions(static_cast<int>(shown.x), static_cast<int>(shown.y));
    return widget;
}

std::shared_ptr<engine::UIAtlas> Atlas(const std::string& atlasPath) {
    auto atlas = engine::Resources::Load<engine::UIAtlas>(atlasPath);
    if (!atlas) engine::Log::Warning("Scene: the atlas \"" + atlasPath + "\" is missing.");
    return atlas;
}

engine::UISprite& AddSprite(engine::SceneObject& parent, const std::string& name,
                            const std::string& atlasPath, const std::string& sprite, engine::Vector2 position,
                            int depth, engine::Vector2 size) {
    engine::SceneObject& obj = AddObject(parent, name, position);
    auto& widget = obj.AddComponent<engine::UISprite>();
    widget.SetDepth(depth);
    widget.SetSpriteName(sprite);
    obj.AddComponent<PageAtlas>().Path = atlasPath;
    const SpriteSizes& sizes = SheetSizes(atlasPath);
    const auto own = sizes.find(sprite);
    if (own == sizes.end()) {
        engine::Log::Warning("Scene: the sprite \"" + sprite + "\" is not in \"" + atlasPath + "\".");
    }
    const engine::Vector2 shown = size.x > 0 && size.y > 0 ? size
                                  : own != sizes.end()     ? own->second
                                                           : engine::Vector2(2, 2);
    widget.SetDimensions(static_cast<int>(shown.x), static_cast<int>(shown.y));
    return widget;
}

engine::UILabel& AddLabel(engine::SceneObject& parent, const std::string& name, const std::string& text,
                          int fontSize, engine::Vector2 position, int depth, const engine::Color& color) {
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
    // One side of zero or less is enough to take both from the widget. They are copied now, so a
    // later resize of the widget is not followed here; without a widget the size stays as passed.
    if (s.x <= 0 || s.y <= 0) {
        if (auto* widget = object.GetComponent<engine::UIWidget>()) {
            s = {static_cast<float>(widget->Width()), static_cast<float>(widget->Height())};
        }
    }
    collider.SetSize({s.x, s.y, 1.0f});
    return collider;
}

}  // namespace game::Scenes
