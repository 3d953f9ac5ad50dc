/*
 * Calculates mono sounds sample by sample and offers the tools to shape, mix and add reverb to
 * them. The string, knock and click generators fill a buffer, soften its edges and only then scale
 * it, so the fades cannot lower the requested peak. Their randomness comes from the caller's
 * Noise, whose state moves on with each draw, so the order of calls affects the result for a given
 * seed. The loop versions of mixing and reverb carry what rings past the end back to the start.
 */
#include "engine/audio/synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::audio::synth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// ln(1000): an exponential falls by 60 dB when its exponent reaches this.
constexpr float kSixtyDecibels = 6.9077553f;

// Coefficient of a one-pole low-pass with the given cutoff.
float OnePole(float cutoff, int sampleRate) {
    // This is the share of the gap to the input that the filter state closes per sample: 600 Hz at
    // a rate of 44100 gives about 0.082.
    return 1.0f - std::exp(-kTwoPi * cutoff / static_cast<float>(sampleRate));
}

// Raised-cosine fade-in and linear fade-out at the edges, so cut edges do not click.
void SoftenEdges(Signal& signal, float fadeIn, float fadeOut) {
    auto& s = signal.samples;
    std::size_t in = std::min(SampleCount(fadeIn, signal.sampleRate), s.size());
    for (std::size_t i = 0; i < in; ++i) {
        s[i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(i) / in);
    }
    std::size_t out = std::min(SampleCount(fadeOut, signal.sampleRate), s.size());
    for (std::size_t i = 0; i < out; ++i) {
        // Counts backwards from the end, so the very last sample becomes zero.
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

}  // namespace

// Zero, negative and NaN lengths all fail the comparison and give no samples; 0.25 s at 44100 Hz
// gives 11025.
std::size_t SampleCount(float seconds, int sampleRate) {
    return seconds > 0.0f ? static_cast<std::size_t>(std::lround(seconds * sampleRate)) : 0;
}

Signal Silence(float seconds, int sampleRate) {
    return Signal{sampleRate, std::vector<float>(SampleCount(seconds, sampleRate), 0.0f)};
}

Noise::Noise(std::uint32_t seed) : state_(0x9E3779B97F4A7C15ull ^ (seed * 0xBF58476D1CE4E5B9ull)) {
    // Xorshift can never leave a zero state, and every draw would then be -1.
    if (state_ == 0) state_ = 1;
}

// xorshift64*; the top 24 bits make the float.
float Noise::Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    std::uint64_t bits = (state_ * 0x2545F4914F6CDD1Dull) >> 40;
    // A float holds 24 bits exactly, so the result runs from -1 up to just below 1.
    return static_cast<float>(bits) * (2.0f / 16777216.0f) - 1.0f;
}

float Adsr::At(float time, float held) const {
    auto heldLevel = [this](float t) {
        // The strict comparisons skip a stage of zero length, so its division is not reached.
        if (t < attack) return t / attack;
        if (t < attack + decay) return 1.0f - (1.0f - sustain) * (t - attack) / decay;
        return sustain;
    };
    if (time < 0.0f) return 0.0f;
    if (time < held) return heldLevel(time);
    if (time >= held + release) return 0.0f;
    // The release falls from the level reached, not from the sustain level: with an attack of 0.1
    // s and a hold of 0.05 s it starts at 0.5. A zero release has already returned above.
    return heldLevel(held) * (1.0f - (time - held) / release);
}

void ApplyEnvelope(Signal& signal, const Adsr& envelope, float held) {
    for (std::size_t i = 0; i < signal.samples.size(); ++i) {
        signal.samples[i] *= envelope.At(static_cast<float>(i) / signal.sampleRate, held);
    }
}

