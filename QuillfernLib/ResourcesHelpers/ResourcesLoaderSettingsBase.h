#pragma once
// What navigation expects of a page's resource settings: when they load and unload by themselves,
// and the two operations to do it on request.

#include "engine/core/Component.h"

namespace QuillfernLib::ResourcesHelpers {

class ResourcesLoaderSettingsBase : public engine::Component {
public:
    bool LoadOnEnable = false;
    bool UnloadOnDisable = false;
    bool UnloadOnNavigateFromCompleted = false;

    virtual void LoadAssets() = 0;
    virtual void UnloadAssets() = 0;
};

}  // namespace QuillfernLib::ResourcesHelpers
