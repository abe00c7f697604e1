#pragma once
// A shader with its main texture. Several widgets can share one material, so that replacing the
// material's texture (a page loading or releasing its pictures) changes all of them at once.

#include <memory>

#include "engine/core/Asset.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

class Material : public Asset {
  public:
    explicit Material(std::shared_ptr<Shader> shader = Shader::Find("Unlit/Transparent Colored"))
        : _shader(std::move(shader)) {}

    const std::shared_ptr<Shader>& GetShader() const { return _shader; }
    void SetShader(std::shared_ptr<Shader> shader) { _shader = std::move(shader); }
    const std::shared_ptr<Texture>& MainTexture() const { return _mainTexture; }
    void SetMainTexture(std::shared_ptr<Texture> texture) { _mainTexture = std::move(texture); }

  private:
    std::shared_ptr<Shader> _shader;
    std::shared_ptr<Texture> _mainTexture;
};

}  // namespace engine
