#pragma once
// A widget that shows one named sprite of an atlas. Simple sprites stretch the sprite over the
// widget; sliced sprites keep their border (left, bottom, right, top pixels) unscaled and stretch
// only the middle. A name the atlas does not have draws nothing.

#include <memory>
#include <string>

#include "engine/render/UIAtlas.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UISprite : public UIWidget {
  public:
    enum class Type { Simple = 0, Sliced = 1 };

    const std::shared_ptr<UIAtlas>& Atlas() const { return _atlas; }
    void SetAtlas(std::shared_ptr<UIAtlas> atlas) { _atlas = std::move(atlas); }
    const std::string& SpriteName() const { return _spriteName; }
    void SetSpriteName(std::string name) { _spriteName = std::move(name); }
    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }
    // The atlas's sprite of that name, or null.
    std::shared_ptr<Sprite> GetAtlasSprite() const;
    bool IsValid() const { return GetAtlasSprite() != nullptr; }

    // A simple sprite takes the sprite's pixel size; a sliced one keeps its size.
    void MakePixelPerfect() override;

    std::shared_ptr<const Texture> DrawnTexture() override;
    void Fill(std::vector<LocalQuad>& out) override;

    static const FieldTable& StaticFields();
    const FieldTable& Fields() const override { return StaticFields(); }

  private:
    std::shared_ptr<UIAtlas> _atlas;
    std::string _spriteName;
    Type _type = Type::Simple;
};

}  // namespace engine
