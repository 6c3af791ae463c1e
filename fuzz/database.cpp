// The leaderboard's database, whatever the file holds: once as the writable copy in the
// data folder beside the real packaged one, once as the packaged file with no writable
// copy yet. Each time the board is set up as the leaderboard screen does when it starts,
// then asked what the game asks of it (the slice around a score, a place, the drift of
// the invented players' scores), and every row is turned into what a cell shows.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "game/leaderboard/LeaderboardCell.h"
#include "game/leaderboard/LeaderboardDB.h"
#include "game/leaderboard/MyExtensions.h"
#include "platform/core/Application.h"

namespace {

namespace fs = std::filesystem;
using tb::game::LeaderboardDB;

// The board's file and everything SQLite or the set-aside left beside it.
void RemoveBoardFiles(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().filename().string().rfind(LeaderboardDB::leaderboardDBFileName, 0) == 0) fs::remove(e.path(), ec);
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the leaderboard screen shows, for a few counts from an old score to a new one.
void AskTheBoard() {
    struct Count {
        int32_t from, to;
    };
    for (const Count c : {Count{0, 0}, Count{1200, 4800}, Count{20000, 61000}, Count{-5, 2147483647}}) {
        const LeaderboardDB::LeaderboardData data = LeaderboardDB::GetLeaderboard(c.from, c.to);
        (void)data.ToString();
        for (const LeaderboardDB::Player& p : data.playerList) {
            (void)tb::game::MyExtensions::ToDisplayName(p.username, tb::game::LeaderboardCell::kNameCharacters);
            (void)tb::game::MyExtensions::ToScore(p.score);
            (void)tb::game::MyExtensions::ToRank(p.place);
            (void)tb::game::LeaderboardCell::FlagOf(p.country);
        }
    }
    (void)LeaderboardDB::GetLeaderboardPlace(3000);
    LeaderboardDB::IncrementFakeScores(1, 100);
    LeaderboardDB::IncrementFakeScores(3, 50000);
    (void)LeaderboardDB::GetLeaderboard(100, 60000);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tb::fuzz::SharedEngine();
    const fs::path writable = tb::Application::persistentDataPath() / LeaderboardDB::leaderboardDBFileName;
    const fs::path packaged = tb::fuzz::Scratch() / "overlay" / LeaderboardDB::leaderboardDBFileName;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // The writable copy, found at start beside the real package.
    RemoveBoardFiles(writable.parent_path());
    RemoveBoardFiles(packaged.parent_path());
    fs::create_directories(writable.parent_path());
    tb::fuzz::WriteFile(writable, {data, size});
    { LeaderboardDB board; }
    // A copy given up is kept aside as it was (with whatever SQLite made beside it), and
    // the board is the package's (asked nothing here: that is the same board each time).
    int aside = 0;
    for (const auto& e : fs::directory_iterator(writable.parent_path()))
        if (const std::string name = e.path().filename().string();
            name.find(".corrupt-") != std::string::npos && !name.ends_with("-journal") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            ++aside;
            if (ReadAll(e.path()) != bytes) tb::fuzz::Broken("the copy set aside is not the file as it was");
        }
    if (aside > 1) tb::fuzz::Broken("one broken copy was set aside more than once");
    if (aside == 0) AskTheBoard();
    LeaderboardDB::leaderboardDB.reset();

    // The packaged file, copied in at the first start.
    RemoveBoardFiles(writable.parent_path());
    tb::fuzz::WriteFile(packaged, {data, size});
    { LeaderboardDB board; }
    AskTheBoard();
    LeaderboardDB::leaderboardDB.reset();
    RemoveBoardFiles(packaged.parent_path());
    return 0;
}
