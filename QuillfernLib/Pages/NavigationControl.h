#pragma once
// The navigation-facing half of a page: callbacks around every move, the loaded wait, the page's
// open pop-ups, and loading and unloading its pictures through its resource settings.
//
// One move calls, in this order: OnNavigatedFrom on the page left, OnNavigatedTo(args) on the page
// arriving, OnNavigatedFromCompleted on the page left, OnNavigatedToCompleted on the page arrived.
// The arriving page raises OnPageLoaded after WaitTimeLoadScreen (at least) and one end of frame.

#include <memory>
#include <vector>

#include "QuillfernLib/Pages/NavigationArgs.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace QuillfernLib::Popup {
class PopUpBase;
class TextPopUpBase;
class ImagePopUpBase;
class InputPopUpBase;
class SimpleImagePopUpBase;
}  // namespace QuillfernLib::Popup
namespace QuillfernLib::ResourcesHelpers {
class ResourcesLoaderSettingsBase;
}
namespace engine {
class Prefab;
}

namespace QuillfernLib::Pages {

class NavigationControl : public engine::Component {
  public:
    // Open pop-ups, oldest first. A pop-up that was destroyed meanwhile (it closes itself when its
    // page is left) is no longer open and drops out, so that it cannot swallow a back move.
    std::vector<engine::Handle<Popup::PopUpBase>>& PopUps() {
        std::erase_if(_popUps, [](const engine::Handle<Popup::PopUpBase>& p) { return !p; });
        return _popUps;
    }
    bool IsActiv = false;
    // Minimum seconds between OnNavigatedTo and the loaded event; a negative value means 1.
    float WaitTimeLoadScreen = 1.0f;
    engine::Event<NavigationControl, NavigationControl&> OnPageLoaded;

    virtual void OnOnPageLoaded();
    virtual void OnNavigatedTo(const NavigationArgs& arg);
    virtual void OnNavigatedToCompleted();
    virtual void OnNavigatedFrom();
    virtual void OnNavigatedFromCompleted();
    virtual void LoadTexturesAndMaterials();
    virtual void UnLoadTextures();

    // --- pop-ups: a copy of the template under this page (local scale 1, position 0), appended to
    // PopUps and returned for the caller to fill in the same frame. Null, with a log line, when the
    // template is missing or has no pop-up of that kind.
    // From the entry point's PopUpTemplate.
    virtual Popup::TextPopUpBase* CreatePopUp();
    // From the entry point's ImagePopUpTemplate.
    virtual Popup::ImagePopUpBase* CreateImagePopUp();
    // From the entry point's InputPopUpTemplate.
    virtual Popup::InputPopUpBase* CreateInputPopUp();
    virtual Popup::SimpleImagePopUpBase* CreateSimpleImagePopUp(const engine::Prefab* popUpTemplate);

    // What Escape does at the bottom of the back stack when the entry point offers promotions: the
    // application installs the exit promotion here; without one Escape just goes back (and quits).
    static void (*PreparePromotion)(NavigationControl& page);

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;
    void Update() override;
    // Escape went down: what this kind of page does about it.
    virtual void OnEscape();

    engine::Handle<ResourcesHelpers::ResourcesLoaderSettingsBase> _resourcesLoaderSettings;

  private:
    engine::Coroutine WaitAndReportLoaded(float seconds);
    template <class T>
    T* AttachPopUp(const engine::Prefab* popUpTemplate, const char* operation);

    std::vector<engine::Handle<Popup::PopUpBase>> _popUps;
    engine::CoroutineId _loadedWait = 0;
};

}  // namespace QuillfernLib::Pages
