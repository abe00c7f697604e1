#pragma once
// The main menu: shapes hanging on elastic strings that the child can pull, the music switch, and the
// way on to the game selection.

#include <string>
#include <vector>

#include "QuillfernLib/Input/Pointer.h"
#include "QuillfernLib/NativePlugins/NativePluginFactory.h"
#include "QuillfernLib/Pages/PageBase.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class Camera;
}
namespace QuillfernLib::Input {
class PointerManipulationReporterBase;
}

namespace game {

class MediaPlayer;
class OptionsProvider;
class ShapeView;

class StartMenuPage : public QuillfernLib::Pages::PageBase {
  public:
    // An object with a UIButtonSimple and a UIImageButtonSimple.
    engine::Handle<engine::SceneObject> ToggleSoundButton;
    std::vector<engine::Handle<ShapeView>> Shapes;
    engine::Handle<QuillfernLib::Input::PointerManipulationReporterBase> ManipulationReporter;
    // --- the ways out of the game (for parents; see StartMenuLinks.cpp)
    // A button that opens this application's rating page in the store.
    engine::Handle<engine::SceneObject> RateThisApp;
    // Every control that leads out of the game: hidden when the entry point shows no external links.
    std::vector<engine::Handle<engine::SceneObject>> ExternalLinks;
    // The way to the next-step page; hidden on phones.
    engine::Handle<engine::SceneObject> NextStepButton;
    // The more-games button: whatever the scene gives it, it becomes a hold-to-unlock button that
    // opens the maker's page of applications.
    engine::Handle<engine::SceneObject> MoreGames;

    void OnNavigatedTo(const QuillfernLib::Pages::NavigationArgs& arg) override;
    void OnNavigatedFromCompleted() override;

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // The link buttons: before the music switch is wired, and the more-games button after it.
    void SetUpExternalLinks();
    void SetUpMoreGamesButton();
    void ToggleSound();
    void UpdateSoundButton();
    void DropShapes();
    // The splash screen or the loading overlay is over the page.
    static bool IsCovered();
    void OnManipulated(QuillfernLib::Input::PointerManipulationReporterBase& sender,
                       const std::vector<QuillfernLib::Input::Pointer>& pointers);
    engine::Vector3 ToWorld(const engine::Vector3& screen) const;

    std::string _soundButtonPressenNameFormat = "sound_{0}_pressed";
    std::string _soundButtonNormalNameFormat = "sound_{0}_normal";
    engine::Handle<ShapeView> _activShape;
    int _activPointerId = 0;
    engine::Handle<engine::Camera> _mainCamera;
    MediaPlayer* _mediaPlayer = nullptr;
    OptionsProvider* _optionsProvider = nullptr;
    engine::Subscription _manipulated;
    // Waits for the splash screen to fade before the shapes drop.
    engine::Subscription _drop;
    QuillfernLib::NativePlugins::NativePluginFactory _nativePluginFactory;
    QuillfernLib::NativePlugins::INativePlugin* _nativePlugin = nullptr;
    engine::Subscriptions _subscriptions;
};

}  // namespace game
