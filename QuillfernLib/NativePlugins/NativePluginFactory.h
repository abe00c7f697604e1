#pragma once
// Hands out the platform bridge for the running platform, created on first use. Each factory makes
// its own, so every caller that makes a factory gets its own bridge object.

#include <functional>
#include <memory>

#include "QuillfernLib/NativePlugins/INativePlugin.h"

namespace QuillfernLib::NativePlugins {

class NativePluginFactory {
  public:
    INativePlugin& GetNativePlugin();

    // Android: AndroidNativePlugin; the editor: EditorNativePlugin; Linux, Windows and macOS:
    // DesktopNativePlugin; anything else: DefaultNativePlugin.
    static std::unique_ptr<INativePlugin> SelectRuntimePlatform();

    // Tests put a fake in place of what SelectRuntimePlatform makes; an empty function restores it.
    using Maker = std::function<std::unique_ptr<INativePlugin>()>;
    static void SetMakerForTests(Maker maker);

  private:
    std::unique_ptr<INativePlugin> _curentNativePlugin;
};

}  // namespace QuillfernLib::NativePlugins
