/*
 * Runs an AudioManager in a simulated world and checks what arrives at the mixer, the preference
 * store, the log and the silent backend's voices. A test writes any stored preferences first, then
 * StartManager fills the scene fields, wakes the manager and runs one frame, so the clock stands
 * at 0.02 s when the test goes on. After that, time moves by explicit world frames, which makes
 * clip ends and throttle delays predictable. The fixture installs the store, backend and log sink
 * globally, so the manager reaches them without being handed them.
 */
#include "services/AudioManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/PrefsExtension.h"
#include "foundation/ReflectedField.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"

using namespace engine;
using NimloExtension::Common::PrefsExtension;

namespace {

// Builds a clip from a generated tone, so no sound file is needed. The length is the one thing
// that varies, and the frame counts in the tests are worked out from it.
AudioClip Tone(float seconds) {
    AudioClip clip;
    clip.SetTone(AudioTone{660.0f, seconds, 1.0f, Waveform::Triangle});
    return clip;
}

// A save, a silent backend, the standard mixer and a manager in a world; the store and the
// mixer are declared first so they outlive the world's objects.
class AudioManagerTest : public testing::Test {
protected:
    // The store has to be in use before StartManager is called, because the manager takes its
    // switches and volumes from it at start.
    void SetUp() override {
        PlayerPrefs::Use(store.get());
        Audio::SetBackend(&backend);
        // The sink writes into this fixture, so it must be uninstalled before the fixture goes
        // away.
        previousSink = Debug::SetSink(
            [this](LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }
    // The test framework calls this before the members are destroyed, so the world goes down with
    // the backend already uninstalled, and lines logged at that point no longer reach logLines.
    void TearDown() override {
        Debug::SetSink(previousSink);
        Audio::SetBackend(nullptr);
    }

    // Scene fields are set before the manager wakes, as content sets them; Start runs on
    // the first frame.
    AudioManager* StartManager(int pooled, AudioItem* prefab = nullptr) {
        GameObject* object = world.CreateGameObject("AudioManager");
        object->SetActive(false);
        auto* manager = object->AddComponent<AudioManager>();
        // Fields are addressed by string, so the spelling has to match the manager's own, and
        // renaming a member there means changing it here too.
        SetReflectedField(*manager, "defaultAudioItemAmout", pooled);
        SetReflectedField(*manager, "mainMixer", mixer.get());
        // Without a prefab the reference is null and the manager still makes its players; the pool
        // tests rely on that.
        SetReflectedField(*manager, "audioItemPrefab", Ref<AudioItem>(prefab));
        // Index 0 is cash and 1 is coin, so 2 is the first index out of range; the music list
        // below is laid out the same way.
        SetReflectedField(*manager, "SFXClips", std::vector<AudioClip*>{&cash, &coin});
        SetReflectedField(*manager, "BGMusicClips", std::vector<AudioClip*>{&music, &otherMusic});
        SetReflectedField(*manager, "buttonClickAudio", &click);
        object->SetActive(true);
        world.Frame(0.02);
        return manager;
    }
    float Parameter(std::string_view name) const {
        // A value no test expects, so a read that fails without writing it cannot satisfy the
        // caller's comparison either.
        float decibels = 999.0f;
        EXPECT_TRUE(mixer->GetFloat(name, decibels)) << name;
        return decibels;
    }
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) {
            world.Frame(seconds);
        }
    }
    // The true argument counts inactive objects as well; pooled players are inactive and would
    // otherwise be missed.
    std::size_t PlayerObjects() const { return world.FindObjectsOfType<AudioItem>(true).size(); }

