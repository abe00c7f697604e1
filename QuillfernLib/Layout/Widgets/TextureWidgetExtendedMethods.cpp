/*
 * Reads and sets the size, position and image of a texture widget, and accepts a null widget
 * throughout: reading then gives zeros and setting does nothing. GetScale and SetScale deal in
 * width and height, while Height and Widht read the transform's local scale, so the two pairs are
 * not interchangeable. No state is kept here, but LoadTexture depends on the loader held by
 * EntryPointContext.
 */
#include "QuillfernLib/Layout/Widgets/TextureWidgetExtendedMethods.h"

#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBase.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/UITexture.h"

namespace QuillfernLib::Layout {

engine::Vector2 TextureWidgetExtendedMethods::GetScale(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture) return engine::Vector2(0.0f);
    return {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
}

engine::Vector2 TextureWidgetExtendedMethods::GetScale(const engine::UITexture* widget) {
    if (!widget) return engine::Vector2(0.0f);
    return {static_cast<float>(widget->Width()), static_cast<float>(widget->Height())};
}

void TextureWidgetExtendedMethods::SetScale(engine::UITexture* widget, const engine::Vector2& size) {
    if (!widget) return;
    // The cast drops the fraction, so 99.9 becomes 99; pass whole numbers where the size must be
    // exact.
    widget->SetWidth(static_cast<int>(size.x));
    widget->SetHeight(static_cast<int>(size.y));
}

float TextureWidgetExtendedMethods::Height(const engine::UITexture* widget) {
    // A scale factor, not a size: a widget 300 high with a local scale of 1 gives 1 here.
    return widget ? widget->GetTransform().LocalScale().y : 0.0f;
}

float TextureWidgetExtendedMethods::Widht(const engine::UITexture* widget) {
    return widget ? widget->GetTransform().LocalScale().x : 0.0f;
}

void TextureWidgetExtendedMethods::SetPosition(engine::UITexture* widget,
                                               const engine::Vector3& localPosition) {
    if (widget) widget->GetTransform().SetLocalPosition(localPosition);
}

engine::Vector3 TextureWidgetExtendedMethods::GetPosition(const engine::UITexture* widget) {
    return widget ? widget->GetTransform().LocalPosition() : engine::Vector3(0.0f);
}

float TextureWidgetExtendedMethods::X(const engine::UITexture* widget) {
    return GetPosition(widget).x;
}

float TextureWidgetExtendedMethods::Y(const engine::UITexture* widget) {
    return GetPosition(widget).y;
}

void TextureWidgetExtendedMethods::LoadTexture(engine::UITexture* widget, const std::string& path) {
    if (!widget) return;
    auto* loader = Application::EntryPointContext::ResourcesLoader;
    // A loader must be installed before the first call; without one the widget keeps the texture
    // and size it had.
    if (!loader) {
        engine::Log::Error("TextureWidgetExtendedMethods.LoadTexture: no resource loader is installed.");
        return;
    }
    widget->SetMainTexture(loader->Load<engine::Texture>(path));
    // Comes after the assignment so that it works on the new texture and not on the previous one.
    widget->MakePixelPerfect();
}

}  // namespace QuillfernLib::Layout
