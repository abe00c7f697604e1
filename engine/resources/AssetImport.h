#pragma once
// Turning file bytes into assets, shared by the resources folder and asset bundles: which file endings
// each kind of asset accepts, the decoders, sprites cut from a picture, and releasing an asset's data.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class AudioClip;
class Sprite;
class SpriteSheet;
class TextAsset;
class Texture2D;

enum class AssetKind { Texture, Audio, Text };

class AssetImport {
public:
    // In the order they are tried. Texture: .png .jpg .jpeg .bmp .tga; audio: .wav .ogg; text: .json
    // .txt .yaml .bytes .xml .csv and "" (the path names the file itself, whatever its ending).
    static std::span<const std::string_view> Endings(AssetKind kind);
    // The kind a stored file name belongs to by its ending (a name without one, or with an ending of
    // no other kind, is text).
    static AssetKind KindOfName(std::string_view name);

    // Decoders: `bytes` from `origin` (a file path, or bundle path and entry, for log lines); the asset
    // is named `name`. Null, logged by the decoder, when the bytes are not of that kind. A picture takes
    // its wrap and filter modes from `sheet` when given.
    static std::shared_ptr<Texture2D> DecodeTexture(const std::vector<unsigned char>& bytes,
                                                    const std::string& origin, std::string name,
                                                    const SpriteSheet* sheet);
    static std::shared_ptr<AudioClip> DecodeAudio(const std::vector<unsigned char>& bytes,
                                                  const std::string& origin, std::string name);
    static std::shared_ptr<TextAsset> DecodeText(std::vector<unsigned char> bytes, std::string name);

    // The sprites of a picture: one per entry of the sheet when it lists sprites (rectangles outside
    // the picture are logged and skipped), else one sprite of the whole picture named `name` with the
    // sheet's pixels per unit (100 without a sheet).
    static std::vector<std::shared_ptr<Sprite>> CutSprites(const std::shared_ptr<Texture2D>& texture,
                                                           const SpriteSheet* sheet, const std::string& name,
                                                           const std::string& origin);

    // Drops the asset's data where its type allows it: a texture's pixels, a text's bytes. Clips keep
    // their samples (the audio thread may be reading them); sprites own no data.
    static void Release(Asset& asset);
};

}  // namespace engine
