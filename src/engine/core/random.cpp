/*
 * Draws integers and floats from one process-wide 64-bit Mersenne Twister, started from the
 * system's random device until Seed restarts it, and counts the draws made.
 */
#include "engine/core/random.hpp"

#include <random>

#include "engine/core/uniform.hpp"

namespace engine {
namespace {
struct Source {
    std::mt19937_64 generator{std::random_device{}()};
    uint64_t draws = 0;
};
Source& TheSource() {
    static Source source;
    return source;
}
}  // namespace

int Random::Range(int a, int b) {
    // An empty range returns before the generator or the draw count is touched.
    if (b <= a) return a;
    auto& s = TheSource();
    ++s.draws;
    return UniformInt(s.generator, a, b - 1);
}

float Random::RangeFloat(float a, float b) {
    if (b <= a) return a;
    auto& s = TheSource();
    ++s.draws;
    return UniformFloat(s.generator, a, b);
}

void Random::Seed(uint64_t seed) {
    auto& s = TheSource();
    s.generator.seed(seed);
    s.draws = 0;
}

uint64_t Random::drawCount() { return TheSource().draws; }

}  // namespace engine
