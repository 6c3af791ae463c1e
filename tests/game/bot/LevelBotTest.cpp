#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "ReplayFixture.h"
#include "game/bot/Autoplay.h"
#include "game/bot/GameRun.h"
#include "game/bot/LevelBot.h"
#include "game/core/KelPlayerData.h"
#include "game/core/LevelData.h"
#include "platform/core/Replay.h"
#include "platform/core/Resources.h"
#include "support/GameBinary.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tb::game {
namespace {

const std::string kFixtures = std::string(TB_SOURCE_DIR) + "/tests/game/bot/fixtures";

class Bot : public ReplayFixture {
protected:
    void TearDown() override { Resources::SetOverlay({}); }

    // Plays a replay from a fresh start for as long as the launcher would.
    uint64_t PlayToTheEnd(const Replay& replay) {
        GameRun run(Run(replay.level));
        EXPECT_TRUE(run.ok()) << run.error();
        run.Play(replay);
        while (run.frame() < replay.lastFrame() + GameRun::kReplayGrace) run.Frame();
        EXPECT_TRUE(run.won());
        return run.Hash();
    }
};

// Every level of the game is proven winnable by its committed replay: a change to a
// level (or to the bird) that breaks one fails here with the level's name.
TEST_F(Bot, EveryLevelsCommittedReplayReachesTheGoal) {
    int levels = 0;
    {
        GameRun first(Run(1));
        ASSERT_TRUE(first.ok()) << first.error();
        const LevelData* list = Resources::Load<LevelData>("Levels/LevelData");
        ASSERT_NE(list, nullptr);
        levels = static_cast<int>(list->assetsPath.size());
    }
    ASSERT_GE(levels, 20);
    for (int level = 1; level <= levels; ++level) {
        const Replay replay = CommittedReplay(level);
        GameRun run(Run(level));
        ASSERT_TRUE(run.ok()) << run.error();
        const std::string name = run.levelName();
        EXPECT_EQ(replay.level, level) << name;
        run.Play(replay);
        EXPECT_TRUE(run.RunToEnd(replay.lastFrame() + GameRun::kReplayGrace))
            << "level " << level << " (" << name << "): its replay no longer reaches the goal; "
            << "make a new one with towerbird --bot " << level;
    }
}

// Every committed replay ends on the hash recorded beside it, so a change that should
// leave the game alone (a refactor, a faster path) proves it did, bit for bit.
TEST_F(Bot, EveryCommittedReplayEndsOnItsRecordedHash) {
    std::ifstream in(kAssets + "/Replays/EndHashes.txt");
    ASSERT_TRUE(in) << "assets/Replays/EndHashes.txt is missing";
    std::string name, hash;
    int checked = 0;
    while (in >> name) {
        if (name.starts_with("#")) {
            std::getline(in, hash);
            continue;
        }
        in >> hash;
        const Replay replay = CommittedReplay(std::stoi(name.substr(5)));
        char actual[32];
        std::snprintf(actual, sizeof actual, "%016llx", static_cast<unsigned long long>(PlayToTheEnd(replay)));
        EXPECT_EQ(actual, hash) << name << " no longer ends where it did; if the change is meant to move the "
                                << "game, write the new hash into assets/Replays/EndHashes.txt and say why";
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// The same touches end in the same place, bit for bit: twice in this process, and in the
// game binary as a second process.
TEST_F(Bot, TheSameReplayEndsWithTheSameHashInThisProcessAndAnother) {
    const int level = 8;  // crushers and moving parts: time-dependent, the hardest case
    const Replay replay = CommittedReplay(level);
    const uint64_t first = PlayToTheEnd(replay);
    EXPECT_EQ(PlayToTheEnd(replay), first);

    test::TempDir other;
    std::string out;
    ASSERT_EQ(
        test::RunGameBinary("--replay " + kAssets + "/Replays/Level8.replay --data-dir " + other.path().string(), out),
        0)
        << out;
    char expected[32];
    std::snprintf(expected, sizeof expected, "hash %016llx", static_cast<unsigned long long>(first));
    EXPECT_NE(out.find(expected), std::string::npos) << "expected " << expected << " in\n" << out;
}

// On small levels the bot finds a win within a bounded number of games, and what it
// found wins again when played back.
TEST_F(Bot, FindsTheWinOfSmallLevels) {
    struct Case {
        int level;
        const char* name;
        int maxFlings;
        int minTaps;
    };
    const Case cases[] = {
        {1, "OneFling: the goal straight above the start", 1, 0},
        {2, "CornerAndTap: metal above, round the corner, cling, up", 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelBot::Options o;
        o.level = c.level;
        o.assetsPath = kAssets;
        o.dataPath = data.path();
        o.overlayPath = kFixtures;
        o.maxRuns = 400;
        const LevelBot::Result result = LevelBot(o).Search();
        ASSERT_TRUE(result.won) << result.Summary();
        EXPECT_LE(result.runs, o.maxRuns);
        EXPECT_LE(result.flings, c.maxFlings) << result.Summary();
        EXPECT_GE(result.taps, c.minTaps) << result.Summary();
        EXPECT_EQ(result.replay.level, c.level);

        GameRun again(Run(c.level, kFixtures));
        again.Play(result.replay);
        EXPECT_TRUE(again.RunToEnd(result.replay.lastFrame() + GameRun::kReplayGrace));
        EXPECT_EQ(again.frame(), result.winFrame) << "the replay wins at the frame the search saw";
    }
}

// A search depends on nothing a run before it left behind: two searches in one process,
// in either order, find exactly what each finds in a process of its own.
TEST_F(Bot, TwoSearchesInOneProcessFindWhatFreshProcessesFind) {
    auto search = [&](int level) {
        LevelBot::Options o;
        o.level = level;
        o.assetsPath = kAssets;
        o.dataPath = data.path();
        o.overlayPath = kFixtures;
        o.maxRuns = 400;
        return LevelBot(o).Search().replay;
    };
    auto fresh = [&](int level) {
        test::TempDir out;
        const std::filesystem::path file = out.path() / "found.replay";
        std::string said;
        EXPECT_EQ(test::RunGameBinary("--bot " + std::to_string(level) + " --max-runs 400 --levels " + kFixtures +
                                          " --out " + file.string() + " --data-dir " + out.path().string(),
                                      said),
                  0)
            << said;
        std::string error;
        std::optional<Replay> replay = Replay::Load(file, error);
        EXPECT_TRUE(replay) << error << "\n" << said;
        return replay.value_or(Replay{});
    };
    const Replay alone[] = {fresh(1), fresh(2)};
    // A run that stops mid-drag, as a search's last game may: the joystick still pulled,
    // the session's counters and the generator wherever play left them.
    auto abandonMidDrag = [&] {
        GameRun run(Run(2, kFixtures));
        run.Touch(2, PointerPhase::Down, {270, 300});
        run.Touch(3, PointerPhase::Move, {200, 150});
        for (int i = 0; i < 10; ++i) run.Frame();
    };
    for (const auto& order : {std::pair{1, 2}, std::pair{2, 1}}) {
        const Replay first = search(order.first);
        abandonMidDrag();
        const Replay second = search(order.second);
        EXPECT_EQ(first.touches, alone[order.first - 1].touches) << "level " << order.first << " searched first";
        EXPECT_EQ(second.touches, alone[order.second - 1].touches)
            << "level " << order.second << " searched after level " << order.first;
    }
}

// A level that cannot be built is reported, not searched.
TEST_F(Bot, ALevelThatCannotBeBuiltIsReported) {
    LevelBot::Options o;
    o.level = 1;
    o.assetsPath = kAssets;
    o.dataPath = data.path();
    test::TempDir broken;
    std::filesystem::create_directories(broken.path() / "Levels/Prefabs");
    std::ofstream(broken.path() / "Levels/LevelData.json")
        << R"({"type": "LevelData", "assetsPath": ["Levels/Prefabs/Empty"]})";
    std::ofstream(broken.path() / "Levels/Prefabs/Empty.json") << R"({"name": "Empty", "components": []})";
    o.overlayPath = broken.path();
    std::string said;
    o.log = [&](const std::string& line) { said += line + "\n"; };
    const LevelBot::Result result = LevelBot(o).Search();
    EXPECT_FALSE(result.won);
    EXPECT_LE(result.runs, 1);
    EXPECT_NE(said.find("could not be built"), std::string::npos) << said;
}

}  // namespace
}  // namespace tb::game

namespace tb::game {
namespace {

using AutoplayRun = ReplayFixture;

// Autoplay plays each level with its replay; past the levels that have their own, with
// the replay of the level whose template it repeats; and says so on its line.
TEST_F(AutoplayRun, PlaysEachLevelWithTheReplayOfItsTemplate) {
    Autoplay::Options o;
    o.assetsPath = kAssets;
    o.dataPath = data.path();
    Autoplay autoplay(o);
    struct Case {
        int level;
        const char* levelName;
    };
    for (const Case& c : {Case{1, "Level1"}, Case{21, "Level16"}, Case{24, "Level8"}}) {
        SCOPED_TRACE(c.level);
        const Autoplay::Row row = autoplay.PlayLevel(c.level);
        EXPECT_TRUE(row.won);
        EXPECT_EQ(row.source, "replay");
        EXPECT_EQ(row.levelName, c.levelName);
        EXPECT_GT(row.flings, 0);
        EXPECT_GT(row.gameSeconds, 1.0f);
        const std::string line = Autoplay::Format(row);
        EXPECT_NE(line.find(c.levelName), std::string::npos) << line;
        EXPECT_NE(line.find("won"), std::string::npos) << line;
    }
}

// "--autoplay 2147483647" from one of the last levels: the count runs up to the highest
// level number and stops there, without counting past the integer limit.
TEST_F(AutoplayRun, ACountToTheIntegerLimitEndsAtTheHighestLevel) {
    Autoplay::Options o;
    o.assetsPath = kAssets;
    o.dataPath = data.path();
    o.first = KelPlayerData::kMaxLevel - 1;
    o.count = std::numeric_limits<int>::max();
    std::vector<std::string> lines;
    o.print = [&lines](const std::string& line) { lines.push_back(line); };
    EXPECT_EQ(Autoplay(o).Run(), 0);
    ASSERT_EQ(lines.size(), 3u) << "the header and a line for each of the two levels";
    EXPECT_EQ(lines[1].rfind(std::to_string(KelPlayerData::kMaxLevel - 1) + " ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind(std::to_string(KelPlayerData::kMaxLevel) + " ", 0), 0u) << lines[2];
}

}  // namespace
}  // namespace tb::game
