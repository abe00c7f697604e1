/*
 * Sets up the game's services in the order of the entry point's life. Awake installs the options
 * and then the media player, Start reads the shapes catalogue through the resources loader, and
 * OnDestroy drops the borrowed pointers. Other code reaches all of them through Game().
 */
#include "game/Scripts/Application.h"

#include "QuillfernLib/Popup/Notifications/NotificationBase.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBase.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/TextAsset.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/OptionsProvider.h"
#include "game/Scripts/ShapesTasks.h"

namespace game {

using QuillfernLib::Application::EntryPointBase;

Application::Application() = default;
Application::~Application() = default;

Application* Application::Game() {
    // The cast gives null both when there is no current entry point and when it is of another
    // type.
    return dynamic_cast<Application*>(EntryPointBase::Current);
}

void Application::Awake() {
    Current = this;
    auto options = std::make_unique<game::OptionsProvider>();
    // The plain pointer is taken before the move empties the unique_ptr; AppOptions only borrows
    // the object, as AppMediaPlayer does below.
    AppOptions = options.get();
    InstallOptions(std::move(options));
    QuillfernLib::Popup::NotificationBase::Options = AppOptions;
    ShowPromotion = false;
    NewsNotify = false;

    EntryPointBase::Awake();

    auto player = std::make_unique<game::MediaPlayer>(GetSceneObject(), "Sounds/");
    AppMediaPlayer = player.get();
    InstallMediaPlayer(std::move(player));

    if (LoadType == QuillfernLib::Application::ResourcesLoadType::Bytes && Naviation && ResourcesLoader) {
        Naviation->SetMainTexture(ResourcesLoader->Load<engine::Texture2D>(NaviationAtlasPath));
    }
}

void Application::Start() {
    // A missing loader and a missing text both reach the catalogue as nullopt.
    ShapesTasks = std::make_unique<game::ShapesTasks>(
        game::ShapesTasks::FromResource([](std::string_view name) -> std::optional<std::string> {
            auto* loader = EntryPointBase::ResourcesLoader;
            auto text = loader ? loader->Load<engine::TextAsset>(std::string(name)) : nullptr;
            if (!text) return std::nullopt;
            return text->Text();
        }));
    ApplicationBase::Start();
}

void Application::OnDestroy() {
    ApplicationBase::OnDestroy();
    // Cleared only if it still points to this application's options, so a pointer set by another
    // one survives.
    if (QuillfernLib::Popup::NotificationBase::Options == AppOptions)
        QuillfernLib::Popup::NotificationBase::Options = nullptr;
    AppOptions = nullptr;
    AppMediaPlayer = nullptr;
}

}  // namespace game
