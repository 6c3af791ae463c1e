/*
 * Runs the game's settings screen through launches, button taps and relaunches, and compares
 * several views of the same switches: the screen's own getters, its labels and sprites, the
 * preferences file on disk and the snapshot the audio mixer is heading for. Tests that need a
 * stored preference write it before StartGame, because the screen takes its state from the store
 * at launch. Tests that tap a switch first go through OpenSettings, which requires the main menu
 * to be showing. The debug-build flag is shared by the whole process, so the fixture puts it back
 * after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioEngine.h"
#include "platform/core/Application.h"
#include "platform/core/PlayerPrefs.h"
#include "ScreensFixture.h"

namespace tb::game {
namespace {

// The trailing slash lets a button's name be appended directly.
constexpr const char* kSwitches = "Canvas/SettingsScreen/Content/SafeArea/Panel/Switches/";

class Settings : public ScreensFixture {
protected:
    // The flag is static and outlives the fixture; without this a test that sets it would change
    // what later tests see.
    void TearDown() override {
        Application::SetDebugBuild(debugBuild_);
        ScreensFixture::TearDown();
    }
    SettingsScreen& screen() { return *SettingsScreen::view; }
    // Reads the target, not the current mix, so a test can compare it right after a tap while the
    // fade is still running.
    static std::string snapshot() {
        const AudioMixerSnapshot* s = AudioEngine::instance()->mixer().targetSnapshot();
        return s ? s->name() : "none";
    }
    // What a second process would read from the store's file right now.
    int OnDisk(const char* key) {
        // A second store opened on the same path shows what has reached the file, where
        // PlayerPrefs could answer from memory. The default of -1 keeps a missing key apart from a
        // stored 0.
        KeyValueStore file(data.path() / "prefs.store");
        return file.GetInt(key, -1);
    }
    // A failed ASSERT here returns from this helper only; the calling test carries on.
    void OpenSettings() {
        TapOn("Canvas/MainScreen/Content/SafeArea/SettingsButton");
        ASSERT_EQ(gm().state, GameState::settings);
    }

private:
    // Initialised when the fixture is constructed, so it holds the value from before the test body
    // ran.
    bool debugBuild_ = Application::isDebugBuild();
};

TEST_F(Settings, AFreshInstallWritesSoundOnMusicOffVibrateOnAndMutesTheMusic) {
    StartGame();
    EXPECT_TRUE(screen().soundOn());
    EXPECT_FALSE(screen().musicOn());
    EXPECT_TRUE(screen().vibrateOn());
    EXPECT_EQ(OnDisk("soundOn"), 1);
    EXPECT_EQ(OnDisk("musicOn"), 0);
    EXPECT_EQ(OnDisk("vibrateOn"), 1);
    EXPECT_EQ(snapshot(), "musicOff");
    EXPECT_EQ(screen().soundLabel->text, "SOUND ON");
    EXPECT_EQ(screen().musicLabel->text, "MUSIC OFF");
    EXPECT_EQ(screen().vibrateLabel->text, "VIBRATE ON");
    EXPECT_EQ(screen().soundIcon->sprite, screen().soundOnSprite);
    EXPECT_EQ(screen().musicIcon->sprite, screen().musicOffSprite);
    EXPECT_EQ(screen().vibrateIcon->sprite, screen().vibrateOnSprite);
}

// A player tells on from off by the button's colour as well as by its words: each
// switch's button and label change colour with it, and come back when it comes back.
TEST_F(Settings, EachSwitchLooksDifferentOnAndOff) {
    StartGame();
    OpenSettings();
    for (const char* name : {"SoundButton", "MusicButton", "VibrateButton"}) {
        SCOPED_TRACE(name);
        const std::string button = std::string(kSwitches) + name;
        const Image* face = GameObject::Find(button)->GetComponent<Image>();
        const Text* label = GameObject::Find(button + "/Face/Label")->GetComponent<Text>();
        // These are copies, while face and label stay pointers to the live components, so the same
        // pointers show the new state after each tap.
        const Color faceBefore = face->color, labelBefore = label->color;
        const std::string textBefore = label->text;
        TapOn(button);
        EXPECT_NE(label->text, textBefore);
        EXPECT_NE(face->color, faceBefore) << "the button's colour tells the state";
        EXPECT_NE(label->color, labelBefore);
        TapOn(button);
        EXPECT_EQ(face->color, faceBefore);
        EXPECT_EQ(label->color, labelBefore);
    }
}

TEST_F(Settings, AStoredMusicOnOfTwoReadsAsOff) {
    // Two counts as true in C++, so a screen that tested for non-zero would turn the music on
    // here.
    PlayerPrefs::SetInt("musicOn", 2);
    StartGame();
    EXPECT_FALSE(screen().musicOn());
    EXPECT_EQ(OnDisk("musicOn"), 0) << "rewritten as the switch reads";
}

TEST_F(Settings, TheSwitchesSurviveARestartAndPickTheMixerSnapshotOfTheirPair) {
    struct Case {
        bool sound, music;
        const char* snapshot;
    };
    const Case cases[] = {
        {true, true, "allOn"}, {true, false, "musicOff"}, {false, true, "soundOff"}, {false, false, "allOff"}};
    StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.snapshot);
        OpenSettings();
        // A tap toggles, so a switch is tapped only when it differs from the case. From sound on
        // and music off, the four cases tap music, music, both, then music.
        if (screen().soundOn() != c.sound) TapOn(std::string(kSwitches) + "SoundButton");
        if (screen().musicOn() != c.music) TapOn(std::string(kSwitches) + "MusicButton");
        // Vibration flips in every case (off, on, off, on), which also shows that it has no say in
        // the snapshot.
        TapOn(std::string(kSwitches) + "VibrateButton");
        EXPECT_EQ(snapshot(), c.snapshot) << "at once, on the tap";
        EXPECT_EQ(OnDisk("soundOn"), c.sound ? 1 : 0);
        EXPECT_EQ(OnDisk("musicOn"), c.music ? 1 : 0);
        const bool vibrate = screen().vibrateOn();

        Relaunch();
        // screen() looks up the view at each call, so these checks reach the screen that exists
        // after the relaunch.
        EXPECT_EQ(screen().soundOn(), c.sound);
        EXPECT_EQ(screen().musicOn(), c.music);
        EXPECT_EQ(screen().vibrateOn(), vibrate);
        EXPECT_EQ(snapshot(), c.snapshot);
        EXPECT_EQ(screen().soundLabel->text, c.sound ? "SOUND ON" : "SOUND OFF");
        EXPECT_EQ(screen().musicIcon->sprite, c.music ? screen().musicOnSprite : screen().musicOffSprite);
    }
}

TEST_F(Settings, TheMusicButtonPlaysAndStopsTheLoopThroughTheMusicGroup) {
    StartGame();
    AudioSource* music = screen().musicSource.get();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->clip, nullptr);
    EXPECT_TRUE(music->loop);
    ASSERT_NE(music->outputAudioMixerGroup, nullptr);
    EXPECT_EQ(music->outputAudioMixerGroup->name(), "Music");
    // Calls the handler directly, so the settings screen need not be open. Music starts off, so
    // the first call turns it on.
    screen().MusicButtonTapped();
    EXPECT_TRUE(screen().musicOn());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(snapshot(), "allOn");
    screen().MusicButtonTapped();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(snapshot(), "musicOff");
}

TEST_F(Settings, AfterAnInterstitialTheMixerReturnsToTheSwitchesAsTheyAreThen) {
    PlayerPrefs::SetInt("musicOn", 1);
    StartGame();
    AudioMixer& mixer = AudioEngine::instance()->mixer();
    screen().StartInterstitial();
    EXPECT_EQ(snapshot(), "allOff");
    EXPECT_TRUE(mixer.isTransitioning());
    RunSeconds(1.0f);
    // With music on and sound now off the pair gives soundOff; a mixer that went back to the
    // snapshot from before the interstitial would give allOn.
    screen().setSoundOn(false);  // switched during the advertisement
    screen().EndInterstitial();
    EXPECT_EQ(snapshot(), "soundOff");
    RunSeconds(1.0f);
    EXPECT_TRUE(mixer.isTransitioning()) << "a two-second fade back";
    // 1.0 s and 1.1 s make 2.1 s, just past the two-second fade.
    RunSeconds(1.1f);
    EXPECT_FALSE(mixer.isTransitioning());
}

TEST_F(Settings, TheVersionShowsAndTheAdministratorsButtonOnlyInDevelopmentBuilds) {
    StartGame();
    EXPECT_EQ(screen().versionLabel->text, Application::version());
    const std::string admin = "Canvas/SettingsScreen/Content/SafeArea/Panel/AdminButton";
    // Going off, on and off again shows that the button is updated at each opening in both
    // directions.
    for (bool development : {false, true, false}) {
        SCOPED_TRACE(development ? "development build" : "release build");
        Application::SetDebugBuild(development);
        OpenSettings();
        EXPECT_EQ(Shown(admin), development);
        // Closing returns to the main menu, where the next pass finds the button that OpenSettings
        // taps.
        TapOn("Canvas/SettingsScreen/Content/SafeArea/Panel/CloseButton");
    }
}

}  // namespace
}  // namespace tb::game
