#pragma once
// The hand appears at the start, glides to the target and taps.
//
// Animator states: "hand_Appears", "hand_Taps", "hand_Idle". Clip events it answers: "Appeared" at
// the end of "hand_Appears", "Finished" at the end of "hand_Taps".

#include "QuillfernLib/HandHint/HandHintBase.h"

namespace QuillfernLib::HandHint {

class TapHandHint : public HandHintBase {
  public:
    float MovingTimeSeconds = 0.0f;
    // When set, the target is copied from its world position (on the frame after it is assigned, and
    // afresh by Play).
    engine::Handle<engine::SceneObject> TargetObject;
    engine::Vector2 TargetPosition{0.0f};

    void Init(const engine::Vector2& from, const engine::Vector2& to, float movingTime, bool isLocalPosition);

    // Puts the hand at the start and lets it appear.
    void Play() override;
    // The end of the appearing: the glide to the target starts.
    void Appeared();
    // The end of the glide: the tap.
    void Moved();
    // The end of the tap.
    void Finished();
    // Back to idle, at once.
    void Stop() override;

    bool HandleMessage(std::string_view name) override;
    const engine::FieldTable& Fields() const override;

  protected:
    void Update() override;

  private:
    engine::Handle<engine::SceneObject> _targetObject;
    engine::Handle<Animations::Storyboard> _moveStoryboard;
};

}  // namespace QuillfernLib::HandHint