    std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    std::unique_ptr<AudioMixer> mixer = AudioMixer::Standard();
    // The effect clips all end within four frames of 0.1 s, while the music clips last 4 s and 3
    // s, long enough to tell playing on from starting again.
    AudioClip cash = Tone(0.3f);
    AudioClip coin = Tone(0.2f);
    AudioClip click = Tone(0.05f);
    AudioClip music = Tone(4.0f);
    AudioClip otherMusic = Tone(3.0f);
    SilentAudioBackend backend;
    std::vector<std::string> logLines;
    // Declared after the clips, the backend and the log lines, hence destroyed before them, so its
    // objects do not outlive what they refer to.
    World world;

private:
    Debug::Sink previousSink;
};

// An empty store means the defaults apply: switches on and a volume of 1, and 20 * log10(1) is 0
// dB.
TEST_F(AudioManagerTest, FreshInstallStartsEveryGroupAtAboutZeroDecibels) {
    StartManager(0);
    EXPECT_NEAR(Parameter("SfxVolume"), 0.0f, 1e-4f);
    EXPECT_NEAR(Parameter("MusicVolume"), 0.0f, 1e-4f);
    EXPECT_NEAR(Parameter("MasterVolume"), 0.0f, 1e-4f);
}

TEST_F(AudioManagerTest, StoredSwitchesAndVolumesSetTheMixerAtStart) {
    PrefsExtension::SetBool("IS_SFX_ON_KEY", false);
    PrefsExtension::SetBool("IS_ALL_ON_KEY", false);
    PlayerPrefs::SetFloat("BG_MUSIC_VOLUME_KEY", 0.5f);
    StartManager(0);
    EXPECT_NEAR(Parameter("SfxVolume"), -120.0f, 1e-3f) << "off is a volume of 0";
    // The stored 0.5 gives 20 * log10(0.5) = -6.0206 dB; the master switch being off does not
    // alter the music group's own value.
    EXPECT_NEAR(Parameter("MusicVolume"), -6.0206f, 1e-3f);
    EXPECT_NEAR(Parameter("MasterVolume"), -120.0f, 1e-3f);
}

TEST_F(AudioManagerTest, SwitchesMuteAtMinusEightyAndRestoreTheStoredVolumeValue) {
    AudioManager* manager = StartManager(0);
    // The call returns the new state: the switch starts on, so the first call gives false and the
    // second true.
    EXPECT_FALSE(manager->TurnOnOffSFX());
    EXPECT_FLOAT_EQ(Parameter("SfxVolume"), -80.0f);
    // The fallback of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("IS_SFX_ON_KEY", -1), 0) << "the switch is stored";
    EXPECT_TRUE(manager->TurnOnOffSFX());
    EXPECT_FLOAT_EQ(Parameter("SfxVolume"), 1.0f) << "the stored volume value itself";

    // Written directly to the store after the manager has started, so finding 0.7 below shows that
    // the volume is read again when the switch goes on.
    PlayerPrefs::SetFloat("BG_MUSIC_VOLUME_KEY", 0.7f);
    EXPECT_FALSE(manager->TurnOnOffAll());
    EXPECT_FLOAT_EQ(Parameter("MasterVolume"), -80.0f);
    EXPECT_TRUE(manager->TurnOnOffAll());
    EXPECT_FLOAT_EQ(Parameter("MasterVolume"), 0.7f)
        << "the master switch restores the music value";
    EXPECT_NEAR(Parameter("SfxVolume"), 1.0f, 1e-6f) << "the master switch leaves effects alone";
}

TEST_F(AudioManagerTest, MixerVolumeIsTwentyLogTenOfTheLinearValue) {
    AudioManager* manager = StartManager(0);
    // Expected values follow 20 * log10(value): 0.1 gives 20 * -1 = -20 dB. A logarithm of 0 would
    // be minus infinity, so 0 has a finite floor of -120 dB, the result for 0.000001.
    const struct {
        float value;
        float decibels;
    } cases[] = {{1.0f, 0.0f}, {0.5f, -6.0206f}, {0.1f, -20.0f}, {0.0f, -120.0f}};
    for (const auto& c : cases) {
        manager->SetMixerVolume("MusicVolume", c.value);
        EXPECT_NEAR(Parameter("MusicVolume"), c.decibels, 1e-3f) << c.value;
    }
    // Unlike SetMixerVolume, which is given a mixer parameter, this is expected both to store the
    // value and to apply it.
    manager->SetSFXVolume(0.5f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SFX_VOLUME_KEY", -1.0f), 0.5f);
    EXPECT_NEAR(Parameter("SfxVolume"), -6.0206f, 1e-3f);
}

TEST_F(AudioManagerTest, StoredVolumeOutsideZeroToOneIsReportedAndReplacedByTheDefault) {
    // Taken as it stands, 7 would give about +16.9 dB; the 0 dB expected below comes from the
    // default of 1.
    PlayerPrefs::SetFloat("SFX_VOLUME_KEY", 7.0f);
    StartManager(0);
    EXPECT_NEAR(Parameter("SfxVolume"), 0.0f, 1e-4f);
    // Stops the test here if nothing was logged, since indexing an empty vector is undefined.
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines[0].find("SFX_VOLUME_KEY"), std::string::npos) << logLines[0];
}

// t = 0.02 PlaySFX(cash, 0.3 s); frames of 0.1 s: 0.1, 0.2 playing; 0.3 ends, and the wait
// after that frame's Update hands the player back.
TEST_F(AudioManagerTest, OneShotPlayerReturnsToThePoolWhenItsClipEnds) {
    AudioManager* manager = StartManager(1);
    ASSERT_EQ(manager->UnusedAudioItemCount(), 1u);
    manager->PlaySFX(0);
    EXPECT_EQ(manager->UnusedAudioItemCount(), 0u);
    // An assertion rather than an expectation, because the next line dereferences the first voice.
    ASSERT_EQ(backend.Voices().size(), 1u);
    EXPECT_EQ(backend.Voices().begin()->second.clip, &cash);

    Frames(2, 0.1);
    EXPECT_EQ(manager->UnusedAudioItemCount(), 0u);
    Frames(1, 0.1);
    ASSERT_EQ(manager->UnusedAudioItemCount(), 1u);
    EXPECT_FALSE(world.FindObjectsOfType<AudioItem>(true).front()->GetGameObject().ActiveSelf())
        << "a pooled player is inactive";
    EXPECT_TRUE(backend.Voices().empty());
}

TEST_F(AudioManagerTest, PoolGrowsWhenMoreEffectsPlayThanPlayersExistAndKeepsItsSize) {
    AudioManager* manager = StartManager(2);
    ASSERT_EQ(PlayerObjects(), 2u);
    manager->PlaySFX(&cash);
    manager->PlaySFX(&coin);
    // Both pooled players are busy by now, so this third effect forces the manager to create
    // another.
    manager->PlayButtonClickSFX();
    EXPECT_EQ(PlayerObjects(), 3u);
    EXPECT_EQ(backend.Voices().size(), 3u) << "no effect was dropped";

    // 0.4 s outlasts the longest of the three clips, cash at 0.3 s, so all players are back,
    // including the extra one.
    Frames(4, 0.1);
    EXPECT_EQ(manager->UnusedAudioItemCount(), 3u);
    manager->PlaySFX(&coin);
    EXPECT_EQ(PlayerObjects(), 3u) << "a free player is reused";
    EXPECT_EQ(manager->UnusedAudioItemCount(), 2u);
}

TEST_F(AudioManagerTest, PlayersAreCopiesOfTheTemplateUnderTheManager) {
    GameObject* prefab = world.CreateTemplateObject("AudioItem");
    prefab->AddComponent<AudioSource>();
    auto* item = prefab->AddComponent<AudioItem>();
    AudioManager* manager = StartManager(2, item);
    const std::vector<AudioItem*> players = world.FindObjectsOfType<AudioItem>(true);
    // Two players and not three: the search does not return the template itself.
    ASSERT_EQ(players.size(), 2u);
    for (AudioItem* player : players) {
        EXPECT_EQ(player->GetTransform().Parent(), &manager->GetTransform());
        EXPECT_NE(player, item);
    }
}

TEST_F(AudioManagerTest, EffectsAndMusicAreRoutedToTheirGroups) {
    AudioManager* manager = StartManager(1);
    AudioItem* effect = manager->PlaySound(&coin, AudioMixerGroupType::SFX, false);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->Source()->OutputAudioMixerGroup()->Path(), "Master/SFX");
    manager->ChangeBGMusic(&music);
    EXPECT_EQ(manager->BGAudioItem()->Source()->OutputAudioMixerGroup()->Path(), "Master/Music");
    // A value of 7 yields the master group instead of null, so the result can be used without a
    // check.
    EXPECT_EQ(manager->GetMixerGroup(static_cast<AudioMixerGroupType>(7))->Path(), "Master");
    // With no clip there is nothing to play, and the caller gets null rather than an idle player.
    EXPECT_EQ(manager->PlaySound(nullptr, AudioMixerGroupType::SFX, false), nullptr);

