#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "game/bot/BotMove.h"
#include "platform/core/Replay.h"
#include "platform/core/Vector3.h"

namespace tb::game {

class GameRun;

// Finds touches that win a level by playing the real game headless. From each cling it
// tries a fan of throws; for each throw it first flies without a tap (which may already
// reach the goal) and notes where in the flight a tap would cling, then taps at the
// most promising of those moments. Every cling reached is a state the search may go on
// from; states nearer the goal (in height and around the tower) and reached with fewer
// throws go first. A state is re-reached by replaying its touches from the level's
// start, so nothing but the game itself decides what happens.
//
// It keeps the winning sequence with the fewest throws, then the least game time.
class LevelBot {
public:
    struct Options {
        int level = 1;
        std::filesystem::path assetsPath;
        std::filesystem::path dataPath;               // a scratch folder for the runs' store
        std::filesystem::path overlayPath;            // fixture levels standing in for the assets'
        int maxRuns = 4000;                           // runs of the game before giving up
        int polishRuns = 800;                         // runs spent after the first win on a shorter one
        std::function<void(const std::string&)> log;  // progress lines; may be empty
    };

    struct Result {
        bool won = false;
        Replay replay;  // the winning touches, from the first frame
        std::vector<BotMove> moves;
        int flings = 0;
        int taps = 0;
        int winFrame = 0;  // the frame the level completed
        int runs = 0;      // games played
        int states = 0;    // distinct clings reached
        double wallSeconds = 0;
        std::string Summary(bool withWallTime = true) const;
    };

    explicit LevelBot(Options options);
    Result Search();

    // The touches every run starts with: the first tap that starts the level, and the
    // frame from which the bird clings at its start, ready for the first throw.
    static constexpr int kStartTapFrame = 30;
    static constexpr int kFirstMoveFrame = 60;
    // A cling counts once the bird has held on this long after the tap.
    static constexpr int kSettleFrames = 12;

private:
    // A cling the search reached, and how: the touches from the first frame, and the frame
    // from which the next throw may start.
    struct State {
        std::vector<Replay::Touch> touches;
        std::vector<BotMove> moves;
        int frame = kFirstMoveFrame;
        int flings = 0;
        int taps = 0;
        Vector3 position{};
        float remaining = 0;
    };

    // What one throw did. A flight without a tap also lists the moments a tap would have
    // clung (frames after the release, and where the bird was).
    struct Flight {
        enum class End { Won, Clung, Died, Missed, Gone } end = End::Gone;
        int frame = 0;  // the frame the flight ended (won: the level completed)
        Vector3 position{};
        float highest = 0;  // the bird's greatest height in the flight
        struct Chance {
            int afterRelease;
            Vector3 position;
        };
        std::vector<Chance> chances;
    };

    bool Begin(State& root);
    int PickOpen() const;
    void Expand(const State& from);
    Flight Probe(const State& from, BotMove& move);
    Flight Fly(const State& from, const BotMove& move);
    std::vector<Flight::Chance> TapMoments(const Flight& flight) const;
    void Consider(const State& from, const BotMove& move, const Flight& flight);
    void KeepNewClings(size_t firstNew);
    float Remaining(Vector3 position) const;
    void Log(const std::string& line) const;
    void LogProbe(const BotMove& move, const Flight& probe) const;

    Options options_;
    std::vector<State> states_;
    std::vector<bool> expanded_;                     // by index into states_
    std::map<std::tuple<int, int, int>, int> seen_;  // cling cell -> state
    Result best_;
    int runs_ = 0;
    Vector3 goal_{};
    float joystickRadius_ = 110.0f;
};

}  // namespace tb::game
