// The game's sounds, made from a handful of oscillators when first asked for
// (no sound files): struck modes for the wooden knock, short damped partials
// for clicks and ticks, bells for the score chimes and a finished quest, a
// low soft buzz for a wrong cell and a quiet pad with plucks for the music. Every one-shot
// starts and ends on a short fade, so nothing clicks, and is scaled to a
// peak well below full scale, so several at once do not clip.
#include "content/AudioContent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "framework/AudioClipHelper.h"

namespace content {
namespace {

using brenvo_core::AudioClipHelper;
using engine::AudioClip;
using engine::AudioClipPtr;

constexpr int kRate = 44100;       // effects
constexpr int kMusicRate = 22050;  // the pad has nothing above a few kHz
constexpr double kTau = 6.283185307179586;

// A sine through a table: std::sin per sample would cost most of the budget.
class SineTable {
public:
    SineTable() {
        for (size_t i = 0; i <= kSize; ++i) _table[i] = static_cast<float>(std::sin(kTau * i / kSize));
    }
    // phase in turns (1 = a full cycle), any value
    float operator()(double phase) const { return At(static_cast<float>(phase - std::floor(phase))); }
    // phase in [0, 1)
    float At(float phase) const {
        const float f = phase * kSize;
        const size_t i = static_cast<size_t>(f);
        return _table[i] + (_table[i + 1] - _table[i]) * (f - static_cast<float>(i));
    }

private:
    static constexpr size_t kSize = 4096;
    std::array<float, kSize + 1> _table{};
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// A sine oscillator: the phase steps on, no multiplication per sample.
class Oscillator {
public:
    Oscillator(double hz, int rate, float phase = 0) : _phase(phase), _step(static_cast<float>(hz / rate)) {}
    float Next() {
        const float v = Sine().At(_phase);
        _phase += _step;
        if (_phase >= 1.0f) _phase -= 1.0f;
        return v;
    }

private:
    float _phase = 0;
    float _step;
};

// Deterministic white noise.
class Noise {
public:
    float Next() {
        _state = _state * 1664525u + 1013904223u;
        return static_cast<float>(_state >> 8) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t _state = 22222u;
};

std::shared_ptr<AudioClip> Empty(const char* name, float seconds, int rate = kRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = rate;
    clip->samples.assign(static_cast<size_t>(seconds * rate), 0.0f);
    return clip;
}

// A partial at `hz` starting at `start` seconds, decaying by e every 1/decay seconds.
void AddDamped(AudioClip& clip, double hz, float amplitude, float decay, float start = 0) {
    Oscillator tone(hz, clip.sampleRate);
    const size_t first = static_cast<size_t>(start * clip.sampleRate);
    const float perSample = std::exp(-decay / clip.sampleRate);
    float envelope = amplitude;
    for (size_t i = first; i < clip.samples.size() && envelope > 1e-4f; ++i) {
        clip.samples[i] += envelope * tone.Next();
        envelope *= perSample;
    }
}

// A burst of low-passed noise: the contact of a knock or a click.
void AddNoiseBurst(AudioClip& clip, float amplitude, float decay, float smoothing) {
    Noise noise;
    const float perSample = std::exp(-decay / clip.sampleRate);
    float envelope = amplitude;
    float low = 0;
    for (size_t i = 0; i < clip.samples.size() && envelope > 1e-4f; ++i) {
        low += smoothing * (noise.Next() - low);
        clip.samples[i] += envelope * low;
        envelope *= perSample;
    }
}

// Scales to the peak, then fades in over `in` and out over `out` seconds.
void Finish(AudioClip& clip, float peak, float in = 0.002f, float out = 0.012f) {
    float loudest = 0;
    for (float s : clip.samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0) {
        const float gain = peak / loudest;
        for (float& s : clip.samples) s *= gain;
    }
    const size_t n = clip.samples.size();
    const size_t fadeIn = std::min(n, static_cast<size_t>(in * clip.sampleRate));
    const size_t fadeOut = std::min(n, static_cast<size_t>(out * clip.sampleRate));
    for (size_t i = 0; i < fadeIn; ++i) clip.samples[i] *= static_cast<float>(i) / fadeIn;
    for (size_t i = 0; i < fadeOut; ++i) clip.samples[n - 1 - i] *= static_cast<float>(i) / fadeOut;
}

AudioClipPtr Knock() {
    auto clip = Empty(AudioClipHelper::PlaceSFX, 0.22f);
    AddDamped(*clip, 196, 1.0f, 28);  // the body
    AddDamped(*clip, 412, 0.55f, 40);
    AddDamped(*clip, 746, 0.25f, 60);
    AddDamped(*clip, 1210, 0.10f, 90);
    AddNoiseBurst(*clip, 0.35f, 180, 0.25f);
    Finish(*clip, 0.36f);
    return clip;
}

AudioClipPtr Click() {
    auto clip = Empty(AudioClipHelper::RotateSFX, 0.06f);
    AddDamped(*clip, 1750, 0.8f, 110);
    AddDamped(*clip, 2980, 0.35f, 160);
    AddNoiseBurst(*clip, 0.25f, 400, 0.5f);
    Finish(*clip, 0.22f, 0.001f, 0.01f);
    return clip;
}

AudioClipPtr Tick() {
    auto clip = Empty(AudioClipHelper::ChangePlaceSFX, 0.04f);
    AddDamped(*clip, 2640, 1.0f, 190);
    AddDamped(*clip, 5200, 0.2f, 260);
    Finish(*clip, 0.14f, 0.001f, 0.008f);
    return clip;
}

AudioClipPtr ButtonClick() {
    auto clip = Empty(AudioClipHelper::ButtonUI, 0.07f);
    AddDamped(*clip, 1180, 1.0f, 85);
    AddDamped(*clip, 2360, 0.2f, 120);
    Finish(*clip, 0.2f, 0.001f, 0.01f);
    return clip;
}

// A low, soft buzz: odd harmonics of 110 Hz, rounded off, swelling and fading.
AudioClipPtr Buzz() {
    auto clip = Empty(AudioClipHelper::WrongPlaceSFX, 0.26f);
    const SineTable& sine = Sine();
    const size_t n = clip->samples.size();
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double phase = 110 * t;
        const float tone = sine(phase) + 0.3f * sine(3 * phase) + 0.12f * sine(5 * phase);
        const float swell = std::min(1.0f, static_cast<float>(t / 0.02)) * std::exp(-5.0f * static_cast<float>(t));
        clip->samples[i] = tone * swell;
    }
    Finish(*clip, 0.22f, 0.004f, 0.06f);
    return clip;
}

// A bell on a pentatonic step: the higher the praise, the higher the chime.
AudioClipPtr Chime(int step) {
    static constexpr std::array<double, AudioClipHelper::ScoreChimeCount> kNotes{523.25, 587.33, 659.26, 783.99,
                                                                                  880.00, 1046.50, 1174.66};
    const std::string name = AudioClipHelper::ScoreSFX(step);
    auto clip = Empty(name.c_str(), 0.7f);
    const double f = kNotes[static_cast<size_t>(step)];
    AddDamped(*clip, f, 1.0f, 5.5f, 0.0f);
    AddDamped(*clip, f * 2.0, 0.28f, 9);
    AddDamped(*clip, f * 3.01, 0.12f, 14);
    // A soft second strike a fifth up, for the bright words.
    if (step >= 4) AddDamped(*clip, f * 1.5, 0.45f, 7, 0.09f);
    Finish(*clip, 0.22f, 0.002f, 0.08f);
    return clip;
}

// A quest done: three bell notes rising (G5, C6, E6), a tenth of a second apart.
AudioClipPtr Fanfare() {
    auto clip = Empty(AudioClipHelper::QuestCompleteSFX, 0.9f);
    const double notes[] = {783.99, 1046.50, 1318.51};
    for (int i = 0; i < 3; ++i) {
        const float at = 0.1f * static_cast<float>(i);
        AddDamped(*clip, notes[i], 1.0f, 6, at);
        AddDamped(*clip, notes[i] * 2.0, 0.22f, 11, at);
    }
    Finish(*clip, 0.24f, 0.002f, 0.1f);
    return clip;
}

// A calm loop: four two-second chords of soft sine pads, each swelling in and
// out across its neighbours, with a pluck on the chord tones every half
// second. Everything wraps around the end, so the loop has no seam.
AudioClipPtr Music() {
    constexpr float kChordSeconds = 2.0f;
    static constexpr std::array<std::array<double, 3>, 4> kChords{{
        {{130.81, 196.00, 329.63}},  // C
        {{110.00, 164.81, 261.63}},  // Am
        {{87.31, 174.61, 261.63}},   // F
        {{98.00, 146.83, 246.94}},   // G
    }};
    auto clip = Empty(AudioClipHelper::CalmSTR, kChordSeconds * kChords.size(), kMusicRate);
    const size_t n = clip->samples.size();
    const size_t chordLength = static_cast<size_t>(kChordSeconds * kMusicRate);
    const size_t swell = chordLength / 2;  // overlap into each neighbour

    for (size_t c = 0; c < kChords.size(); ++c) {
        const size_t start = c * chordLength + n - swell;  // wraps: the first chord swells in under the last
        const size_t length = chordLength + 2 * swell;
        // A raised-cosine window, (1 - cos) / 2, the cosine a sine a quarter turn on:
        // the sum of neighbouring windows stays even.
        Oscillator cosine(static_cast<double>(kMusicRate) / length, kMusicRate, 0.25f);
        std::array<Oscillator, 6> tones{Oscillator(kChords[c][0], kMusicRate), Oscillator(kChords[c][1], kMusicRate),
                                        Oscillator(kChords[c][2], kMusicRate), Oscillator(2 * kChords[c][0], kMusicRate),
                                        Oscillator(2 * kChords[c][1], kMusicRate), Oscillator(2 * kChords[c][2], kMusicRate)};
        for (size_t k = 0; k < length; ++k) {
            const float w = 0.5f - 0.5f * cosine.Next();
            const float v = tones[0].Next() + tones[1].Next() + tones[2].Next() +
                            0.15f * (tones[3].Next() + tones[4].Next() + tones[5].Next());
            clip->samples[(start + k) % n] += 0.3f * w * v;
        }
        // Plucks up the chord, an octave above.
        for (int p = 0; p < 4; ++p) {
            const double hz = 2 * kChords[c][static_cast<size_t>(p % 3)] * (p == 3 ? 2 : 1);
            const size_t at = c * chordLength + static_cast<size_t>(p) * chordLength / 4;
            const float perSample = std::exp(-4.0f / kMusicRate);
            float envelope = 0.35f;
            Oscillator pluck(hz, kMusicRate);
            for (size_t k = 0; k < chordLength && envelope > 1e-4f; ++k) {
                const float attack = std::min(1.0f, static_cast<float>(k) / 200.0f);
                clip->samples[(at + k) % n] += attack * envelope * pluck.Next();
                envelope *= perSample;
            }
        }
    }
    float loudest = 0;
    for (float s : clip->samples) loudest = std::max(loudest, std::fabs(s));
    const float gain = loudest > 0 ? 0.12f / loudest : 0.0f;  // under the effects
    for (float& s : clip->samples) s *= gain;
    return clip;
}

}  // namespace

GameClips SynthesiseClips() {
    GameClips clips;
    clips.sfx = {Knock(), Click(), Tick(), Buzz(), Fanfare()};
    for (int step = 0; step < AudioClipHelper::ScoreChimeCount; ++step) clips.sfx.push_back(Chime(step));
    clips.soundTrack = {Music()};
    clips.ui = {ButtonClick()};
    return clips;
}

const GameClips& Clips() {
    static const GameClips clips = SynthesiseClips();
    return clips;
}

}  // namespace content
