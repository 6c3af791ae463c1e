/*
 * Exercises the player's progress through its static interface, with a real key-value file
 * underneath. Setters change the value in memory and, for persisted values, write it through
 * PlayerPrefs to the bound store, while Init reads the store back into memory. Tests act as an
 * earlier run by writing keys straight to the store, and as a later run by reopening the file and
 * calling Init again. Listeners on the three events note what they see at the moment of each
 * raise. Since progress, clock and events are static, the fixture sets them up and cleans them up
 * around each test.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/core/KelGameGlobals.h"
#include "game/core/KelPlayerData.h"
#include "platform/core/ProcessState.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Time.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tb::game {
namespace {

// The progress on a real store file in a fresh folder. Each test starts as a new process
// would: an empty store, Init, and the values that are not persisted at their defaults.
class PlayerData : public ::testing::Test {
protected:
    // The store is bound first because Init reads from it. The creatives flag is a global that one
    // test switches on, so its value is kept here for TearDown.
    void SetUp() override {
        OpenStore();
        Time::Reset();
        KelPlayerData::Init();
        ProcessState::ResetAll();
        savedCreatives = KelGameGlobals::creativesManagerOn;
    }
    // The events outlive the fixture and their listeners capture it, so they are removed before it
    // is destroyed. PlayerPrefs is unbound here for the same reason: the store it points to goes
    // away with the fixture.
    void TearDown() override {
        for (Event<>* e : {&KelPlayerData::ChangeCoins, &KelPlayerData::ChangeCollectedCoins, &KelPlayerData::ChangeLives})
            e->UnsubscribeAll(this);
        KelGameGlobals::creativesManagerOn = savedCreatives;
        PlayerPrefs::Bind(nullptr);
        Time::Reset();
    }

    // Opens the store file again, as the next start of the game would.
    void OpenStore() {
        // PlayerPrefs lets go of the old store before that store is destroyed. The reset comes
        // before make_unique because otherwise the new store would open the file while the old one
        // still had it open.
        PlayerPrefs::Bind(nullptr);
        store.reset();
        store = std::make_unique<KeyValueStore>(dir.path() / "prefs");
        store->SetSyncWrites(false);
        PlayerPrefs::Bind(store.get());
    }

    // Records each raise of `event` with what a listener sees at that moment.
    void Record(Event<>& event, const char* name) {
        // The text holds the coins in memory next to the stored coins and total, so an event
        // raised before the write shows the old stored numbers. A −1 means the key is missing. The
        // name is captured as a pointer and must outlive the listener, as a string literal does.
        event.Subscribe(this, 0, [this, name] {
            raised.push_back(std::string(name) + " coins=" + std::to_string(KelPlayerData::coins()) +
                             " stored=" + std::to_string(PlayerPrefs::GetInt("coins", -1)) +
                             " total=" + std::to_string(PlayerPrefs::GetInt("total_coins", -1)));
        });
    }
    // Tests call this after their preparation, so that changes made while setting up do not end up
    // in the record.
    void RecordAll() {
        Record(KelPlayerData::ChangeCoins, "ChangeCoins");
        Record(KelPlayerData::ChangeCollectedCoins, "ChangeCollectedCoins");
        Record(KelPlayerData::ChangeLives, "ChangeLives");
    }

    // Declared before the store so that it is destroyed after it: the file is closed before its
    // folder goes.
    test::TempDir dir;
    std::unique_ptr<KeyValueStore> store;
    // One entry per raise, in the order the events came.
    std::vector<std::string> raised;
    bool savedCreatives = false;
};

// The level counts from 1 and its index from 0. The missing keys show that the defaults come from
// the reading side and were not written on the way.
TEST_F(PlayerData, AFreshStoreGivesTheDefaultsAndInitWritesNothing) {
    EXPECT_EQ(KelPlayerData::level(), 1);
    EXPECT_EQ(KelPlayerData::levelIndex(), 0);
    EXPECT_EQ(KelPlayerData::coins(), 0);
    EXPECT_EQ(KelPlayerData::totalCoinsEverCollected(), 0);
    EXPECT_EQ(KelPlayerData::score, 0);
    EXPECT_FLOAT_EQ(KelPlayerData::successRatio(), 0.5f);
    EXPECT_EQ(KelPlayerData::username(), "You");
    EXPECT_FALSE(KelPlayerData::no_ads());
    for (const char* key : {"score", "level", "coins", "total_coins", "successRatio", "username", "no_ads"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

// The keys are written past the setters and the file is then reopened, so Init has to find them on
// disk. The ratio of 0.6 is low enough not to be eased down while loading.
TEST_F(PlayerData, InitLoadsWhatAnEarlierRunStored) {
    store->SetInt("score", 4);
    store->SetInt("level", 9);
    store->SetInt("coins", 120);
    store->SetInt("total_coins", 900);
    store->SetFloat("successRatio", 0.6f);
    store->SetString("username", "Ana");
    store->SetInt("no_ads", 1);
    OpenStore();
    KelPlayerData::Init();
    EXPECT_EQ(KelPlayerData::score, 4);
    EXPECT_EQ(KelPlayerData::level(), 9);
    EXPECT_EQ(KelPlayerData::levelIndex(), 8);
    EXPECT_EQ(KelPlayerData::coins(), 120);
    EXPECT_EQ(KelPlayerData::totalCoinsEverCollected(), 900);
    EXPECT_FLOAT_EQ(KelPlayerData::successRatio(), 0.6f);
    EXPECT_EQ(KelPlayerData::username(), "Ana");
    EXPECT_TRUE(KelPlayerData::no_ads());

}

// A stored level below 1 passes the file's checksum but is no level: it would index the
// level list below its start at every launch. It reads as level 1, with a warning; one
// near the integer limit (where the level choice would overflow) as the highest level.
TEST_F(PlayerData, AStoredLevelBelowOneReadsAsLevelOneWithAWarning) {
    for (int stored : {0, -4, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(stored);
        // A new capture for each value keeps an earlier warning from satisfying this check.
        test::LogCapture log;
        store->SetInt("level", stored);
        KelPlayerData::Init();
        EXPECT_EQ(KelPlayerData::level(), 1);
        EXPECT_EQ(KelPlayerData::levelIndex(), 0);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"level\" " + std::to_string(stored)));
    }
    store->SetInt("level", std::numeric_limits<int>::max());
    KelPlayerData::Init();
    EXPECT_EQ(KelPlayerData::level(), KelPlayerData::kMaxLevel);
    // Levelling up at the highest level stays there, and the setter applies the same upper limit
    // as Init.
    KelPlayerData::LevelUp();
    EXPECT_EQ(KelPlayerData::level(), KelPlayerData::kMaxLevel);
    KelPlayerData::setLevel(std::numeric_limits<int>::max());
    EXPECT_EQ(KelPlayerData::level(), KelPlayerData::kMaxLevel);
}

// The large balance exists in memory and is not stored, so a later run without the flag would not
// find it. Stored coins win over it, even as few as 7.
TEST_F(PlayerData, CreativesBuildsStartWithALargeBalanceUnlessCoinsAreStored) {
    KelGameGlobals::creativesManagerOn = true;
    KelPlayerData::Init();
    EXPECT_EQ(KelPlayerData::coins(), 300000);
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    store->SetInt("coins", 7);
    KelPlayerData::Init();
    EXPECT_EQ(KelPlayerData::coins(), 7);
}

// A ratio above 0.8 is multiplied by 0.85 and stored again, while 0.8 itself is left alone.
// Because the result is written back, a high ratio can shrink at more than one start: 1.0 would
// load as 0.85 and the next time as 0.7225.
TEST_F(PlayerData, HighSuccessRatiosAreEasedDownAtInitAndWrittenBack) {
    struct Case {
        float stored, loaded;
    };
    const Case cases[] = {{0.9f, 0.9f * 0.85f}, {0.8f, 0.8f}, {0.81f, 0.81f * 0.85f}, {0.3f, 0.3f}};
    for (const Case& c : cases) {
        store->SetFloat("successRatio", c.stored);
        KelPlayerData::Init();
        EXPECT_FLOAT_EQ(KelPlayerData::successRatio(), c.loaded) << c.stored;
        EXPECT_FLOAT_EQ(store->GetFloat("successRatio"), c.loaded) << c.stored;
    }
    EXPECT_NEAR(0.9f * 0.85f, 0.765f, 1e-6f);
}

// Each setter corrects its input instead of refusing it: levels below 1 become 1, an empty name
// becomes "You" and a negative count becomes 0. The store is read directly to show that the
// corrected level is what gets written.
TEST_F(PlayerData, SettersApplyTheirRulesAndWriteThrough) {
    struct LevelCase {
        int set, stored;
    };
    for (LevelCase c : {LevelCase{0, 1}, {-5, 1}, {1, 1}, {2, 2}, {40, 40}}) {
        KelPlayerData::setLevel(c.set);
        EXPECT_EQ(KelPlayerData::level(), c.stored) << c.set;
        EXPECT_EQ(store->GetInt("level"), c.stored) << c.set;
    }
    KelPlayerData::setUsername("");
    EXPECT_EQ(KelPlayerData::username(), "You");
    KelPlayerData::setUsername("Bo");
    EXPECT_EQ(KelPlayerData::username(), "Bo");
    EXPECT_EQ(store->GetString("username"), "Bo");
    KelPlayerData::setNo_ads(true);
    // The flag is stored as 1 or 0. The fallback of −1 tells a stored 0 from a key that was never
    // written.
    EXPECT_EQ(store->GetInt("no_ads", -1), 1);
    KelPlayerData::setNo_ads(false);
    EXPECT_EQ(store->GetInt("no_ads", -1), 0);
    KelPlayerData::setBadGuysKilled(-3);
    EXPECT_EQ(KelPlayerData::badGuysKilled(), 0);
    KelPlayerData::setBadGuysKilled(5);
    EXPECT_EQ(KelPlayerData::badGuysKilled(), 5);

    // Survives the next start of the game.
    KelPlayerData::setCoins(55);
    // A ratio below the easing limit is used because Init would otherwise change it and the
    // comparison after reopening would fail.
    KelPlayerData::setSuccessRatio(0.25f);
    OpenStore();
    KelPlayerData::Init();
    EXPECT_EQ(KelPlayerData::level(), 40);
    EXPECT_EQ(KelPlayerData::coins(), 55);
    EXPECT_EQ(KelPlayerData::username(), "Bo");
    EXPECT_FLOAT_EQ(KelPlayerData::successRatio(), 0.25f);
}

// Rises add their difference to the total and falls leave it alone: 0 to 100 adds 100, 100 to 40
// adds nothing, and 40 to 100 adds 60, which makes 160. Both stored numbers are up to date when
// the event is raised, so a listener may read either.
TEST_F(PlayerData, CoinRisesAddToTheTotalAndListenersSeeTheStoredValues) {
    KelPlayerData::setCoins(100);
    RecordAll();
    KelPlayerData::setCoins(40);
    EXPECT_EQ(KelPlayerData::totalCoinsEverCollected(), 100);
    KelPlayerData::setCoins(100);
    EXPECT_EQ(KelPlayerData::totalCoinsEverCollected(), 160);
    EXPECT_EQ(store->GetInt("total_coins"), 160);
    EXPECT_EQ(raised, (std::vector<std::string>{"ChangeCoins coins=40 stored=40 total=100",
                                                "ChangeCoins coins=100 stored=100 total=160"}));
}

// Three setter calls give three raises, including the one whose −2 was raised to 0. Lives have no
// key in the store and are not carried over to the next start.
TEST_F(PlayerData, LivesAndCollectedCoinsAnnounceEveryChange) {
    RecordAll();
    KelPlayerData::setLives(-2);
    EXPECT_EQ(KelPlayerData::lives(), 0.0f);
    KelPlayerData::setLives(2.5f);
    EXPECT_EQ(KelPlayerData::lives(), 2.5f);
    KelPlayerData::setCollectedCoins(3);
    EXPECT_EQ(KelPlayerData::collectedCoins(), 3);
    EXPECT_EQ(raised.size(), 3u);
    // Finding the name at position 0 is a starts-with check, which leaves the coin numbers in the
    // entry out of the comparison.
    EXPECT_EQ(raised[0].rfind("ChangeLives", 0), 0u);
    EXPECT_EQ(raised[2].rfind("ChangeCollectedCoins", 0), 0u);
    EXPECT_FALSE(PlayerPrefs::HasKey("lives"));
}

// A fresh store is on level 1, where the start of the level puts the ratio back to 0.5 in memory
// and in the store. On level 2 the ratio of 0.7 is kept. The start time is noted as well, and
// RestartLevel later measures from it.
TEST_F(PlayerData, LevelStartFillsLivesAndResetsTheRatioOnLevelOne) {
    KelPlayerData::setSuccessRatio(0.7f);
    KelPlayerData::setCollectedCoins(9);
    Time::state().time = 12.5f;
    RecordAll();
    KelPlayerData::LevelStart();
    EXPECT_EQ(KelPlayerData::collectedCoins(), 0);
    EXPECT_EQ(KelPlayerData::lives(), KelGameGlobals::maxLives);
    EXPECT_FLOAT_EQ(KelPlayerData::successRatio(), 0.5f);
    EXPECT_FLOAT_EQ(store->GetFloat("successRatio"), 0.5f);
    EXPECT_EQ(KelPlayerData::levelStartTime, 12.5f);
    // Resetting the ratio raises none of the recorded events.
    EXPECT_EQ(raised.size(), 2u);  // collected coins, then lives

    KelPlayerData::setLevel(2);
    KelPlayerData::setSuccessRatio(0.7f);
    KelPlayerData::LevelStart();
    EXPECT_FLOAT_EQ(KelPlayerData::successRatio(), 0.7f);
}

// The 25 collected coins join the 10 in the balance. The total also reaches 35, because the first
// 10 had already been counted as a rise. Banking raises ChangeCoins once and leaves the collected
// count alone, so there is no event for that.
TEST_F(PlayerData, LevelUpBanksTheCollectedCoinsAndMovesOn) {
    KelPlayerData::setCoins(10);
    KelPlayerData::setLevel(3);
    KelPlayerData::levelRetries = 4;
    KelPlayerData::setCollectedCoins(25);
    RecordAll();
    KelPlayerData::LevelUp();
    EXPECT_EQ(KelPlayerData::level(), 4);
    EXPECT_EQ(store->GetInt("level"), 4);
    EXPECT_EQ(KelPlayerData::levelRetries, 0);
    EXPECT_EQ(KelPlayerData::coins(), 35);
    EXPECT_EQ(KelPlayerData::totalCoinsEverCollected(), 35);
    EXPECT_EQ(KelPlayerData::collectedCoins(), 25);  // until the next LevelStart or ResetLevel
    EXPECT_EQ(raised, (std::vector<std::string>{"ChangeCoins coins=35 stored=35 total=35"}));

    // Clearing the collected coins is announced, which makes the second entry.
    KelPlayerData::ResetLevel();
    EXPECT_EQ(KelPlayerData::collectedCoins(), 0);
    EXPECT_EQ(raised.size(), 2u);
}

TEST_F(PlayerData, WinsAndFailuresMoveTheRatioAndCountScoreAndRetries) {
    KelPlayerData::levelRetries = 2;
    KelPlayerData::LevelWon();
    EXPECT_EQ(KelPlayerData::score, 1);
    EXPECT_EQ(store->GetInt("score"), 1);
    EXPECT_FLOAT_EQ(KelPlayerData::successRatio(), 0.13f + 0.87f * 0.5f);  // 13 % of the way to 1
    EXPECT_FLOAT_EQ(store->GetFloat("successRatio"), 0.565f);
    EXPECT_EQ(KelPlayerData::levelRetries, 0);

    KelPlayerData::LevelFailed();
    EXPECT_FLOAT_EQ(KelPlayerData::successRatio(), 0.565f * 0.86f);
    EXPECT_EQ(KelPlayerData::levelRetries, 1);

    // Each call takes one point, so the score goes from 1 to 0 to −1. It is not held at zero, and
    // the negative value is stored.
    KelPlayerData::LevelLocked();
    KelPlayerData::LevelLocked();
    EXPECT_EQ(KelPlayerData::score, -1);
    EXPECT_EQ(store->GetInt("score"), -1);
}

// The level of the last restart is remembered, and a restart lowers the ratio by 8 % when the
// current level differs from it. Retries follow a separate rule based on the time since
// LevelStart.
TEST_F(PlayerData, RestartsLowerTheRatioOncePerLevelAndCountRetriesAfterTenSeconds) {
    KelPlayerData::setLevel(5);
    Time::state().time = 100.0f;
    KelPlayerData::LevelStart();
    Time::state().time = 105.0f;
    KelPlayerData::RestartLevel();
    EXPECT_FLOAT_EQ(KelPlayerData::successRatio(), 0.5f * 0.92f);
    EXPECT_EQ(KelPlayerData::lastRestartLevel, 5);
    EXPECT_EQ(KelPlayerData::levelRetries, 0);  // only 5 seconds in

    // Eleven seconds after the start the retry counts, but level 5 has already paid for a restart,
    // so the ratio stays at 0.46.
    Time::state().time = 111.0f;
    KelPlayerData::RestartLevel();
    EXPECT_FLOAT_EQ(KelPlayerData::successRatio(), 0.5f * 0.92f);
    EXPECT_EQ(KelPlayerData::levelRetries, 1);

    // A new level lowers the ratio again, from 0.46 to 0.4232.
    KelPlayerData::setLevel(6);
    KelPlayerData::RestartLevel();
    EXPECT_FLOAT_EQ(KelPlayerData::successRatio(), 0.5f * 0.92f * 0.92f);
    EXPECT_FLOAT_EQ(store->GetFloat("successRatio"), 0.5f * 0.92f * 0.92f);
    EXPECT_EQ(KelPlayerData::lastRestartLevel, 6);
}

// Persisted values return to their defaults, while lives, collected coins, kills, retries and the
// last restart level keep what they had.
TEST_F(PlayerData, ClearingThePrefsRemovesEveryPartsKeysAndKeepsThePerRunValues) {
    KelPlayerData::setLevel(8);
    KelPlayerData::setCoins(70);
    KelPlayerData::LevelWon();
    // This key is not among the progress values and stands for settings of other parts, which are
    // wiped along with them.
    store->SetInt("soundOn", 0);
    KelPlayerData::setLives(2);
    KelPlayerData::setCollectedCoins(4);
    KelPlayerData::setBadGuysKilled(3);
    // Set after LevelWon, which would have put it back to 0.
    KelPlayerData::levelRetries = 2;
    KelPlayerData::lastRestartLevel = 8;
    RecordAll();

    KelPlayerData::ResetScoreAndClearPrefs();
    EXPECT_FALSE(store->HasKey("soundOn"));
    EXPECT_FALSE(store->HasKey("level"));
    EXPECT_EQ(KelPlayerData::level(), 1);
    EXPECT_EQ(KelPlayerData::coins(), 0);
    EXPECT_EQ(KelPlayerData::totalCoinsEverCollected(), 0);
    EXPECT_EQ(KelPlayerData::score, 0);
    EXPECT_FLOAT_EQ(KelPlayerData::successRatio(), 0.5f);
    EXPECT_EQ(KelPlayerData::lives(), 2.0f);
    EXPECT_EQ(KelPlayerData::collectedCoins(), 4);
    EXPECT_EQ(KelPlayerData::badGuysKilled(), 3);
    EXPECT_EQ(KelPlayerData::levelRetries, 2);
    EXPECT_EQ(KelPlayerData::lastRestartLevel, 8);
    // The coins drop from 70 to 0 without ChangeCoins being raised, so whoever shows them has to
    // read the new value itself.
    EXPECT_TRUE(raised.empty());

    // Cleared on disk too, not only in memory.
    OpenStore();
    EXPECT_FALSE(store->HasKey("coins"));
}

}  // namespace
}  // namespace tb::game
