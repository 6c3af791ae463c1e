/*
 * Builds an engine, loads the game scene at the chosen level and steps it frame by frame on
 * scripted touches. The constructor does the whole set-up in order and leaves a text in error_ on
 * failure, so callers ask ok() first, then queue touches and advance with Frame or RunToEnd. The
 * game's state is read from its process-wide objects; coin and egg counts are also remembered
 * here, as their sources can change or go away during a run.
 */
#include "game/bot/GameRun.h"

#include <algorithm>
#include <system_error>

#include "game/bot/PlayHash.h"
#include "game/climber/NewPlayer.h"
#include "game/climber/PlayerTailController.h"
#include "game/flow/KelGameManager.h"
#include "game/core/KelPlayerData.h"
#include "game/level_objects/LevelHandler.h"
#include "platform/core/ProcessState.h"
#include "game/level_objects/GoalScript.h"
#include "platform/app/StandardModules.h"
#include "platform/core/Engine.h"
#include "platform/core/Replay.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"

namespace tb::game {
namespace {

void ClearFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
}

}  // namespace

GameRun::GameRun(const Options& options) {
    ClearFolder(options.dataPath);
    ProcessState::ResetAll();
    // The layout of the screens and the joystick depends on the screen: always the
    // phone's portrait size, so touches land where they landed when recorded.
    Screen::SetSize(540, 960);
    // A scale left by an earlier run in this process would change how far each frame advances.
    Time::setTimeScale(1.0f);
    EngineOptions eo;
    eo.headless = true;
    eo.assetsPath = options.assetsPath;
    eo.dataPath = options.dataPath;
    eo.syncStoreWrites = false;  // a throwaway store: durability buys nothing here
    engine_ = std::make_unique<Engine>(eo);
    StandardModules::Install(*engine_);
    Resources::SetOverlay(options.overlayPath);
    KelPlayerData data;
    // Set before the scene loads, as the load call itself names no level.
    KelPlayerData::setLevel(options.level);
    if (!engine_->LoadSceneNow(kGameScene)) {
        error_ = "the game scene could not be loaded";
        return;
    }
    // Runs before the checks, so the constructor has already used up a frame when callers start
    // queueing touches.
    engine_->Frame();
    if (!KelGameManager::instance.present())
        error_ = "the game scene has no game manager";
    else if (!LevelHandler::LoadedLevel)
        error_ = "level " + std::to_string(options.level) + " could not be built";
}

// Defined here, where Engine is a complete type, as unique_ptr needs to destroy it.
GameRun::~GameRun() = default;

void GameRun::Touch(int frame, PointerPhase phase, Vector2 position) {
    engine_->scriptedInput().PointerAt(frame, phase, position);
}

void GameRun::Play(const Replay& replay) { replay.Feed(engine_->scriptedInput()); }

void GameRun::Frame() {
    engine_->Frame();
    if (NewPlayer* b = bird()) eggs_ = b->tailController ? static_cast<int>(b->tailController->followers.size()) : 0;
    // The highest count seen is kept, so a fall from 5 to 0 still reports 5.
    coins_ = std::max(coins_, KelPlayerData::collectedCoins());
}

// The end is checked before each frame, so a finished run plays none; false covers both a loss and
// running out of frames.
bool GameRun::RunToEnd(int lastFrame) {
    while (!won() && !lost() && frame() < lastFrame) Frame();
    return won();
}

std::string GameRun::levelName() const {
    if (!LevelHandler::LoadedLevel) return {};
    std::string name = LevelHandler::LoadedLevel->gameObject()->name();
    // "Level3 (Clone)" loses everything from the marker on, then the space left behind, giving
    // "Level3".
    if (auto clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

int GameRun::coins() const { return std::max(coins_, KelPlayerData::collectedCoins()); }

int GameRun::eggs() const {
    NewPlayer* b = bird();
    return b && b->tailController ? static_cast<int>(b->tailController->followers.size()) : eggs_;
}

int GameRun::frame() const { return Time::frameCount(); }

float GameRun::gameTime() const { return Time::time(); }

GameState GameRun::state() const {
    // Without a manager the run counts as neither won nor lost.
    return KelGameManager::instance.present() ? KelGameManager::instance->state : GameState::mainMenu;
}

bool GameRun::reachedGoal() const {
    GoalScript* goal = LevelHandler::LoadedLevel ? LevelHandler::LoadedLevel->Goal() : nullptr;
    return won() || (goal && goal->triggered());
}

// Asked every frame, also after the goal or a death has removed the bird.
NewPlayer* GameRun::bird() const { return NewPlayer::instance.peek(); }

uint64_t GameRun::Hash() const { return PlayHash::OfCurrentPlay(); }

}  // namespace tb::game
