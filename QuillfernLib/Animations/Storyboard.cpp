/*
 * Initialises all children on Begin, then ticks the enabled ones each frame until a frame finds
 * none enabled.
 */
#include "QuillfernLib/Animations/Storyboard.h"

#include "engine/core/Destroy.h"
#include "engine/core/Time.h"

namespace QuillfernLib::Animations {

void Storyboard::Begin() {
    IsEnabled = true;
    for (const auto& child : Children) child->InitAnimation();
}

void Storyboard::Stop() {
    IsEnabled = false;
    if (IsDestroyOnStop) engine::Destroy(this);
}

void Storyboard::OnCompleted() {
    Completed.Invoke(*this);
}

void Storyboard::Update() {
    if (!IsEnabled) return;
    const float frameTime = engine::Time::deltaTime();
    bool anyRan = false;
    for (const auto& child : Children) {
        // InitAnimation already disables a child whose BeginTime lies past its Duration, so that
        // child gets no tick at all.
        if (!child->IsEnabled) continue;
        child->OnTick(frameTime);
        anyRan = true;
    }
    // An empty Children list also ends here, on the first update after Begin. The flag is cleared
    // first, so subscribers see the storyboard as stopped.
    if (!anyRan) {
        IsEnabled = false;
        OnCompleted();
        engine::Destroy(this);
    }
}

const engine::FieldTable& Storyboard::Fields() const {
    static const auto table = engine::FieldTable::Of<Storyboard>()
                                  .Add("IsEnabled", &Storyboard::IsEnabled)
                                  .Add("IsDestroyOnStop", &Storyboard::IsDestroyOnStop);
    return table;
}

}  // namespace QuillfernLib::Animations
