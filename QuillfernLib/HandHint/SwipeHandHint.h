#pragma once
// The hand swipes from the start in one of four directions. The swipe clip is drawn left to right;
// the hint mirrors or turns its own object for the other directions.
//
// Animator states: "hand_swipe", "Idle". Clip event it answers: "Finished" at the end of the swipe.

#include "QuillfernLib/HandHint/HandHintBase.h"

namespace QuillfernLib::HandHint {

enum class SwipeDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class SwipeHandHint : public HandHintBase {
  public:
    SwipeDirection Direction = SwipeDirection::LeftToRight;

    void Init(const engine::Vector2& from, SwipeDirection direction, bool isLocalPosition);

    void Play() override;
    // The end of the swipe.
    void Finished();
    void Stop() override;

    bool HandleMessage(std::string_view name) override;
    const engine::FieldTable& Fields() const override;
};

}  // namespace QuillfernLib::HandHint
