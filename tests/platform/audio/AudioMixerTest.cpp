/*
 * Checks the mixer as a tree of named groups whose volumes are parameters in decibels. Groups are
 * found by a part of their path, and the gain of one is the product of the volumes from it up to
 * its root. Other tests cover unknown parameters and parents that are declared late or not at all,
 * with a temporary log sink to count the warnings.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"

using namespace engine;

namespace {

// Keeps the order in which the mixer returns the groups, because callers rely on which one comes
// first.
std::vector<std::string> PathsMatching(AudioMixer& mixer, std::string_view subPath) {
    std::vector<std::string> paths;
    for (const AudioMixerGroup* group : mixer.FindMatchingGroups(subPath)) {
        paths.push_back(group->Path());
    }
    return paths;
}

TEST(AudioMixer, StandardLayoutMatchesGroupsByPath) {
    auto mixer = AudioMixer::Standard();
    EXPECT_EQ(PathsMatching(*mixer, "Master"),
              (std::vector<std::string>{"Master", "Master/Music", "Master/SFX"}))
        << "the root comes first, so 'first match of Master' is the root";
    EXPECT_EQ(PathsMatching(*mixer, "Music"), std::vector<std::string>{"Master/Music"});
    EXPECT_EQ(PathsMatching(*mixer, "SFX"), std::vector<std::string>{"Master/SFX"});
    EXPECT_TRUE(PathsMatching(*mixer, "Voice").empty());
}

TEST(AudioMixer, GroupGainIsTheProductOfItsVolumeAndItsAncestors) {
    auto mixer = AudioMixer::Standard();
    AudioMixerGroup& sfx = *mixer->FindMatchingGroups("SFX").front();
    AudioMixerGroup& music = *mixer->FindMatchingGroups("Music").front();
    EXPECT_FLOAT_EQ(mixer->Gain(sfx), 1.0f) << "every parameter starts at 0 dB";

    // A gain is 10^(dB/20), so -6.0206 dB is 0.5. SFX has its own 0.5 and the master's, 0.25
    // together, while Music has only the master's.
    ASSERT_TRUE(mixer->SetFloat("MasterVolume", -6.0206f));
    ASSERT_TRUE(mixer->SetFloat("SfxVolume", -6.0206f));
    EXPECT_NEAR(mixer->Gain(sfx), 0.25f, 1e-4f);
    EXPECT_NEAR(mixer->Gain(music), 0.5f, 1e-4f);

    ASSERT_TRUE(mixer->SetFloat("MusicVolume", -120.0f));
    EXPECT_EQ(mixer->Gain(music), 0.0f) << "at or below -80 dB a group is silent";
    float decibels = 0.0f;
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", decibels));
    EXPECT_FLOAT_EQ(decibels, -120.0f) << "the parameter keeps the value it was given";
}

TEST(AudioMixer, UnknownParameterIsRefusedWithAWarningNamingTheMixer) {
    auto mixer = AudioMixer::Standard();
    mixer->SetPath("audio/MainMixer");
    std::vector<std::string> lines;
    Debug::Sink previous =
        Debug::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_FALSE(mixer->SetFloat("VoiceVolume", 0.0f));
    Debug::SetSink(previous);
    // An arbitrary start value that shows a refused GetFloat leaves its output untouched. It is
    // asked after the sink is restored, so the one warning counted belongs to SetFloat.
    float decibels = 3.0f;
    EXPECT_FALSE(mixer->GetFloat("VoiceVolume", decibels));
    EXPECT_FLOAT_EQ(decibels, 3.0f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("audio/MainMixer"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("VoiceVolume"), std::string::npos) << lines[0];
}

TEST(AudioMixer, ParentsMayBeDeclaredAfterTheirChildrenAndAMissingParentMakesARoot) {
    AudioMixer mixer;
    mixer.SetPath("audio/Odd");
    // Names a parent that is added only on the next line, so parents cannot be looked up while
    // groups are being added.
    mixer.AddGroup("Steps", "SFX", "StepsVolume");
    mixer.AddGroup("SFX", "Master", "");
    mixer.AddGroup("Master", "", "MasterVolume");
    mixer.AddGroup("Radio", "Nowhere", "");
    std::vector<std::string> lines;
    Debug::Sink previous =
        Debug::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // The sink was set after the groups were added, so the warning about the missing parent is
    // raised by this first lookup.
    EXPECT_EQ(PathsMatching(mixer, "Steps"), std::vector<std::string>{"Master/SFX/Steps"});
    Debug::SetSink(previous);
    EXPECT_EQ(PathsMatching(mixer, "Radio"), std::vector<std::string>{"Radio"});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Nowhere"), std::string::npos) << lines[0];

    // Only the master's parameter is changed. Steps, two levels below, must still receive its
    // factor of 0.5.
    mixer.SetFloat("MasterVolume", -6.0206f);
    EXPECT_NEAR(mixer.Gain(*mixer.FindMatchingGroups("Steps").front()), 0.5f, 1e-4f);
}

}  // namespace
