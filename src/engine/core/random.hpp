#pragma once
// The engine's uniform random integers. Unseeded in play; a seed makes a run repeatable.
#include <cstdint>

namespace engine {

class Random {
public:
    // A uniformly drawn integer r with a <= r < b; a when the range is empty.
    static int Range(int a, int b);
    // A uniformly drawn float in [a, b).
    static float RangeFloat(float a, float b);
    static void Seed(uint64_t seed);
    // Number of draws since start or the last Seed (tests use it to see that no draw happened).
    static uint64_t drawCount();
};

}  // namespace engine
