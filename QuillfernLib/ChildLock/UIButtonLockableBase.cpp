/*
 * Turns a completed hold into a click and keeps one balloon shared among the lockable buttons.
 * Start attaches a one-shot timer whose tick calls OnUnlock, which performs the click and removes
 * the balloon. TuneBanner decides whether the balloon is created, moved, replaced or restarted.
 * Three static handles record the balloon, its last user and the held button, so a change to them
 * affects every lockable button. Disabling and focus loss both go through Cancel.
 */
#include "QuillfernLib/ChildLock/UIButtonLockableBase.h"

#include <chrono>
#include <typeinfo>

#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "QuillfernLib/ChildLock/UIChildLockBannerBase.h"
#include "QuillfernLib/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "QuillfernLib/Timer/DispatcherTimer.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

namespace QuillfernLib::ChildLock {

engine::Handle<UIChildLockBannerBase> UIButtonLockableBase::_currentBanner;
engine::Handle<engine::SceneObject> UIButtonLockableBase::_ownerOfBanner;
engine::Handle<engine::SceneObject> UIButtonLockableBase::_pressedButton;

UIChildLockBannerBase* UIButtonLockableBase::CurrentBanner() {
    // The raw handle can still resolve during the frame in which destruction was requested, so
    // other methods should ask CurrentBanner instead of reading _currentBanner.
    UIChildLockBannerBase* banner = _currentBanner.Get();
    if (!banner) return nullptr;
    const engine::SceneObject& obj = banner->GetSceneObject();
    // Kill destroys the balloon at the end of the frame; from the request on it is gone for the buttons.
    if (banner->IsDestroyRequested() || obj.IsDestroyRequested() || !obj.IsInScene()) return nullptr;
    return banner;
}

engine::SceneObject* UIButtonLockableBase::OwnerOfBanner() {
    return _ownerOfBanner.Get();
}

engine::SceneObject* UIButtonLockableBase::PressedButton() {
    return _pressedButton.Get();
}

bool UIButtonLockableBase::IsPressed() const {
    return _pressedButton.Get() == &GetSceneObject();
}

bool UIButtonLockableBase::OwnsBanner() const {
    return _ownerOfBanner.Get() == &GetSceneObject();
}

void UIButtonLockableBase::Start() {
    if (UseChildLock) SetUpChildLock();
}

void UIButtonLockableBase::SetUpChildLock() {
    // Makes repeated calls harmless: a second Tick subscription would perform the click twice for
    // one hold.
    if (_unlockTimer) return;
    // A template set on the button itself wins; the entry point's one is only a fallback.
    if (!ChildLockTemplate && Application::EntryPointContext::Current) {
        ChildLockTemplate = Application::EntryPointContext::Current->ChildLockTemplate;
    }
    auto* timer = GetComponent<Timer::DispatcherTimer>();
    if (!timer) timer = &GetSceneObject().AddComponent<Timer::DispatcherTimer>();
    timer->Interval = std::chrono::milliseconds(UnlockHoldMilliseconds);
    // One tick per hold: with the default of 2000 ms the click comes two seconds after the timer
    // begins, and does not repeat.
    timer->IsLooped = false;
    // The timer may outlive this component (it sits on the button's object), hence the handle.
    timer->Tick
        .Subscribe([self = engine::Handle<UIButtonLockableBase>(this)](Timer::DispatcherTimer&) {
            if (auto* button = self.Get()) button->OnUnlock();
        })
        .Forever();
    _unlockTimer = timer;
}

void UIButtonLockableBase::OnUnlock() {
    // The click is handled while the balloon and its owner are still recorded; the clean-up
    // follows.
    HandleUsersAction();
    if (auto* timer = _unlockTimer.Get()) timer->Stop();
    // The held state stays until the release arrives, so the same hold cannot start again.
    DestroyBanners();
}

// There are three cases: no live balloon creates one, another button's balloon is taken over, and
// this button's own balloon restarts its display.
void UIButtonLockableBase::TuneBanner() {
    engine::SceneObject& self = GetSceneObject();
    UIChildLockBannerBase* banner = CurrentBanner();
    if (!banner) {
        if (ShowBanner) CreateBanner(/*keepTemplateLayer=*/true);
    } else if (_ownerOfBanner.Get() != &self) {
        if (ShowBanner) {
            // A balloon of another class cannot simply be moved, because it would keep the other
            // template's look, so it is replaced.
            if (BannerClassDiffersFromTemplate(*banner)) {
                DestroyBanners();
                CreateBanner(/*keepTemplateLayer=*/false);
            } else {
                banner->Reattach(*this);
            }
        }
    } else {
        banner->Restart(*this);
    }
    // Written last because DestroyBanners above clears the owner. It is set even when ShowBanner
    // is off or creation failed, so being the owner does not prove that a balloon exists.
    _ownerOfBanner = &self;
}

void UIButtonLockableBase::CreateBanner(bool keepTemplateLayer) {
    if (!ChildLockTemplate) {
        engine::Log::Error("UIButtonLockableBase: '" + Name() + "' has no child-lock template to show.");
        return;
    }
    engine::SceneObject* copy = StandardClassesExtended::SceneObjectExtendetMethods::AddChild(
        &GetSceneObject(), ChildLockTemplate.get());
    if (!copy) return;
    auto* banner = copy->GetComponentInChildren<UIChildLockBannerBase>(true);
    if (!banner) {
        engine::Log::Error("UIButtonLockableBase: the child-lock template '" + ChildLockTemplate->Name() +
                           "' has no UIChildLockBannerBase.");
        // The copy is already in the scene below the button, so it has to be removed when it turns
        // out to be unusable.
        engine::Destroy(copy);
        return;
    }
    // Recorded before Show, so anything that Show calls already finds this balloon through
    // CurrentBanner.
    _currentBanner = banner;
    banner->Show(*this);
    if (keepTemplateLayer) copy->SetLayer(ChildLockTemplate->Specimen().Layer());
}

bool UIButtonLockableBase::BannerClassDiffersFromTemplate(const UIChildLockBannerBase& banner) const {
    if (!ChildLockTemplate) return false;
    const auto* kind = ChildLockTemplate->Specimen().GetComponentInChildren<UIChildLockBannerBase>(true);
    // typeid on the dereferenced objects compares their runtime classes, not the declared base.
    // Without a template, or with one that holds no banner, the answer is false and the present
    // balloon is reused.
    return kind && typeid(*kind) != typeid(banner);
}

void UIButtonLockableBase::DestroyBanners() {
    if (UIChildLockBannerBase* banner = CurrentBanner()) {
        engine::SceneObject& obj = banner->GetSceneObject();
        // Destroy only takes effect at the end of the frame, so the object is deactivated first to
        // vanish at once.
        obj.SetActive(false);
        engine::Destroy(&obj);
    }
    // The handles are cleared even when no live balloon was found, which also drops an owner
    // recorded without one.
    _currentBanner.Reset();
    _ownerOfBanner.Reset();
}

void UIButtonLockableBase::Cancel() {
    if (!UseChildLock) return;
    // Only the held button and the balloon's owner have anything to cancel: a locked button elsewhere
    // that happens to be disabled leaves another button's hold alone.
    const bool held = IsPressed();
    // Both answers are taken before Unpress, since the override may change the shared handles they
    // are read from.
    const bool owner = OwnsBanner();
    if (held) Unpress();
    if (held || owner) DestroyBanners();
}

void UIButtonLockableBase::OnDisable() {
    UIButtonSimpleBase::OnDisable();
    Cancel();
}

void UIButtonLockableBase::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) Cancel();
}

const engine::FieldTable& UIButtonLockableBase::Fields() const {
    static const auto table =
        engine::FieldTable::Of<UIButtonLockableBase>()
            .Add("UseChildLock", &UIButtonLockableBase::UseChildLock)
            .Add("ShowBanner", &UIButtonLockableBase::ShowBanner)
            .Add("ChildLockBannerShift", &UIButtonLockableBase::ChildLockBannerShift)
            .Add("UnlockHoldMilliseconds", &UIButtonLockableBase::UnlockHoldMilliseconds);
    return table;
}

}  // namespace QuillfernLib::ChildLock
