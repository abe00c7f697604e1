#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = (status == 0 && demangled) ? demangled.get() : type.name();
    // Drop template arguments, then everything up to the last scope separator.
    if (const auto lt = full.find('<'); lt != std::string::npos) full.erase(lt);
    if (const auto sep = full.rfind("::"); sep != std::string::npos) full.erase(0, sep + 2);
    return full;
}

}  // namespace engine
