/*
 * Funnels click, hover and press callbacks into Handle, which plays only when the event equals
 * trigger and the component is active and enabled.
 */
#pragma once
// Plays a click sound on one kind of pointer event of its object.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/IUIEventHandler.h"

namespace engine {
class AudioSource;
}

namespace QuillfernLib::Media {

class UIPlaySoundCanvas : public engine::Component, public engine::IUIEventHandler {
  public:
    enum class Trigger { OnClick = 0, OnMouseOver = 1, OnMouseOut = 2, OnPress = 3, OnRelease = 4 };

    engine::Handle<engine::AudioSource> AudioSourceClick;
    Trigger trigger = Trigger::OnPress;

    void OnClick() override { Handle(Trigger::OnClick); }
    // One callback carries two events: with trigger set to OnMouseOut, entering the object does
    // nothing and leaving it plays. OnPress splits press and release the same way.
    void OnHover(bool over) override { Handle(over ? Trigger::OnMouseOver : Trigger::OnMouseOut); }
    void OnPress(bool pressed) override { Handle(pressed ? Trigger::OnPress : Trigger::OnRelease); }

    const engine::FieldTable& Fields() const override;

  protected:
    virtual void PlaySound();

  private:
    void Handle(Trigger happened) {
        if (happened == trigger && IsActiveAndEnabled()) PlaySound();
    }
};

}  // namespace QuillfernLib::Media
