#pragma once
// Measurements the audio tests make on synthesised signals.
#include <cmath>
#include <span>

#include "engine/audio/synth.hpp"

namespace engine::audio::test {

inline std::span<const float> Window(const synth::Signal& s, float from, float length) {
    auto first = static_cast<std::size_t>(from * s.sampleRate);
    auto count = static_cast<std::size_t>(length * s.sampleRate);
    return std::span<const float>(s.samples).subspan(first, count);
}

// The period, in samples, with the strongest normalised autocorrelation between minLag and maxLag.
inline float DominantPeriod(std::span<const float> x, int minLag, int maxLag) {
    int best = minLag;
    double bestScore = -2.0;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double sum = 0.0, a = 0.0, b = 0.0;
        for (std::size_t i = 0; i + static_cast<std::size_t>(lag) < x.size(); ++i) {
            sum += x[i] * x[i + lag];
            a += x[i] * x[i];
            b += x[i + lag] * x[i + lag];
        }
        double score = sum / std::sqrt(a * b + 1e-30);
        if (score > bestScore) {
            bestScore = score;
            best = lag;
        }
    }
    // Refine between samples with a parabola through the neighbours.
    auto at = [&](int lag) {
        double sum = 0.0;
        for (std::size_t i = 0; i + static_cast<std::size_t>(lag) < x.size(); ++i)
            sum += x[i] * x[i + lag];
        return sum;
    };
    double l = at(best - 1), c = at(best), r = at(best + 1);
    double denom = l - 2 * c + r;
    return static_cast<float>(best + (denom != 0.0 ? 0.5 * (l - r) / denom : 0.0));
}

// RMS of the sample-to-sample steps: how much high-frequency content a window has.
inline float StepRms(std::span<const float> x) {
    double sum = 0.0;
    for (std::size_t i = 1; i < x.size(); ++i) sum += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
    return x.size() > 1 ? static_cast<float>(std::sqrt(sum / (x.size() - 1))) : 0.0f;
}

}  // namespace engine::audio::test
