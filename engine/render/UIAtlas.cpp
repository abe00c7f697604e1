/*
 * Builds sprite atlases from a picture and its import description, and keeps the picture in a
 * material of the atlas. Loading from files reads the description, decodes the picture and hands
 * both to the step that parses, checks the rectangles and cuts the sprites. The picture is
 * referenced by the material and by the sprites, so replacing it has to reach both.
 */
#include "engine/render/UIAtlas.h"

#include <fstream>
#include <iterator>

#include "engine/core/FieldJson.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

UIAtlas::UIAtlas(std::shared_ptr<Texture> texture, std::vector<std::shared_ptr<Sprite>> sprites,
                 std::string name)
    : _material(std::make_shared<Material>()), _sprites(std::move(sprites)) {
    _material->SetMainTexture(std::move(texture));
    SetName(std::move(name));
}

std::shared_ptr<UIAtlas> UIAtlas::Create(std::shared_ptr<Texture> texture, const std::string& sheetText,
                                         const std::string& name) {
    if (!texture) {
        Log::Error("UIAtlas: no texture for " + name);
        return nullptr;
    }
    std::string why;
    auto sheet = TextureMeta::Parse(sheetText, &why);
    if (!sheet) {
        Log::Error("UIAtlas: damaged sprite sheet " + name + ": " + why);
        return nullptr;
    }
    // The modes are set on the shared texture itself, so its other holders see them too.
    texture->SetWrapMode(sheet->wrapMode);
    texture->SetFilterMode(sheet->filterMode);
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const auto& e : sheet->sprites) {
        // A sprite may touch the edge: xMax equal to Width() passes. One bad rectangle refuses the
        // whole atlas.
        if (e.rect.x < 0 || e.rect.y < 0 || e.rect.xMax() > float(texture->Width()) ||
            e.rect.yMax() > float(texture->Height())) {
            Log::Error("UIAtlas: damaged sprite sheet " + name + ": sprite " + e.name +
                       " lies outside the picture");
            return nullptr;
        }
        sprites.push_back(Sprite::Create(texture, e.rect, e.pivot, sheet->pixelsPerUnit, e.border, e.name));
    }
    return std::make_shared<UIAtlas>(std::move(texture), std::move(sprites), name);
}

std::shared_ptr<UIAtlas> UIAtlas::LoadFromFiles(const std::string& imagePath, std::string sheetPath) {
    if (sheetPath.empty()) sheetPath = imagePath + ".meta";
    // The description is opened before the picture is decoded, so a missing one fails early.
    std::ifstream in(sheetPath, std::ios::binary);
    if (!in) {
        Log::Error("UIAtlas: can not open sprite sheet " + sheetPath);
        return nullptr;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = Texture2D::LoadFromFile(imagePath);
    if (!texture) return nullptr;  // the texture logged its path
    return Create(std::move(texture), text, sheetPath);
}

std::shared_ptr<Sprite> UIAtlas::GetSprite(std::string_view name) const {
    // Parse accepts repeated names; the later ones are reached only through Sprites().
    for (const auto& s : _sprites) {
        if (s->Name() == name) return s;
    }
    return nullptr;
}

std::vector<std::string> UIAtlas::GetListOfSprites() const {
    std::vector<std::string> names;
    names.reserve(_sprites.size());
    for (const auto& s : _sprites) names.push_back(s->Name());
    return names;
}

std::shared_ptr<Texture> UIAtlas::GetTexture() const {
    return _material->MainTexture();
}

void UIAtlas::SetTexture(std::shared_ptr<Texture> texture) {
    _material->SetMainTexture(texture);
    // The sprites hold the texture apart from the material, so each is given the new one, null
    // included.
    for (auto& s : _sprites) s->SetTexture(texture);
}

void UIAtlas::SetSpriteMaterial(std::shared_ptr<Material> material) {
    // Only the material changes here; unlike SetTexture, this does not touch the sprites.
    _material = material ? std::move(material) : std::make_shared<Material>();
}

std::string FieldToJson(const std::shared_ptr<UIAtlas>& atlas) {
    return atlas ? JsonQuote(atlas->Name()) : "null";
}

}  // namespace engine
