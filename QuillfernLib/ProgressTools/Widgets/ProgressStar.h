#pragma once
// A star of the progress bar: an unlit and a lit sprite, an animator with the pop state
// "ZoomInOutAnimation" and an audio source with the appearing sound, all on the star's object (the
// sprites may sit on children). The star's size is the size of its Background.

#include "QuillfernLib/ProgressTools/ProgressItemBase.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class AudioSource;
class UISprite;
}  // namespace engine

namespace QuillfernLib::ProgressTools {

class ProgressStar : public ProgressItemBase {
  public:
    // The unlit star ("unmarkedStar", or "unmarkedStar_last" for the last star).
    engine::Handle<engine::UISprite> Background;
    // The lit star ("markedStar", or "markedStar_last" for the last star).
    engine::Handle<engine::UISprite> Foreground;

    // Background at `depth`, Foreground in front of it.
    void SetDepth(int depth);

    void SetFill() override;
    void AnimateFill() override;
    void SetEmpty() override;
    int GetWidth() override;
    int GetHeight() override;

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;

  private:
    engine::Handle<engine::Animator> _animator;
    engine::Handle<engine::AudioSource> _appearingSound;
};

}  // namespace QuillfernLib::ProgressTools
