/*
 * Plays the leaderboard screen inside the game scene and checks how a count moves the player's
 * row, what appears when there is no usable board, and how names are stored and cut. The fixture
 * packages a small board of known scores, so expected ranks can be worked out by hand. Count()
 * starts the game, opens the screen, sets the old and new score and starts the animation. The
 * tests then let game time pass and read the labels, rows, stars and logged duration. The done
 * flag turns true when the count's callback arrives, which can be later than the last movement.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "BoardFixture.h"
#include "game/core/KelPlayerData.h"
#include "game/leaderboard/EditNameScript.h"
#include "game/leaderboard/LeaderBoardExampleScreen.h"
#include "game/leaderboard/MyExtensions.h"
#include "game/ui/MainScreen.h"
#include "platform/app/StandardModules.h"
#include "platform/core/LaunchOptions.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Utf8.h"

namespace tb::game {
namespace {

// These paths are looked up by name from the canvas down, so renaming or moving an object in the
// scene has to be followed here.
constexpr const char* kScreen = "Canvas/LeaderboardScreen";
constexpr const char* kPanel = "Canvas/LeaderboardScreen/Content/SafeArea/Panel";
constexpr const char* kOpen = "Canvas/MainScreen/Content/SafeArea/LeaderboardButton";
constexpr const char* kClose = "Canvas/LeaderboardScreen/Content/SafeArea/Panel/CloseButton";
constexpr const char* kNotice = "Canvas/LeaderboardScreen/Content/SafeArea/Panel/NoConnection";
constexpr const char* kMyCell = "Canvas/LeaderboardScreen/Content/SafeArea/Panel/Board/Scaler/MyCell";

// The game scene over a board of 60: twenty players from 20000 up, twenty between 10000
// and 15000, twenty from 0 to 1900.
class Board : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        std::vector<int> scores;
        for (int i = 0; i < 20; ++i) scores.push_back(20000 + 100 * i);
        // Gives 10100 to 14850, strictly between 10000 and 15000, so a count between those two
        // scores passes exactly these twenty players and meets no tie.
        for (int i = 0; i < 20; ++i) scores.push_back(10100 + 250 * i);
        for (int i = 0; i < 20; ++i) scores.push_back(100 * i);
        Package(scores);
    }

    // The screen shown as the main menu's button shows it, then the count asked for.
    LeaderBoardScript& Count(int from, int to) {
        StartGame();
        LeaderBoardExampleScreen::instance->Show();
        LeaderBoardScript& b = board();
        // Comes after the screen's own Show so that the scores given here are the ones counted.
        b.Show(from, to);
        // Cleared before the count starts, so a true value comes from this count's callback and
        // not from an earlier one.
        done = false;
        b.Count([this] { done = true; });
        return b;
    }
    static LeaderBoardScript& board() { return *LeaderBoardExampleScreen::instance->leaderBoard; }
    static LeaderboardCell& me() { return *board().myCell; }
    static std::string myScore() { return me().scoreLabel->text; }
    // The last count's length as it logged it.
    float LoggedDuration() const {
        // Stays at -1 when no count has been logged, which cannot be mistaken for a count of zero
        // seconds. The loop runs on after a match, so the latest line wins.
        float seconds = -1.0f;
        for (const auto& line : log.lines())
            if (line.text.rfind("dur:", 0) == 0) seconds = std::strtof(line.text.c_str() + 4, nullptr);
        return seconds;
    }
    // Stars in flight over the player's row.
    static int Stars() {
        Transform* party = GameObject::Find(std::string(kPanel) + "/Party")->transform();
        int n = 0;
        // A star that is switched off may still be a child of Party, so the active flag decides;
        // it adds 0 or 1.
        for (int i = 0; i < party->childCount(); ++i) n += party->GetChild(i)->gameObject()->activeSelf();
        return n;
    }
    static bool Playing(Animator* a, const char* state) { return a->GetCurrentAnimatorStateInfo().IsName(state); }

    bool done = false;
};

// Calls the formula directly, without playing a count. A gain of nothing and a loss both take no
// time, 100 points alone take 2.5305 s, and 40 places with two billion points stop at the limit of
// 9 s. The row of 20 places and 5000 points is the count from 10000 to 15000 that is played
// further down.
TEST_F(Board, TheCountTakesLongerForMorePlacesAndPointsUpToNineSeconds) {
    struct Case {
        int places;
        int64_t points;
        float seconds;
    };
    for (const Case c : {Case{0, 0, 0.0f}, Case{0, -50, 0.0f}, Case{0, 100, 2.5305f}, Case{20, 5000, 5.2616f},
                         Case{40, 100, 3.7136f}, Case{40, 2000000000, 9.0f}})
        EXPECT_NEAR(LeaderBoardScript::CountDuration(c.places, c.points), c.seconds, 1e-3f) << c.places << ", " << c.points;
}

TEST_F(Board, NoPlaceAndNoPointsBounceAtOnceWithoutStars) {
    LeaderBoardScript& b = Count(5000, 5000);
    EXPECT_EQ(b.steps, 0);
    // A count of no length leaves nothing to wait for, so the bounce must already be playing after
    // a tenth of a second.
    RunSeconds(0.1f);
    EXPECT_FLOAT_EQ(LoggedDuration(), 0.0f);
    EXPECT_TRUE(Playing(b.cellAnim, "Bounce"));
    EXPECT_FLOAT_EQ(b.parent->localPosition().y, 0.0f);
    EXPECT_EQ(myScore(), "5,000");
    RunSeconds(1.5f);
    EXPECT_EQ(Stars(), 0);
    EXPECT_TRUE(done);
}

TEST_F(Board, APointsOnlyCountKeepsTheRankAndEndsOnTheNewScore) {
    LeaderBoardScript& b = Count(5000, 5100);
    const int rank = b.fromRank;
    EXPECT_EQ(b.toRank, rank);
    // About half of the 2.53 s, so the label must stand strictly between the old and the new
    // score.
    RunSeconds(1.3f);
    EXPECT_NEAR(LoggedDuration(), 2.53f, 0.01f);
    // atoi stops at the comma, so the label is read in two parts: "5,047" gives 5 * 1000 + 47 =
    // 5047.
    const int shown = std::atoi(myScore().c_str()) * 1000 + std::atoi(myScore().c_str() + myScore().find(',') + 1);
    EXPECT_GT(shown, 5000);
    EXPECT_LT(shown, 5100);
    EXPECT_EQ(me().ranking(), rank);
    // Brings the time to 2.7 s, just past the end of the count.
    RunSeconds(1.4f);
    EXPECT_EQ(myScore(), "5,100");
    EXPECT_EQ(me().ranking(), rank);
    EXPECT_EQ(Stars(), 0);
}

TEST_F(Board, TwentyPlacesCarryTheColumnTwentyRowsDownAndEndExactlyOnTheNewRank) {
    LeaderBoardScript& b = Count(10000, 15000);
    ASSERT_EQ(b.steps, 20);
    ASSERT_EQ(b.list.size(), 31u) << "8 rows above the new place, 20 passed, 3 below the old";
    // Forty players score above 10000 and twenty above 15000, which makes the plain places 41 and
    // 21. The same number of extra places is added to both, so the difference stays 20.
    const int extra = LeaderboardDB::ExtraPlaces(10000);
    EXPECT_EQ(b.fromRank, 41 + extra);
    EXPECT_EQ(b.toRank, 21 + extra);
    // Near the middle of the 5.26 s, where some of the twenty rows have been passed and some have
    // not.
    RunSeconds(2.6f);
    const int midRank = me().ranking();
    EXPECT_LT(midRank, b.fromRank);
    EXPECT_GT(midRank, b.toRank);
    int passed = 0;
    // The height bound leaves out the three rows below the old place, which are not over the
    // player either but were never passed.
    for (const auto& cell : b.list) passed += !cell->over && cell->pos.y > 3 * LeaderboardCell::kRowHeight;
    EXPECT_GT(passed, 0);
    EXPECT_LT(passed, 20);
    RunSeconds(2.8f);
    EXPECT_NEAR(LoggedDuration(), 5.26f, 0.01f);
    // Twenty rows of 28 units each: 20 * 28 = 560, downwards.
    EXPECT_FLOAT_EQ(b.parent->localPosition().y, -560.0f);
    EXPECT_EQ(myScore(), "15,000");
    EXPECT_EQ(me().ranking(), b.toRank);
    EXPECT_EQ(me().rankLabel->text, MyExtensions::ToRank(b.toRank));
    EXPECT_GT(Stars(), 0) << "the rank changed";
    // Every row the player passed now stands one place lower, below the player's row.
    const float myHeight = me().transform()->localPosition().y;
    for (size_t i = 0; i < b.list.size(); ++i) {
        const LeaderboardCell& cell = *b.list[i];
        // A row's position is relative to the column, which has itself moved, so the column's
        // offset is added before comparing with the player's row.
        const float height = cell.transform()->localPosition().y + b.parent->localPosition().y;
        // These places leave the player out. Row 8 held place 21 plus the extra ones and now shows
        // 22 plus them. The last three rows were not passed, but they carry the same added place
        // because the player ranks above them.
        const int place = b.toRank - 8 + int(i);  // the rows' own places, best first
        if (i < 8) {
            EXPECT_GT(height, myHeight);
            EXPECT_EQ(cell.ranking(), place);
        } else {
            EXPECT_LT(height, myHeight);
            EXPECT_EQ(cell.ranking(), place + 1) << "row " << i;
        }
    }
    // At 5.4 s the movement is over but the callback has not come yet; it must come within the
    // next 1.2 s.
    EXPECT_FALSE(done);
    RunSeconds(1.2f);
    EXPECT_TRUE(done);
}

TEST_F(Board, APlayerWithPointsButNoNameIsAskedForOne) {
    struct Case {
        int score;
        const char* name;
        bool alert;
    };
    // The limit lies between 10 and 11 points: ten without a name ask for nothing, eleven do, and
    // a name silences the alert at the same score.
    for (const Case c : {Case{11, nullptr, true}, Case{10, nullptr, false}, Case{11, "Kora", false}}) {
        SCOPED_TRACE(testing::Message() << c.score << (c.name ? " with a name" : " without a name"));
        Relaunch();
        // Removes any name left by the setup or an earlier case, so the score and the name given
        // here alone decide the outcome.
        PlayerPrefs::DeleteKey("username");
        if (c.name) KelPlayerData::setUsername(c.name);
        KelPlayerData::score = c.score;
        LeaderBoardExampleScreen::instance->Show();
        RunSeconds(4.0f);
        EXPECT_EQ(Playing(board().editButton, "Alert"), c.alert);
        // Closing and showing again without running time checks that the alert is reset by the
        // showing itself, not by a clip that happens to end.
        LeaderBoardExampleScreen::instance->CloseButtonTapped();
        LeaderBoardExampleScreen::instance->Show();
        EXPECT_TRUE(Playing(board().editButton, "Idle")) << "the alert belongs to one count";
    }
}

TEST_F(Board, OfflineTheNoticeTakesTheColumnsPlace) {
    const char* argv[] = {"towerbird", "--offline"};
    LaunchOptions options;
    ASSERT_FALSE(LaunchOptions::Parse(2, argv, options, {}, {}));
    StartEngine();
    // The options must be installed before the game starts, so that the first showing of the board
    // already finds the network unreachable.
    StandardModules::Install(*engine, options);
    ASSERT_EQ(Reachability::internetReachability(), NetworkReachability::NotReachable);
    StartGame();
    LeaderBoardExampleScreen::instance->Show();
    EXPECT_TRUE(Shown(kNotice));
    EXPECT_FALSE(Shown(kMyCell));
    EXPECT_TRUE(board().list.empty());
    done = false;
    // With no rows to move, the count must still reach its callback, or whoever waits for it would
    // wait forever.
    board().Count([this] { done = true; });
    RunSeconds(4.0f);
    EXPECT_TRUE(done) << "the count still runs and ends";
}

// Whatever is in the files, the screen opens: the notice instead of a broken board,
// the fault logged once with the file's name.
TEST_F(Board, ABrokenDatabaseShowsTheNotice) {
    struct Case {
        const char* what;
        std::string package;
    };
    for (const Case& c : {Case{"garbage", std::string(4096, 'g')}, Case{"a board above everyone", ""}}) {
        SCOPED_TRACE(c.what);
        // Lets go of the open database before its file is removed, so the next launch has to open
        // the new one.
        LeaderboardDB::leaderboardDB.reset();
        std::filesystem::remove(writable());
        if (c.package.empty()) {
            Package({500, 600});
        } else {
            // Both the packaged and the writable copy are garbage, so neither can stand in for the
            // other.
            WriteFile(packaged(), c.package);
            WriteFile(writable(), c.package);
        }
        Relaunch();
        // In the second case the database is readable, but its scores are 500 and 600: a player
        // with 0 points has nobody at or below them.
        KelPlayerData::score = 0;
        LeaderBoardExampleScreen::instance->Show();
        RunSeconds(0.5f);
        EXPECT_TRUE(Shown(kNotice));
        EXPECT_FALSE(Shown(kMyCell));
    }
    // Counted after both cases, so an error naming the file may appear once in all, not once for
    // each attempt to use it.
    int faults = 0;
    for (const auto& line : log.lines())
        faults += line.level == LogLevel::Error && line.text.find(writable().string()) != std::string::npos;
    EXPECT_EQ(faults, 1);
}

TEST_F(Board, TheMenuButtonOpensTheBoardAndCloseReturns) {
    StartGame();
    RunSeconds(1.2f);
    TapOn(kOpen);
    EXPECT_TRUE(LeaderBoardExampleScreen::instance->active);
    EXPECT_FALSE(MainScreen::view->active);
    EXPECT_FALSE(Shown(kNotice));
    EXPECT_TRUE(Shown(kMyCell));
    EXPECT_FALSE(board().list.empty());
    Tap({Screen::width() / 2.0f, Screen::height() * 0.5f});
    EXPECT_EQ(gm().state, GameState::mainMenu) << "a touch on the board never reaches the joystick";
    // Half a second after opening, the column must not be left part way: closing has to finish the
    // move.
    RunSeconds(0.5f);
    TapOn(kClose);
    EXPECT_FALSE(LeaderBoardExampleScreen::instance->active);
    EXPECT_TRUE(MainScreen::view->active);
    EXPECT_EQ(gm().state, GameState::mainMenu);
    EXPECT_FLOAT_EQ(board().parent->localPosition().y, -LeaderboardCell::kRowHeight * board().steps)
        << "closing puts the column at its end";
}

TEST_F(Board, AnyNameIsStoredWholeAndShownCut) {
    // The three names try quotes and SQL text, characters of several bytes, and a length far
    // beyond what a row can show.
    const std::string names[] = {"O'Brien \"Bob\"; DROP TABLE Player;--", "Ünal 😀🐦 Öz", std::string(10000, 'w')};
    for (const std::string& name : names) {
        SCOPED_TRACE(name.substr(0, 40));
        Relaunch();
        TapOn(kOpen);
        TapOn(std::string(kPanel) + "/EditButton");
        InputField* field = GameObject::Find(std::string(kPanel) + "/NameField")->GetComponent<InputField>();
        ASSERT_TRUE(field->gameObject()->activeInHierarchy()) << "the edit button opens the field";
        field->setText(name);
        // Ending the edit is the step under test: it must hide the field, store the name and
        // refresh the player's row.
        field->DeactivateInputField();
        EXPECT_FALSE(field->gameObject()->activeSelf());
        // (Compared whole, printed short: the long name would bury the report.)
        EXPECT_TRUE(PlayerPrefs::GetString("username") == name) << PlayerPrefs::GetString("username").size() << " bytes stored";
        const std::string shown = me().nameLabel->text;
        EXPECT_EQ(shown, MyExtensions::ToDisplayName(name, LeaderboardCell::kNameCharacters));
        // Measured in characters, not bytes, because one emoji takes several bytes. One character
        // over the limit is allowed.
        EXPECT_LE(utf8::Length(shown), LeaderboardCell::kNameCharacters + 1);
        RunSeconds(0.2f);
        Relaunch();
        EXPECT_TRUE(KelPlayerData::username() == name) << "kept across starts";
        EXPECT_EQ(me().nameLabel->text, shown);
        // 59 of the 60 scores are above 0, so a score of 0 has place 60. A dropped table or a lost
        // row would change that.
        EXPECT_EQ(LeaderboardDB::GetLeaderboardPlace(0), 60) << "the board is untouched";
    }
    // A row of the database with such a name shows as safely.
    SqliteDatabase(writable()).Execute(
        "UPDATE Player SET username = 'O''Brien; DROP TABLE Player;--' || replace(hex(zeroblob(5000)), '0', 'x') WHERE id = 41");
    // The doubled quote in the SQL stores a single one, and 5000 zero bytes written as hex make
    // 10000 digits, each replaced by x. The new launch then reads the changed row.
    Relaunch();
    board().Show(0, 100);
    // Without this flag the loop would also pass when the renamed row is not among the rows shown.
    bool found = false;
    for (const auto& cell : board().list)
        if (cell->nameLabel->text.rfind("O'Brien; DROP", 0) == 0) {
            found = true;
            EXPECT_LE(utf8::Length(cell->nameLabel->text), LeaderboardCell::kNameCharacters + 1);
        }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace tb::game
