#pragma once
// The settings panel for parents and its rows, as templates. The game shows no settings page; the
// entry point keeps the panel's template so that an application built on it could show one.

#include <memory>

namespace engine {
class Prefab;
}

namespace game::Scenes {

std::shared_ptr<engine::Prefab> SettingsPanelTemplate();

}  // namespace game::Scenes
