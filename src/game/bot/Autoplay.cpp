#include "game/bot/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

#include "game/bot/CommittedReplays.h"
#include "game/bot/GameRun.h"
#include "game/bot/LevelBot.h"
#include "game/core/KelPlayerData.h"
#include "platform/core/Mathf.h"
#include "platform/core/Replay.h"

namespace tb::game {
namespace {

// A fling is a press that drags before it lets go; a press let go where it went down is a tap.
int CountFlings(const Replay& replay) {
    int flings = 0;
    bool dragged = false;
    for (const Replay::Touch& t : replay.touches) {
        if (t.phase == PointerPhase::Down) dragged = false;
        if (t.phase == PointerPhase::Move) dragged = true;
        if (t.phase == PointerPhase::Up && dragged) ++flings;
    }
    return flings;
}

}  // namespace

Autoplay::Row Autoplay::PlayLevel(int level) {
    const auto started = std::chrono::steady_clock::now();
    const GameRun::Options runOptions{level, options_.assetsPath, options_.dataPath, options_.overlayPath};
    Row row;
    row.level = level;
    auto playIn = [&](GameRun& run, const Replay& replay) {
        row.levelName = run.ok() ? run.levelName() : "(" + run.error() + ")";
        if (!run.ok()) return false;
        run.Play(replay);
        row.won = run.RunToEnd(replay.lastFrame() + GameRun::kReplayGrace);
        row.flings = CountFlings(replay);
        row.coins = run.coins();
        row.eggs = run.eggs();
        row.gameSeconds = run.gameTime();
        return row.won;
    };
    auto play = [&](const Replay& replay) {
        GameRun run(runOptions);
        return playIn(run, replay);
    };
    row.source = "replay";
    bool won = false;
    {
        // The replay is found where the run's assets are; asking which template the level
        // repeats changes nothing in the run.
        GameRun run(runOptions);
        if (std::optional<Replay> replay = CommittedReplays::For(level)) won = playIn(run, *replay);
    }
    if (!won) {
        row.source = "bot";
        LevelBot::Options bo;
        bo.level = level;
        bo.assetsPath = options_.assetsPath;
        bo.dataPath = options_.dataPath;
        bo.overlayPath = options_.overlayPath;
        LevelBot::Result found = LevelBot(bo).Search();
        if (found.won)
            play(found.replay);
        else
            row.won = false;
    }
    row.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return row;
}

int Autoplay::Run() {
    auto print = [&](const std::string& line) {
        if (options_.print) options_.print(line);
    };
    print(Header());
    int notWon = 0;
    // Counted so that the last level is never beyond the highest level number, and
    // the loop's counter never steps past the integer limit.
    const int last = std::min(Mathf::SaturatingAdd(options_.first, static_cast<int64_t>(options_.count) - 1),
                              KelPlayerData::kMaxLevel);
    for (int level = options_.first;; ++level) {
        const Row row = PlayLevel(level);
        if (!row.won) ++notWon;
        print(Format(row));
        if (level >= last) break;
    }
    return notWon;
}

std::string Autoplay::Header() {
    return "level  template      flings  coins  eggs  result  game time  wall time  played by";
}

std::string Autoplay::Format(const Row& row) {
    char buf[200];
    std::snprintf(buf, sizeof buf, "%5d  %-12s  %6d  %5d  %4d  %-6s  %8.2fs  %8.3fs  %s", row.level,
                  row.levelName.c_str(), row.flings, row.coins, row.eggs, row.won ? "won" : "lost", row.gameSeconds,
                  row.wallSeconds, row.source.c_str());
    return buf;
}

}  // namespace tb::game
