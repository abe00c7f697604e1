#pragma once
// Small operations on texture widgets. Every one accepts a null widget (sizes and positions read 0).

#include <memory>
#include <string>

#include "engine/math/Math.h"

namespace engine {
class Texture;
class UITexture;
}  // namespace engine

namespace QuillfernLib::Layout {

class TextureWidgetExtendedMethods {
  public:
    TextureWidgetExtendedMethods() = delete;

    // The texture's size in pixels.
    static engine::Vector2 GetScale(const std::shared_ptr<engine::Texture>& texture);
    // The widget's size in units.
    static engine::Vector2 GetScale(const engine::UITexture* widget);
    // Width and height cut to whole units.
    static void SetScale(engine::UITexture* widget, const engine::Vector2& size);
    // The local scale's y and x.
    static float Height(const engine::UITexture* widget);
    static float Widht(const engine::UITexture* widget);

    static void SetPosition(engine::UITexture* widget, const engine::Vector3& localPosition);
    static engine::Vector3 GetPosition(const engine::UITexture* widget);
    static float X(const engine::UITexture* widget);
    static float Y(const engine::UITexture* widget);

    // Loads the texture at `path` through the application's resource loader, shows it and sizes the
    // widget to it.
    static void LoadTexture(engine::UITexture* widget, const std::string& path);
};

}  // namespace QuillfernLib::Layout
