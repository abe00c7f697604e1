/*
 * Moves picture loading from single widgets to their page. It first counts which pages show each
 * picture, then gives each page without loader settings a settings component listing the pictures
 * that it alone shows.
 */
#include "game/Scenes/PageResources.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "QuillfernLib/Pages/NavigationControl.h"
#include "QuillfernLib/ResourcesHelpers/Widgets/ResourcesLoaderSettingsWidget.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/PagePictures.h"

namespace game::Scenes {

using QuillfernLib::ResourcesHelpers::AssetToLoad;
using QuillfernLib::ResourcesHelpers::ObjectToAttach;
using QuillfernLib::ResourcesHelpers::ResourcesLoaderSettingsWidget;

namespace {

// Only direct children of the root with a NavigationControl count as pages.
std::vector<engine::SceneObject*> Pages(engine::SceneObject& root) {
    std::vector<engine::SceneObject*> pages;
    for (engine::SceneObject* child : root.Children()) {
        if (child->GetComponent<QuillfernLib::Pages::NavigationControl>()) pages.push_back(child);
    }
    return pages;
}

}  // namespace

void UsePageResourceSettings(engine::SceneObject& root) {
    const std::vector<engine::SceneObject*> pages = Pages(root);
    // A set, so a page showing one picture twice still counts once. It is filled for all pages
    // before the next loop starts removing PagePicture components.
    std::map<std::string, std::set<engine::SceneObject*>> shownBy;
    for (engine::SceneObject* page : pages) {
        for (PagePicture* picture : page->GetComponentsInChildren<PagePicture>(true))
            shownBy[picture->Path].insert(page);
    }
    for (engine::SceneObject* page : pages) {
        if (page->GetComponent<QuillfernLib::ResourcesHelpers::ResourcesLoaderSettingsBase>()) continue;
        auto& settings = page->AddComponent<ResourcesLoaderSettingsWidget>();
        settings.LoadOnEnable = false;
        settings.UnloadOnDisable = false;
        settings.UnloadOnNavigateFromCompleted = true;
        std::map<std::string, std::size_t> listed;  // path -> index in ImagesToLoad
        for (PagePicture* picture : page->GetComponentsInChildren<PagePicture>(true)) {
            auto* widget = picture->GetComponent<engine::UITexture>();
            if (!widget || shownBy[picture->Path].size() > 1) continue;
            // The first widget with a path adds an asset, and later ones reuse its index: two
            // widgets sharing a path give one asset with two targets.
            const auto [at, added] = listed.try_emplace(picture->Path, settings.ImagesToLoad.size());
            if (added) {
                AssetToLoad asset;
                asset.Path = picture->Path + ".png";
                settings.ImagesToLoad.push_back(std::move(asset));
            }
            ObjectToAttach target;
            target.Component = engine::Handle<engine::Component>(static_cast<engine::Component*>(widget));
            settings.ImagesToLoad[at->second].ObjectsToLoading.push_back(std::move(target));
            // Removed last, since its Path is read above. Without it the widget has a single
            // loader, the page's settings.
            engine::DestroyImmediate(picture);
        }
    }
}

}  // namespace game::Scenes