    manager->TurnOnOffSFX();
    Frames(1, 0.02);
    // Compared with an exact 0, although -80 dB is 0.0001 in plain arithmetic, so the muted level
    // has to count as full silence.
    EXPECT_EQ(backend.Voices().at(backend.Voices().begin()->first).gain, 0.0f)
        << "a muted effect group silences the effect";
}

TEST_F(AudioManagerTest, SameMusicClipKeepsPlayingAndANewOneRestartsThePlayer) {
    AudioManager* manager = StartManager(1);
    manager->ChangeBGMusic(0);
    AudioItem* player = manager->BGAudioItem();
    ASSERT_TRUE(player);
    Frames(5, 0.1);
    // The same clip is asked for by pointer and then by index, to show that both forms recognise
    // the track already playing. Five frames of 0.1 s have passed, hence the position of 0.5 s.
    manager->ChangeBGMusic(&music);
    manager->ChangeBGMusic(0);
    EXPECT_EQ(backend.StartCount(), 1) << "the track does not restart";
    EXPECT_NEAR(player->Source()->Time(), 0.5f, 1e-4f);

    manager->ChangeBGMusic(1);
    EXPECT_EQ(manager->BGAudioItem(), player) << "one music player, never pooled";
    EXPECT_EQ(player->Source()->Clip(), &otherMusic);
    EXPECT_FLOAT_EQ(player->Source()->Time(), 0.0f);
    EXPECT_TRUE(player->Source()->Loop());
    // 4 s is longer than the 3 s clip, so a player still running has gone past the end and begun
    // again.
    Frames(40, 0.1);
    EXPECT_TRUE(player->IsPlaying()) << "music loops";
    // The pool was started with one player and the music holds it, so none is free even after the
    // clip's length has passed.
    EXPECT_EQ(manager->UnusedAudioItemCount(), 0u);

    manager->PauseBGMusic();
    EXPECT_FALSE(player->IsPlaying());
    manager->UnPauseBGMusic();
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(AudioManagerTest, OutOfRangeIndicesLogAndPlayNothing) {
    AudioManager* manager = StartManager(1);
    // Four calls but two lines: an index equal to the clip count is logged, while a negative one
    // is ignored silently. Comparing the whole log also shows that starting up logged nothing.
    manager->PlaySFX(2);
    manager->ChangeBGMusic(2);
    manager->PlaySFX(-1);
    manager->ChangeBGMusic(-1);
    EXPECT_EQ(backend.StartCount(), 0);
    EXPECT_EQ(logLines, (std::vector<std::string>{"Index out of clips count",
                                                  "Index out of music clip count"}));
}

// Called every frame (0.05 s) from t = 0.22 for 3 s with a delay of 1 s: plays at 0.22 (more
// than the first 0.1 s has passed), then at the first frames past 1.22 and 2.22.
TEST_F(AudioManagerTest, DelayedEffectPlaysAboutOncePerSecond) {
    AudioManager* manager = StartManager(4);
    Frames(4, 0.05);
    // The last call comes at 0.22 + 59 * 0.05 = 3.17 s, before a fourth play can be due, so the
    // count is 3 even if rounding shifts a play by one frame.
    for (int frame = 0; frame < 60; ++frame) {
        manager->PlayDelaySFX(&coin, 1.0f);
        world.Frame(0.05);
    }
    EXPECT_EQ(backend.StartCount(), 3);
    // Throttles are kept per clip instance id, and the delay passed to PlayDelaySFX replaces the
    // initial 0.1 s.
    EXPECT_FLOAT_EQ(manager->GetSoundPlayer(coin.InstanceId()).DelayTime(), 1.0f);
    EXPECT_FLOAT_EQ(manager->GetSoundPlayer(12345).DelayTime(), 0.1f) << "a new throttle";
}

}  // namespace
