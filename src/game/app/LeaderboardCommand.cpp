/*
 * Separates the board option and its two scores from the other arguments, which go to the engine's
 * own option parser. Bad input ends the run before an engine is created. From then on a log sink
 * notes errors while the table is built as text, and standard output gets that text only if no
 * error was logged.
 */
#include "game/app/LeaderboardCommand.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "game/leaderboard/LeaderboardDB.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/LaunchOptions.h"

namespace tb::game {
namespace {

constexpr std::string_view kOption = "--leaderboard";

// The number must fill the whole text: "12" passes, while "12a", an empty text and a value beyond
// 32 bits fail.
bool ParseScore(const char* text, int32_t& out) {
    const std::string_view s = text;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

bool LeaderboardCommand::Asked(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        if (argv[i] == kOption) return true;
    return false;
}

int LeaderboardCommand::Run(int argc, const char* const* argv) {
    // The two scores follow the option; everything else is an ordinary engine option.
    std::vector<const char*> rest{argv[0]};
    int32_t from = 0, to = 0;
    bool scores = false;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] != kOption) {
            rest.push_back(argv[i]);
            continue;
        }
        // The bound is tested first so that a missing score is not read: with argc 4 and the
        // option at 1, i + 2 is 3 and both scores exist. Both places are skipped even when parsing
        // fails, since the usage message then ends the run.
        scores = i + 2 < argc && ParseScore(argv[i + 1], from) && ParseScore(argv[i + 2], to);
        i += 2;
    }
    LaunchOptions options;
    std::optional<std::string> error = LaunchOptions::Parse(static_cast<int>(rest.size()), rest.data(), options, {}, {});
    if (!scores || error) {
        std::fprintf(stderr, "%s%susage: towerbird --leaderboard FROM TO [--data-dir DIR] [--assets DIR]\n",
                     error ? error->c_str() : "--leaderboard takes two whole-number scores", "\n");
        return 2;
    }
    EngineOptions eo;
    eo.assetsPath = options.assetsDir;
    eo.dataPath = options.dataDir;
    Engine engine(eo);
    // The board's own log lines would bury the table; its errors still go to stderr.
    Debug::SetConsoleEnabled(false);
    bool failed = false;
    // The sink refers to a local of this call, so it has to be removed before Run returns.
    const int sink = Debug::AddSink([&](LogLevel level, std::string_view line) {
        if (level != LogLevel::Error) return;
        failed = true;
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    LeaderboardDB db;
    const std::string table = LeaderboardDB::GetLeaderboard(from, to).ToString();
    Debug::RemoveSink(sink);
    LeaderboardDB::leaderboardDB.reset();
    if (failed) return 1;
    std::printf("%s\n", table.c_str());
    return 0;
}

}  // namespace tb::game
