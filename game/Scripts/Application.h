#pragma once
// The game's entry point: its options store, media player and shapes catalogue; never fetches news
// and never offers promotions.

#include <memory>
#include <string>

#include "QuillfernLib/Application/Widgets/ApplicationBase.h"

namespace engine {
class Material;
}

namespace game {

class OptionsProvider;
class MediaPlayer;
class ShapesTasks;

class Application : public QuillfernLib::Application::ApplicationBase {
  public:
    Application();
    ~Application() override;

    // The running game's entry point, or null.
    static Application* Game();

    game::OptionsProvider* AppOptions = nullptr;
    game::MediaPlayer* AppMediaPlayer = nullptr;
    // Created on the first frame.
    std::unique_ptr<game::ShapesTasks> ShapesTasks;
    // The navigation buttons' atlas material, and where its picture is when resources come as bytes.
    std::shared_ptr<engine::Material> Naviation;
    std::string NaviationAtlasPath;

  protected:
    void Awake() override;
    // Throws CatalogueError when the catalogue is missing or malformed: the game cannot start without it.
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
