/*
 * Runs the game's flow as a small state machine: each transition sets the state, swaps the screens
 * and, where a level starts or ends, reports it to the publisher and to analytics. Awake loads the
 * progress, then Start has the level built and begins listening for the joystick press that leaves
 * the menu. The level itself is driven through the setup, start and reset events, so this code
 * never touches its objects. A replay or a next level is a reset followed by a start.
 */
#include "game/flow/KelGameManager.h"

#include "game/camera/PokeCam.h"
#include "game/flow/KelAnalyticsManager.h"
#include "game/core/KelPlayerData.h"
#include "game/input/KelJoystick.h"
#include "game/ui/GameOverScreen.h"
#include "game/ui/GameScreen.h"
#include "game/ui/LevelCompletedScreen.h"
#include "game/ui/MainScreen.h"
#include "game/ui/SettingsScreen.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/services/PublisherSdk.h"

namespace tb::game {
namespace {

// The screens, the camera and the analytics manager are reached through their static
// handles; a scene that lacks one (a test scene, the level editor) simply skips it.
template <class View>
void ShowView() {
    if (View::view) View::view->Show();
}
template <class View>
void HideView() {
    if (View::view) View::view->Hide();
}

}  // namespace

void KelGameManager::Reflect(TypeBuilder<KelGameManager>& t) {
    t.Field("levelKey", &KelGameManager::levelKey)
        .Method("SetupLevel", &KelGameManager::SetupLevel)
        .Method("StartLevel", &KelGameManager::StartLevel)
        .Method("ResetLevel", &KelGameManager::ResetLevel)
        .Method("LevelCompleted", &KelGameManager::LevelCompleted)
        .Method("GameOver", &KelGameManager::GameOver)
        .Method("MainMenuStartButtonTapped", &KelGameManager::MainMenuStartButtonTapped)
        .Method("ContinueAfterLevelCompletedTapped", &KelGameManager::ContinueAfterLevelCompletedTapped)
        .Method("RestartAfterLevelFailedTapped", &KelGameManager::RestartAfterLevelFailedTapped)
        .Method("RestartLevel", &KelGameManager::RestartLevel)
        .Method("HomeButtonTapped", &KelGameManager::HomeButtonTapped);
}

void KelGameManager::Awake() {
    instance = this;
    Publish();
    // Set before the construction below, so the key is in place when the stored progress is
    // loaded.
    KelPlayerData::levelKey = levelKey.empty() ? std::string("level") : levelKey;
    KelPlayerData data;  // construction loads the stored progress
    Application::setTargetFrameRate(60);
    Input::setMultiTouchEnabled(false);
}

void KelGameManager::Start() {
    SetupLevel();
    // Only the tower game has it: the arena and the earlier climber have rigs of their own.
    if (PokeCam::instance.present()) PokeCam::instance->Init();
    // After the level build, so the first bird's own down handler runs before ours.
    KelJoystick::PointerDownEvent.Subscribe(this, &KelGameManager::JoystickDown);
    // Tells OnDestroy whether there is a subscription to take back; a manager destroyed before its
    // Start has none.
    subscribedToJoystick_ = true;
}

void KelGameManager::OnDestroy() {
    if (subscribedToJoystick_) KelJoystick::PointerDownEvent.Unsubscribe(this, &KelGameManager::JoystickDown);
    // Each Awake overwrites the handle, so a newer manager may hold it by now and must keep it.
    if (instance == this) instance = nullptr;
    Withdraw();
}

void KelGameManager::SetupLevel() { SetupLevelEvent.Invoke(); }

// Presses arrive during play and on the other screens too; the state check lets only one made in
// the menu start a level.
void KelGameManager::JoystickDown() {
    if (state == GameState::mainMenu) StartLevel();
}

// The state, the screens and the player data are all updated before the event goes out, so its
// listeners find the level already under way.
void KelGameManager::StartLevel() {
    PublisherSdk::Api().LevelStarted(static_cast<long long>(KelPlayerData::level()));
    state = GameState::game;
    HideView<MainScreen>();
    ShowView<GameScreen>();
    KelPlayerData::LevelStart();
    if (KelAnalyticsManager::instance) KelAnalyticsManager::instance->LevelStart(KelPlayerData::level());
    StartLevelEvent.Invoke();
}

// Leaves the state as it was, so a caller has to set it afterwards: StartLevel makes it game,
// HomeButtonTapped mainMenu.
void KelGameManager::ResetLevel() {
    ResetLevelEvent.Invoke();
    ShowView<GameScreen>();
    HideView<GameOverScreen>();
    HideView<LevelCompletedScreen>();
    HideView<SettingsScreen>();
}

// LevelUp comes last because both reports read the current level and must name the one just
// finished. The state is not checked, so every call reports and levels up again: call it once per
// finished level.
void KelGameManager::LevelCompleted() {
    PublisherSdk::Api().LevelCompleted(static_cast<long long>(KelPlayerData::level()));
    if (KelAnalyticsManager::instance) KelAnalyticsManager::instance->LevelCompleted(KelPlayerData::level());
    state = GameState::levelCompleted;
    HideView<GameOverScreen>();
    HideView<MainScreen>();
    ShowView<LevelCompletedScreen>();
    KelPlayerData::LevelUp();
}

// There is no LevelUp here, so a restart plays the same level number again.
void KelGameManager::GameOver() {
    PublisherSdk::Api().LevelFailed(static_cast<long long>(KelPlayerData::level()));
    if (KelAnalyticsManager::instance) KelAnalyticsManager::instance->LevelFailed(KelPlayerData::level());
    state = GameState::gameover;
    HideView<MainScreen>();
    HideView<LevelCompletedScreen>();
    ShowView<GameOverScreen>();
}

void KelGameManager::MainMenuStartButtonTapped() { StartLevel(); }

// By now LevelUp has run, so StartLevel reads the level number it left behind.
void KelGameManager::ContinueAfterLevelCompletedTapped() {
    ResetLevel();
    StartLevel();
}

void KelGameManager::RestartAfterLevelFailedTapped() {
    ResetLevel();
    StartLevel();
}

void KelGameManager::RestartLevel() {
    ResetLevel();
    StartLevel();
}

// The state changes after the reset, so listeners of the reset event still see the old one. From
// mainMenu on, the next joystick press starts a level.
void KelGameManager::HomeButtonTapped() {
    ResetLevel();
    state = GameState::mainMenu;
    ShowView<MainScreen>();
}

// Leaving mainMenu also keeps a joystick press from starting a level behind the settings. The
// previous state is not stored, which is why CloseSettings is told where to return.
void KelGameManager::OpenSettings() {
    state = GameState::settings;
    HideView<MainScreen>();
    HideView<GameScreen>();
    ShowView<SettingsScreen>();
}

void KelGameManager::CloseSettings(GameState back) {
    state = back;
    HideView<SettingsScreen>();
    // The menu is the main screen over the game screen's HUD, as it was before.
    if (back == GameState::mainMenu) ShowView<GameScreen>();
}

void KelGameManager::OpenMode(int sceneIndex) {
    // Loading the active scene again would throw away the game in progress, so choosing the
    // current mode does nothing.
    if (sceneIndex == SceneManager::activeSceneIndex()) return;
    SceneManager::LoadScene(sceneIndex);
}

TB_REGISTER_COMPONENT(KelGameManager);

}  // namespace tb::game
