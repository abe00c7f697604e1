#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The class name without namespaces or template arguments ("Card" for game::Card).
std::string ShortTypeName(const std::type_info& type);

}  // namespace engine
