#include "game/bot/LevelBot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "game/bot/GameRun.h"
#include "game/climber/NewPlayer.h"
#include "game/level_objects/LevelHandler.h"
#include "game/input/KelJoystick.h"
#include "game/level_objects/GoalScript.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"

namespace tb::game {

namespace {

// How far one throw carries the bird, roughly: it turns remaining distance into throws.
constexpr float kReachPerFling = 4.0f;
// The fan of throws tried from every cling: up, slanting, sideways; full and softer.
struct Aim {
    float degrees, strength;
};
constexpr Aim kFan[] = {{90, 1},    {65, 1},     {115, 1},   {40, 1},     {140, 1},    {15, 1},     {165, 1},
                        {90, 0.3f}, {90, 0.18f}, {60, 0.3f}, {120, 0.3f}, {30, 0.25f}, {150, 0.25f}};
// Waits tried again when a throw ran into something deadly: crushers and spinners move.
constexpr int kWaits[] = {35, 75};
// A flight is followed at most this long, and given up once the bird has dropped this
// far below where it was thrown from (no tap brings it back up from there).
constexpr int kFlightFrames = 420;
constexpr float kGiveUpDrop = 6.0f;
// Taps tried per throw: the most promising moments of its flight.
constexpr int kTapsPerThrow = 3;
// Frames kept clear of either end of a stretch where a tap would cling.
constexpr size_t kTapMargin = 3;

float AngleAround(Vector3 p) { return std::atan2(p.x, -p.z); }

std::tuple<int, int, int> Cell(Vector3 p) {
    auto q = [](float v) { return static_cast<int>(std::floor(v / 0.6f)); };
    return {q(p.x), q(p.y), q(p.z)};
}

}  // namespace

LevelBot::LevelBot(Options options) : options_(std::move(options)) {}

void LevelBot::Log(const std::string& line) const {
    if (options_.log) options_.log(line);
}

float LevelBot::Remaining(Vector3 p) const {
    const float radius = std::max(1.0f, std::hypot(goal_.x, goal_.z));
    float turn = std::fabs(AngleAround(p) - AngleAround(goal_));
    if (turn > 3.14159265f) turn = 2 * 3.14159265f - turn;
    const float dy = goal_.y - p.y;
    // Above the goal is no better than below it: the bird must come back down to it.
    return std::hypot(dy > 0 ? dy : -dy * 1.5f, turn * radius);
}

LevelBot::Flight LevelBot::Fly(const State& from, const BotMove& move) {
    ++runs_;
    Flight flight;
    GameRun run({options_.level, options_.assetsPath, options_.dataPath, options_.overlayPath});
    if (!run.ok()) return flight;
    for (const Replay::Touch& t : from.touches) run.Touch(t.frame, t.phase, t.position);
    const int press = from.frame + move.waitFrames;
    for (const Replay::Touch& t : move.Touches(press, joystickRadius_)) run.Touch(t.frame, t.phase, t.position);
    const int release = move.releaseFrame(press);
    const int tap = move.tapFrame(press);
    const int last = release + kFlightFrames;
    flight.highest = from.position.y;
    while (run.frame() < last) {
        run.Frame();
        const int f = run.frame();
        NewPlayer* bird = run.bird();
        flight.frame = f;
        if (run.won()) return flight.end = Flight::End::Won, flight;
        if (run.reachedGoal()) continue;  // the goal carries the bird up; the level completes
        if (run.lost() || !bird) return flight.end = Flight::End::Died, flight;
        flight.highest = std::max(flight.highest, bird->transform()->position().y);
        flight.position = bird->transform()->position();
        if (f < release) {
            // Before the press the known way to this cling replays; from it the bird clings.
            if (f >= press && bird->_state() != NewPlayer::State::Climbing) return flight;
            continue;
        }
        if (!bird->isPlayerActive()) continue;  // the goal has it
        if (tap < 0) {
            if (bird->WouldMount()) flight.chances.push_back({f - release, flight.position});
            if (flight.position.y < from.position.y - kGiveUpDrop) return flight.end = Flight::End::Missed, flight;
        } else if (f >= tap + kSettleFrames) {
            flight.end = bird->_state() == NewPlayer::State::Climbing ? Flight::End::Clung : Flight::End::Missed;
            return flight;
        }
    }
    return flight;
}

void LevelBot::Consider(const State& from, const BotMove& move, const Flight& flight) {
    if (flight.end == Flight::End::Won) {
        const int flings = from.flings + 1;
        if (best_.won && std::tie(flings, flight.frame) >= std::tie(best_.flings, best_.winFrame)) return;
        best_.won = true;
        best_.flings = flings;
        best_.taps = from.taps;
        best_.winFrame = flight.frame;
        best_.moves = from.moves;
        best_.moves.push_back(move);
        best_.replay.touches = from.touches;
        for (const Replay::Touch& t : move.Touches(from.frame + move.waitFrames, joystickRadius_))
            best_.replay.touches.push_back(t);
        Log("won in " + std::to_string(flings) + " throws at frame " + std::to_string(flight.frame) + " after " +
            std::to_string(runs_) + " runs");
        return;
    }
    if (flight.end != Flight::End::Clung) return;
    State next;
    next.touches = from.touches;
    for (const Replay::Touch& t : move.Touches(from.frame + move.waitFrames, joystickRadius_))
        next.touches.push_back(t);
    next.moves = from.moves;
    next.moves.push_back(move);
    next.frame = flight.frame + 1;
    next.flings = from.flings + 1;
    next.taps = from.taps + 1;
    next.position = flight.position;
    next.remaining = Remaining(flight.position);
    states_.push_back(std::move(next));
}

// Flies `move` from `from`; a throw that dies in something deadly is tried again a
// little later (crushers and spinners move), and `move` becomes the one that lived.
LevelBot::Flight LevelBot::Probe(const State& from, BotMove& move) {
    Flight probe = Fly(from, move);
    if (probe.end != Flight::End::Died || probe.position.y <= from.position.y - 1.0f) return probe;
    for (int wait : kWaits) {
        BotMove later = move;
        later.waitFrames = wait;
        Flight again = Fly(from, later);
        if (again.end != Flight::End::Died) {
            move = later;
            return again;
        }
    }
    return probe;
}

// Where to tap in a flight: in each stretch where a tap would cling, the moment nearest
// the goal, and not at the stretch's very edge, so a tap a frame or two early or late
// (a person, or the mouse in a window) still clings. The most promising first.
std::vector<LevelBot::Flight::Chance> LevelBot::TapMoments(const Flight& flight) const {
    const std::vector<Flight::Chance>& chances = flight.chances;
    std::vector<Flight::Chance> picks;
    size_t begin = 0;
    for (size_t i = 1; i <= chances.size(); ++i) {
        const bool stretchEnds = i == chances.size() || chances[i].afterRelease != chances[i - 1].afterRelease + 1;
        if (!stretchEnds) continue;
        const size_t length = i - begin;
        const size_t margin = length > 2 * kTapMargin ? kTapMargin : length / 2;
        const Flight::Chance* best = nullptr;
        for (size_t k = begin + margin; k < i - margin || (k == begin + margin && !best); ++k)
            if (!best || Remaining(chances[k].position) < Remaining(best->position)) best = &chances[k];
        picks.push_back(*best);
        begin = i;
    }
    std::sort(picks.begin(), picks.end(), [&](const Flight::Chance& a, const Flight::Chance& b) {
        return Remaining(a.position) < Remaining(b.position);
    });
    if (picks.size() > kTapsPerThrow) picks.resize(kTapsPerThrow);
    return picks;
}

void LevelBot::LogProbe(const BotMove& move, const Flight& probe) const {
    if (!options_.log) return;
    char line[160];
    std::snprintf(line, sizeof line, "    %s: end %d at frame %d (%.1f, %.1f, %.1f), up to %.1f, %zu chances",
                  move.ToString().c_str(), int(probe.end), probe.frame, probe.position.x, probe.position.y,
                  probe.position.z, probe.highest, probe.chances.size());
    Log(line);
}

void LevelBot::Expand(const State& from) {
    for (const Aim& aim : kFan) {
        if (runs_ >= options_.maxRuns) return;
        BotMove move{0, aim.degrees, aim.strength, -1};
        const Flight probe = Probe(from, move);
        LogProbe(move, probe);
        Consider(from, move, probe);
        for (const Flight::Chance& c : TapMoments(probe)) {
            if (runs_ >= options_.maxRuns) return;
            BotMove tapped = move;
            tapped.tapAfter = std::max(1, c.afterRelease);
            Consider(from, tapped, Fly(from, tapped));
        }
    }
}

// The first run: where the goal is, where the bird clings at the start, how far the
// joystick pulls. False (said in the log) when the level cannot be played at all.
bool LevelBot::Begin(State& root) {
    root.touches = {{kStartTapFrame, PointerPhase::Down, BotMove::kPress},
                    {kStartTapFrame + 1, PointerPhase::Up, BotMove::kPress}};
    GameRun run({options_.level, options_.assetsPath, options_.dataPath, options_.overlayPath});
    if (!run.ok()) {
        Log("level " + std::to_string(options_.level) + ": " + run.error());
        return false;
    }
    for (const Replay::Touch& t : root.touches) run.Touch(t.frame, t.phase, t.position);
    while (run.frame() < kFirstMoveFrame - 1) run.Frame();
    if (!run.bird() || !LevelHandler::LoadedLevel || !LevelHandler::LoadedLevel->Goal()) {
        Log("level " + std::to_string(options_.level) + ": no bird or no goal at the start");
        return false;
    }
    goal_ = LevelHandler::LoadedLevel->Goal()->transform()->position();
    root.position = run.bird()->transform()->position();
    root.remaining = Remaining(root.position);
    if (KelJoystick::instance && KelJoystick::instance->maxRadius > 0)
        joystickRadius_ = KelJoystick::instance->maxRadius;
    return true;
}

// The open state with the least throws so far plus throws still to go; -1 when none
// could still beat the best win.
int LevelBot::PickOpen() const {
    int pick = -1;
    float bestScore = 0;
    for (size_t i = 0; i < states_.size(); ++i) {
        if (expanded_[i]) continue;
        const State& s = states_[i];
        if (best_.won && s.flings + 1 >= best_.flings) continue;
        const float score = s.flings + s.remaining / kReachPerFling;
        if (pick < 0 || score < bestScore) pick = static_cast<int>(i), bestScore = score;
    }
    return pick;
}

// Keeps, of the clings from `firstNew` on, only those in places not reached before with
// as few throws.
void LevelBot::KeepNewClings(size_t firstNew) {
    std::vector<State> fresh(std::make_move_iterator(states_.begin() + static_cast<std::ptrdiff_t>(firstNew)),
                             std::make_move_iterator(states_.end()));
    states_.resize(firstNew);
    for (State& s : fresh) {
        auto [it, inserted] = seen_.try_emplace(Cell(s.position), static_cast<int>(states_.size()));
        if (!inserted && states_[it->second].flings <= s.flings) continue;
        it->second = static_cast<int>(states_.size());
        states_.push_back(std::move(s));
        expanded_.push_back(false);
    }
}

LevelBot::Result LevelBot::Search() {
    const auto started = std::chrono::steady_clock::now();
    best_ = {};
    states_.clear();
    expanded_.clear();
    seen_.clear();
    runs_ = 0;
    State root;
    if (!Begin(root)) return best_;
    seen_[Cell(root.position)] = 0;
    states_.push_back(root);
    expanded_.push_back(false);

    int budget = options_.maxRuns;
    while (runs_ < budget) {
        const int pick = PickOpen();
        if (pick < 0) break;
        expanded_[pick] = true;
        const State from = states_[pick];
        char line[160];
        std::snprintf(line, sizeof line, "state %d: %d throws, at (%.1f, %.1f, %.1f), %.1f from the goal", pick,
                      from.flings, from.position.x, from.position.y, from.position.z, from.remaining);
        Log(line);
        const size_t before = states_.size();
        const bool hadWin = best_.won;
        Expand(from);
        if (!hadWin && best_.won) budget = std::min(options_.maxRuns, runs_ + options_.polishRuns);
        KeepNewClings(before);
    }

    best_.runs = runs_;
    best_.states = static_cast<int>(states_.size());
    best_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    best_.replay.version = Application::version();
    best_.replay.level = options_.level;
    best_.replay.frameTime = 1.0f / 60.0f;
    // No wall time in the file: remade from an unchanged level, the replay stays byte for byte.
    if (best_.won) best_.replay.notes.push_back("Found by the level bot: " + best_.Summary(false));
    return best_;
}

std::string LevelBot::Result::Summary(bool withWallTime) const {
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "%s; %d throws, %d taps, %.2f s of game time; %d states tried (games run), %d clings reached",
                  won ? "won" : "not won", flings, taps, winFrame / 60.0, runs, states);
    std::string text = buf;
    if (withWallTime) {
        std::snprintf(buf, sizeof buf, ", %.1f s of wall time", wallSeconds);
        text += buf;
    }
    return text;
}

}  // namespace tb::game
