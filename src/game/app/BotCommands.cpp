/*
 * Turns launch options into a level search or an autoplay run, and the outcome into an exit code.
 * Both commands check their numbers first and return 2 with a message on stderr before any run
 * starts. They then play against a scratch data folder, with the engine's console log off, and
 * delete the folder afterwards. Code 1 means that a level was not won or that the replay could not
 * be written.
 */
#include "game/app/BotCommands.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "game/bot/Autoplay.h"
#include "game/bot/LevelBot.h"
#include "game/core/KelPlayerData.h"
#include "platform/core/Debug.h"
#include "platform/core/LaunchOptions.h"
#include "platform/core/Resources.h"

namespace tb::game {
namespace {

// The process id keeps two commands running at once out of each other's data, and the word passed
// in tells the two kinds apart.
std::filesystem::path ScratchFolder(const char* what) {
    return std::filesystem::temp_directory_path() / ("towerbird-" + std::string(what) + "-" + std::to_string(getpid()));
}

}  // namespace

int RunBotCommand(const LaunchOptions& options) {
    const int level = options.PositiveNumber("bot", 1, KelPlayerData::kMaxLevel);
    if (level < 1) {
        std::fprintf(stderr, "--bot takes a level number from 1 to %d\n", KelPlayerData::kMaxLevel);
        return 2;
    }
    // The limit falls back to the bot's own default, so the number lives in one place.
    const int runs = options.PositiveNumber("max-runs", LevelBot::Options{}.maxRuns);
    if (runs < 1) {
        std::fprintf(stderr, "--max-runs takes a number of runs from 1\n");
        return 2;
    }
    LevelBot::Options bo;
    bo.level = level;
    bo.assetsPath = options.assetsDir;
    bo.dataPath = ScratchFolder("bot");
    bo.overlayPath = Resources::overlay();
    bo.maxRuns = runs;
    if (options.extra.count("verbose")) bo.log = [](const std::string& line) { std::printf("  %s\n", line.c_str()); };
    // Thousands of runs: their logs would bury the bot's own lines.
    Debug::SetConsoleEnabled(false);
    LevelBot bot(bo);
    LevelBot::Result result = bot.Search();
    std::error_code ec;
    std::filesystem::remove_all(bo.dataPath, ec);
    std::printf("level %d: %s\n", level, result.Summary().c_str());
    // Without a win there is no replay worth keeping, so an existing file is left untouched.
    if (!result.won) return 1;
    for (const BotMove& m : result.moves) std::printf("  %s\n", m.ToString().c_str());
    auto out = options.extra.find("out");
    const std::filesystem::path assets =
        options.assetsDir.empty() ? std::filesystem::path("assets") : options.assetsDir;
    // With no output option and no assets folder given, level 7 goes to
    // assets/Replays/Level7.replay.
    const std::string file = out != options.extra.end()
                                 ? out->second
                                 : (assets / ("Replays/Level" + std::to_string(level) + ".replay")).string();
    std::string error;
    if (!result.replay.Save(file, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("  written to %s\n", file.c_str());
    return 0;
}

int RunAutoplayCommand(const LaunchOptions& options) {
    const int count = options.PositiveNumber("autoplay", 1);
    const int first = options.PositiveNumber("level", 1, KelPlayerData::kMaxLevel);
    if (count < 1 || first < 1) {
        std::fprintf(stderr, "--autoplay takes a number from 1 and --level a level number from 1 to %d\n",
                     KelPlayerData::kMaxLevel);
        return 2;
    }
    Autoplay::Options ao;
    ao.first = first;
    ao.count = count;
    ao.assetsPath = options.assetsDir;
    ao.dataPath = ScratchFolder("autoplay");
    ao.overlayPath = Resources::overlay();
    ao.print = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        // Flushed line by line, so progress shows at once even when the output goes to a pipe or a
        // file.
        std::fflush(stdout);
    };
    Debug::SetConsoleEnabled(false);
    const int notWon = Autoplay(ao).Run();
    std::error_code ec;
    std::filesystem::remove_all(ao.dataPath, ec);
    return notWon == 0 ? 0 : 1;
}

}  // namespace tb::game
