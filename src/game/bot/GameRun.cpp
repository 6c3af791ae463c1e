#include "game/bot/GameRun.h"

#include <bit>
#include <system_error>

#include "game/climber/NewPlayer.h"
#include "game/core/KelGameManager.h"
#include "game/core/KelPlayerData.h"
#include "game/core/LevelHandler.h"
#include "game/core/ProcessState.h"
#include "game/level_objects/GoalScript.h"
#include "platform/app/StandardModules.h"
#include "platform/core/Engine.h"
#include "platform/core/Replay.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"

namespace tb::game {
namespace {

constexpr int kGameScene = 1;

// FNV-1a over the bits of the values, so equal hashes mean bit-equal positions.
class Fingerprint {
public:
    void Add(uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            hash_ ^= (v >> (8 * i)) & 0xFFu;
            hash_ *= 1099511628211ull;
        }
    }
    void Add(float f) { Add(std::bit_cast<uint32_t>(f)); }
    void Add(Vector3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void AddTree(const Transform* t) {
        Add(t->position());
        Add(t->rotation().x);
        Add(t->rotation().y);
        Add(t->rotation().z);
        Add(t->rotation().w);
        Add(static_cast<uint32_t>(t->gameObject()->activeSelf()));
        for (int i = 0; i < t->childCount(); ++i) AddTree(t->GetChild(i));
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

void ClearFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
}

}  // namespace

GameRun::GameRun(const Options& options) {
    ClearFolder(options.dataPath);
    ProcessState::Reset();
    // The layout of the screens and the joystick depends on the screen: always the
    // phone's portrait size, so touches land where they landed when recorded.
    Screen::SetSize(540, 960);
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
    KelPlayerData::setLevel(options.level);
    if (!engine_->LoadSceneNow(kGameScene)) {
        error_ = "the game scene could not be loaded";
        return;
    }
    engine_->Frame();
    if (!KelGameManager::instance) error_ = "the game scene has no game manager";
    else if (!LevelHandler::LoadedLevel) error_ = "level " + std::to_string(options.level) + " could not be built";
}

GameRun::~GameRun() = default;

void GameRun::Touch(int frame, PointerPhase phase, Vector2 position) {
    engine_->scriptedInput().PointerAt(frame, phase, position);
}

void GameRun::Play(const Replay& replay) { replay.Feed(engine_->scriptedInput()); }

void GameRun::Frame() { engine_->Frame(); }

int GameRun::frame() const { return Time::frameCount(); }

float GameRun::gameTime() const { return Time::time(); }

GameState GameRun::state() const {
    return KelGameManager::instance ? KelGameManager::instance->state : GameState::mainMenu;
}

bool GameRun::reachedGoal() const {
    GoalScript* goal = LevelHandler::LoadedLevel ? LevelHandler::LoadedLevel->Goal() : nullptr;
    return won() || (goal && goal->triggered());
}

NewPlayer* GameRun::bird() const { return NewPlayer::instance; }

uint64_t GameRun::Hash() const {
    Fingerprint f;
    f.Add(static_cast<uint32_t>(state()));
    f.Add(static_cast<uint32_t>(KelPlayerData::collectedCoins()));
    if (NewPlayer* b = bird()) f.AddTree(b->transform());
    if (LevelHandler* level = LevelHandler::LoadedLevel) f.AddTree(level->transform());
    return f.value();
}

}  // namespace tb::game
