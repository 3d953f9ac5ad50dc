#include "engine/audio/sound_designs.hpp"

#include <cmath>

namespace engine::audio {
namespace {

using synth::Signal;

constexpr float kJumpPeakDb = -3.0f;
constexpr float kTouchPeakDb = -6.0f;
constexpr float kMusicPeakDb = -12.0f;

// --- Music -------------------------------------------------------------------------------

constexpr float kBeatSeconds = 60.0f / 90.0f;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 12;
constexpr float kLoopSeconds = kBars * kBeatsPerBar * kBeatSeconds;
// The loop starts a little before the first downbeat, so its seam lies inside ringing notes
// rather than on an attack.
constexpr float kLeadIn = 0.12f;

// Note numbers of D major pentatonic (D E F# A B) and a few below for the bass.
enum Note : int {
    G2 = 43,
    A2 = 45,
    B2 = 47,
    D3 = 50,
    E3 = 52,
    Fs3 = 54,
    A3 = 57,
    B3 = 59,
    D4 = 62,
    E4 = 64,
    Fs4 = 66,
    A4 = 69,
    B4 = 71,
    D5 = 74,
    E5 = 76,
    Fs5 = 78,
    A5 = 81,
};

float Frequency(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

struct Event {
    float beat;    // start, in beats from the loop's first downbeat
    float length;  // in beats
    int note;
};

// Three four-bar phrases over I - vi - IV - V (D, Bm, G, A); the last ends on A, leading
// back into the first bar's D.
const Event kMelody[] = {
    {0, 1, A4},       {1, 0.5f, Fs4},  {1.5f, 0.5f, A4},  {2, 2, D5},        {4, 1.5f, B4},
    {5.5f, 0.5f, D5}, {6, 2, Fs4},     {8, 1, B4},        {9, 1, D5},        {10, 1, E5},
    {11, 1, D5},      {12, 1, A4},     {13, 0.5f, B4},    {13.5f, 0.5f, A4}, {14, 2, E4},
    {16, 1, Fs5},     {17, 0.5f, E5},  {17.5f, 0.5f, D5}, {18, 2, A4},       {20, 1, B4},
    {21, 1, D5},      {22, 1.5f, Fs5}, {23.5f, 0.5f, E5}, {24, 1.5f, D5},    {25.5f, 0.5f, B4},
    {26, 1, D5},      {27, 1, E5},     {28, 3, E5},       {32, 1, A5},       {33, 1, Fs5},
    {34, 1, E5},      {35, 1, D5},     {36, 1.5f, Fs5},   {37.5f, 0.5f, E5}, {38, 1, D5},
    {39, 1, B4},      {40, 1, D5},     {41, 1, B4},       {42, 1, A4},       {43, 1, B4},
    {44, 2, A4},      {46, 1, E4},     {47, 1, A4},
};

// Per bar of the four-bar progression: bass root and fifth, and a soft two-note chord.
struct Harmony {
    int root, fifth, low, high;
};
const Harmony kProgression[] = {
    {D3, A3, Fs4, A4},   // D
    {B2, Fs3, D4, Fs4},  // Bm
    {G2, D3, B3, D4},    // G
    {A2, E3, E4, A4},    // A
};

struct Voice {
    float decay, brightness, level, release;
};
constexpr Voice kMelodyVoice{1.8f, 0.3f, 0.55f, 0.35f};
constexpr Voice kBassVoice{3.0f, 0.15f, 0.5f, 0.5f};
constexpr Voice kChordVoice{1.4f, 0.2f, 0.2f, 0.3f};

// One plucked note, damped after its length as a player's hand would, mixed into the loop.
void Pluck(Signal& loop, synth::Noise& noise, const Voice& voice, const Event& event,
           float velocity) {
    float held = event.length * kBeatSeconds;
    synth::PluckParams params;
    params.frequency = Frequency(event.note);
    params.duration = held + voice.release;
    params.decay = voice.decay;
    params.brightness = voice.brightness;
    params.amplitude = voice.level * velocity;
    Signal note = synth::PluckedString(params, noise);
    synth::ApplyEnvelope(note, synth::Adsr{0.0f, 0.0f, 1.0f, voice.release}, held);
    synth::MixIntoLoop(loop, note, kLeadIn + event.beat * kBeatSeconds);
}

}  // namespace

std::vector<Signal> MakeJumpSounds() {
    struct Variant {
        float frequency, decay, hardness, pitchDrop;
    };
    const Variant variants[] = {
        {410.0f, 0.18f, 0.45f, 0.05f}, {455.0f, 0.16f, 0.55f, 0.04f}, {500.0f, 0.15f, 0.50f, 0.06f},
        {545.0f, 0.20f, 0.40f, 0.03f}, {600.0f, 0.14f, 0.60f, 0.05f},
    };
    synth::Noise noise(0x7A3C1u);
    std::vector<Signal> sounds;
    for (const Variant& v : variants) {
        synth::KnockParams params;
        params.frequency = v.frequency;
        params.duration = 0.25f;
        params.decay = v.decay;
        params.hardness = v.hardness;
        params.pitchDrop = v.pitchDrop;
        params.amplitude = synth::DecibelsToGain(kJumpPeakDb);
        sounds.push_back(synth::Knock(params, noise));
    }
    return sounds;
}

Signal MakeTouchSound() {
    synth::Noise noise(0xC11Cu);
    synth::ClickParams params;
    params.duration = 0.04f;
    params.frequency = 1800.0f;
    params.softness = 0.65f;
    params.amplitude = synth::DecibelsToGain(kTouchPeakDb);
    return synth::Click(params, noise);
}

std::size_t MusicLoopSamples() { return synth::SampleCount(kLoopSeconds); }

Signal MakeMusicLoop() {
    Signal loop = synth::Silence(kLoopSeconds);
    synth::Noise noise(0x5EEDu);
    // A touch of uneven touch keeps the plucks from sounding mechanical.
    auto velocity = [&noise] { return 0.85f + 0.15f * noise.Next(); };

    for (const Event& event : kMelody) Pluck(loop, noise, kMelodyVoice, event, velocity());
    for (int bar = 0; bar < kBars; ++bar) {
        const Harmony& h = kProgression[bar % std::size(kProgression)];
        float start = static_cast<float>(bar * kBeatsPerBar);
        Pluck(loop, noise, kBassVoice, Event{start, 2, h.root}, velocity());
        Pluck(loop, noise, kBassVoice, Event{start + 2, 2, h.fifth}, velocity());
        for (float beat : {1.0f, 3.0f}) {
            Pluck(loop, noise, kChordVoice, Event{start + beat, 1, h.low}, velocity());
            Pluck(loop, noise, kChordVoice, Event{start + beat + 0.02f, 1, h.high}, velocity());
        }
    }
    synth::AddReverbToLoop(loop, synth::ReverbParams{0.7f, 0.5f, 0.3f});
    synth::NormalizePeak(loop, synth::DecibelsToGain(kMusicPeakDb));
    return loop;
}

}  // namespace engine::audio
