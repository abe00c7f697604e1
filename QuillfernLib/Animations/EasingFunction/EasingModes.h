#pragma once
// The four ways of applying a shape function f to a progress p. Nothing here clamps: a shape that leaves
// 0..1 (back, elastic, some curves) leaves it in every mode.

#include <type_traits>

namespace QuillfernLib::Animations {

class ShapeFunction;

namespace detail {
template <typename F>
concept ShapeCallable =
    !std::is_same_v<std::remove_cvref_t<F>, ShapeFunction> && std::is_invocable_r_v<float, const F&, float>;
}  // namespace detail

// Non-owning reference to a shape function f(t). The mode functions call it synchronously and keep
// nothing, so the per-tick path neither copies nor allocates a callable.
class ShapeFunction {
  public:
    // Implicit: callers pass lambdas straight in.
    template <detail::ShapeCallable F>
    ShapeFunction(const F& function)
        : _object(&function),
          _call([](const void* object, float t) -> float { return (*static_cast<const F*>(object))(t); }) {}

    float operator()(float t) const { return _call(_object, t); }

  private:
    const void* _object;
    float (*_call)(const void*, float);
};

class EasingModes {
  public:
    EasingModes() = delete;

    // f(p)
    static float EaseIn(float timeProgress, ShapeFunction function);
    // 1 - f(1 - p)
    static float EaseOut(float timeProgress, ShapeFunction function);
    // ease in over the first half, ease out over the second, each squeezed into half the range
    static float EaseInOut(float timeProgress, ShapeFunction function);
    // ease out over the first half, ease in over the second
    static float EaseOutIn(float timeProgress, ShapeFunction function);
};

}  // namespace QuillfernLib::Animations