// A burst of noise circulates in a delay line about one period long and is averaged and weakened
// on each turn. The length of the loop sets the pitch, and the repeated losses make the note fade
// and grow duller.
Signal PluckedString(const PluckParams& params, Noise& noise, int sampleRate) {
    Signal out{sampleRate, std::vector<float>(SampleCount(params.duration, sampleRate), 0.0f)};
    if (out.samples.empty() || !(params.frequency > 0.0f)) return out;

    // Loop filter y = (1 - rho) x + rho x[-1]: more averaging, duller tone. It delays by rho.
    float brightness = std::clamp(params.brightness, 0.0f, 1.0f);
    float rho = 0.05f + 0.45f * (1.0f - brightness);
    // The loop must delay one period: a whole-sample line, the filter, and a tuning all-pass
    // for the fraction.
    float period = static_cast<float>(sampleRate) / params.frequency;
    float wanted = period - rho;
    // For 440 Hz at 44100 Hz and brightness 0.3, rho is 0.365, the period 100.23 and wanted 99.86,
    // which gives a line of 99 samples and a fraction of 0.86. Unless the minimum of two applies,
    // subtracting 0.1 keeps the fraction between about 0.1 and 1.1, away from zero, where the
    // all-pass coefficient would reach 1 and its own ringing would not die out.
    std::size_t length = static_cast<std::size_t>(std::max(2.0f, std::floor(wanted - 0.1f)));
    float fraction = wanted - static_cast<float>(length);
    float tuning = (1.0f - fraction) / (1.0f + fraction);
    // Applied once per period, this reaches -60 dB after decay * frequency turns: 1.8 s at 440 Hz
    // is 792 turns at about 0.9913 each. The loop filter makes high partials fade faster still.
    float loss = std::pow(10.0f, -3.0f / (std::max(params.decay, 1e-3f) * params.frequency));

    // The pluck: noise, low-passed more for a softer pluck, without offset.
    std::vector<float> line(length);
    float smooth = 0.15f + 0.85f * brightness;
    float state = 0.0f;
    for (float& v : line) {
        state += smooth * (noise.Next() - state);
        v = state;
    }
    float mean = 0.0f;
    for (float v : line) mean += v;
    mean /= static_cast<float>(length);
    // The loop filter and all-pass pass a constant at full gain, so an offset left here would fade
    // only as slowly as loss allows.
    for (float& v : line) v -= mean;

    std::size_t index = 0;
    float previous = 0.0f, allPassIn = 0.0f, allPassOut = 0.0f;
    for (float& sample : out.samples) {
        // The slot is read before it is overwritten below, which makes the delay exactly length
        // samples.
        float delayed = line[index];
        float filtered = (1.0f - rho) * delayed + rho * previous;
        previous = delayed;
        allPassOut = tuning * filtered + allPassIn - tuning * allPassOut;
        allPassIn = filtered;
        line[index] = loss * allPassOut;
        index = (index + 1) % length;
        sample = delayed;
    }
    SoftenEdges(out, 0.002f, 0.01f);
    NormalizePeak(out, params.amplitude);
    return out;
}

Signal Knock(const KnockParams& params, Noise& noise, int sampleRate) {
    Signal out{sampleRate, std::vector<float>(SampleCount(params.duration, sampleRate), 0.0f)};
    if (out.samples.empty()) return out;

    // Modes of a free wooden bar: inharmonic, the upper ones dying sooner.
    struct Mode {
        float ratio, level;
    };
    float hardness = std::clamp(params.hardness, 0.0f, 1.0f);
    // At hardness 0 only the fundamental remains in the body; harder strikes bring in the upper
    // modes.
    const Mode modes[] = {{1.0f, 1.0f}, {2.756f, 0.6f * hardness}, {5.404f, 0.35f * hardness}};
    float phases[std::size(modes)] = {};
    float dt = 1.0f / static_cast<float>(sampleRate);
    float decay = std::max(params.decay, 1e-3f);

    // The strike: noise band-passed between two one-pole low-passes, gone in a few ms.
    float high = OnePole(5000.0f, sampleRate), low = OnePole(600.0f, sampleRate);
    float highState = 0.0f, lowState = 0.0f;
    float strikeLevel = 0.2f + 0.5f * hardness;

    for (std::size_t i = 0; i < out.samples.size(); ++i) {
        float t = static_cast<float>(i) * dt;
        // The pitch starts high and settles: 410 Hz with a drop of 0.05 begins at 430.5 Hz and is
        // near 417.5 Hz after 15 ms.
        float pitch = params.frequency * (1.0f + params.pitchDrop * std::exp(-t / 0.015f));
        float body = 0.0f;
        for (std::size_t m = 0; m < std::size(modes); ++m) {
            // The second mode's ratio of 2.756 shortens its decay by a factor of about 2.03, so
            // 0.18 s becomes roughly 0.09 s.
            float modeDecay = decay / std::pow(modes[m].ratio, 0.7f);
            // The phase is summed step by step because the pitch moves; wrapping it keeps the
            // float small and its steps precise.
            phases[m] = std::fmod(phases[m] + kTwoPi * pitch * modes[m].ratio * dt, kTwoPi);
            body +=
                modes[m].level * std::sin(phases[m]) * std::exp(-kSixtyDecibels * t / modeDecay);
        }
        float white = noise.Next();
        highState += high * (white - highState);
        lowState += low * (white - lowState);
        // Subtracting the 600 Hz low-pass from the 5000 Hz one leaves mainly the band between
        // them.
        float strike = (highState - lowState) * strikeLevel * std::exp(-t / 0.003f);
        out.samples[i] = body + strike;
    }
    SoftenEdges(out, 0.0005f, 0.005f);
    NormalizePeak(out, params.amplitude);
    return out;
}

