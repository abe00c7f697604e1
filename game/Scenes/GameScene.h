#pragma once
// The game's scene tree: the root with the entry point and every page under it.

#include <memory>

#include "QuillfernLib/Application/Context/LoadTypes.h"

namespace engine {
class SceneObject;
}

namespace game::Scenes {

struct GameSceneOptions {
    // Start with the splash screen (the command line can turn it off).
    bool showSplashScreen = true;
    // Where the resource loader takes everything from.
    QuillfernLib::Application::ResourcesLoadType loadType =
        QuillfernLib::Application::ResourcesLoadType::Default;
};

// A detached root named "Root" carrying the game's Application; attach it to the scene to start.
std::unique_ptr<engine::SceneObject> BuildGame(const GameSceneOptions& options = {});

}  // namespace game::Scenes
