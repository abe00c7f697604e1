/*
 * Looks a shader up by exact, case-sensitive name in a table built on the first call, so equal
 * names share one object.
 */
#include "engine/render/Shader.h"

#include <array>

namespace engine {

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    static const std::array<std::shared_ptr<Shader>, 3> known = {
        std::make_shared<Shader>("Unlit/Transparent Colored"),
        std::make_shared<Shader>("Unlit/Transparent"),
        std::make_shared<Shader>("Sprites/Default"),
    };
    for (const auto& s : known) {
        if (s->Name() == name) return s;
    }
    return nullptr;
}

}  // namespace engine
