#pragma once
// Which asset bundles the game's streaming-assets loader loads: every bundle file of the
// streaming-assets folder, at start, for the whole run (the game's bundles are few and pages share
// their pictures and sounds, so nothing is gained by unloading them as pages change).

#include <string>
#include <vector>

#include "QuillfernLib/Application/Context/LoadTypes.h"
#include "QuillfernLib/ResourcesLoader/StreamingAssetsHelperBase.h"

namespace game {

class StreamingAssetsHelper : public QuillfernLib::ResourcesLoader::StreamingAssetsHelperBase {
  public:
    void Init(QuillfernLib::ResourcesLoader::ResourcesLoaderStreamingAssets& loader) override;
    void InitNavigationControllerActions(QuillfernLib::Pages::NavigationControllerBase*) override {}

    // The "*.bundle" files of the streaming-assets folder, by name.
    static std::vector<std::string> BundleFiles();
    // The folder laid out for the load type beside the resources folder found by the usual search
    // ("…/Resources-bytes", "…/Resources-streaming"); "" for the default load type or when there is none.
    static std::string LaidOutRoot(QuillfernLib::Application::ResourcesLoadType loadType);
};

}  // namespace game
