#pragma once
// Counters kept in the preference store come back from a file anyone may edit: adding to one must
// stop at the ends of its range instead of overflowing.

#include <limits>

namespace engine {

constexpr int SaturatingAdd(int a, int b) {
    if (b > 0 && a > std::numeric_limits<int>::max() - b) return std::numeric_limits<int>::max();
    if (b < 0 && a < std::numeric_limits<int>::min() - b) return std::numeric_limits<int>::min();
    return a + b;
}

}  // namespace engine
