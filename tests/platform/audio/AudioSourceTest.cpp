/*
 * Drives audio sources through world frames of a chosen length and checks position, playing state
 * and loudness. A silent backend takes the place of a sound device, and its list of voices shows
 * what the source asked for. No real time passes, so positions can be worked out by hand. The last
 * test has no backend at all and shows that a source keeps its own time.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

class AudioSourceTest : public testing::Test {
protected:
    void SetUp() override { Audio::SetBackend(&backend); }
    // Takes the backend out again before the fixture that owns it is destroyed. The test without a
    // backend at the end also depends on none being left installed.
    void TearDown() override { Audio::SetBackend(nullptr); }

    // The fixture has a single clip, so a second call would also change the length of the sound
    // the first source plays.
    AudioSource* MakeSource(float clipSeconds) {
        clip.SetTone(AudioTone{880.0f, clipSeconds, 1.0f, Waveform::Sine});
        GameObject* object = world.CreateGameObject("Speaker");
        auto* source = object->AddComponent<AudioSource>();
        source->SetClip(&clip);
        return source;
    }
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) {
            world.Frame(seconds);
        }
    }

    // Members are destroyed in reverse order, so the world and its sources go first, while the
    // clip and the backend they refer to still exist.
    SilentAudioBackend backend;
    AudioClip clip;
    World world;
};

// t = 0 Play (frame 0); frames of 0.1 s advance it at their start: 0.1, 0.2, then 0.3 = the
// length, so the sound has ended when frame 3's behaviours run.
TEST_F(AudioSourceTest, OneShotEndsAtItsLengthAndKeepsReportingTheLength) {
    AudioSource* source = MakeSource(0.3f);
    source->Play();
    ASSERT_EQ(backend.Voices().size(), 1u);
    Frames(2, 0.1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.2f, 1e-5f);
    Frames(1, 0.1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.3f) << "a finished one-shot stays at its end";
    EXPECT_TRUE(backend.Voices().empty()) << "the voice is released at the end";
    // Further frames must not carry the position past the end.
    Frames(3, 0.1);
    EXPECT_FLOAT_EQ(source->Time(), 0.3f);

    source->Play();
    EXPECT_FLOAT_EQ(source->Time(), 0.0f) << "playing again starts over";
    EXPECT_EQ(backend.StartCount(), 2);
}

TEST_F(AudioSourceTest, LoopWrapsAroundAndFollowsUnscaledTime) {
    AudioSource* source = MakeSource(0.25f);
    source->SetLoop(true);
    source->Play();
    world.SetTimeScale(0.0);
    // Six frames make 0.6 s, which is two full loops of 0.25 s and 0.1 s into the third.
    Frames(6, 0.1);
    EXPECT_TRUE(source->IsPlaying()) << "sound is not stopped by a paused game clock";
    EXPECT_NEAR(source->Time(), 0.1f, 1e-4f) << "0.6 s into a 0.25 s loop";
    EXPECT_EQ(backend.StartCount(), 1) << "the backend loops it, no restart";
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndDeactivationStops) {
    AudioSource* source = MakeSource(1.0f);
    source->Play();
    Frames(2, 0.1);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // The only voice there is, so begin() finds it. A paused voice stays in the backend's list,
    // unlike a stopped one.
    EXPECT_TRUE(backend.Voices().begin()->second.paused);
    // These 0.3 s pass while paused and must not be added to the position, which goes on from 0.2
    // s afterwards.
    Frames(3, 0.1);
    EXPECT_NEAR(source->Time(), 0.2f, 1e-5f);
    source->UnPause();
    Frames(1, 0.1);
    EXPECT_NEAR(source->Time(), 0.3f, 1e-5f);

    source->GetGameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(backend.Voices().empty());
    source->Play();
    EXPECT_TRUE(backend.Voices().empty()) << "an inactive source does not play";
}

TEST_F(AudioSourceTest, SetTimeBeforePlayChoosesTheStart) {
    AudioSource* source = MakeSource(1.0f);
    source->SetTime(0.75f);
    source->Play();
    // Starting at 0.75 s, two frames lead to 0.95 s. The third would lead to 1.05 s, past the 1 s
    // clip, so the sound ends.
    Frames(2, 0.1);
    EXPECT_NEAR(source->Time(), 0.95f, 1e-5f);
    Frames(1, 0.1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoudnessFollowsTheMixerGroupAndItsAncestors) {
    auto mixer = AudioMixer::Standard();
    AudioSource* source = MakeSource(1.0f);
    source->SetVolume(0.5f);
    source->Play();
    // The id is kept so that the later checks look at the same voice. If a change of loudness
    // restarted the sound under another id, at() would throw.
    const auto voice = backend.Voices().begin()->first;
    EXPECT_FLOAT_EQ(backend.Voices().at(voice).gain, 0.5f);

    source->SetOutputAudioMixerGroup(mixer->FindMatchingGroups("SFX").front());
    mixer->SetFloat("SfxVolume", -80.0f);
    EXPECT_FLOAT_EQ(backend.Voices().at(voice).gain, 0.5f) << "parameters apply on the next frame";
    Frames(1, 0.02);
    EXPECT_FLOAT_EQ(backend.Voices().at(voice).gain, 0.0f);

    mixer->SetFloat("SfxVolume", 0.0f);
    // The source's 0.5, the group's 1.0 at 0 dB and the master's 0.5 at -6.0206 dB multiply to
    // 0.25.
    mixer->SetFloat("MasterVolume", -6.0206f);
    Frames(1, 0.02);
    EXPECT_NEAR(backend.Voices().at(voice).gain, 0.25f, 1e-4f);
}

TEST(AudioWithoutBackend, SourcesKeepTimeSilently) {
    World world;
    AudioClip clip;
    clip.SetTone(AudioTone{440.0f, 0.1f, 1.0f, Waveform::Square});
    auto* source = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    source->SetClip(&clip);
    source->Play();
    // Two frames of 0.05 s add up to the 0.1 s of the clip, so it still plays after the first and
    // has ended after the second.
    world.Frame(0.05);
    EXPECT_TRUE(source->IsPlaying());
    world.Frame(0.05);
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
