/*
 * Turns file bytes that the caller has already read into textures, clips, texts and sprites. The
 * name's ending picks the kind, a decoder builds the asset, and a picture's parsed description
 * sets its wrap and filter modes and tells CutSprites how to divide it. The functions share no
 * state; a failure comes back as null, none or an empty list for the caller to check.
 */
#include "engine/resources/AssetImport.h"

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/ResourcePath.h"
#include "engine/resources/TextAsset.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 5> kTextureEndings{".png", ".jpg", ".jpeg", ".bmp", ".tga"};
constexpr std::array<std::string_view, 2> kAudioEndings{".wav", ".ogg"};
constexpr std::array<std::string_view, 7> kTextEndings{".json", ".txt", ".yaml", ".bytes",
                                                       ".xml",  ".csv", ""};

}  // namespace

// The spans view constant arrays with static lifetime, so callers may keep them. A value outside
// the enum gets an empty span.
std::span<const std::string_view> AssetImport::Endings(AssetKind kind) {
    switch (kind) {
        case AssetKind::Texture:
        case AssetKind::Atlas:
            return kTextureEndings;
        case AssetKind::Audio:
            return kAudioEndings;
        case AssetKind::Text:
            return kTextEndings;
    }
    return {};
}

// Never answers Atlas: by its name alone a picture is a Texture. Text is the fallback and not a
// match, so "notes.md" is Text though kTextEndings has no .md.
AssetKind AssetImport::KindOfName(std::string_view name) {
    if (ResourcePath::HasEnding(name, kTextureEndings)) return AssetKind::Texture;
    if (ResourcePath::HasEnding(name, kAudioEndings)) return AssetKind::Audio;
    return AssetKind::Text;
}

std::string AssetImport::MetaPathFor(std::string_view pictureFile) {
    return std::string(pictureFile) + std::string(MetaEnding);
}

std::optional<TextureMeta> AssetImport::ParseMeta(const std::vector<unsigned char>& bytes,
                                                  const std::string& origin) {
    std::string why;
    auto meta = TextureMeta::Parse(std::string(bytes.begin(), bytes.end()), &why);
    if (!meta) Log::Error("Resources: damaged import description \"" + origin + "\": " + why);
    return meta;
}

std::shared_ptr<Texture2D> AssetImport::DecodeTexture(const std::vector<unsigned char>& bytes,
                                                      const std::string& origin, std::string name,
                                                      const TextureMeta* meta) {
    auto texture = Texture2D::LoadFromMemory(bytes, origin);
    if (!texture) return nullptr;
    texture->SetName(std::move(name));
    // Without a description the texture keeps the modes it got from LoadFromMemory.
    if (meta) {
        texture->SetWrapMode(meta->wrapMode);
        texture->SetFilterMode(meta->filterMode);
    }
    return texture;
}

std::shared_ptr<AudioClip> AssetImport::DecodeAudio(const std::vector<unsigned char>& bytes,
                                                    const std::string& origin, std::string name) {
    auto clip = AudioClip::LoadFromMemory(bytes, origin);
    if (clip) clip->SetName(std::move(name));
    return clip;
}

std::shared_ptr<TextAsset> AssetImport::DecodeText(std::vector<unsigned char> bytes, std::string name) {
    return std::make_shared<TextAsset>(std::move(bytes), std::move(name));
}

std::vector<std::shared_ptr<Sprite>> AssetImport::CutSprites(const std::shared_ptr<Texture2D>& texture,
                                                             const TextureMeta* meta, const std::string& name,
                                                             const std::string& origin) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    if (!texture) return sprites;
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    const float ppu = meta ? meta->pixelsPerUnit : 100.0f;
    // A description that lists no sprites still gives its pixels per unit to the single sprite,
    // which gets a centred pivot and no border.
    if (!meta || !meta->hasSprites) {
        sprites.push_back(Sprite::Create(texture, Rect(0, 0, w, h), {0.5f, 0.5f}, ppu, Vector4(0.0f), name));
        return sprites;
    }
    // All rectangles are checked before a sprite is created, so one bad entry rejects the picture
    // and no partial list gets out. In a picture 64 wide, x 48 with width 16 ends at 64 and
    // passes; x 49 ends at 65 and fails.
    for (const TextureMeta::Entry& e : meta->sprites) {
        if (e.rect.x < 0 || e.rect.y < 0 || e.rect.xMax() > w || e.rect.yMax() > h) {
            Log::Error("Resources: sprite \"" + e.name + "\" of \"" + origin + "\" lies outside the picture");
            return {};
        }
    }
    sprites.reserve(meta->sprites.size());
    for (const TextureMeta::Entry& e : meta->sprites) {
        sprites.push_back(Sprite::Create(texture, e.rect, e.pivot, ppu, e.border, e.name));
    }
    return sprites;
}

// Picks by runtime type; other types pass through unchanged. The object itself lives on, so
// pointers held elsewhere stay valid.
void AssetImport::Release(Asset& asset) {
    if (auto* texture = dynamic_cast<Texture2D*>(&asset)) {
        texture->Release();
    } else if (auto* text = dynamic_cast<TextAsset*>(&asset)) {
        text->Release();
    }
}

}  // namespace engine
