#pragma once
// Sound synthesis building blocks on mono float signals: a noise source, an ADSR envelope,
// a plucked string (Karplus-Strong), a pitched percussive knock, a soft click, mixing and peak
// normalising, and a small reverb.
#include <cstdint>
#include <span>
#include <vector>

namespace engine::audio::synth {

inline constexpr int kSampleRate = 44100;

// A mono signal with samples nominally in -1..1.
struct Signal {
    int sampleRate = kSampleRate;
    std::vector<float> samples;

    float Duration() const { return static_cast<float>(samples.size()) / sampleRate; }
};

// Samples in `seconds` (rounded to whole samples; none for a length of 0 or less).
std::size_t SampleCount(float seconds, int sampleRate = kSampleRate);
// Silence of `seconds` (rounded to whole samples).
Signal Silence(float seconds, int sampleRate = kSampleRate);

// Deterministic white noise, uniform in [-1, 1), the same sequence for the same seed on every
// platform.
class Noise {
public:
    explicit Noise(std::uint32_t seed);
    float Next();

private:
    std::uint64_t state_;
};

// Attack, decay and release in seconds; sustain as a level 0..1. The note is held for
// `held` seconds and released afterwards.
struct Adsr {
    float attack = 0.01f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.2f;

    float At(float time, float held) const;
};
// Multiplies the signal by the envelope; samples after the release are silenced.
void ApplyEnvelope(Signal& signal, const Adsr& envelope, float held);

struct PluckParams {
    float frequency = 220.0f;  // Hz
    float duration = 2.0f;     // seconds of output
    float decay = 1.5f;        // seconds for the fundamental to fall by 60 dB
    float brightness = 0.5f;   // 0 dull (soft pluck, dark tone) .. 1 bright (sharp pluck)
    float amplitude = 1.0f;
};
// Karplus-Strong: a noise burst circulating in a tuned, damped delay loop.
Signal PluckedString(const PluckParams& params, Noise& noise, int sampleRate = kSampleRate);

struct KnockParams {
    float frequency = 500.0f;  // Hz of the body's lowest mode
    float duration = 0.25f;    // seconds of output
    float decay = 0.1f;        // seconds for the lowest mode to fall by 60 dB
    float hardness = 0.5f;     // 0..1: weight of the upper modes and the strike noise
    float pitchDrop = 0.04f;   // fraction the pitch falls during the strike
    float amplitude = 1.0f;
};
// A struck resonant body (a few inharmonic damped modes, as in a wooden bar) with a short
// noise transient for the strike.
Signal Knock(const KnockParams& params, Noise& noise, int sampleRate = kSampleRate);

struct ClickParams {
    float duration = 0.04f;     // seconds of output
    float frequency = 2000.0f;  // Hz of the small resonance that colours it
    float softness = 0.6f;      // 0 sharp .. 1 soft (low-passed, rounder)
    float amplitude = 1.0f;
};
// A short, soft click: a brief filtered noise tick over a quickly fading resonance.
Signal Click(const ClickParams& params, Noise& noise, int sampleRate = kSampleRate);

// Adds `source` times `gain` into `target` from `startSeconds`, growing `target` as needed.
void MixInto(Signal& target, const Signal& source, float startSeconds, float gain = 1.0f);
// The same, but what runs past the end of `target` wraps around to its start (for loops).
void MixIntoLoop(Signal& loop, const Signal& source, float startSeconds, float gain = 1.0f);

float Peak(std::span<const float> samples);
float Rms(std::span<const float> samples);
float DecibelsToGain(float decibels);
float GainToDecibels(float gain);
// Scales the signal so its largest magnitude is `peak` (silence stays silent).
void NormalizePeak(Signal& signal, float peak);

struct ReverbParams {
    float roomSize = 0.75f;  // 0..1: how long the tail lasts
    float damping = 0.4f;    // 0..1: how fast the tail loses its highs
    float wet = 0.25f;       // level of the reverberated sound added to the dry one
};
// A Schroeder reverb (parallel damped combs into series all-passes).
class Reverb {
public:
    Reverb(const ReverbParams& params, int sampleRate = kSampleRate);
    // Returns the reverberated part only, for one input sample.
    float Process(float input);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t index = 0;
        float filtered = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t index = 0;
    };
    float feedback_;
    float damping_;
    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
};
// Adds reverb and returns the signal extended by `tailSeconds` for the tail to ring out.
Signal WithReverb(const Signal& dry, const ReverbParams& params, float tailSeconds);
// Adds reverb to a seamless loop as if it had been playing forever: the tail of the end
// carries over into the start.
void AddReverbToLoop(Signal& loop, const ReverbParams& params);

}  // namespace engine::audio::synth