Signal Click(const ClickParams& params, Noise& noise, int sampleRate) {
    Signal out{sampleRate, std::vector<float>(SampleCount(params.duration, sampleRate), 0.0f)};
    if (out.samples.empty()) return out;
    float softness = std::clamp(params.softness, 0.0f, 1.0f);
    // Softness lowers the cutoff from 12000 Hz at 0 to 2000 Hz at 1; 0.65 gives 5500 Hz.
    float smooth = OnePole(12000.0f - 10000.0f * softness, sampleRate);
    float state = 0.0f, phase = 0.0f;
    float dt = 1.0f / static_cast<float>(sampleRate);
    for (std::size_t i = 0; i < out.samples.size(); ++i) {
        float t = static_cast<float>(i) * dt;
        state += smooth * (noise.Next() - state);
        phase = std::fmod(phase + kTwoPi * params.frequency * dt, kTwoPi);
        float tick = state * std::exp(-t / 0.0015f);
        float ring = 0.6f * std::sin(phase) * std::exp(-t / 0.005f);
        out.samples[i] = tick + ring;
    }
    SoftenEdges(out, 0.0003f, 0.005f);
    NormalizePeak(out, params.amplitude);
    return out;
}

void MixInto(Signal& target, const Signal& source, float startSeconds, float gain) {
    long start = std::lround(startSeconds * target.sampleRate);
    // A negative start drops the beginning of the source: -0.01 s at 44100 Hz skips 441 samples
    // and mixes the rest from the target's first sample. Only the target's rate is used, so both
    // signals must share it.
    std::size_t skip = start < 0 ? static_cast<std::size_t>(-start) : 0;
    if (skip >= source.samples.size()) return;
    std::size_t first = start < 0 ? 0 : static_cast<std::size_t>(start);
    std::size_t count = source.samples.size() - skip;
    // The target grows to hold the whole source but is never shortened.
    if (target.samples.size() < first + count) target.samples.resize(first + count, 0.0f);
    for (std::size_t i = 0; i < count; ++i)
        target.samples[first + i] += gain * source.samples[skip + i];
}

void MixIntoLoop(Signal& loop, const Signal& source, float startSeconds, float gain) {
    std::size_t size = loop.samples.size();
    if (size == 0) return;
    long start = std::lround(startSeconds * loop.sampleRate) % static_cast<long>(size);
    // The remainder keeps the sign of the start, so in a loop of 100 samples a start of -30
    // becomes 70.
    std::size_t at = static_cast<std::size_t>(start < 0 ? start + static_cast<long>(size) : start);
    for (float v : source.samples) {
        loop.samples[at] += gain * v;
        // A source longer than the loop goes round again and adds to what it has already mixed in.
        at = at + 1 == size ? 0 : at + 1;
    }
}

float Peak(std::span<const float> samples) {
    float peak = 0.0f;
    for (float v : samples) peak = std::max(peak, std::abs(v));
    return peak;
}

