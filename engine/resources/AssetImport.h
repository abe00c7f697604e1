#pragma once
// Turning file bytes into assets, shared by the resources folder and asset bundles: which file endings
// each kind of asset accepts, the decoders, sprites cut from a picture, and releasing an asset's data.
//
// A picture may have an import description beside it, its file name + ".meta" ("atlas.png.meta"; in a
// bundle it travels with the picture's entry), in the layout that engine/render's TextureMeta reads:
// pixels per unit, wrap and filter modes, and for a sprite sheet the name, rectangle (whole pixels from
// the bottom-left corner), pivot and border of every sprite. UIAtlas reads the same file.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/render/TextureMeta.h"

namespace engine {

class AudioClip;
class Sprite;
class TextAsset;
class Texture2D;

// Kinds of stored file. Atlas is a picture seen as a UIAtlas: it takes the picture endings and is kept
// apart from the texture in caches.
enum class AssetKind { Texture, Audio, Text, Atlas };

class AssetImport {
  public:
    // In the order they are tried. Texture: .png .jpg .jpeg .bmp .tga; audio: .wav .ogg; text: .json
    // .txt .yaml .bytes .xml .csv and "" (the path names the file itself, whatever its ending).
    static std::span<const std::string_view> Endings(AssetKind kind);
    // The kind a stored file name belongs to by its ending (a name without one, or with an ending of
    // no other kind, is text).
    static AssetKind KindOfName(std::string_view name);

    static constexpr std::string_view MetaEnding = ".meta";
    // "Art/atlas.png" -> "Art/atlas.png.meta"
    static std::string MetaPathFor(std::string_view pictureFile);
    // None, and a log line naming `origin`, when the description can not be read.
    static std::optional<TextureMeta> ParseMeta(const std::vector<unsigned char>& bytes,
                                                const std::string& origin);

    // Decoders: `bytes` from `origin` (a file path, or bundle path and entry, for log lines); the asset
    // is named `name`. Null, logged by the decoder, when the bytes are not of that kind. A picture takes
    // its wrap and filter modes from `meta` when given.
    static std::shared_ptr<Texture2D> DecodeTexture(const std::vector<unsigned char>& bytes,
                                                    const std::string& origin, std::string name,
                                                    const TextureMeta* meta);
    static std::shared_ptr<AudioClip> DecodeAudio(const std::vector<unsigned char>& bytes,
                                                  const std::string& origin, std::string name);
    static std::shared_ptr<TextAsset> DecodeText(std::vector<unsigned char> bytes, std::string name);

    // The sprites of a picture: one per sprite of the description when it lists sprites, else one
    // sprite of the whole picture named `name` with the description's pixels per unit (100 without
    // one). Empty, and a log line naming `origin`, when a sprite lies outside the picture.
    static std::vector<std::shared_ptr<Sprite>> CutSprites(const std::shared_ptr<Texture2D>& texture,
                                                           const TextureMeta* meta, const std::string& name,
                                                           const std::string& origin);

    // Drops the asset's data where its type allows it: a texture's pixels, a text's bytes. Clips keep
    // their samples (the audio thread may be reading them); sprites own no data.
    static void Release(Asset& asset);
};

}  // namespace engine
