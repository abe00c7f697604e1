/*
 * Answers the game's asset requests from memory. LoadAsset branches on the asset kind and builds
 * text and clips anew at each call from the constructor's two arguments, while textures stay in a
 * map keyed by path, so a repeated request gets the same object until Unload drops the entry. The
 * texture branch and the asset Unload write to a LoaderLog that the test owns and that must
 * outlive the loader. Scene objects and components go straight to the engine's Destroy.
 */
#pragma once
// A resource loader for game tests that makes everything on the spot: "Shapes" is the catalogue the
// test gives, pictures are blank 8 x 8 textures named after their path (one per path until unloaded),
// clips are silent, 0.5 s unless the test gives a length. Loads and unloads of pictures can be logged.

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Destroy.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/TextAsset.h"

namespace gametest {

// Entries stand in call order and repeats are kept, so a test can compare both the sequence and
// the number of requests.
struct LoaderLog {
    std::vector<std::string> loadedPictures;
    std::vector<std::string> unloadedPictures;
};

class FakeResourcesLoader : public QuillfernLib::ResourcesLoader::ResourcesLoaderBase {
  public:
    FakeResourcesLoader(std::string catalogue, std::map<std::string, float> clipLengths,
                        LoaderLog* log = nullptr)
        : _catalogue(std::move(catalogue)), _clipLengths(std::move(clipLengths)), _log(log) {}

    std::shared_ptr<engine::Asset> LoadAsset(const std::string& path,
                                             QuillfernLib::ResourcesLoader::AssetKind kind) override {
        using QuillfernLib::ResourcesLoader::AssetKind;
        switch (kind) {
            case AssetKind::TextAsset:
                if (path != "Shapes") return nullptr;
                return std::make_shared<engine::TextAsset>(
                    std::vector<unsigned char>(_catalogue.begin(), _catalogue.end()), path);
            case AssetKind::Texture:
            case AssetKind::Texture2D: {
                // Logged before the cache is consulted, so a second request for the same path adds
                // a second entry.
                if (_log) _log->loadedPictures.push_back(path);
                // For a new path operator[] inserts a null pointer, which is then filled through
                // this reference.
                auto& cached = _textures[path];
                if (!cached) {
                    cached = engine::Texture2D::Create(8, 8, {255, 255, 255, 255});
                    // Unload erases by name, so the name must equal the map key or the entry would
                    // never leave the cache.
                    cached->SetName(path);
                }
                return cached;
            }
            case AssetKind::AudioClip: {
                const std::string prefix = "Sounds/";
                // Lengths are keyed without the prefix: "Sounds/circle" is looked up as "circle",
                // while "SoundEffects/..." keeps its whole path.
                const std::string name = path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
                const auto it = _clipLengths.find(name);
                const float seconds = it == _clipLengths.end() ? 0.5f : it->second;
                const int rate = 8000;
                // The default 0.5 s at a rate of 8000 gives 4000 zero samples.
                return engine::AudioClip::Create(
                    name, std::vector<float>(static_cast<std::size_t>(std::lround(seconds * rate)), 0.0f), 1,
                    rate);
            }
            case AssetKind::Sprite:
                return nullptr;
        }
        return nullptr;
    }
    void Unload(const std::shared_ptr<engine::Asset>& asset) override {
        if (!asset) return;
        if (_log) _log->unloadedPictures.push_back(asset->Name());
        // This drops only the loader's own reference: other holders keep their texture, and the
        // next load of the path makes a new one. A name without an entry is ignored.
        _textures.erase(asset->Name());
    }
    void Unload(engine::SceneObject* object) override { engine::Destroy(object); }
    void Unload(engine::Component* component) override { engine::Destroy(component); }
    std::vector<std::shared_ptr<engine::Sprite>> ExtractSprites(
        const std::string&, const std::shared_ptr<engine::Texture2D>&) override {
        return {};
    }
    void SetNavigationController(QuillfernLib::Pages::NavigationControllerBase*) override {}

  private:
    std::string _catalogue;
    std::map<std::string, float> _clipLengths;
    LoaderLog* _log;
    std::map<std::string, std::shared_ptr<engine::Texture2D>> _textures;
};

}  // namespace gametest
