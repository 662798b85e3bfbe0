/*
 * Renders clips into 16-bit samples and checks them as numbers, without playing anything. The
 * expected sample counts follow from the duration at 44.1 kHz, and loudness is judged by the
 * highest sample in a range. The clips cover single tones, sequences of notes, file clips and
 * values out of range.
 */
#include "platform/audio/ClipSynthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/audio/AudioClip.h"

using namespace engine;

namespace {

AudioTone Note(float frequency, float duration, Waveform waveform, float volume = 1.0f) {
    AudioTone tone;
    tone.frequency = frequency;
    tone.duration = duration;
    tone.waveform = waveform;
    tone.volume = volume;
    return tone;
}

// The range runs from the first index up to but not including the second and is cut at the end of
// the samples, so an empty range gives 0. Widening to int first gives even -32768 a positive
// absolute value.
int Peak(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    return peak;
}

TEST(ClipSynthesizer, EveryWaveformSoundsWithinItsVolumeAndFadesToSilence) {
    for (Waveform waveform : {Waveform::Sine, Waveform::Square, Waveform::Triangle,
                              Waveform::Sawtooth, Waveform::Noise}) {
        SCOPED_TRACE(static_cast<int>(waveform));
        AudioClip clip;
        clip.SetTone(Note(440.0f, 0.2f, waveform, 0.5f));
        const std::vector<std::int16_t> samples = ClipSynthesizer::Render(clip);
        ASSERT_EQ(samples.size(), 8820u) << "0.2 s at 44.1 kHz";
        const int peak = Peak(samples, 0, samples.size());
        EXPECT_GT(peak, 5000) << "audible";
        // With volume 0.5 and a head-room factor of 0.8 the highest sample may be about 13107. The
        // extra 1 leaves room for rounding.
        EXPECT_LE(peak, 0.5 * 0.8 * 32767 + 1) << "volume and head-room respected";
        EXPECT_LT(std::abs(samples.front()), 200) << "starts without a click";
        // The last 20 samples are about 0.45 ms. The size was asserted above, so the subtraction
        // cannot wrap around.
        EXPECT_LT(Peak(samples, samples.size() - 20, samples.size()), 200)
            << "ends without a click";
        // Matters above all for noise, which must not depend on a random state that moves on
        // between calls.
        EXPECT_EQ(ClipSynthesizer::Render(clip), samples) << "the same samples every time";
    }
}

TEST(ClipSynthesizer, NotesPlayOneAfterAnotherAndSetTheClipLength) {
    AudioClip clip;
    clip.SetNotes({Note(523.25f, 0.1f, Waveform::Triangle),
                   Note(440.0f, 0.05f, Waveform::Sine, 0.0f),
                   Note(659.25f, 0.15f, Waveform::Triangle)});
    EXPECT_FLOAT_EQ(clip.Length(), 0.3f);
    const std::vector<std::int16_t> samples = ClipSynthesizer::Render(clip);
    // At 44.1 kHz the notes take 0.1 s, 0.05 s and 0.15 s, which puts the borders used below at
    // 4410 and 6615.
    ASSERT_EQ(samples.size(), 4410u + 2205u + 6615u);
    EXPECT_GT(Peak(samples, 0, 4410), 5000);
    EXPECT_EQ(Peak(samples, 4410, 6615), 0) << "a note of volume 0 is a rest";
    EXPECT_GT(Peak(samples, 6615, samples.size()), 5000);
}

TEST(ClipSynthesizer, FileClipsRenderNothingAndOutOfRangeTonesAreClamped) {
    AudioClip file;
    file.SetFile("music/mart.ogg");
    EXPECT_TRUE(ClipSynthesizer::Render(file).empty());

    AudioClip wild;
    wild.SetTone(Note(1e9f, -1.0f, Waveform::Sine, 7.0f));
    EXPECT_TRUE(ClipSynthesizer::Render(wild).empty()) << "a negative duration is no sound";
    // Now the duration is valid, so samples exist and the excessive frequency and volume are
    // really put to use.
    wild.SetTone(Note(1e9f, 0.01f, Waveform::Sine, 7.0f));
    const std::vector<std::int16_t> loud = ClipSynthesizer::Render(wild);
    EXPECT_LE(Peak(loud, 0, loud.size()), 0.8 * 32767 + 1) << "volume clamped to 1";
}

}  // namespace
