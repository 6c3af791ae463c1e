#pragma once
#include "game/ui/RegisteredView.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace tb::game {

// The sound, music and vibration switches, reachable from any view. Each switch is
// persisted at once, shows its on or off icon and label, and the two audio switches
// choose the mixer's snapshot. Other parts read the switches through `view`: the
// party effect plays only with sound on, the arena's haptics only with vibration on.
class SettingsScreen : public RegisteredView<SettingsScreen> {
public:
    Ref<Image> musicIcon, soundIcon, vibrateIcon, restoreIcon;
    // Only the administrator's button is switched by code (development builds only).
    Ref<GameObject> adminButton, gdprButton, gpgsButton;
    Sprite* musicOnSprite = nullptr;
    Sprite* musicOffSprite = nullptr;
    Sprite* soundOnSprite = nullptr;
    Sprite* soundOffSprite = nullptr;
    Sprite* vibrateOnSprite = nullptr;
    Sprite* vibrateOffSprite = nullptr;
    Ref<Text> musicLabel, soundLabel, vibrateLabel, restoreLabel, versionLabel;
    AudioMixerSnapshot* allOnSnapshot = nullptr;
    AudioMixerSnapshot* allOffSnapshot = nullptr;
    AudioMixerSnapshot* soundOffSnapshot = nullptr;
    AudioMixerSnapshot* musicOffSnapshot = nullptr;
    Ref<AudioSource> musicSource;

    bool soundOn() const { return _soundOn; }
    bool musicOn() const { return _musicOn; }
    bool vibrateOn() const { return _vibrateOn; }
    // Each setter writes its key through to storage, even when the value is unchanged.
    void setSoundOn(bool on);
    void setMusicOn(bool on);
    void setVibrateOn(bool on);

    // Loads the switches before anything reads them, then starts hidden.
    void Awake() override;
    void Start() override;
    void Show() override;

    void SoundButtonTapped();
    void MusicButtonTapped();
    void VibrateButtonTapped();
    void GDPRButtonTapped() {}
    void AdminButtonTapped();
    // Duck everything around an interstitial advertisement, and back.
    void StartInterstitial();
    void EndInterstitial();

    static void Reflect(TypeBuilder<SettingsScreen>& t);

private:
    static constexpr float kInterstitialFadeOut = 5.0f;
    static constexpr float kInterstitialFadeIn = 2.0f;

    // The snapshot for the current pair of audio switches.
    AudioMixerSnapshot* CurrentSnapshot() const;
    // At once: the sound and music setters call it.
    void UpdateSound();

    bool _soundOn = false;
    bool _musicOn = false;
    bool _vibrateOn = false;
};

}  // namespace tb::game