float Rms(std::span<const float> samples) {
    if (samples.empty()) return 0.0f;
    // Summing in double keeps small squares from being lost against a large running total in a
    // long signal.
    double sum = 0.0;
    for (float v : samples) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

// Amplitude decibels: -6 gives about 0.501, and 0 gives 1.
float DecibelsToGain(float decibels) { return std::pow(10.0f, decibels / 20.0f); }
float GainToDecibels(float gain) { return 20.0f * std::log10(gain); }

void NormalizePeak(Signal& signal, float peak) {
    float current = Peak(signal.samples);
    // Silence has no peak to scale from, so it stays as it is instead of being divided by zero.
    if (current <= 0.0f) return;
    float scale = peak / current;
    for (float& v : signal.samples) v *= scale;
}

namespace {
// Delay lengths at 44100 Hz; mutually prime-ish so the echoes do not pile up.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassLengths[] = {556, 441, 341, 225};
constexpr float kInputGain = 0.015f;
constexpr float kOutputGain = 3.0f;

// The result lies between 0.7 and 0.98, below 1, so the echoes in each comb die away.
float FeedbackFor(float roomSize) { return 0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f); }

// Seconds for the slowest comb to fall by 60 dB.
float TailSeconds(float roomSize) {
    float longest = static_cast<float>(kCombLengths[std::size(kCombLengths) - 1]) / 44100.0f;
    // Each trip round the comb multiplies by the feedback. Room size 0.7 gives 0.896, and with a
    // trip of about 0.0367 s the tail lasts about 2.3 s.
    return -3.0f * longest / std::log10(FeedbackFor(roomSize));
}
}  // namespace

Reverb::Reverb(const ReverbParams& params, int sampleRate)
    : feedback_(FeedbackFor(params.roomSize)),
      damping_(0.4f * std::clamp(params.damping, 0.0f, 1.0f)) {
    float scale = static_cast<float>(sampleRate) / 44100.0f;
    auto scaled = [scale](int length) {
        // At least one sample is kept at very low rates, since Process takes indices modulo the
        // line length.
        return std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(length * scale)));
    };
    for (int length : kCombLengths)
        combs_.push_back(Comb{std::vector<float>(scaled(length)), 0, 0.0f});
    for (int length : kAllPassLengths)
        allPasses_.push_back(AllPass{std::vector<float>(scaled(length)), 0});
}

// The combs run side by side on the same input and their sum then passes through the all-passes in
// turn, which thicken the echoes. State carries over between calls, so samples must come in
// playing order.
float Reverb::Process(float input) {
    float in = input * kInputGain;
    float sum = 0.0f;
    for (Comb& comb : combs_) {
        float delayed = comb.line[comb.index];
        // This low-pass sits inside the feedback path, so high frequencies lose more on every trip
        // than low ones.
        comb.filtered = delayed * (1.0f - damping_) + comb.filtered * damping_;
        comb.line[comb.index] = in + comb.filtered * feedback_;
        comb.index = (comb.index + 1) % comb.line.size();
        sum += delayed;
    }
    for (AllPass& pass : allPasses_) {
        float delayed = pass.line[pass.index];
        pass.line[pass.index] = sum + delayed * 0.5f;
        pass.index = (pass.index + 1) % pass.line.size();
        sum = delayed - sum;
    }
    return sum * kOutputGain;
}

Signal WithReverb(const Signal& dry, const ReverbParams& params, float tailSeconds) {
    Signal out = dry;
    // The added silence is fed through the reverb too, giving the tail room to ring out after the
    // dry sound ends.
    out.samples.resize(dry.samples.size() + SampleCount(tailSeconds, dry.sampleRate), 0.0f);
    Reverb reverb(params, dry.sampleRate);
    for (float& v : out.samples) v += params.wet * reverb.Process(v);
    return out;
}

void AddReverbToLoop(Signal& loop, const ReverbParams& params) {
    if (loop.samples.empty()) return;
    // Play the loop through until the reverb has reached the state it has at every repeat.
    Reverb reverb(params, loop.sampleRate);
    // Rounded up to whole passes so that the last one starts at the loop's beginning: a 2.3 s tail
    // over a 32 s loop needs one warm-up.
    int warmups = static_cast<int>(std::ceil(TailSeconds(params.roomSize) / loop.Duration()));
    for (int pass = 0; pass < warmups; ++pass) {
        // The output is dropped and the samples stay dry; only the reverb's state is wanted here.
        for (float v : loop.samples) reverb.Process(v);
    }
    for (float& v : loop.samples) v += params.wet * reverb.Process(v);
}

}  // namespace engine::audio::synth
