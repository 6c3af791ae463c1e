#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "game/core/GameState.h"
#include "platform/core/Input.h"

namespace tb {
class Engine;
struct Replay;
}  // namespace tb

namespace tb::game {

class NewPlayer;

// One headless run of the real game at one level, from a fresh launch to whatever the
// queued touches lead to: what the level bot searches with, autoplay plays and replays
// are checked by. The whole game runs (the game scene, every module, the store in a
// folder of the run's own), at the fixed headless frame time, so the same touches give
// the same run every time, in this process or another.
//
// One at a time per process, like the engine itself.
class GameRun {
public:
    struct Options {
        int level = 1;
        std::filesystem::path assetsPath;   // empty: the engine's default
        std::filesystem::path dataPath;     // required; its store is cleared first
        std::filesystem::path overlayPath;  // files that stand in for the assets' (fixture levels)
    };

    explicit GameRun(const Options& options);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // False, with `error`, when the game scene or the level could not be built.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    Engine& engine() { return *engine_; }

    // Queues a touch for a frame of the run (frames count from 1, the first frame).
    void Touch(int frame, PointerPhase phase, Vector2 position);
    void Play(const Replay& replay);

    void Frame();
    // Frames until the level is won or lost, or up to `lastFrame`; whether it was won.
    bool RunToEnd(int lastFrame);
    int frame() const;
    float gameTime() const;
    GameState state() const;
    // The bird in play, or null once it died or the level was left.
    NewPlayer* bird() const;
    bool won() const { return state() == GameState::levelCompleted; }
    // The bird reached the goal, which now carries it up to complete the level.
    bool reachedGoal() const;
    bool lost() const { return state() == GameState::gameover; }

    // A fingerprint of where the bird and every object of the level are, and of the
    // acorns counted: two runs with equal hashes ended in the same place.
    uint64_t Hash() const;

    // What a player would want to know of the run so far.
    std::string levelName() const;  // the template in play ("Level3")
    int coins() const;              // acorns counted in this level
    int eggs() const;               // eggs following the bird

    // The game scene's build index: every run of touches by frame starts there.
    static constexpr int kGameScene = 1;
    // Frames a replay's run lasts past its last touch before it counts as not won.
    static constexpr int kReplayGrace = 600;

private:
    std::unique_ptr<Engine> engine_;
    std::string error_;
    int coins_ = 0;  // kept while frames run: the level banks them as it completes
    int eggs_ = 0;   // kept while frames run: the goal takes the bird and its eggs
};

}  // namespace tb::game
