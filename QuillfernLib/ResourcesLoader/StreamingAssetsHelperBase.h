#pragma once
// The component through which an application decides which asset bundles the streaming-assets loader
// loads and unloads, and when: the loader finds it in the scene when it is made.

#include "engine/core/Component.h"

namespace QuillfernLib::Pages {
class NavigationControllerBase;
}

namespace QuillfernLib::ResourcesLoader {

class ResourcesLoaderStreamingAssets;

class StreamingAssetsHelperBase : public engine::Component {
  public:
    // Called by the loader that found this component, from its constructor.
    virtual void Init(ResourcesLoaderStreamingAssets& loader) = 0;
    // Called once the navigation controller exists, so that bundles can follow the pages.
    virtual void InitNavigationControllerActions(Pages::NavigationControllerBase* navigationController) = 0;
};

}  // namespace QuillfernLib::ResourcesLoader
