#pragma once
// Transcendental steps of the shape functions. They take and return floats but are evaluated in double
// and rounded once, so each result is the nearest float whichever float variants the C library has.

#include <cmath>

namespace QuillfernLib::Animations::detail {

inline float Cos(float x) {
    return static_cast<float>(std::cos(static_cast<double>(x)));
}
inline float Sin(float x) {
    return static_cast<float>(std::sin(static_cast<double>(x)));
}
inline float Pow(float x, float y) {
    return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
}

}  // namespace QuillfernLib::Animations::detail
