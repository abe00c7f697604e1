/*
 * Keeps two independent Mersenne Twister streams: one feeds Range and value, the other only
 * NextSeed. InitState seeds both from one number, so equal seeds and equal calls repeat a run.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {

struct RandomState {
    std::mt19937 shared{std::random_device{}()};
    std::mt19937 seeds{std::random_device{}()};
    bool seeded = false;
};

RandomState& State() {
    static RandomState state;
    return state;
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    State().shared.seed(seed);
    // A different but derived seed for the shuffle stream.
    State().seeds.seed(seed ^ 0x9E3779B9u);
    State().seeded = true;
}

void Random::Unseed() {
    std::random_device device;
    State().shared.seed(device());
    State().seeds.seed(device());
    State().seeded = false;
}

bool Random::IsSeeded() {
    return State().seeded;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range uses up no random number, so the shared sequence does not move on.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(State().shared);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * value();
}

float Random::value() {
    // 24 random bits give every representable step of [0, 1] with 1 reachable.
    const std::uint32_t bits = State().shared() >> 8;
    // The largest draw, 16777215, equals the divisor and fits a float exactly, giving 1.
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

std::uint32_t Random::NextSeed() {
    return State().seeds();
}

}  // namespace engine
