/*
 * Chooses the platform bridge and keeps it for the life of the factory. GetNativePlugin fills the
 * factory's own pointer once, either from a maker shared by the whole process or from
 * SelectRuntimePlatform, and afterwards returns the same object.
 */
#include "QuillfernLib/NativePlugins/NativePluginFactory.h"

#include "QuillfernLib/NativePlugins/AndroidNativePlugin.h"
#include "QuillfernLib/NativePlugins/DefaultNativePlugin.h"
#include "QuillfernLib/NativePlugins/DesktopNativePlugin.h"
#include "QuillfernLib/NativePlugins/EditorNativePlugin.h"
#include "engine/platform/Application.h"

namespace QuillfernLib::NativePlugins {

namespace {
// A function-local static is built on first use, so a maker can be installed even while other
// statics are being initialised.
NativePluginFactory::Maker& TestMaker() {
    static NativePluginFactory::Maker maker;
    return maker;
}
}  // namespace

void NativePluginFactory::SetMakerForTests(Maker maker) {
    TestMaker() = std::move(maker);
}

INativePlugin& NativePluginFactory::GetNativePlugin() {
    // The maker is consulted only while this factory has no bridge: install it before the first
    // call. It must return an object, which is dereferenced at once.
    if (!_curentNativePlugin) _curentNativePlugin = TestMaker() ? TestMaker()() : SelectRuntimePlatform();
    return *_curentNativePlugin;
}

std::unique_ptr<INativePlugin> NativePluginFactory::SelectRuntimePlatform() {
    // Tested first, so the editor wins whatever platform() reports.
    if (engine::Application::isEditor()) return std::make_unique<EditorNativePlugin>();
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Android:
            return std::make_unique<AndroidNativePlugin>();
        case engine::RuntimePlatform::Linux:
        case engine::RuntimePlatform::WindowsPlayer:
        case engine::RuntimePlatform::OSXPlayer:
            return std::make_unique<DesktopNativePlugin>();
        case engine::RuntimePlatform::IPhonePlayer:
        case engine::RuntimePlatform::WebGL:
        case engine::RuntimePlatform::Other:
            break;
    }
    return std::make_unique<DefaultNativePlugin>();
}

}  // namespace QuillfernLib::NativePlugins
