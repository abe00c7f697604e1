#pragma once
// Names of the few ways of drawing the renderer knows. All of them draw a tinted, alpha-blended
// texture; the name is kept because scenes and code look shaders up by it.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Shader {
  public:
    // "Unlit/Transparent Colored", "Unlit/Transparent", "Sprites/Default"; null for any other name.
    static std::shared_ptr<Shader> Find(std::string_view name);
    const std::string& Name() const { return _name; }

    explicit Shader(std::string name) : _name(std::move(name)) {}

  private:
    std::string _name;
};

}  // namespace engine
