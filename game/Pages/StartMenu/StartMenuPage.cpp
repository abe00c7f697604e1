/*
 * Runs the start menu, with its hanging shapes that can be pulled about and a sound button whose
 * state is kept in the options. Each time the page is enabled the shapes are retracted and then
 * dropped, at once or when the splash screen starts to hide. Pointer reports go to OnManipulated,
 * which lets one pointer hold one shape: a first report grabs it, later ones turn and stretch it,
 * and a lift lets it swing back. Awake must come first, since it fetches the player, options and
 * camera used by the rest.
 */
#include "game/Pages/StartMenu/StartMenuPage.h"

#include <algorithm>
#include <cmath>

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/Input/PointerManipulationReporterBase.h"
#include "QuillfernLib/Pages/Buttons/UIButtonSimpleBase.h"
#include "QuillfernLib/Pages/Widgets/UIImageButtonSimple.h"
#include "QuillfernLib/SplashScreen/SplashScreenPageBase.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UISprite.h"
#include "game/Pages/StartMenu/ShapeView.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/OptionsProvider.h"

namespace game {

using QuillfernLib::Input::Pointer;
using QuillfernLib::Input::PointerActionEnum;

namespace {
// Replaces the first {0} only: "snd_{0}" with "on" gives "snd_on". A format without the mark comes
// back unchanged.
std::string WithState(const std::string& format, const std::string& state) {
    std::string out = format;
    if (const auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, state);
    return out;
}
}  // namespace

void StartMenuPage::Awake() {
    PageBase::Awake();
    // There may be no game application, so the player and the options are tested wherever they are
    // used.
    if (Application* app = Application::Game()) {
        _mediaPlayer = app->AppMediaPlayer;
        _optionsProvider = app->AppOptions;
    }
    _mainCamera = engine::Handle<engine::Camera>(engine::Camera::main());
    // This also sets _nativePlugin, which the click handler made by SetUpMoreGamesButton relies
    // on.
    SetUpExternalLinks();
    if (auto* button = ToggleSoundButton.Get()) {
        if (auto* click = button->GetComponent<QuillfernLib::Pages::UIButtonSimpleBase>()) {
            _subscriptions +=
                click->Click.Subscribe([this](QuillfernLib::Pages::UIButtonSimpleBase&) { ToggleSound(); });
        }
    }
    UpdateSoundButton();
    SetUpMoreGamesButton();
}

void StartMenuPage::ToggleSound() {
    if (!_optionsProvider || !_mediaPlayer) return;
    const bool on = !_optionsProvider->PlayBackgroundSound();
    // The new state has to be stored before UpdateSoundButton runs, as that reads it back from the
    // options.
    _optionsProvider->SetPlayBackgroundSound(on);
    if (on) {
        _mediaPlayer->PlayBackgroundMusic();
    } else {
        _mediaPlayer->StopBackgroundMusic();
    }
    UpdateSoundButton();
}

void StartMenuPage::UpdateSoundButton() {
    auto* button = ToggleSoundButton.Get();
    if (!button || !_optionsProvider) return;
    const std::string state = _optionsProvider->PlayBackgroundSound() ? "on" : "off";
    const std::string normal = WithState(_soundButtonNormalNameFormat, state);
    if (auto* sprite = button->GetComponent<engine::UISprite>()) sprite->SetSpriteName(normal);
    // The image button holds sprite names of its own, so they must change along with the sprite
    // now shown, or they would still belong to the former state.
    if (auto* image = button->GetComponent<QuillfernLib::Pages::UIImageButtonSimple>()) {
        image->NormalSpriteName = normal;
        image->PressedSpriteName = WithState(_soundButtonPressenNameFormat, state);
    }
}

void StartMenuPage::OnEnable() {
    PageBase::OnEnable();
    if (_optionsProvider && _mediaPlayer && _optionsProvider->PlayBackgroundSound())
        _mediaPlayer->PlayBackgroundMusic();
    for (const auto& handle : Shapes) {
        if (ShapeView* shape = handle.Get()) {
            shape->Init();
            shape->SetHeight(shape->MinHeight);
        }
    }
    // Behind the splash screen the drop would pass unseen: the shapes drop as the splash fades.
    if (auto* splash = QuillfernLib::SplashScreen::SplashScreenPageBase::Shown()) {
        // If the page is enabled again while the splash is still up, the drop already waiting is
        // kept and no second one is added.
        if (!_drop.Active()) _drop = splash->StartHideEvent.Subscribe([this] { DropShapes(); });
    } else {
        DropShapes();
    }
    if (auto* reporter = ManipulationReporter.Get()) {
        _manipulated = reporter->Manipulated.Subscribe(
            [this](QuillfernLib::Input::PointerManipulationReporterBase& sender,
                   const std::vector<Pointer>& pointers) { OnManipulated(sender, pointers); });
    }
}

void StartMenuPage::DropShapes() {
    _drop.Reset();
    // OnDisable leaves the splash subscription in place, so the event can arrive while the page is
    // inactive. The drop is then left to the next OnEnable.
    if (!GetSceneObject().ActiveInHierarchy()) return;
    for (const auto& handle : Shapes) {
        if (ShapeView* shape = handle.Get()) shape->ShowDownAnimation();
    }
}

// OnManipulated asks this only while no shape is held, so a pull that has already begun goes on.
bool StartMenuPage::IsCovered() {
    using QuillfernLib::Application::EntryPointBase;
    const engine::SceneObject* loading = EntryPointBase::Loading.Get();
    return QuillfernLib::SplashScreen::SplashScreenPageBase::Shown() ||
           (loading && loading->ActiveInHierarchy());
}

void StartMenuPage::OnDisable() {
    _manipulated.Reset();
    // A held shape is let go here without its swing back; the next OnEnable straightens and
    // retracts it.
    _activShape.Reset();
    PageBase::OnDisable();
}

void StartMenuPage::OnNavigatedTo(const QuillfernLib::Pages::NavigationArgs& arg) {
    PageBase::OnNavigatedTo(arg);
    if (_mediaPlayer) _mediaPlayer->TuneBackroundVolumeTo(0.4f);
}

void StartMenuPage::OnNavigatedFromCompleted() {
    for (const auto& handle : Shapes) {
        if (ShapeView* shape = handle.Get()) {
            shape->Init();
            shape->SetHeight(shape->MinHeight);
        }
    }
    PageBase::OnNavigatedFromCompleted();
}

engine::Vector3 StartMenuPage::ToWorld(const engine::Vector3& screen) const {
    const engine::Camera* camera = _mainCamera.Get();
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

void StartMenuPage::OnManipulated(QuillfernLib::Input::PointerManipulationReporterBase&,
                                  const std::vector<Pointer>& pointers) {
    ShapeView* held = _activShape.Get();
    // Nothing under the splash screen or the loading overlay takes a touch.
    if (!held && IsCovered()) return;
    if (!held) {
        // The report that grabs does nothing else.
        for (const Pointer& pointer : pointers) {
            // Any action but a lift can grab, so a finger that slides onto a shape takes it too.
            // Where shapes overlap, the first in the list wins.
            if (pointer.Action() == PointerActionEnum::Up) continue;
            const engine::Vector3 world = ToWorld(pointer.Position());
            for (const auto& handle : Shapes) {
                ShapeView* shape = handle.Get();
                engine::BoxCollider* collider = shape ? shape->Collider.Get() : nullptr;
                if (!collider || !collider->ContainsPoint(world)) continue;
                // A drop or swing still running would go on setting the height against the finger.
                shape->StopAnimation();
                _activShape = handle;
                _activPointerId = pointer.Id();
                return;
            }
        }
        return;
    }

    const auto it = std::find_if(pointers.begin(), pointers.end(),
                                 [this](const Pointer& p) { return p.Id() == _activPointerId; });
    // A pointer missing from the report counts as lifted; otherwise the shape would stay held and
    // no other could be grabbed.
    if (it == pointers.end() || it->Action() == PointerActionEnum::Up) {
        held->StartBackAnimation();
        _activShape.Reset();
        return;
    }
    const engine::Vector3 p = ToWorld(it->Position());
    const engine::Vector3 h = held->GetTransform().Position();
    const float dx = h.x - p.x;
    const float dy = h.y - p.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // The angle is measured from straight down, positive to the right. With the pivot at (0, 0)
    // and the finger at (3, -4), dy / d is 4 / 5 and the shape turns by about 36.9 degrees. The
    // clamp keeps rounding from pushing the ratio outside the range of acos, and a finger right on
    // the pivot gives 0 instead of a division by zero.
    const float a = d < 1e-15f ? 0.0f : std::acos(std::clamp(dy / d, -1.0f, 1.0f)) * 57.29578f;
    held->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, p.x >= h.x ? a : -a});
    held->StopAnimation();
    const float scale = held->GetTransform().LossyScale().x;
    const float length = std::sqrt((h.z - p.z) * (h.z - p.z) + dx * dx + dy * dy);
    // The world distance is divided by the scale because the height is in the shape's local units:
    // a distance of 5 at scale 0.5 gives 10. At scale 0 the distance is used as it is.
    held->SetHeight(static_cast<int>(scale != 0.0f ? length / scale : length));
}

const engine::FieldTable& StartMenuPage::Fields() const {
    static const auto table = engine::FieldTable::Of<StartMenuPage>(&PageBase::Fields())
                                  .Add("Shapes", &StartMenuPage::Shapes)
                                  .Add("_activPointerId", &StartMenuPage::_activPointerId);
    return table;
}

}  // namespace game
