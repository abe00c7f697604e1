/*
 * Numbers textures from an atomic counter and raises a texture's version when its wrap or filter
 * mode really changes.
 */
#include "engine/render/Texture.h"

#include <atomic>

#include "engine/core/FieldJson.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};
}

Texture::Texture() : _id(nextTextureId++) {}
Texture::~Texture() = default;

void Texture::SetWrapMode(TextureWrapMode mode) {
    // Setting the same mode keeps the version, so cached copies stay current.
    if (_wrap == mode) return;
    _wrap = mode;
    MarkPixelsChanged();
}

void Texture::SetFilterMode(engine::FilterMode mode) {
    if (_filter == mode) return;
    _filter = mode;
    MarkPixelsChanged();
}

std::string FieldToJson(const std::shared_ptr<Texture>& texture) {
    return texture ? JsonQuote(texture->Name()) : "null";
}

}  // namespace engine
