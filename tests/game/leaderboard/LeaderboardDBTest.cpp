/*
 * Drives LeaderboardDB against real SQLite files in temporary folders and checks both its answers
 * and the state it leaves on disk. Most board tests package a small made-up Player table, let the
 * set-up copy it to the writable folder, then call the static query or drift functions and compare
 * places, scores, log lines or file bytes. The recovery tests damage the writable copy between two
 * set-ups, and first reset the shared leaderboardDB so that its connection does not hold the file.
 * One test reads the shipped database directly, and the last two check how numbers and names are
 * formatted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "BoardFixture.h"
#include "game/leaderboard/MyExtensions.h"
#include "platform/core/Application.h"

namespace tb::game {
namespace {

namespace fs = std::filesystem;
using Data = LeaderboardDB::LeaderboardData;

// Constructing a LeaderboardDB is what sets the board up, so SetUpBoard needs only a short-lived
// local; the tests then go through the static functions and the static leaderboardDB. A board has
// to be packaged before SetUpBoard runs, since that is when it is copied.
class Boards : public BoardFixture {
protected:
    // The writable copy set up from the package, as the leaderboard screen does.
    void SetUpBoard() { LeaderboardDB db; }

    // 200 players at 20000, 19900, ... 100: a score of 20000 - 100 k - 50 has k + 1 above.
    void PackageLadder() { Package(Descending(200, 20000, 100)); }
    // The 50 puts the score midway between two rungs, so no player ties with it. WithAbove(7) is
    // 20000 - 600 - 50 = 19350, with the seven players from 20000 down to 19400 above it.
    static int WithAbove(int rows) { return 20000 - 100 * (rows - 1) - 50; }
};

// Two rules on the input pair: a score below 1 counts as 1, and a new score below the old one
// counts as the old one. The pair -7, -9 breaks both at once and still ends as 1, 1.
TEST_F(Boards, ScoresBelowOneAndFallingScoresAreAdjusted) {
    PackageLadder();
    SetUpBoard();
    // An ASSERT inside the lambda leaves only the lambda, so a mismatch in one pair does not stop
    // the later comparisons. The equal sizes are asserted first because the loop indexes both
    // lists by the length of one.
    auto same = [](const Data& a, const Data& b) {
        ASSERT_EQ(a.fromIndex, b.fromIndex);
        ASSERT_EQ(a.toIndex, b.toIndex);
        ASSERT_EQ(a.playerList.size(), b.playerList.size());
        for (size_t i = 0; i < a.playerList.size(); ++i) EXPECT_EQ(a.playerList[i].place, b.playerList[i].place);
    };
    same(LeaderboardDB::GetLeaderboard(0, 0), LeaderboardDB::GetLeaderboard(1, 1));
    same(LeaderboardDB::GetLeaderboard(-7, -9), LeaderboardDB::GetLeaderboard(1, 1));
    const Data falling = LeaderboardDB::GetLeaderboard(500, 300);
    same(falling, LeaderboardDB::GetLeaderboard(500, 500));
    EXPECT_EQ(falling.fromIndex, falling.toIndex);
}

TEST_F(Boards, TheSliceKeepsTheNewPlaceNinthAndThreeRowsBelowTheOld) {
    PackageLadder();
    SetUpBoard();
    struct Case {
        int aboveOld, aboveNew;
        int offset, fromIndex, toIndex;
        size_t rows;
    };
    // The offset is the count above the new score less 8, but not below 0, and both indexes count
    // from it. With 30 and 20 above: offset 12, new index 8, old index 30 - 12 = 18, and 18 + 3 =
    // 21 rows. With 100 and 10 above, the old index would be 98 and the slice 101 rows, so it is
    // cut to 51 and the old index becomes 48.
    for (const Case c : {Case{7, 5, 0, 7, 5, 10}, Case{30, 20, 12, 18, 8, 21}, Case{100, 10, 2, 48, 8, 51},
                         Case{8, 8, 0, 8, 8, 11}}) {
        SCOPED_TRACE(testing::Message() << c.aboveOld << " above the old score, " << c.aboveNew << " above the new");
        const int oldScore = WithAbove(c.aboveOld), newScore = WithAbove(c.aboveNew);
        const Data d = LeaderboardDB::GetLeaderboard(oldScore, newScore);
        EXPECT_EQ(d.fromIndex, c.fromIndex);
        EXPECT_EQ(d.toIndex, c.toIndex);
        ASSERT_EQ(d.playerList.size(), c.rows);
        // The extra places come from the old score alone and are added to all rows alike, the new
        // place included, so the numbering has no jump within a slice.
        const int extra = LeaderboardDB::ExtraPlaces(oldScore);
        // Best first from the offset, numbered on from it behind the crowd below the table.
        EXPECT_EQ(d.playerList[0].score, 20000 - 100 * c.offset);
        for (size_t i = 0; i < d.playerList.size(); ++i) EXPECT_EQ(d.playerList[i].place, c.offset + int(i) + 1 + extra);
        EXPECT_EQ(d.playerList[d.toIndex].place, c.aboveNew + 1 + extra) << "the new place";
        // Together with the next check this pins the insertion point: the row at toIndex is not
        // above the new score and the row before it is. With 5 above, the new score is 19550,
        // between 19600 at index 4 and 19500 at index 5. At index 0 there is no row before it to
        // compare.
        EXPECT_LE(d.playerList[d.toIndex].score, newScore);
        if (d.toIndex > 0) {
            EXPECT_GT(d.playerList[d.toIndex - 1].score, newScore);
        }
    }
    // A slice cut at 51 rows keeps the old place three rows before its end.
    const Data cut = LeaderboardDB::GetLeaderboard(WithAbove(100), WithAbove(10));
    EXPECT_EQ(cut.fromIndex, int(cut.playerList.size()) - 3);
}

TEST_F(Boards, TheCrowdBelowTheTableShrinksToNothingAt45000) {
    struct Case {
        int score, extra;
    };
    // The extra places fall as the score rises and have already reached 0 at 44999, so nothing
    // jumps at 45000, and scores beyond it must not give a negative number.
    for (const Case c : {Case{1, 33326}, Case{4500, 11622}, Case{30000, 1}, Case{44999, 0}, Case{45000, 0}, Case{90000, 0}})
        EXPECT_EQ(LeaderboardDB::ExtraPlaces(c.score), c.extra) << c.score;
    PackageLadder();
    SetUpBoard();
    // The old score 0 is raised to 1 before the extra places are worked out, which gives the same
    // 33326 as the first case above.
    LeaderboardDB::GetLeaderboard(0, 10);
    EXPECT_TRUE(log.Contains("extraPlace:33326"));
}

TEST_F(Boards, APlaceCountsThePlayersAboveAndNoBoardAnswersFarBehind) {
    PackageLadder();
    SetUpBoard();
    EXPECT_EQ(LeaderboardDB::GetLeaderboardPlace(25000), 1);
    EXPECT_EQ(LeaderboardDB::GetLeaderboardPlace(20000), 1) << "equal is not above";
    EXPECT_EQ(LeaderboardDB::GetLeaderboardPlace(WithAbove(30)), 31);
    // All 200 players are above 0, which gives 201: unlike the rows of a slice, this place has no
    // extra places added.
    EXPECT_EQ(LeaderboardDB::GetLeaderboardPlace(0), 201);
    SqliteDatabase(writable()).Execute("DROP TABLE Player");
    // A failed count must not look like nobody above, which would give first place; the answer is
    // this fixed, very low place instead.
    EXPECT_EQ(LeaderboardDB::GetLeaderboardPlace(0), 1000001);
}

TEST_F(Boards, TheTextFormListsEveryRowWithGroupedNumbers) {
    Package({61234, 0});
    SetUpBoard();
    // One player is above 50000 and none above 70000, hence fromIndex 1 and toIndex 0. The slice
    // would run three rows past the old place, but ends at two because the table has no more.
    const Data d = LeaderboardDB::GetLeaderboard(50000, 70000);
    const std::string rule(59, '-');
    const std::string pad(18, ' ');  // the names are padded to 20 characters
    EXPECT_EQ(d.ToString(), "\nfromIndex: 1--> toIndex: 0\n" + rule + "\n 0:  #1. DE P1" + pad + " 61,234" +
                                "\n 1:  #2. DE P2" + pad + " 0" + "\n" + rule);
}

TEST_F(Boards, DriftAbove45000MovesOneDigitOfPlayersAbove35000ByLessThan5000) {
    std::vector<int> scores;
    // 133 of these players are above 50000 (from i = 267, score 50025), and 333 are above 35000
    // (from i = 67, score 35025), so each id digit has many players who may move.
    for (int i = 0; i < 400; ++i) scores.push_back(30000 + i * 75);  // 30000 .. 59925
    Package(scores);
    SetUpBoard();
    std::set<int> digits;
    for (int run = 0; run < 8; ++run) {
        const auto before = Scores();
        // Over a hundred players above: only the first step runs.
        LeaderboardDB::IncrementFakeScores(1, 50000);
        const auto after = Scores();
        ASSERT_EQ(before.size(), after.size());
        std::set<int64_t> moved;
        // Scores() orders by id and the drift adds no rows, so index i is the same player in both
        // lists. A change of 0 is skipped because the random step can itself be 0 for a player who
        // was picked.
        for (size_t i = 0; i < before.size(); ++i) {
            const int64_t change = after[i].second - before[i].second;
            if (change == 0) continue;
            EXPECT_GT(before[i].second, 35000) << "id " << before[i].first;
            // SQLite's RANDOM() is signed and % keeps the sign, so a step lies between -4999 and
            // 4999 and a player may fall as well as rise.
            EXPECT_LT(std::llabs(change), 5000);
            moved.insert(before[i].first % 10);
        }
        EXPECT_LE(moved.size(), 1u) << "one id digit at a time";
        if (!moved.empty()) digits.insert(int(*moved.begin()));
    }
    EXPECT_TRUE(log.Contains("UPDATE Player SET score = score + (RANDOM() % 5000) WHERE id % 10 = "));
    // The draw is random, so the check asks only for two different digits in eight runs. If all
    // ten digits are equally likely, eight equal draws come up once in ten million.
    EXPECT_GE(digits.size(), 2u) << "the digit is drawn anew each time";
}

TEST_F(Boards, ALeaderPullsTheTopFiveAway) {
    Package(Descending(50, 40000, 500));
    SetUpBoard();
    const auto before = Scores();
    // First, with nobody near: only the leaders move.
    LeaderboardDB::IncrementFakeScores(3, 44000);
    const auto after = Scores();
    int lines = 0;
    // rfind with position 0 matches only at the start of the line, and each match adds 1. The two
    // spaces before the closing quote are part of the logged text.
    for (const auto& line : log.lines()) lines += line.text.rfind("increment top 5 player:UPDATE Player SET score = score +  ", 0) == 0;
    EXPECT_EQ(lines, 5);
    // Descending gives the best score to id 1, so the first five entries by id are the top five.
    // Their step is never negative, unlike the drift by id digit.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_GE(after[i].second, before[i].second);
        EXPECT_LT(after[i].second - before[i].second, 1500) << "below 500 x 3 days";
    }
}

TEST_F(Boards, ASecondStartFindsTheWritableCopyAndKeepsTheDrift) {
    Package(Descending(300, 60000, 200));
    SetUpBoard();
    EXPECT_TRUE(LeaderboardDB::leaderboardDB->isNew);
    const auto packagedScores = Scores();
    for (int i = 0; i < 4; ++i) LeaderboardDB::IncrementFakeScores(1, 50000);
    const auto drifted = Scores();
    // Without this check the comparison after the relaunch would prove nothing, as a fresh copy of
    // the package would then equal the drifted one.
    ASSERT_NE(drifted, packagedScores);
    LeaderboardDB::leaderboardDB.reset();
    Relaunch();
    SetUpBoard();
    EXPECT_FALSE(LeaderboardDB::leaderboardDB->isNew);
    EXPECT_TRUE(log.Contains("LeaderboardDB.db: db was found in " + writable().string()));
    EXPECT_EQ(Scores(), drifted);
}

// What a crash, a full disk or another program may leave in the writable folder.
TEST_F(Boards, ABrokenWritableCopyIsSetAsideAndReplaced) {
    Package(Descending(120, 30000, 100));
    SetUpBoard();
    // Taken before any drift, so it holds the bytes of a fresh copy, and a replaced file can be
    // compared with it byte for byte.
    const std::string good = ReadFile(writable());
    struct Case {
        const char* what;
        std::string bytes;
    };
    for (const Case& c : {Case{"garbage", std::string(5000, 'x')}, Case{"truncated", good.substr(0, good.size() / 2)},
                          Case{"empty", ""}, Case{"header only", good.substr(0, 100)}}) {
        SCOPED_TRACE(c.what);
        // The order matters: close the connection, clear what the previous case set aside so that
        // the count below starts from none, and only then write the bad bytes.
        LeaderboardDB::leaderboardDB.reset();
        for (const auto& e : fs::directory_iterator(data.path()))
            if (e.path().string().find(".corrupt-") != std::string::npos) fs::remove(e.path());
        WriteFile(writable(), c.bytes);
        SetUpBoard();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "the writable copy " + writable().string() + " cannot be used"));
        EXPECT_EQ(ReadFile(writable()), good);
        int aside = 0;
        for (const auto& e : fs::directory_iterator(data.path()))
            if (e.path().string().find(".corrupt-") != std::string::npos) aside += ReadFile(e.path()) == c.bytes;
        EXPECT_EQ(aside, 1) << "the bad file is kept beside";
        // The fresh copy also has to answer queries: 100 players are above 20000 and 50 above
        // 25000, so the slice would have 61 rows and is cut to 51.
        EXPECT_EQ(LeaderboardDB::GetLeaderboard(20000, 25000).playerList.size(), 51u);
    }
    // A good copy without its table, too.
    LeaderboardDB::leaderboardDB.reset();
    // The file stays a valid SQLite database here, so a check of the file format alone would
    // accept it; set-up has to notice that Player is gone.
    SqliteDatabase(writable()).Execute("DROP TABLE Player");
    SetUpBoard();
    EXPECT_FALSE(LeaderboardDB::GetLeaderboard(100, 200).playerList.empty());
}

// A run stopped in the middle of a drift (the phone switched off) leaves the change's
// journal beside a file that is partly written: the change is rolled back, the drift
// before it kept, and nothing set aside.
TEST_F(Boards, ACopyStoppedInTheMiddleOfAChangeIsRolledBackNotSetAside) {
    Package(Descending(120, 30000, 100));
    SetUpBoard();
    LeaderboardDB::IncrementFakeScores(1, 50000);
    const auto drifted = Scores();
    LeaderboardDB::leaderboardDB.reset();
    const fs::path journal = writable().string() + "-journal";
    {
        // The files as they stand while a large change is half written.
        SqliteDatabase db(writable());
        // With a cache of two pages SQLite must write changed pages to the file before the commit,
        // which first puts their old contents in the journal. With the default cache the change
        // could stay in memory and the file untouched.
        ASSERT_EQ(db.Execute("PRAGMA cache_size = 2"), "");
        ASSERT_EQ(db.Execute("BEGIN"), "");
        ASSERT_EQ(db.Execute("UPDATE Player SET score = score + 7"), "");
        // The new ids run from 1001 to 4000, clear of the 120 players, and names of 120 characters
        // make the rows far larger than the cache.
        ASSERT_EQ(db.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                             "INSERT INTO Player SELECT i + 1000, hex(randomblob(60)), 'DE', i FROM n"),
                  "");
        ASSERT_TRUE(fs::exists(journal));
        // Both files are copied while the transaction is open, because closing the connection at
        // the end of the block rolls the change back and removes the journal.
        fs::copy_file(writable(), package.path() / "cut.db");
        fs::copy_file(journal, package.path() / "cut.db-journal");
    }
    ASSERT_GT(fs::file_size(package.path() / "cut.db"), ReadFile(packaged()).size()) << "the change reached the file";
    // SQLite finds a journal by the database's name plus "-journal", so both files take their
    // final names before set-up opens the copy and rolls it back.
    fs::rename(package.path() / "cut.db", writable());
    fs::rename(package.path() / "cut.db-journal", journal);
    SetUpBoard();
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "cannot be used"));
    EXPECT_FALSE(LeaderboardDB::leaderboardDB->isNew);
    EXPECT_EQ(Scores(), drifted);
    EXPECT_FALSE(fs::exists(journal));
    for (const auto& e : fs::directory_iterator(data.path()))
        EXPECT_EQ(e.path().string().find(".corrupt-"), std::string::npos) << e.path();
}

// A write-ahead log beside a broken copy belongs to it: it goes aside with the copy,
// where SQLite looks for it, and never meets the fresh one.
TEST_F(Boards, ACopySetAsideTakesItsLogWithIt) {
    Package(Descending(120, 30000, 100));
    SetUpBoard();
    const std::string good = ReadFile(writable());
    LeaderboardDB::leaderboardDB.reset();
    WriteFile(writable(), std::string(5000, 'x'));
    // From here on this name hides the fixture's log, so the rest of the test checks files only.
    const std::string log = "a write-ahead log of the broken copy";
    WriteFile(writable().string() + "-wal", log);
    SetUpBoard();
    EXPECT_EQ(ReadFile(writable()), good);
    EXPECT_FALSE(fs::exists(writable().string() + "-wal"));
    int logs = 0;
    for (const auto& e : fs::directory_iterator(data.path())) {
        const std::string name = e.path().string();
        if (name.find(".corrupt-") != std::string::npos && name.ends_with("-wal")) {
            ++logs;
            EXPECT_EQ(ReadFile(e.path()), log);
            // Dropping the four characters of "-wal" gives the name the set-aside copy must have,
            // since SQLite pairs the two by name.
            EXPECT_TRUE(fs::exists(name.substr(0, name.size() - 4))) << "beside its copy";
        }
    }
    EXPECT_EQ(logs, 1);
    EXPECT_EQ(LeaderboardDB::GetLeaderboard(20000, 25000).playerList.size(), 51u);
}

TEST_F(Boards, WithNothingToCopyEveryQueryFailsQuietlyAndTheFaultIsLoggedOnce) {
    // A game whose assets hold no database.
    engine.reset();
    EngineOptions o;
    o.dataPath = data.path();
    o.assetsPath = package.path();
    engine = std::make_unique<Engine>(o);
    // These bytes are not a database, and the package folder is empty, so set-up has nothing to
    // replace them with.
    WriteFile(writable(), std::string(3000, '\x7f'));
    SetUpBoard();
    EXPECT_TRUE(LeaderboardDB::GetLeaderboard(10, 20).playerList.empty());
    EXPECT_TRUE(LeaderboardDB::GetLeaderboard(0, 0).playerList.empty());
    EXPECT_EQ(LeaderboardDB::GetLeaderboardPlace(5), 1000001);
    LeaderboardDB::IncrementFakeScores(1, 100);
    int faults = 0;
    for (const auto& line : log.lines())
        faults += line.level == LogLevel::Error && line.text.find("cannot be read") != std::string::npos &&
                  line.text.find(writable().string()) != std::string::npos;
    // Several calls fail on the same file, yet only one line may name it as unreadable, so that
    // repeated queries do not flood the log.
    EXPECT_EQ(faults, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "MySQL error: "));

    // A missing package and no writable copy: the copy says so, and the empty file made
    // by the connection has no table.
    LeaderboardDB::leaderboardDB.reset();
    fs::remove(writable());
    SetUpBoard();
    EXPECT_TRUE(log.Contains("LeaderboardDB.db: Could not load DataBase from "));
    EXPECT_TRUE(LeaderboardDB::GetLeaderboard(10, 20).playerList.empty());
}

// A board that is no table but a view without end (a few hundred bytes do it): each
// question is stopped, the board stays empty, the fault is logged once with the file,
// and the game goes on.
TEST_F(Boards, ABoardThatWouldCountForEverIsStoppedAndSaysSo) {
    // The board is built by hand because Package makes a real table; the temporary connection
    // closes at the end of the statement, before the overlay is set and the file copied.
    ASSERT_EQ(SqliteDatabase(packaged()).Execute(
                  "CREATE VIEW Player AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                  "SELECT i AS id, 'P' || i AS username, 'DE' AS country, i AS score FROM n"),
              "");
    Resources::SetOverlay(package.path());
    SetUpBoard();
    EXPECT_TRUE(LeaderboardDB::GetLeaderboard(100, 200).playerList.empty());
    EXPECT_EQ(LeaderboardDB::GetLeaderboardPlace(5), 1000001);
    int faults = 0;
    for (const auto& line : log.lines())
        faults += line.level == LogLevel::Error && line.text.find(writable().string()) != std::string::npos &&
                  line.text.find("a statement was stopped after") != std::string::npos;
    // Both the slice and the place query run into the endless view, but the stop is reported once.
    EXPECT_EQ(faults, 1);
}

// The shipped board as content: thousands of players, a flag for every country, the
// best near 60000, and players on the first scores, so a beginner climbs from the start.
TEST_F(Boards, TheShippedBoardHasAFlagForEveryCountryAndPlayersAllTheWayDown) {
    SqliteDatabase db(Application::dataPath() / LeaderboardDB::leaderboardDBFileName);
    std::set<std::string> countries;
    int64_t players = 0, best = 0, low = 0;
    ASSERT_EQ(db.Query("SELECT country, score FROM Player", {}, [&](const SqliteDatabase::Row& r) {
        countries.insert(*r.Text("country"));
        const int64_t score = *r.Int("score");
        ++players;
        best = std::max(best, score);
        low += score <= 100;
    }), "");
    EXPECT_GE(players, 2000);
    EXPECT_GE(countries.size(), 24u);
    EXPECT_GT(best, 55000);
    EXPECT_LE(best, 60000);
    EXPECT_GE(low, 100) << "players on the first hundred points";
    // The country text is used as the file name of its flag, so a code in the table without a
    // matching picture fails here and is named in the message.
    for (const std::string& c : countries) EXPECT_FALSE(Resources::Locate("Flags/" + c, {".png"}).empty()) << c;
}

TEST(MyExtensions, NumbersAreGroupedInThreesWhateverTheLanguage) {
    // Rank 0 shows as a blank, while a score of 0 is shown as a digit. Ranks also end in a space,
    // which scores do not.
    EXPECT_EQ(MyExtensions::ToRank(0), " ");
    EXPECT_EQ(MyExtensions::ToRank(12345), "12,345 ");
    EXPECT_EQ(MyExtensions::ToScore(0), "0");
    EXPECT_EQ(MyExtensions::ToScore(1000), "1,000");
    EXPECT_EQ(MyExtensions::ToScore(999), "999");
    EXPECT_EQ(MyExtensions::ToScore(-1234567), "-1,234,567");
    // The magnitude of the smallest int does not fit in an int, so simply negating the value
    // before grouping would overflow.
    EXPECT_EQ(MyExtensions::ToScore(INT32_MIN), "-2,147,483,648");
}

TEST(MyExtensions, LongNamesAreCutWholeCharactersAtATime) {
    EXPECT_EQ(MyExtensions::ToDisplayName("Kora", 5), "Kora");
    // The limit counts characters, not bytes: this name has 7 characters in 12 bytes and stays
    // whole. In the next case the ellipsis comes on top of the limit of 3.
    EXPECT_EQ(MyExtensions::ToDisplayName("Ünal😀Öz", 7), "Ünal😀Öz");
    EXPECT_EQ(MyExtensions::ToDisplayName("😀😀😀😀😀😀", 3), "😀😀😀…");
    EXPECT_EQ(MyExtensions::ToDisplayName("two\nlines", 20), "two lines");
    // A lone first byte of a two-byte UTF-8 character becomes U+FFFD, the replacement character,
    // so the result is valid UTF-8.
    EXPECT_EQ(MyExtensions::ToDisplayName("bad\xC3", 20), "bad\xEF\xBF\xBD");
}

}  // namespace
}  // namespace tb::game
