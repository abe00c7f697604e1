/*
 * Keeps the installed runtime in a local static built on first use; Current shares ownership, so a
 * replaced runtime lives on while a plugin holds it.
 */
#include "QuillfernLib/NativePlugins/AndroidRuntime.h"

namespace QuillfernLib::NativePlugins {

namespace {
std::shared_ptr<IAndroidRuntime>& Installed() {
    static std::shared_ptr<IAndroidRuntime> runtime;
    return runtime;
}
}  // namespace

std::shared_ptr<IAndroidRuntime> IAndroidRuntime::Current() {
    return Installed();
}
void IAndroidRuntime::SetCurrent(std::shared_ptr<IAndroidRuntime> runtime) {
    Installed() = std::move(runtime);
}

}  // namespace QuillfernLib::NativePlugins
