#pragma once
// Shuffling and random picks over lists.

#include <cstddef>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace QuillfernLib::StandardClassesExtended {

class ListExtendedMethods {
  public:
    // Fisher-Yates from the end, with a fresh standard generator per call. Its seed comes from the
    // engine's seed stream, so a seeded run shuffles reproducibly.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        std::mt19937 generator(engine::Random::NextSeed());
        std::size_t n = list.size();
        while (n > 1) {
            std::uniform_int_distribution<std::size_t> pick(0, n - 1);
            const std::size_t k = pick(generator);
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }

    // One element, drawn with the engine's shared generator. The list must not be empty.
    template <class T>
    static const T& GetRandomItem(const std::vector<T>& list) {
        return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }
};

}  // namespace QuillfernLib::StandardClassesExtended
