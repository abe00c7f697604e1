#pragma once
// The engine's shared random generator. Seeding it makes every random choice and every shuffle of a
// run reproducible; unseeded, it starts from the system's entropy.

#include <cstdint>

namespace engine {

class Random {
  public:
    static void InitState(std::uint32_t seed);
    // Back to an unseeded generator (fresh entropy).
    static void Unseed();
    static bool IsSeeded();

    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float value();

    // A seed for a fresh standard-library generator (the shuffles make one per call).
    // Drawn from a stream of its own, so shuffles do not disturb the shared sequence.
    static std::uint32_t NextSeed();
};

}  // namespace engine
