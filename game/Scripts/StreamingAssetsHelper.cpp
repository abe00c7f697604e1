/*
 * Finds the bundle files on disk and passes them to the loader in one synchronous call, and
 * separately works out which laid-out resources folder exists for a load type. File-system queries
 * take an error_code, so an unreadable folder ends in an empty result instead of an exception.
 */
#include "game/Scripts/StreamingAssetsHelper.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "QuillfernLib/ResourcesLoader/ResourcesLoaderStreamingAssets.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"

namespace game {

namespace fs = std::filesystem;

std::vector<std::string> StreamingAssetsHelper::BundleFiles() {
    std::vector<std::string> files;
    std::error_code ec;
    // If the folder cannot be opened, ec is set and the loop never starts. Subfolders are not
    // searched.
    for (fs::directory_iterator it(engine::Application::StreamingAssetsPath(), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".bundle")
            files.push_back(it->path().filename().string());
    }
    // Directory iteration has no specified order; sorting makes the load order repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

void StreamingAssetsHelper::Init(QuillfernLib::ResourcesLoader::ResourcesLoaderStreamingAssets& loader) {
    const std::vector<std::string> files = BundleFiles();
    if (files.empty()) {
        engine::Log::Warning("StreamingAssetsHelper: no bundles in \"" +
                             engine::Application::StreamingAssetsPath() + "\".");
    }
    loader.LoadBundles(files, /*isLoadAsync=*/false);
}

std::string StreamingAssetsHelper::LaidOutRoot(QuillfernLib::Application::ResourcesLoadType loadType) {
    using QuillfernLib::Application::ResourcesLoadType;
    if (loadType == ResourcesLoadType::Default) return {};
    const std::string& root = engine::Resources::Root();
    if (root.empty()) return {};
    fs::path folder = fs::path(root).lexically_normal();
    // A trailing slash leaves an empty file name, and the suffix would land after the slash;
    // parent_path removes it.
    if (!folder.has_filename()) folder = folder.parent_path();  // "…/Resources/"
    const std::string laidOut =
        folder.string() + (loadType == ResourcesLoadType::Bytes ? "-bytes" : "-streaming");
    std::error_code ec;
    return fs::is_directory(laidOut, ec) ? laidOut : std::string();
}

}  // namespace game
