#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioTone.h"

namespace engine {

class AudioClip;

// Renders synthesised clips to 16-bit mono PCM, the same samples on every run (the noise
// waveform draws from a fixed seed), so a clip sounds alike on every machine.
class ClipSynthesizer {
public:
    static constexpr int SAMPLE_RATE = 44100;

    // The clip's notes (or its single tone) one after another; a clip with a file renders
    // nothing. Out-of-range tone values are clamped to their limits.
    static std::vector<std::int16_t> Render(const AudioClip& clip);
    // One note: a 5 ms rise, then a fade to silence at its end so notes never click.
    static void RenderTone(const AudioTone& tone, std::vector<std::int16_t>& samples);
};

}  // namespace engine
