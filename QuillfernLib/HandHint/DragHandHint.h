#pragma once
// The hand presses at the start, drags to the target (optionally carrying an object, held at
// AttachPointOffset from the hand) and lets go; the carried object may then glide back.
//
// Animator: triggers "Press" and "Unpress", state "Idle". Clip events it answers: "Taken" when the
// pressing hand has closed, "VisualUnpressed" when it opens again, "UnpressFinished" at the end of the
// release.

#include <functional>

#include "QuillfernLib/HandHint/HandHintBase.h"

namespace QuillfernLib::HandHint {

class DragHandHint : public HandHintBase {
  public:
    engine::Handle<engine::Transform> ObjectToMove;
    float MovingTimeSeconds = 0.0f;
    // When set, the target is copied from its world position (on the frame after it is assigned, and
    // afresh by Play).
    engine::Handle<engine::SceneObject> TargetObject;
    engine::Vector2 TargetPosition{0.0f};
    float MovingBackTimeSeconds = 0.0f;
    bool NeedMoveObjectBack = true;
    // Where the hand holds the carried object: added to the hand's position only.
    engine::Vector2 AttachPointOffset{0.0f};
    std::function<void()> Unpressed;
    std::function<void()> Onpressed;
    std::function<void()> Stopped;

    void Init(const engine::Vector2& from, const engine::Vector2& to, float movingTime,
              engine::Transform* objectToMove, bool needMoveBack, float movingBackTime,
              const engine::Vector2& attachPointOffset, bool isLocalPosition);
    // No attach offset.
    void Init(const engine::Vector2& from, const engine::Vector2& to, float movingTime,
              engine::Transform* objectToMove, bool needMoveBack, float movingBackTime, bool isLocalPosition);
    // Nothing moves back, no attach offset.
    void Init(const engine::Vector2& from, const engine::Vector2& to, float movingTime,
              engine::Transform* objectToMove, bool isLocalPosition);

    // Puts the hand (and the carried object) at the start and presses.
    void Play() override;
    // The hand has closed: the drag starts.
    void Taken();
    // The hand opens.
    void VisualUnpressed();
    // The end of the release.
    void UnpressFinished();
    // Back to idle, at once; the Stopped callback runs.
    void Stop() override;

    bool HandleMessage(std::string_view name) override;
    const engine::FieldTable& Fields() const override;

  protected:
    virtual void OnPressed();
    virtual void OnUnpressed();
    virtual void OnStopped();

    void Update() override;

  private:
    void MoveFinished();

    engine::Handle<engine::SceneObject> _targetObject;
    engine::Handle<Animations::Storyboard> _movingStoryboard;
};

}  // namespace QuillfernLib::HandHint
