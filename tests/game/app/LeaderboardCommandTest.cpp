#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/GameBinary.h"
#include "support/TempDir.h"

namespace tb::game {
namespace {

int Lines(const std::string& text, const std::string& start) {
    int n = 0;
    for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) ++n;
    return n;
}

TEST(LeaderboardCommand, PrintsTheSliceOfTheWritableCopyMadeFromThePackage) {
    test::TempDir data;
    std::string out;
    ASSERT_EQ(test::RunGameBinary("--leaderboard 0 100 --data-dir " + data.path().string(), out), 0) << out;
    // A new player's first hundred points pass more than 48 players: the slice is cut.
    EXPECT_EQ(out.rfind("\nfromIndex: 48--> toIndex: 8\n" + std::string(59, '-') + "\n 0:  #", 0), 0u) << out;
    EXPECT_EQ(Lines(out, "\n "), 51) << out;
    EXPECT_NE(out.find("\n 50:  #"), std::string::npos);
    EXPECT_EQ(Lines(out, std::string(59, '-')), 2);
    EXPECT_TRUE(std::filesystem::exists(data.path() / "LeaderboardDB.db"));

    // The same slice again, from the copy now in the data folder.
    std::string again;
    ASSERT_EQ(test::RunGameBinary("--leaderboard 0 100 --data-dir " + data.path().string(), again), 0) << again;
    EXPECT_EQ(again, out);
}

TEST(LeaderboardCommand, RefusesWhatIsNotTwoScoresAndReportsABrokenDatabase) {
    test::TempDir data;
    std::string out;
    for (const char* args : {"--leaderboard 5", "--leaderboard 5 x", "--leaderboard 1 2 --bogus"}) {
        out.clear();
        EXPECT_EQ(test::RunGameBinary(std::string(args) + " --data-dir " + data.path().string(), out), 2) << args;
        EXPECT_NE(out.find("usage: towerbird --leaderboard FROM TO"), std::string::npos) << out;
    }
    // A writable copy without the table (a good database, so it stays): a clear error.
    std::ofstream(data.path() / "LeaderboardDB.db", std::ios::binary) << "";
    out.clear();
    EXPECT_EQ(test::RunGameBinary("--leaderboard 1 2 --assets /nonexistent --data-dir " + data.path().string(), out), 1);
    EXPECT_NE(out.find("no such table: Player"), std::string::npos) << out;
}

}  // namespace
}  // namespace tb::game
