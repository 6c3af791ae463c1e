/*
 * Keeps the sound, music and vibration switches and matches the audio mixer to them. Awake reads
 * the saved values and passes them through the same setters the buttons use; each setter stores
 * the field, saves the preference and redraws the icon and label. The sound and music setters then
 * call UpdateSound, which moves the mixer to the snapshot for the two switches together.
 * Interstitials silence the mixer for a while without touching the switches.
 */
#include "game/ui/SettingsScreen.h"

#include <string_view>

#include "game/ui/AdminSettingsScreen.h"
#include "platform/core/Application.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/PlayerPrefs.h"

namespace tb::game {
namespace {

constexpr std::string_view kSoundOn = "soundOn";
constexpr std::string_view kMusicOn = "musicOn";
constexpr std::string_view kVibrateOn = "vibrateOn";

// Stored as 1 and 0; anything but 1 reads as off.
bool ReadSwitch(std::string_view key, int defaultValue) { return PlayerPrefs::GetInt(key, defaultValue) == 1; }

// Saves at once, so a switch is not left waiting for some later save. The setters also come
// through here from Awake, which writes the defaults out on a first run.
void WriteSwitch(std::string_view key, bool on) {
    PlayerPrefs::SetInt(key, on ? 1 : 0);
    PlayerPrefs::Save();
}

void ShowSwitch(Image* icon, Sprite* onSprite, Sprite* offSprite, Text* label, bool on, const char* onText,
                const char* offText) {
    // The sprite is assigned even when null, unlike the label and icon themselves, which are
    // skipped when unset.
    if (icon) icon->sprite = on ? onSprite : offSprite;
    if (label) label->text = on ? onText : offText;
}

}  // namespace

void SettingsScreen::Reflect(TypeBuilder<SettingsScreen>& t) {
    t.Base<ViewScript>()
        .Field("musicIcon", &SettingsScreen::musicIcon)
        .Field("soundIcon", &SettingsScreen::soundIcon)
        .Field("vibrateIcon", &SettingsScreen::vibrateIcon)
        .Field("restoreIcon", &SettingsScreen::restoreIcon)
        .Field("adminButton", &SettingsScreen::adminButton)
        .Field("gdprButton", &SettingsScreen::gdprButton)
        .Field("gpgsButton", &SettingsScreen::gpgsButton)
        .Field("musicOnSprite", &SettingsScreen::musicOnSprite)
        .Field("musicOffSprite", &SettingsScreen::musicOffSprite)
        .Field("soundOnSprite", &SettingsScreen::soundOnSprite)
        .Field("soundOffSprite", &SettingsScreen::soundOffSprite)
        .Field("vibrateOnSprite", &SettingsScreen::vibrateOnSprite)
        .Field("vibrateOffSprite", &SettingsScreen::vibrateOffSprite)
        .Field("musicLabel", &SettingsScreen::musicLabel)
        .Field("soundLabel", &SettingsScreen::soundLabel)
        .Field("vibrateLabel", &SettingsScreen::vibrateLabel)
        .Field("restoreLabel", &SettingsScreen::restoreLabel)
        .Field("versionLabel", &SettingsScreen::versionLabel)
        .Field("allOnSnapshot", &SettingsScreen::allOnSnapshot)
        .Field("allOffSnapshot", &SettingsScreen::allOffSnapshot)
        .Field("soundOffSnapshot", &SettingsScreen::soundOffSnapshot)
        .Field("musicOffSnapshot", &SettingsScreen::musicOffSnapshot)
        .Field("musicSource", &SettingsScreen::musicSource)
        .Method("SoundButtonTapped", &SettingsScreen::SoundButtonTapped)
        .Method("MusicButtonTapped", &SettingsScreen::MusicButtonTapped)
        .Method("VibrateButtonTapped", &SettingsScreen::VibrateButtonTapped)
        .Method("GDPRButtonTapped", &SettingsScreen::GDPRButtonTapped)
        .Method("AdminButtonTapped", &SettingsScreen::AdminButtonTapped)
        .Method("StartInterstitial", &SettingsScreen::StartInterstitial)
        .Method("EndInterstitial", &SettingsScreen::EndInterstitial);
}

void SettingsScreen::Awake() {
    view = this;
    // Sound first, while music still reads off: the mixer passes through the sound
    // switch's snapshot before the music setter picks the final one.
    setSoundOn(ReadSwitch(kSoundOn, 1));
    // Music is off until the player turns it on, while sound and vibration default to on.
    setMusicOn(ReadSwitch(kMusicOn, 0));
    setVibrateOn(ReadSwitch(kVibrateOn, 1));
    ViewScript::Awake();
}

void SettingsScreen::Start() {
    if (versionLabel) versionLabel->text = Application::version();
}

void SettingsScreen::Show() {
    // Decided at each Show, so the admin button appears in debug builds only.
    if (adminButton) adminButton->SetActive(Application::isDebugBuild());
    ViewScript::Show();
}

void SettingsScreen::setSoundOn(bool on) {
    // The field has to be set before UpdateSound, which picks the snapshot from the fields and not
    // from the argument.
    _soundOn = on;
    WriteSwitch(kSoundOn, on);
    ShowSwitch(soundIcon.get(), soundOnSprite, soundOffSprite, soundLabel.get(), on, "SOUND ON", "SOUND OFF");
    UpdateSound();
}

void SettingsScreen::setMusicOn(bool on) {
    _musicOn = on;
    WriteSwitch(kMusicOn, on);
    ShowSwitch(musicIcon.get(), musicOnSprite, musicOffSprite, musicLabel.get(), on, "MUSIC ON", "MUSIC OFF");
    UpdateSound();
}

void SettingsScreen::setVibrateOn(bool on) {
    _vibrateOn = on;
    WriteSwitch(kVibrateOn, on);
    ShowSwitch(vibrateIcon.get(), vibrateOnSprite, vibrateOffSprite, vibrateLabel.get(), on, "VIBRATE ON",
               "VIBRATE OFF");
}

void SettingsScreen::SoundButtonTapped() { setSoundOn(!_soundOn); }

void SettingsScreen::MusicButtonTapped() {
    // The setter flips `_musicOn`, so the test below sees the new state. Playing and stopping the
    // source happens only on a tap; the setter alone, as called from Awake, changes just the
    // mixer.
    setMusicOn(!_musicOn);
    if (!musicSource) return;
    if (_musicOn) musicSource->Play();
    else musicSource->Stop();
}

void SettingsScreen::VibrateButtonTapped() { setVibrateOn(!_vibrateOn); }

void SettingsScreen::AdminButtonTapped() {
    if (AdminSettingsScreen::view) AdminSettingsScreen::view->Show();
}

void SettingsScreen::StartInterstitial() {
    // Fades to the silent snapshot and leaves `_soundOn` and `_musicOn` alone, since
    // EndInterstitial works out from them what to return to.
    if (allOffSnapshot) allOffSnapshot->TransitionTo(kInterstitialFadeOut);
}

void SettingsScreen::EndInterstitial() {
    // The snapshot is chosen now rather than remembered from the start, so a switch changed in
    // between is respected.
    if (AudioMixerSnapshot* s = CurrentSnapshot()) s->TransitionTo(kInterstitialFadeIn);
}

// Maps the two switches to four snapshots, each named for what is off: sound on with music off
// gives musicOffSnapshot, and sound off with music on gives soundOffSnapshot. The result is null
// when that snapshot isn't set, so callers check it and leave the mixer as it is.
AudioMixerSnapshot* SettingsScreen::CurrentSnapshot() const {
    if (_soundOn) return _musicOn ? allOnSnapshot : musicOffSnapshot;
    return _musicOn ? soundOffSnapshot : allOffSnapshot;
}

void SettingsScreen::UpdateSound() {
    // A switch takes effect with a transition time of zero, unlike the fades around an
    // interstitial.
    if (AudioMixerSnapshot* s = CurrentSnapshot()) s->TransitionTo(0.0f);
}

TB_REGISTER_COMPONENT(SettingsScreen);

}  // namespace tb::game
