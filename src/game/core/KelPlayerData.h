#pragma once
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/ProcessState.h"

namespace tb::game {

// The player's progress. All state is static and lives for the process. The persisted
// values are written through to PlayerPrefs by their setters at once; `lives`,
// `collectedCoins`, `badGuysKilled`, `levelRetries`, `lastRestartLevel` and
// `levelStartTime` start afresh with each process. Main thread only.
//
// The change events are raised inside the setters, after the value and its stored copy
// have been updated, so a listener reads the new value from here.
class KelPlayerData {
public:
    // Only loads the progress (Init); the state machine makes one when it is created.
    KelPlayerData() { Init(); }

    // Loads the persisted values; raises no event and writes nothing except a success
    // ratio above 0.8, which is eased back (× 0.85) and stored.
    static void Init();
    // A level begins: no coins collected yet, full lives, and the ratio back to 0.5 on
    // level 1.
    static void LevelStart();
    // The level was completed: next level number, and the collected coins join the
    // balance (`collectedCoins` keeps its value until the next LevelStart or ResetLevel).
    static void LevelUp();
    static void LevelWon();
    static void LevelFailed();
    // Lowers the ratio only on a level's first restart in a row; counts a retry when the
    // level ran for more than 10 seconds.
    static void RestartLevel();
    static void LevelLocked();
    static void ResetLevel();
    // Deletes every key of the store (every part's), then loads the defaults. Raises no
    // event; the values that are not persisted keep theirs.
    static void ResetScoreAndClearPrefs();

    // "You" while no name is stored.
    static std::string username();
    static void setUsername(std::string_view name);
    static float lives() { return lives_; }
    static void setLives(float value);  // at or below 0 becomes 0
    static int collectedCoins() { return collectedCoins_; }
    static void setCollectedCoins(int value);
    static int coins() { return coins_; }
    // A rise also adds to `totalCoinsEverCollected`; spending never lowers it.
    static void setCoins(int value);
    static int totalCoinsEverCollected() { return totalCoinsEverCollected_; }
    static void setTotalCoinsEverCollected(int value);
    // The highest level number: far beyond any player, and far enough below the integer
    // limit that the level choice may count a few numbers on from it.
    static constexpr int kMaxLevel = 1'000'000'000;
    static int levelIndex() { return level_ - 1; }
    static int level() { return level_; }
    static void setLevel(int value);  // below 2 becomes 1, above kMaxLevel kMaxLevel
    static bool no_ads() { return noAds_; }
    static void setNo_ads(bool value);
    static int badGuysKilled() { return badGuysKilled_; }
    static void setBadGuysKilled(int value);  // negative becomes 0
    static float successRatio() { return successRatio_; }
    static void setSuccessRatio(float value);

    static inline Event<> ChangeCoins;
    static inline Event<> ChangeCollectedCoins;
    static inline Event<> ChangeLives;
    static inline Event<> WarnCoins;  // nothing raises it yet

    // Game time at the last LevelStart.
    static inline float levelStartTime = 0.0f;
    TB_PROCESS_MEMBER(levelStartTime);
    // Level number of the last restart that lowered the success ratio.
    static inline int lastRestartLevel = 0;
    TB_PROCESS_MEMBER(lastRestartLevel);
    // Won levels; persisted as "score" by LevelWon and LevelLocked.
    static inline int score = 0;
    TB_PROCESS_MEMBER(score);
    // The store key of the level number. The tower game keeps it under "level"; another
    // way to play (the arena, the earlier climber) counts its own levels under its own
    // key, set by its scene's state machine before the progress loads, so that playing it
    // never moves the tower game's level.
    static inline std::string levelKey = "level";
    TB_PROCESS_MEMBER(levelKey);
    // Retries of the current level.
    static inline int levelRetries = 0;
    TB_PROCESS_MEMBER(levelRetries);

private:
    static inline std::string username_;
    TB_PROCESS_MEMBER(username_);
    static inline float lives_ = 0.0f;
    TB_PROCESS_MEMBER(lives_);
    static inline int collectedCoins_ = 0;
    TB_PROCESS_MEMBER(collectedCoins_);
    static inline int coins_ = 0;
    TB_PROCESS_MEMBER(coins_);
    static inline int totalCoinsEverCollected_ = 0;
    TB_PROCESS_MEMBER(totalCoinsEverCollected_);
    static inline int level_ = 1;
    TB_PROCESS_MEMBER(level_);
    static inline bool noAds_ = false;
    TB_PROCESS_MEMBER(noAds_);
    static inline int badGuysKilled_ = 0;
    TB_PROCESS_MEMBER(badGuysKilled_);
    static inline float successRatio_ = 0.5f;
    TB_PROCESS_MEMBER(successRatio_);
};

}  // namespace tb::game
