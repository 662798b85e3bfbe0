/*
 * Renders a clip's tones into 16-bit samples. Notes are appended one after another to a single
 * buffer, or the single tone is used when there are none; a clip with a file yields an empty
 * buffer. Each sample is a waveform value shaped by an envelope, then scaled by volume and peak
 * level.
 */
#include "platform/audio/ClipSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/AudioClip.h"

namespace engine {

namespace {

// Each note rises from silence over this time, as a sudden start would be heard as a click.
constexpr double ATTACK_SECONDS = 0.005;
// Head-room below full scale, so a mix of several effects seldom clips.
constexpr double PEAK = 0.8 * 32767.0;

double Wave(Waveform waveform, double phase, std::uint32_t& noiseState) {
    switch (waveform) {
        case Waveform::Sine:
            return std::sin(2.0 * std::numbers::pi * phase);
        case Waveform::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case Waveform::Triangle:
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case Waveform::Sawtooth:
            return 2.0 * phase - 1.0;
        case Waveform::Noise:
            noiseState = noiseState * 1664525u + 1013904223u;
            // The shift leaves 24 bits; dividing by 2^23 gives 0 to just under 2, centred by the
            // subtraction.
            return static_cast<double>(noiseState >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
    return 0.0;
}

// Halfway through a 0.2 s note the level is 0.5^1.5, about 0.35. `duration` is above zero here, as
// a tone of no length renders no samples.
double Envelope(double t, double duration) {
    const double rise = std::min(1.0, t / ATTACK_SECONDS);
    const double remaining = std::max(0.0, 1.0 - t / duration);
    return rise * std::pow(remaining, 1.5);
}

}  // namespace

std::vector<std::int16_t> ClipSynthesizer::Render(const AudioClip& clip) {
    std::vector<std::int16_t> samples;
    if (!clip.File().empty()) {
        return samples;
    }
    if (clip.Notes().empty()) {
        RenderTone(clip.Tone(), samples);
    }
    for (const AudioTone& note : clip.Notes()) {
        RenderTone(note, samples);
    }
    return samples;
}

void ClipSynthesizer::RenderTone(const AudioTone& tone, std::vector<std::int16_t>& samples) {
    const double duration = std::max(0.0, static_cast<double>(tone.duration));
    const double frequency = std::clamp(static_cast<double>(tone.frequency), 20.0, 20000.0);
    const double volume = std::clamp(static_cast<double>(tone.volume), 0.0, 1.0);
    const auto count = static_cast<std::size_t>(std::lround(duration * SAMPLE_RATE));
    // Every tone starts from the same state, so a noise clip renders identically each time.
    std::uint32_t noiseState = 0x2545F491u;
    samples.reserve(samples.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // Keeps only the fraction of the cycle: 440 Hz at 0.0025 s is 1.1 cycles, so phase 0.1.
        const double phase = std::fmod(t * frequency, 1.0);
        const double value = Wave(tone.waveform, phase, noiseState) * Envelope(t, duration);
        samples.push_back(static_cast<std::int16_t>(std::lround(value * volume * PEAK)));
    }
}

}  // namespace engine
