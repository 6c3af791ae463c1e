#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"

namespace tb {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kOff = AudioMixerGroup::kSilentDb;

// The settings screen's mixer: sound effects and music under the master, and the four
// snapshots its two switches choose between.
class SettingsMixer : public testing::Test {
protected:
    SettingsMixer() {
        allOn.SetVolume(master, 0.0f);
        allOff.SetVolume(master, kOff);
        soundOff.SetVolume(sfx, kOff);
        musicOff.SetVolume(music, kOff);
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) mixer.Update(kFrame);
    }
    void ExpectVolumes(float m, float s, float mu, float eps = 0.01f) {
        EXPECT_NEAR(master.volume(), m, eps);
        EXPECT_NEAR(sfx.volume(), s, eps);
        EXPECT_NEAR(music.volume(), mu, eps);
    }

    AudioMixer mixer;
    AudioMixerGroup& master = mixer.master();
    AudioMixerGroup& sfx = mixer.AddGroup("SFX");
    AudioMixerGroup& music = mixer.AddGroup("Music");
    AudioMixerSnapshot& allOn = mixer.AddSnapshot("allOn");
    AudioMixerSnapshot& allOff = mixer.AddSnapshot("allOff");
    AudioMixerSnapshot& soundOff = mixer.AddSnapshot("soundOff");
    AudioMixerSnapshot& musicOff = mixer.AddSnapshot("musicOff");
};

// The interstitial ducks everything over 5 s and brings the switches' snapshot back
// over 2 s: halfway is halfway in decibels, the end is exactly the snapshot.
TEST_F(SettingsMixer, TransitionReachesTheSnapshotAtItsDuration) {
    allOff.TransitionTo(5.0f);
    EXPECT_TRUE(mixer.isTransitioning());
    Run(2.5f);
    ExpectVolumes(-40.0f, 0.0f, 0.0f, 0.2f);
    Run(2.5f);
    EXPECT_FALSE(mixer.isTransitioning());
    EXPECT_EQ(master.volume(), kOff);
    EXPECT_EQ(sfx.gain(), 0.0f) << "the master's silence silences what is under it";

    musicOff.TransitionTo(2.0f);
    Run(1.0f);
    ExpectVolumes(-40.0f, 0.0f, -40.0f, 0.2f);
    Run(1.0f);
    EXPECT_EQ(master.volume(), 0.0f);
    EXPECT_EQ(music.volume(), kOff);
    EXPECT_EQ(mixer.targetSnapshot(), &musicOff);
    EXPECT_FLOAT_EQ(sfx.gain(), 1.0f);
}

// The switches' setters select a snapshot with time 0: there is no frame in between.
TEST_F(SettingsMixer, TransitionOfZeroSecondsIsImmediate) {
    soundOff.TransitionTo(0.0f);
    ExpectVolumes(0.0f, kOff, 0.0f, 0.0f);
    EXPECT_FALSE(mixer.isTransitioning());
}

// The player flips a switch while the advertisement's fade is under way: the new
// transition starts from the volumes reached, not from the old snapshot.
TEST_F(SettingsMixer, InterruptedTransitionStartsFromWhereTheGroupsAre) {
    allOff.TransitionTo(4.0f);
    Run(2.0f);  // master at -40
    soundOff.TransitionTo(2.0f);
    Run(1.0f);
    ExpectVolumes(-20.0f, -40.0f, 0.0f, 0.2f);
    Run(1.0f);
    ExpectVolumes(0.0f, kOff, 0.0f, 0.0f);
}

TEST_F(SettingsMixer, GainsMultiplyDownTheTree) {
    master.setVolume(-6.0206f);
    sfx.setVolume(-6.0206f);
    EXPECT_NEAR(sfx.gain(), 0.25f, 1e-4f);
    EXPECT_NEAR(music.gain(), 0.5f, 1e-4f);
    sfx.setVolume(-200.0f);
    EXPECT_EQ(sfx.volume(), kOff);
    EXPECT_EQ(sfx.gain(), 0.0f);
}

}  // namespace
}  // namespace tb
