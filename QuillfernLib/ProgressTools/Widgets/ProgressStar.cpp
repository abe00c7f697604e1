/*
 * Switches a star between lit and unlit by activating one of its two sprite objects and
 * deactivating the other. AnimateFill builds on SetFill and adds the pop and the sound, and
 * SetEmpty turns into SetFill for the first star. The position flags are read at the moment of the
 * call, so they must be set before the star is filled or emptied.
 */
#include "QuillfernLib/ProgressTools/Widgets/ProgressStar.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISprite.h"

namespace QuillfernLib::ProgressTools {

// Both lookups may find nothing; AnimateFill then lights the star without the missing effect.
void ProgressStar::Awake() {
    _animator = engine::Handle<engine::Animator>(GetComponent<engine::Animator>());
    _appearingSound = engine::Handle<engine::AudioSource>(GetComponent<engine::AudioSource>());
}

void ProgressStar::SetDepth(int depth) {
    if (Background) Background->SetDepth(depth);
    // With a depth of 36 the lit star is drawn at 39, while a segment given the same depth uses 34
    // and 35.
    if (Foreground) Foreground->SetDepth(depth + 3);
}

void ProgressStar::SetFill() {
    if (Background) Background->GetSceneObject().SetActive(false);
    if (Foreground) {
        Foreground->SetSpriteName(_isLast ? "markedStar_last" : "markedStar");
        Foreground->GetSceneObject().SetActive(true);
    }
}

void ProgressStar::AnimateFill() {
    SetFill();
    if (engine::Animator* animator = _animator.Get()) animator->Play("ZoomInOutAnimation");
    if (engine::AudioSource* sound = _appearingSound.Get()) sound->Play();
}

void ProgressStar::SetEmpty() {
    if (_isFirst) {
        SetFill();
        return;
    }
    if (Foreground) Foreground->GetSceneObject().SetActive(false);
    if (Background) {
        Background->GetSceneObject().SetActive(true);
        Background->SetSpriteName(_isLast ? "unmarkedStar_last" : "unmarkedStar");
    }
}

// The size comes from Background even while the star is lit and that object is inactive. Without a
// Background it is 0, and the bar's layout then has no width to space the stars by.
int ProgressStar::GetWidth() {
    return Background ? Background->Width() : 0;
}
int ProgressStar::GetHeight() {
    return Background ? Background->Height() : 0;
}

const engine::FieldTable& ProgressStar::Fields() const {
    static const auto table = engine::FieldTable::Of<ProgressStar>(&this->ProgressItemBase::Fields())
                                  .Add("Background", &ProgressStar::Background)
                                  .Add("Foreground", &ProgressStar::Foreground);
    return table;
}

}  // namespace QuillfernLib::ProgressTools
