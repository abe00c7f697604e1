#pragma once
// Drives a list of value animations in parallel from the frame clock and raises Completed once when
// none of them runs any more (in the frame after the last value), then removes itself.
// Single use: a new movement adds a new storyboard.

#include <memory>
#include <vector>

#include "QuillfernLib/Animations/SimpleAnimationBase.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace QuillfernLib::Animations {

class Storyboard : public engine::Component {
  public:
    std::vector<std::shared_ptr<SimpleAnimationBase>> Children;
    bool IsEnabled = false;
    bool IsDestroyOnStop = true;
    engine::Event<Storyboard, Storyboard&> Completed;

    // Creates an animation, appends it to Children and returns it.
    template <class A>
    A& Add() {
        auto a = std::make_shared<A>();
        A& ref = *a;
        Children.push_back(std::move(a));
        return ref;
    }

    void Begin();
    // Aborts without Completed.
    void Stop();

    const engine::FieldTable& Fields() const override;

  protected:
    virtual void OnCompleted();
    void Update() override;
};

}  // namespace QuillfernLib::Animations
