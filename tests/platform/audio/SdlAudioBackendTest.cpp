/*
 * Runs the SDL backend on the dummy driver and checks the life of a voice from Start to Stop,
 * including ids that are used after their voice has ended. Start returns 0 when nothing can be
 * played. Where the driver does not open, the tests are skipped.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"

using namespace engine;

namespace {

// SDL's dummy driver mixes without a sound card, so the channel bookkeeping is tested on any
// machine.
class SdlAudioBackendTest : public testing::Test {
protected:
    void SetUp() override {
        // Has to come before Open, because SDL reads this variable when its audio starts.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend = SdlAudioBackend::Open(CORNERMART_SOURCE_DIR "/content/audio");
        if (!backend) {
            // Skipping in SetUp keeps the test body from running, so no test uses a null backend.
            // TearDown still runs, and resetting an empty pointer does nothing.
            GTEST_SKIP() << "SDL's dummy audio driver did not open";
        }
    }
    void TearDown() override {
        backend.reset();
        SDL_setenv("SDL_AUDIODRIVER", "", 1);
    }

    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, VoicesPlayOnTheirOwnChannelsUntilStopped) {
    AudioClip chime;
    chime.SetTone(AudioTone{880.0f, 2.0f, 1.0f, Waveform::Sine});
    std::vector<AudioBackend::VoiceId> voices;
    for (int i = 0; i < 40; ++i) {
        // Only the first voice loops. The clip lasts 2 s, so the others should still be sounding
        // when they are checked.
        voices.push_back(backend->Start(chime, i == 0, 0.5f));
    }
    for (AudioBackend::VoiceId voice : voices) {
        ASSERT_NE(voice, 0u) << "channels grow when all are busy";
        EXPECT_TRUE(backend->IsSounding(voice));
    }
    backend->SetPaused(voices[0], true);
    EXPECT_TRUE(backend->IsSounding(voices[0])) << "a paused voice keeps its channel";
    backend->Stop(voices[0]);
    EXPECT_FALSE(backend->IsSounding(voices[0]));
    EXPECT_TRUE(backend->IsSounding(voices[1]));
    backend->Stop(voices[0]);  // a second stop is harmless

    const AudioBackend::VoiceId reuse = backend->Start(chime, false, 1.0f);
    EXPECT_TRUE(backend->IsSounding(reuse));
    // The new voice may have been given the channel that the stopped one left free. The old id
    // must then no longer reach that channel.
    backend->Stop(voices[0]);
    EXPECT_TRUE(backend->IsSounding(reuse)) << "an old voice id never stops a channel's new voice";
}

TEST_F(SdlAudioBackendTest, UnreadableFileIsReportedOnceAndPlaysNothing) {
    AudioClip missing;
    missing.SetPath("audio/missing");
    missing.SetFile("nowhere/missing.ogg");
    std::vector<std::string> lines;
    Debug::Sink previous =
        Debug::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(backend->Start(missing, false, 1.0f), 0u);
    // The second attempt fails in the same way but adds no line, so a sound asked for repeatedly
    // does not fill the log.
    EXPECT_EQ(backend->Start(missing, false, 1.0f), 0u);
    Debug::SetSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("audio/missing"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("nowhere/missing.ogg"), std::string::npos) << lines[0];
}

}  // namespace
