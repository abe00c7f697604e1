// Eased values of every ease in every mode at fixed progress points. The expected values come from
// easing_reference.py beside this file, an independent float32 re-implementation; they are compared to
// within 2 units in the last place, so a changed constant, operand order or mode formula shows up.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "QuillfernLib/Animations/EasingFunction/BackEase.h"
#include "QuillfernLib/Animations/EasingFunction/BounceEase.h"
#include "QuillfernLib/Animations/EasingFunction/CircleEase.h"
#include "QuillfernLib/Animations/EasingFunction/CubicEase.h"
#include "QuillfernLib/Animations/EasingFunction/CurveEase.h"
#include "QuillfernLib/Animations/EasingFunction/ElasticEase.h"
#include "QuillfernLib/Animations/EasingFunction/ExponentialEase.h"
#include "QuillfernLib/Animations/EasingFunction/Linear.h"
#include "QuillfernLib/Animations/EasingFunction/PowerEase.h"
#include "QuillfernLib/Animations/EasingFunction/QuadraticEase.h"
#include "QuillfernLib/Animations/EasingFunction/QuarticEase.h"
#include "QuillfernLib/Animations/EasingFunction/QuinticEase.h"
#include "QuillfernLib/Animations/EasingFunction/SineEase.h"

namespace QuillfernLib::Animations {
namespace {

struct EasedPoint {
    // The points other than 0 pair up around the middle (0.05 with 0.95, 0.1 with 0.9, 0.25 with
    // 0.75, 0.4 with 0.6), so both halves of the two-part modes are sampled. 0.5 itself pins down
    // which half owns the boundary. For ElasticEase in EaseOutIn the table expects 0.499755859,
    // which is (1 + f(0)) / 2 with f(0) = -0.000488281483. The first-half form (1 - f(0)) / 2
    // would give about 0.500244.
    float progress;
    // This is the float result with its rounding, not the exact mathematical value. SineEase
    // EaseIn at 0.05 shows the difference: 1 - cos(0.05 * pi / 2) is about 0.00308266630, while
    // the entry is 0.00308269262, because subtracting two nearly equal floats loses low bits. That
    // gap is over a hundred representable steps, so replacing entries with values worked out in
    // higher precision would make the test fail.
    float expected;
};

// One row becomes one test case. Its ease and mode together have to be unique, since they form the
// name of the case, and GoogleTest does not accept duplicate names within an instantiation.
struct EasingRow {
    // Serves both as the lookup key for MakeEase and as the first half of the test name, so it may
    // hold only letters, digits and underscores. That is why the row for an exponent of 2.5 is
    // spelled with 2_5. The rows use string literals, which live for the whole program, so copying
    // a row into GoogleTest's parameter storage leaves the pointer valid.
    const char* ease;
    // With f as the plain EaseIn curve, the table fits these forms: EaseOut is 1 - f(1 - p);
    // EaseInOut is f(2p) / 2, then 1 - f(2 - 2p) / 2; EaseOutIn is (1 - f(1 - 2p)) / 2, then (1 +
    // f(2p - 1)) / 2. For QuadraticEase at 0.25 that gives 0.0625 for EaseIn, 1 - 0.5625 = 0.4375
    // for EaseOut, 0.25 / 2 = 0.125 for EaseInOut and 0.75 / 2 = 0.375 for EaseOutIn.
    EasingMode mode;
    // The size is fixed, so an eleventh point does not compile, but a row with fewer points does:
    // the rest are value-initialised to progress 0 and expected 0. Such a filler point would pass
    // unnoticed for an ease that starts at 0 and fail for one that does not, such as
    // PowerEaseDefault in EaseIn. Change the size together with all the rows.
    std::array<EasedPoint, 10> points;
};

// The same overshooting curve as CURVE in the reference script.
engine::AnimationCurve OvershootCurve() {
    // The curve leaves 0 with a slope of 3, peaks at 1.15 at time 0.7 and settles at 1 with flat
    // tangents, so results above 1 are expected here. Between the last two keys it is a cubic
    // blend. At 0.75 the fraction is 0.05 / 0.3 = 1/6, the blend 3/36 - 2/216 = 0.0740741, and the
    // value 1.15 - 0.15 * 0.0740741 = 1.1388889, the EaseIn entry. Changing a key invalidates all
    // four CurveEase rows.
    return engine::AnimationCurve{engine::Keyframe{0.0f, 0.0f, 0.0f, 3.0f},
                                  engine::Keyframe{0.7f, 1.15f, 0.0f, 0.0f},
                                  engine::Keyframe{1.0f, 1.0f, 0.0f, 0.0f}};
}

// Maps a row's name to a new ease object owned by the caller. The parameter is a std::string, so
// each == compares characters; comparing two const char* pointers would compare addresses instead.
// The names have to match the table exactly, including case. A new ease needs a line here as well
// as its rows, because an unmatched name falls through to nullptr and stops that test case at its
// null check.
std::unique_ptr<EasingFunctionBase> MakeEase(const std::string& name, EasingMode mode) {
    if (name == "Linear") return std::make_unique<Linear>(mode);
    if (name == "QuadraticEase") return std::make_unique<QuadraticEase>(mode);
    if (name == "CubicEase") return std::make_unique<CubicEase>(mode);
    if (name == "QuarticEase") return std::make_unique<QuarticEase>(mode);
    if (name == "QuinticEase") return std::make_unique<QuinticEase>(mode);
    // Built without an exponent, PowerEase is expected to be constant: 1 at every EaseIn point,
    // even at progress 0, as raising to the power 0 gives. The modes then turn that 1 into 0 for
    // EaseOut, 0.5 for EaseInOut, and a jump from 0 to 1 at 0.5 for EaseOutIn. A different default
    // exponent would break these rows.
    if (name == "PowerEaseDefault") return std::make_unique<PowerEase>(mode);
    // The explicit exponent gives a real curve: at 0.25, EaseIn expects 0.25 to the power 2.5,
    // which is 0.03125.
    if (name == "PowerEase2_5") return std::make_unique<PowerEase>(mode, 2.5f);
    if (name == "SineEase") return std::make_unique<SineEase>(mode);
    if (name == "CircleEase") return std::make_unique<CircleEase>(mode);
    if (name == "ExponentialEase") return std::make_unique<ExponentialEase>(mode);
    if (name == "BackEase") return std::make_unique<BackEase>(mode);
    // The BackEase entries fit (a + 1) * p^3 - a * p^2 for amplitude a. With a = 1 at 0.5 this is
    // 2 * 0.125 - 0.25 = 0, an exact cancellation, whereas the default amplitude gives
    // -0.087697506 at the same point. Having both rows separates a wrong default from a wrong
    // formula.
    if (name == "BackEaseAmplitude1") return std::make_unique<BackEase>(mode, 1.0f);
    if (name == "ElasticEase") return std::make_unique<ElasticEase>(mode);
    if (name == "BounceEase") return std::make_unique<BounceEase>(mode);
    if (name == "CurveEase") return std::make_unique<CurveEase>(mode, OvershootCurve());
    return nullptr;
}

// Distance in representable floats; +0 and -0 are the same point.
std::int64_t UlpDistance(float a, float b) {
    // Turns a float into an integer that grows by one for each next larger float, so that
    // subtracting two of them counts steps. Positive floats already sort this way by their bits.
    // Negative ones sort backwards: read as integers, the bits of -2.0 are greater than those of
    // -1.0. Negating the magnitude restores the order, giving -1073741824 for -2.0 and -1065353216
    // for -1.0.
    auto ordered = [](float f) {
        std::int32_t bits;
        // Copying the bytes is the defined way to read a float's bits; reading them through a cast
        // pointer would break the aliasing rules.
        std::memcpy(&bits, &f, sizeof bits);
        // A set sign bit makes bits negative, and the mask then removes it to leave the magnitude.
        // For -0.0 the magnitude is 0, so it lands on the same integer as +0.0. The BackEase rows
        // need this, since they list -0.0 at progress 0.
        return bits < 0 ? -static_cast<std::int64_t>(bits & 0x7fffffff) : static_cast<std::int64_t>(bits);
    };
    // The subtraction needs 64 bits, because two large floats of opposite sign can be more than
    // four billion steps apart, which overflows 32 bits. A NaN has bits beyond those of infinity,
    // so it ends up far from every finite expected value and fails the comparison.
    const std::int64_t d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}

// The returned text goes into test names as well as failure traces, so it has to stay a valid and
// distinct identifier part for each mode.
const char* ModeName(EasingMode mode) {
    switch (mode) {
        case EasingMode::EaseIn:
            return "EaseIn";
        case EasingMode::EaseOut:
            return "EaseOut";
        case EasingMode::EaseInOut:
            return "EaseInOut";
        case EasingMode::EaseOutIn:
            return "EaseOutIn";
    }
    // Reached only for a value outside the four enumerators. It keeps the function from running
    // off its end without a return, which would be undefined behaviour.
    return "Unknown";
}

// One row per ease and mode, as the reference script prints them.
// clang-format off
const EasingRow kRows[] = {
    {"Linear", EasingMode::EaseIn,
     {{
      {0.0f, 0.0f}, {0.05f, 0.0500000007f}, {0.1f, 0.100000001f}, {0.25f, 0.25f}, {0.4f, 0.400000006f},
      {0.5f, 0.5f}, {0.6f, 0.600000024f}, {0.75f, 0.75f}, {0.9f, 0.899999976f}, {0.95f, 0.949999988f}}}},
    {"Linear", EasingMode::EaseOut,
     {{
      {0.0f, 0.0f}, {0.05f, 0.0500000119f}, {0.1f, 0.100000024f}, {0.25f, 0.25f}, {0.4f, 0.399999976f},
      {0.5f, 0.5f}, {0.6f, 0.600000024f}, {0.75f, 0.75f}, {0.9f, 0.899999976f}, {0.95f, 0.949999988f}}}},
    {"Linear", EasingMode::EaseInOut,
     {{
      {0.0f, 0.0f}, {0.05f, 0.0500000007f}, {0.1f, 0.100000001f}, {0.25f, 0.25f}, {0.4f, 0.400000006f},
      {0.5f, 0.5f}, {0.6f, 0.600000024f}, {0.75f, 0.75f}, {0.9f, 0.899999976f}, {0.95f, 0.949999988f}}}},
    {"Linear", EasingMode::EaseOutIn,
     {{
      {0.0f, 0.0f}, {0.05f, 0.0500000119f}, {0.1f, 0.099999994f}, {0.25f, 0.25f}, {0.4f, 0.400000006f},
      {0.5f, 0.5f}, {0.6f, 0.600000024f}, {0.75f, 0.75f}, {0.9f, 0.899999976f}, {0.95f, 0.949999988f}}}},
    {"QuadraticEase", EasingMode::EaseIn,
     {{
      {0.0f, 0.0f}, {0.05f, 0.00250000018f}, {0.1f, 0.0100000007f}, {0.25f, 0.0625f}, {0.4f, 0.160000011f},
      {0.5f, 0.25f}, {0.6f, 0.360000014f}, {0.75f, 0.5625f}, {0.9f, 0.809999943f}, {0.95f, 0.902499974f}}}},
    {"QuadraticEase", EasingMode::EaseOut,
     {{
      {0.0f, 0.0f}, {0.05f, 0.0975000262f}, {0.1f, 0.190000057f}, {0.25f, 0.4375f}, {0.4f, 0.639999986f},
      {0.5f, 0.75f}, {0.6f, 0.840000033f}, {0.75f, 0.9375f}, {0.9f, 0.99000001f}, {0.95f, 0.997500002f}}}},
    {"QuadraticEase", EasingMode::EaseInOut,
     {{
      {0.0f, 0.0f}, {0.05f, 0.00500000035f}, {0.1f, 0.0200000014f}, {0.25f, 0.125f}, {0.4f, 0.320000023f},
      {0.5f, 0.5f}, {0.6f, 0.680000067f}, {0.75f, 0.875f}, {0.9f, 0.980000019f}, {0.95f, 0.995000005f}}}},
    {"QuadraticEase", EasingMode::EaseOutIn,
     {{
      {0.0f, 0.0f}, {0.05f, 0.0950000286f}, {0.1f, 0.179999977f}, {0.25f, 0.375f}, {0.4f, 0.479999989f},
      {0.5f, 0.5f}, {0.6f, 0.519999981f}, {0.75f, 0.625f}, {0.9f, 0.819999933f}, {0.95f, 0.904999971f}}}},
    {"CubicEase", EasingMode::EaseIn,
     {{
      {0.0f, 0.0f}, {0.05f, 0.000125000006f}, {0.1f, 0.00100000005f}, {0.25f, 0.015625f},
      {0.4f, 0.064000003f}, {0.5f, 0.125f}, {0.6f, 0.216000021f}, {0.75f, 0.421875f}, {0.9f, 0.728999913f},
      {0.95f, 0.857374966f}}}},
    {"CubicEase", EasingMode::EaseOut,
     {{
      {0.0f, 0.0f}, {0.05f, 0.142625034f}, {0.1f, 0.271000087f}, {0.25f, 0.578125f}, {0.4f, 0.783999979f},
      {0.5f, 0.875f}, {0.6f, 0.93599999f}, {0.75f, 0.984375f}, {0.9f, 0.999000013f}, {0.95f, 0.999875009f}}}},
    {"CubicEase", EasingMode::EaseInOut,
     {{
      {0.0f, 0.0f}, {0.05f, 0.000500000024f}, {0.1f, 0.00400000019f}, {0.25f, 0.0625f}, {0.4f, 0.256000012f},
      {0.5f, 0.5f}, {0.6f, 0.744000077f}, {0.75f, 0.9375f}, {0.9f, 0.995999992f}, {0.95f, 0.999500036f}}}},
    {"CubicEase", EasingMode::EaseOutIn,
     {{
      {0.0f, 0.0f}, {0.05f, 0.135500044f}, {0.1f, 0.243999988f}, {0.25f, 0.4375f}, {0.4f, 0.495999992f},
      {0.5f, 0.5f}, {0.6f, 0.504000008f}, {0.75f, 0.5625f}, {0.9f, 0.755999923f}, {0.95f, 0.864499927f}}}},
    {"QuarticEase", EasingMode::EaseIn,
     {{
      {0.0f, 0.0f}, {0.05f, 6.2500003e-06f}, {0.1f, 0.000100000005f}, {0.25f, 0.00390625f},
      {0.4f, 0.0256000012f}, {0.5f, 0.0625f}, {0.6f, 0.129600018f}, {0.75f, 0.31640625f},
      {0.9f, 0.656099916f}, {0.95f, 0.814506233f}}}},
    {"QuarticEase", EasingMode::EaseOut,
     {{
      {0.0f, 0.0f}, {0.05f, 0.185493767f}, {0.1f, 0.343900084f}, {0.25f, 0.68359375f}, {0.4f, 0.870399952f},
      {0.5f, 0.9375f}, {0.6f, 0.974399984f}, {0.75f, 0.99609375f}, {0.9f, 0.999899983f},
      {0.95f, 0.999993742f}}}},
    {"QuarticEase", EasingMode::EaseInOut,
     {{
      {0.0f, 0.0f}, {0.05f, 5.00000024e-05f}, {0.1f, 0.000800000038f}, {0.25f, 0.03125f},
      {0.4f, 0.20480001f}, {0.5f, 0.5f}, {0.6f, 0.79520005f}, {0.75f, 0.96875f}, {0.9f, 0.999199986f},
      {0.95f, 0.999949992f}}}},
    {"QuarticEase", EasingMode::EaseOutIn,
     {{
      {0.0f, 0.0f}, {0.05f, 0.171950042f}, {0.1f, 0.29519999f}, {0.25f, 0.46875f}, {0.4f, 0.499199986f},
      {0.5f, 0.5f}, {0.6f, 0.500800014f}, {0.75f, 0.53125f}, {0.9f, 0.70479995f}, {0.95f, 0.828049958f}}}},
    {"QuinticEase", EasingMode::EaseIn,
     {{
      {0.0f, 0.0f}, {0.05f, 3.12500021e-07f}, {0.1f, 1.00000007e-05f}, {0.25f, 0.0009765625f},
      {0.4f, 0.0102400007f}, {0.5f, 0.03125f}, {0.6f, 0.077760011f}, {0.75f, 0.237304688f},
      {0.9f, 0.590489924f}, {0.95f, 0.773780882f}}}},
    {"QuinticEase", EasingMode::EaseOut,
     {{
      {0.0f, 0.0f}, {0.05f, 0.226219118f}, {0.1f, 0.409510076f}, {0.25f, 0.762695312f}, {0.4f, 0.922240019f},
      {0.5f, 0.96875f}, {0.6f, 0.989759982f}, {0.75f, 0.999023438f}, {0.9f, 0.999989986f},
      {0.95f, 0.999999702f}}}},
    {"QuinticEase", EasingMode::EaseInOut,
     {{
      {0.0f, 0.0f}, {0.05f, 5.00000033e-06f}, {0.1f, 0.000160000011f}, {0.25f, 0.015625f},
      {0.4f, 0.163840011f}, {0.5f, 0.5f}, {0.6f, 0.836160064f}, {0.75f, 0.984375f}, {0.9f, 0.999840021f},
      {0.95f, 0.999994993f}}}},
    {"QuinticEase", EasingMode::EaseOutIn,
     {{
      {0.0f, 0.0f}, {0.05f, 0.204755038f}, {0.1f, 0.336160004f}, {0.25f, 0.484375f}, {0.4f, 0.499839991f},
      {0.5f, 0.5f}, {0.6f, 0.500159979f}, {0.75f, 0.515625f}, {0.9f, 0.663839936f}, {0.95f, 0.795244932f}}}},
    {"PowerEaseDefault", EasingMode::EaseIn,
     {{
      {0.0f, 1.0f}, {0.05f, 1.0f}, {0.1f, 1.0f}, {0.25f, 1.0f}, {0.4f, 1.0f}, {0.5f, 1.0f}, {0.6f, 1.0f},
      {0.75f, 1.0f}, {0.9f, 1.0f}, {0.95f, 1.0f}}}},
    {"PowerEaseDefault", EasingMode::EaseOut,
     {{
      {0.0f, 0.0f}, {0.05f, 0.0f}, {0.1f, 0.0f}, {0.25f, 0.0f}, {0.4f, 0.0f}, {0.5f, 0.0f}, {0.6f, 0.0f},
      {0.75f, 0.0f}, {0.9f, 0.0f}, {0.95f, 0.0f}}}},
    {"PowerEaseDefault", EasingMode::EaseInOut,
     {{
      {0.0f, 0.5f}, {0.05f, 0.5f}, {0.1f, 0.5f}, {0.25f, 0.5f}, {0.4f, 0.5f}, {0.5f, 0.5f}, {0.6f, 0.5f},
      {0.75f, 0.5f}, {0.9f, 0.5f}, {0.95f, 0.5f}}}},
    {"PowerEaseDefault", EasingMode::EaseOutIn,
     {{
      {0.0f, 0.0f}, {0.05f, 0.0f}, {0.1f, 0.0f}, {0.25f, 0.0f}, {0.4f, 0.0f}, {0.5f, 1.0f}, {0.6f, 1.0f},
      {0.75f, 1.0f}, {0.9f, 1.0f}, {0.95f, 1.0f}}}},
    {"PowerEase2_5", EasingMode::EaseIn,
     {{
      {0.0f, 0.0f}, {0.05f, 0.000559017004f}, {0.1f, 0.00316227786f}, {0.25f, 0.03125f},
      {0.4f, 0.101192892f}, {0.5f, 0.176776692f}, {0.6f, 0.278854817f}, {0.75f, 0.487139285f},
      {0.9f, 0.768433392f}, {0.95f, 0.879648149f}}}},
    {"PowerEase2_5", EasingMode::EaseOut,
     {{
      {0.0f, 0.0f}, {0.05f, 0.120351851f}, {0.1f, 0.231566608f}, {0.25f, 0.512860715f}, {0.4f, 0.721145153f},
      {0.5f, 0.823223293f}, {0.6f, 0.898807108f}, {0.75f, 0.96875f}, {0.9f, 0.996837735f},
      {0.95f, 0.999440968f}}}},
    {"PowerEase2_5", EasingMode::EaseInOut,
     {{
      {0.0f, 0.0f}, {0.05f, 0.00158113893f}, {0.1f, 0.00894427206f}, {0.25f, 0.0883883461f},
      {0.4f, 0.286216706f}, {0.5f, 0.5f}, {0.6f, 0.713783383f}, {0.75f, 0.911611676f}, {0.9f, 0.991055727f},
      {0.95f, 0.998418868f}}}},
    {"PowerEase2_5", EasingMode::EaseOutIn,
     {{
      {0.0f, 0.0f}, {0.05f, 0.115783304f}, {0.1f, 0.213783294f}, {0.25f, 0.411611646f}, {0.4f, 0.491055727f},
      {0.5f, 0.5f}, {0.6f, 0.508944273f}, {0.75f, 0.588388324f}, {0.9f, 0.786216617f}, {0.95f, 0.884216666f}}}},
    {"SineEase", EasingMode::EaseIn,
     {{
      {0.0f, 0.0f}, {0.05f, 0.00308269262f}, {0.1f, 0.0123116374f}, {0.25f, 0.0761204958f},
      {0.4f, 0.190982997f}, {0.5f, 0.292893231f}, {0.6f, 0.412214816f}, {0.75f, 0.617316604f},
      {0.9f, 0.843565524f}, {0.95f, 0.921540916f}}}},
    {"SineEase", EasingMode::EaseOut,
     {{
      {0.0f, 0.0f}, {0.05f, 0.078459084f}, {0.1f, 0.156434476f}, {0.25f, 0.382683396f}, {0.4f, 0.587785184f},
      {0.5f, 0.707106769f}, {0.6f, 0.809017003f}, {0.75f, 0.923879504f}, {0.9f, 0.987688363f},
      {0.95f, 0.996917307f}}}},
    {"SineEase", EasingMode::EaseInOut,
     {{
      {0.0f, 0.0f}, {0.05f, 0.0061558187f}, {0.1f, 0.02447173f}, {0.25f, 0.146446615f}, {0.4f, 0.345491529f},
      {0.5f, 0.5f}, {0.6f, 0.654508531f}, {0.75f, 0.853553414f}, {0.9f, 0.97552824f}, {0.95f, 0.993844151f}}}},
    {"SineEase", EasingMode::EaseOutIn,
     {{
      {0.0f, 0.0f}, {0.05f, 0.0782172382f}, {0.1f, 0.154508471f}, {0.25f, 0.353553385f}, {0.4f, 0.47552827f},
      {0.5f, 0.5f}, {0.6f, 0.52447176f}, {0.75f, 0.646446586f}, {0.9f, 0.845491469f}, {0.95f, 0.921782732f}}}},
    {"CircleEase", EasingMode::EaseIn,
     {{
      {0.0f, 0.0f}, {0.05f, 0.00125080347f}, {0.1f, 0.00501257181f}, {0.25f, 0.0317541361f},
      {0.4f, 0.0834848881f}, {0.5f, 0.133974612f}, {0.6f, 0.199999988f}, {0.75f, 0.338562191f},
      {0.9f, 0.564110041f}, {0.95f, 0.687750101f}}}},
    {"CircleEase", EasingMode::EaseOut,
     {{
      {0.0f, 0.0f}, {0.05f, 0.312249899f}, {0.1f, 0.435889959f}, {0.25f, 0.661437809f}, {0.4f, 0.800000012f},
      {0.5f, 0.866025388f}, {0.6f, 0.916515172f}, {0.75f, 0.968245864f}, {0.9f, 0.994987428f},
      {0.95f, 0.998749197f}}}},
    {"CircleEase", EasingMode::EaseInOut,
     {{
      {0.0f, 0.0f}, {0.05f, 0.00250628591f}, {0.1f, 0.0101020634f}, {0.25f, 0.0669873059f},
      {0.4f, 0.200000018f}, {0.5f, 0.5f}, {0.6f, 0.800000072f}, {0.75f, 0.933012724f}, {0.9f, 0.989897966f},
      {0.95f, 0.997493744f}}}},
    {"CircleEase", EasingMode::EaseOutIn,
     {{
      {0.0f, 0.0f}, {0.05f, 0.21794498f}, {0.1f, 0.299999982f}, {0.25f, 0.433012694f}, {0.4f, 0.489897937f},
      {0.5f, 0.5f}, {0.6f, 0.510102034f}, {0.75f, 0.566987276f}, {0.9f, 0.699999928f}, {0.95f, 0.78205502f}}}},
    {"ExponentialEase", EasingMode::EaseIn,
     {{
      {0.0f, 0.0f}, {0.05f, 0.00138106791f}, {0.1f, 0.001953125f}, {0.25f, 0.00552427163f},
      {0.4f, 0.015625f}, {0.5f, 0.03125f}, {0.6f, 0.0625000075f}, {0.75f, 0.176776692f},
      {0.9f, 0.499999911f}, {0.95f, 0.707106709f}}}},
    {"ExponentialEase", EasingMode::EaseOut,
     {{
      {0.0f, 0.0f}, {0.05f, 0.292893291f}, {0.1f, 0.500000119f}, {0.25f, 0.823223293f}, {0.4f, 0.9375f},
      {0.5f, 0.96875f}, {0.6f, 0.984375f}, {0.75f, 0.994475722f}, {0.9f, 0.998046875f}, {0.95f, 0.99861896f}}}},
    {"ExponentialEase", EasingMode::EaseInOut,
     {{
      {0.0f, 0.0f}, {0.05f, 0.0009765625f}, {0.1f, 0.001953125f}, {0.25f, 0.015625f}, {0.4f, 0.125000015f},
      {0.5f, 0.5f}, {0.6f, 0.87500006f}, {0.75f, 0.984375f}, {0.9f, 0.998046875f}, {0.95f, 0.999023438f}}}},
    {"ExponentialEase", EasingMode::EaseOutIn,
     {{
      {0.0f, 0.0f}, {0.05f, 0.25000006f}, {0.1f, 0.375f}, {0.25f, 0.484375f}, {0.4f, 0.498046875f},
      {0.5f, 0.5f}, {0.6f, 0.501953125f}, {0.75f, 0.515625f}, {0.9f, 0.62499994f}, {0.95f, 0.74999994f}}}},
    {"BackEase", EasingMode::EaseIn,
     {{
      {0.0f, -0.0f}, {0.05f, -0.00391625287f}, {0.1f, -0.0143142212f}, {0.25f, -0.0641365647f},
      {0.4f, -0.0993516818f}, {0.5f, -0.087697506f}, {0.6f, -0.0290275104f}, {0.75f, 0.182590306f},
      {0.9f, 0.59117192f}, {0.95f, 0.780591071f}}}},
    {"BackEase", EasingMode::EaseOut,
     {{
      {0.0f, 0.0f}, {0.05f, 0.219408929f}, {0.1f, 0.40882808f}, {0.25f, 0.817409694f}, {0.4f, 1.02902746f},
      {0.5f, 1.08769751f}, {0.6f, 1.09935164f}, {0.75f, 1.06413651f}, {0.9f, 1.01431417f},
      {0.95f, 1.00391626f}}}},
    {"BackEase", EasingMode::EaseInOut,
     {{
      {0.0f, -0.0f}, {0.05f, -0.00715711061f}, {0.1f, -0.0232252814f}, {0.25f, -0.043848753f},
      {0.4f, 0.147098929f}, {0.5f, 0.5f}, {0.6f, 0.852901161f}, {0.75f, 1.04384875f}, {0.9f, 1.02322531f},
      {0.95f, 1.00715709f}}}},
    {"BackEase", EasingMode::EaseOutIn,
     {{
      {0.0f, 0.0f}, {0.05f, 0.20441404f}, {0.1f, 0.352901071f}, {0.25f, 0.543848753f}, {0.4f, 0.523225307f},
      {0.5f, 0.5f}, {0.6f, 0.476774722f}, {0.75f, 0.456151247f}, {0.9f, 0.647098839f}, {0.95f, 0.79558599f}}}},
    {"BackEaseAmplitude1", EasingMode::EaseIn,
     {{
      {0.0f, -0.0f}, {0.05f, -0.00225000014f}, {0.1f, -0.00800000038f}, {0.25f, -0.03125f},
      {0.4f, -0.0320000015f}, {0.5f, 0.0f}, {0.6f, 0.0720000193f}, {0.75f, 0.28125f}, {0.9f, 0.647999942f},
      {0.95f, 0.812249959f}}}},
    {"BackEaseAmplitude1", EasingMode::EaseOut,
     {{
      {0.0f, 0.0f}, {0.05f, 0.187750041f}, {0.1f, 0.352000058f}, {0.25f, 0.71875f}, {0.4f, 0.927999973f},
      {0.5f, 1.0f}, {0.6f, 1.03200006f}, {0.75f, 1.03125f}, {0.9f, 1.00800002f}, {0.95f, 1.00224996f}}}},
    {"BackEaseAmplitude1", EasingMode::EaseInOut,
     {{
      {0.0f, -0.0f}, {0.05f, -0.00400000019f}, {0.1f, -0.012000001f}, {0.25f, 0.0f}, {0.4f, 0.192000017f},
      {0.5f, 0.5f}, {0.6f, 0.808000088f}, {0.75f, 1.0f}, {0.9f, 1.01200008f}, {0.95f, 1.00399995f}}}},
    {"BackEaseAmplitude1", EasingMode::EaseOutIn,
     {{
      {0.0f, 0.0f}, {0.05f, 0.176000029f}, {0.1f, 0.307999969f}, {0.25f, 0.5f}, {0.4f, 0.512000024f},
      {0.5f, 0.5f}, {0.6f, 0.488000005f}, {0.75f, 0.5f}, {0.9f, 0.691999912f}, {0.95f, 0.824000001f}}}},
    {"ElasticEase", EasingMode::EaseIn,
     {{
      {0.0f, -0.000488281483f}, {0.05f, 0.000690533372f}, {0.1f, 0.001953125f}, {0.25f, -0.00552427163f},
      {0.4f, 0.015625f}, {0.5f, -0.015625013f}, {0.6f, -0.0312499478f}, {0.75f, 0.088388212f},
      {0.9f, -0.250000149f}, {0.95f, 0.353553087f}}}},
    {"ElasticEase", EasingMode::EaseOut,
     {{
      {0.0f, 0.0f}, {0.05f, 0.646446943f}, {0.1f, 1.25000012f}, {0.25f, 0.911611795f}, {0.4f, 1.03125f},
      {0.5f, 1.015625f}, {0.6f, 0.984375f}, {0.75f, 1.00552428f}, {0.9f, 0.998046875f}, {0.95f, 0.99930948f}}}},
    {"ElasticEase", EasingMode::EaseInOut,
     {{
      {0.0f, -0.000244140741f}, {0.05f, 0.0009765625f}, {0.1f, -0.000976560637f}, {0.25f, -0.00781250652f},
      {0.4f, -0.062500082f}, {0.5f, 0.5f}, {0.6f, 1.06249988f}, {0.75f, 1.0078125f}, {0.9f, 1.00097656f},
      {0.95f, 0.999023438f}}}},
    {"ElasticEase", EasingMode::EaseOutIn,
     {{
      {0.0f, 0.0f}, {0.05f, 0.62500006f}, {0.1f, 0.56250006f}, {0.25f, 0.5078125f}, {0.4f, 0.500976562f},
      {0.5f, 0.499755859f}, {0.6f, 0.499023438f}, {0.75f, 0.4921875f}, {0.9f, 0.437500119f},
      {0.95f, 0.37499994f}}}},
    {"BounceEase", EasingMode::EaseIn,
     {{
      {0.0f, 0.0f}, {0.05f, 0.0154687762f}, {0.1f, 0.0118750334f}, {0.25f, 0.02734375f},
      {0.4f, 0.227500021f}, {0.5f, 0.234375f}, {0.6f, 0.0899999142f}, {0.75f, 0.52734375f},
      {0.9f, 0.924374938f}, {0.95f, 0.981093764f}}}},
    {"BounceEase", EasingMode::EaseOut,
     {{
      {0.0f, 0.0f}, {0.05f, 0.0189062357f}, {0.1f, 0.075625062f}, {0.25f, 0.47265625f}, {0.4f, 0.910000086f},
      {0.5f, 0.765625f}, {0.6f, 0.772499979f}, {0.75f, 0.97265625f}, {0.9f, 0.988124967f},
      {0.95f, 0.984531224f}}}},
    {"BounceEase", EasingMode::EaseInOut,
     {{
      {0.0f, 0.0f}, {0.05f, 0.00593751669f}, {0.1f, 0.0300000012f}, {0.25f, 0.1171875f},
      {0.4f, 0.348749995f}, {0.5f, 0.5f}, {0.6f, 0.651250064f}, {0.75f, 0.8828125f}, {0.9f, 0.970000029f},
      {0.95f, 0.994062483f}}}},
    {"BounceEase", EasingMode::EaseOutIn,
     {{
      {0.0f, 0.0f}, {0.05f, 0.037812531f}, {0.1f, 0.151250005f}, {0.25f, 0.3828125f}, {0.4f, 0.469999999f},
      {0.5f, 0.5f}, {0.6f, 0.529999971f}, {0.75f, 0.6171875f}, {0.9f, 0.848749936f}, {0.95f, 0.962187469f}}}},
    {"CurveEase", EasingMode::EaseIn,
     {{
      {0.0f, 0.0f}, {0.05f, 0.146100581f}, {0.1f, 0.284110785f}, {0.25f, 0.645225942f}, {0.4f, 0.917784274f},
      {0.5f, 1.04446065f}, {0.6f, 1.12303209f}, {0.75f, 1.13888896f}, {0.9f, 1.03888893f},
      {0.95f, 1.01111114f}}}},
    {"CurveEase", EasingMode::EaseOut,
     {{
      {0.0f, 0.0f}, {0.05f, -0.0111111403f}, {0.1f, -0.0388889313f}, {0.25f, -0.138888955f},
      {0.4f, -0.123032093f}, {0.5f, -0.0444606543f}, {0.6f, 0.0822158456f}, {0.75f, 0.354774058f},
      {0.9f, 0.715889156f}, {0.95f, 0.85389936f}}}},
    {"CurveEase", EasingMode::EaseInOut,
     {{
      {0.0f, 0.0f}, {0.05f, 0.142055392f}, {0.1f, 0.267055392f}, {0.25f, 0.522230327f}, {0.4f, 0.555555582f},
      {0.5f, 0.5f}, {0.6f, 0.444444478f}, {0.75f, 0.477769673f}, {0.9f, 0.732944548f}, {0.95f, 0.857944608f}}}},
    {"CurveEase", EasingMode::EaseOutIn,
     {{
      {0.0f, 0.0f}, {0.05f, -0.0194444656f}, {0.1f, -0.055555582f}, {0.25f, -0.0222303271f},
      {0.4f, 0.232944638f}, {0.5f, 0.5f}, {0.6f, 0.767055452f}, {0.75f, 1.02223039f}, {0.9f, 1.05555558f},
      {0.95f, 1.01944447f}}}},
};
// clang-format on

class EasingValues : public ::testing::TestWithParam<EasingRow> {};

TEST_P(EasingValues, MatchTheFloatReference) {
    const EasingRow& row = GetParam();
    const auto ease = MakeEase(row.ease, row.mode);
    // A fatal assertion, so an unknown name ends the test case here, before ease is dereferenced.
    ASSERT_NE(ease, nullptr) << row.ease;
    // Checks that the constructor stored the requested mode before any value is compared.
    // Otherwise an ease that dropped its mode argument would show up as a run of wrong values and
    // look like a formula error.
    ASSERT_EQ(ease->EasingMode(), row.mode);
    for (const EasedPoint& point : row.points) {
        // The trace lasts for one pass of the loop, so a failure is labelled with its own point
        // only.
        SCOPED_TRACE(::testing::Message()
                     << row.ease << " " << ModeName(row.mode) << " at p = " << point.progress);
        const float actual = ease->FunctionAndMode(point.progress);
        // The limit scales with the value: just above 1.0 two steps are about 2.4e-7, near 0.0014
        // about 2.3e-10. An expected 0 leaves practically no room, so a residue such as 1e-8
        // fails. The limit is also tight enough to notice the route taken: Linear at 0.05 expects
        // 0.0500000007 in EaseIn but 0.0500000119 in EaseOut, three steps apart, because 1 - (1 -
        // p) rounds on the way. As a non-fatal check it lets the remaining points run after a
        // failure.
        EXPECT_LE(UlpDistance(actual, point.expected), 2)
            << "actual " << actual << ", expected " << point.expected;
    }
}

// Without this instantiation the TEST_P body would have no parameters to run with. Rows added to
// kRows are picked up automatically, each as its own case that can be filtered and can fail
// separately.
INSTANTIATE_TEST_SUITE_P(EveryEaseEveryMode, EasingValues, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<EasingRow>& info) {
                             // Builds names such as BackEase_EaseOut. The first operand has to be
                             // a std::string, since two const char* values cannot be joined with
                             // +.
                             return std::string(info.param.ease) + "_" + ModeName(info.param.mode);
                         });

}  // namespace
}  // namespace QuillfernLib::Animations
