#pragma once
// Uniform draws from a 64-bit generator (std::mt19937_64), computed here rather than by the
// standard library's distributions, whose results differ between implementations: a seed then
// replays the same in every build (desktop and browser).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A uniformly drawn integer in [0, count); 0 when count is 0.
template <typename Generator>
std::uint64_t UniformBelow(Generator& generator, std::uint64_t count) {
    if (count == 0) return 0;
    // Draws under `threshold` would favour the low remainders; they are drawn again.
    const std::uint64_t threshold = (0 - count) % count;
    for (;;) {
        const std::uint64_t x = generator();
        if (x >= threshold) return x % count;
    }
}

// A uniformly drawn integer r with low <= r <= high; low when the range is empty.
template <typename Generator>
int UniformInt(Generator& generator, int low, int high) {
    if (high <= low) return low;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    return static_cast<int>(low + static_cast<std::int64_t>(UniformBelow(generator, span)));
}

// A uniformly drawn float in [low, high); low when the range is empty.
template <typename Generator>
float UniformFloat(Generator& generator, float low, float high) {
    if (high <= low) return low;
    const float unit = static_cast<float>(generator() >> 40) * (1.0f / 16777216.0f);  // 24 bits: [0, 1)
    const float value = low + (high - low) * unit;
    return value < high ? value : low;
}

// Puts the items in a uniformly drawn order (Fisher-Yates).
template <typename Generator, typename Items>
void UniformShuffle(Generator& generator, Items& items) {
    for (std::size_t i = items.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(UniformBelow(generator, i));
        std::swap(items[i - 1], items[j]);
    }
}

// An index drawn with chances in proportion to the (non-negative) weights; 0 when they sum to 0.
template <typename Generator>
std::size_t WeightedPick(Generator& generator, const std::vector<double>& weights) {
    double total = 0.0;
    for (const double w : weights) total += w;
    if (total <= 0.0) return 0;
    const double point = static_cast<double>(generator() >> 11) * (1.0 / 9007199254740992.0) * total;  // 53 bits
    double sum = 0.0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (point < sum) return i;
    }
    return weights.size() - 1;
}

}  // namespace engine
