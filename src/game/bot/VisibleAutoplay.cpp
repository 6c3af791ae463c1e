/*
 * Plays a run of levels in turn: StartLevel resets shared state, loads the scene and feeds the
 * replay into the engine's scripted input, and the per-frame call then watches for the end.
 * endedAt_ ties the two together: it is -1 while a level runs, then holds the frame from which the
 * pause is counted. Until a replay is loaded, the per-frame call does nothing.
 */
#include "game/bot/VisibleAutoplay.h"

#include <cstdio>

#include "game/bot/CommittedReplays.h"
#include "game/bot/GameRun.h"
#include "game/flow/KelGameManager.h"
#include "game/core/KelPlayerData.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace tb::game {
namespace {

// How long the finished level stays on screen before the next one starts.
constexpr int kPauseFrames = 120;

}  // namespace

bool VisibleAutoplay::Begin() { return StartLevel(); }

bool VisibleAutoplay::StartLevel() {
    ProcessState::ResetAll();
    KelPlayerData::setLevel(level_);
    engine_.scriptedInput().Clear();
    engine_.RestartClock();
    if (!engine_.LoadSceneNow(GameRun::kGameScene)) return false;
    replay_ = CommittedReplays::For(level_);
    if (!replay_) {
        std::printf("level %d: no replay to play\n", level_);
        return false;
    }
    replay_->Feed(engine_.scriptedInput());
    endedAt_ = -1;
    std::printf("level %d: playing its replay\n", level_);
    std::fflush(stdout);
    return true;
}

void VisibleAutoplay::operator()() {
    KelGameManager* gm = KelGameManager::instance;
    if (!gm || !replay_) return;
    const bool ended = gm->state == GameState::levelCompleted || gm->state == GameState::gameover ||
                       Time::frameCount() > replay_->lastFrame() + GameRun::kReplayGrace;
    if (ended && endedAt_ < 0) {
        endedAt_ = Time::frameCount();
        std::printf("level %d: %s\n", level_, gm->state == GameState::levelCompleted ? "won" : "not won");
        std::fflush(stdout);
    }
    // A level that ended at frame 900 makes way for the next at frame 1020.
    if (endedAt_ < 0 || Time::frameCount() < endedAt_ + kPauseFrames) return;
    // level_ must step before StartLevel reads it; a failed start quits too.
    if (level_ >= last_ || !(++level_, StartLevel())) engine_.Quit();
}

}  // namespace tb::game
