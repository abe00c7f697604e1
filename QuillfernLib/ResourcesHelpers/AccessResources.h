#pragma once
// One way to put a resource into one kind of component without looking its field up by name.

#include <functional>
#include <memory>

#include "engine/core/Asset.h"

namespace engine {
class Component;
}

namespace QuillfernLib::ResourcesHelpers {

// The kind of resource a setter takes.
enum class ResourceType { Texture, Sprite, Material };

struct AccessResources {
    std::function<void(engine::Component&, const std::shared_ptr<engine::Asset>&)> SetResources;
    std::function<std::shared_ptr<engine::Asset>(engine::Component&)> GetResources;
    ResourceType Type = ResourceType::Texture;
};

}  // namespace QuillfernLib::ResourcesHelpers
