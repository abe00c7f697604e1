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
    // Open pop-ups, oldest first.
    std::vector<engine::Handle<Popup::PopUpBase>>& PopUps() { return _popUps; }
    bool IsActiv = false;
    // Minimum seconds between OnNavigatedTo and the loaded event; a negative value means 1.
    float WaitTimeLoadScreen = 1.0f;
    engine::Event<NavigationControl&> OnPageLoaded;

    virtual void OnOnPageLoaded();
    virtual void OnNavigatedTo(const NavigationArgs& arg);
    virtual void OnNavigatedToCompleted();
    virtual void OnNavigatedFrom();
    virtual void OnNavigatedFromCompleted();
    virtual void LoadTexturesAndMaterials();
    virtual void UnLoadTextures();

    const engine::FieldTable& Fields() const override;

protected:
    void Awake() override;
    void Update() override;
    // Escape went down: what this kind of page does about it.
    virtual void OnEscape();

    engine::Handle<ResourcesHelpers::ResourcesLoaderSettingsBase> _resourcesLoaderSettings;

private:
    engine::Coroutine WaitAndReportLoaded(float seconds);

    std::vector<engine::Handle<Popup::PopUpBase>> _popUps;
    engine::CoroutineId _loadedWait = 0;
};

}  // namespace QuillfernLib::Pages
