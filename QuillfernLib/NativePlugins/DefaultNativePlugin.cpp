/*
 * Throws instead of returning a number, so callers must be ready for std::logic_error.
 */
#include "QuillfernLib/NativePlugins/DefaultNativePlugin.h"

#include <stdexcept>

namespace QuillfernLib::NativePlugins {

int DefaultNativePlugin::FreeSpace() {
    throw std::logic_error("DefaultNativePlugin.FreeSpace is not implemented.");
}

}  // namespace QuillfernLib::NativePlugins
