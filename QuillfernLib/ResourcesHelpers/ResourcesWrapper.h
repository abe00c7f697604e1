#pragma once
// Picture loading for the older per-component resource lists: from the built-in resources folder, or,
// when the application loads its pictures from bytes, decoded from byte resources. Pictures made from
// bytes are remembered here until UnloadAsset gives them back.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace engine {
class Asset;
class Texture2D;
}  // namespace engine

namespace QuillfernLib::ResourcesHelpers {

// The pixel format asked for. The engine keeps every texture as 8-bit RGBA, so it only documents what
// the caller wanted.
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };

class ResourcesWrapper : public engine::Component {
  public:
    // With the Bytes load type of the running entry point, LoadBytes; otherwise the texture at `path`
    // in the built-in resources folder (format and filter mode play no part then).
    static std::shared_ptr<engine::Texture> Load(const std::string& path, TextureFormat format,
                                                 engine::FilterMode filterMode);
    // The picture decoded from the byte resource at `path`, or at `path` + ".png" when there is none;
    // null when neither exists.
    static std::shared_ptr<engine::Texture2D> LoadBytes(const std::string& path, TextureFormat format,
                                                        engine::FilterMode filterMode);
    // A picture made by LoadBytes is forgotten and released; anything else is unloaded through the
    // built-in resources folder.
    static void UnloadAsset(const std::shared_ptr<engine::Asset>& asset);

    // The pictures LoadBytes made that were not unloaded yet, oldest first.
    static const std::vector<std::shared_ptr<engine::Asset>>& TexturesFromBytes() {
        return _texturesFromBytes;
    }

  private:
    static std::vector<std::shared_ptr<engine::Asset>> _texturesFromBytes;
};

}  // namespace QuillfernLib::ResourcesHelpers
