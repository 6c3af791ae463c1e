/*
 * Keeps the player's progress in static fields and mirrors the lasting part of it to PlayerPrefs.
 * Init fills the fields directly from the store; afterwards the setters write persisted values
 * back, and those for lives and coins raise their events last. A win and a level-up are separate
 * steps: LevelWon changes score and success ratio, while LevelUp advances the level and banks the
 * collected coins. LevelStart stamps the time from which RestartLevel measures.
 */
#include "game/core/KelPlayerData.h"

#include <climits>
#include <cstdint>

#include "game/core/KelGameGlobals.h"
#include "platform/core/Debug.h"
#include "platform/core/Mathf.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Time.h"

namespace tb::game {
namespace {

// Persisted keys; other parts read some of them ("score" for the retention events).
constexpr std::string_view kScore = "score";
constexpr std::string_view kCoins = "coins";
constexpr std::string_view kTotalCoins = "total_coins";
constexpr std::string_view kSuccessRatio = "successRatio";
constexpr std::string_view kUsername = "username";
constexpr std::string_view kNoAds = "no_ads";

constexpr int kCreativesCoins = 300000;
constexpr float kRatioEasedAbove = 0.8f;
constexpr float kRatioEaseFactor = 0.85f;
constexpr float kRatioRestartFactor = 0.92f;
constexpr float kRetryAfterSeconds = 10.0f;

// The second operand is 64 bits wide because a change in the balance, as setCoins computes it, can
// exceed the int range.
int SaturatingAdd(int a, int64_t b) { return Mathf::SaturatingAdd(a, b); }

}  // namespace

void KelPlayerData::Init() {
    score = PlayerPrefs::GetInt(kScore, 0);
    level_ = PlayerPrefs::GetInt(levelKey, 1);
    // A file that passes its checksum may still hold a level no game writes (an old
    // build, a hand edit); read as the nearest level, it does not lock the player out.
    if (level_ < 1 || level_ > kMaxLevel) {
        const int nearest = level_ < 1 ? 1 : kMaxLevel;
        // Only the field is corrected; the stored number stays until the next setLevel, so the
        // warning returns at each start until then.
        Debug::LogWarning("KelPlayerData: the stored \"" + levelKey + "\" " + std::to_string(level_) +
                          " is not a level number; playing level " + std::to_string(nearest));
        level_ = nearest;
    }
    // Assigned directly, since setCoins would count the loaded balance as newly earned and raise
    // ChangeCoins.
    coins_ = PlayerPrefs::GetInt(kCoins, KelGameGlobals::creativesManagerOn ? kCreativesCoins : 0);
    totalCoinsEverCollected_ = PlayerPrefs::GetInt(kTotalCoins, 0);
    username_ = PlayerPrefs::GetString(kUsername);
    noAds_ = PlayerPrefs::GetInt(kNoAds, 0) == 1;
    // A stored 1.0 becomes 0.85 at this start and 0.7225 at the next, then stays, being no longer
    // above 0.8.
    successRatio_ = PlayerPrefs::GetFloat(kSuccessRatio, 0.5f);
    // Eased down at every start, so that a winning streak does not pin the ratio near 1.
    if (successRatio_ > kRatioEasedAbove) setSuccessRatio(successRatio_ * kRatioEaseFactor);
}

void KelPlayerData::LevelStart() {
    setCollectedCoins(0);
    setLives(KelGameGlobals::maxLives);
    if (level_ == 1) setSuccessRatio(0.5f);
    levelStartTime = Time::time();
}

void KelPlayerData::LevelUp() {
    setLevel(SaturatingAdd(level_, 1));
    levelRetries = 0;
    // The collected coins are not cleared here, so a second call before LevelStart or ResetLevel
    // would bank them again.
    setCoins(SaturatingAdd(coins_, collectedCoins_));
}

void KelPlayerData::LevelWon() {
    score = SaturatingAdd(score, 1);
    PlayerPrefs::SetInt(kScore, score);
    float i = KelGameGlobals::successRatioIncreaseOnWin;
    // Moves the ratio the share i of its remaining way to 1: with i = 0.2, 0.5 becomes 0.2 + 0.8 ×
    // 0.5 = 0.6.
    setSuccessRatio(i + (1.0f - i) * successRatio_);
    levelRetries = 0;
}

void KelPlayerData::LevelFailed() {
    setSuccessRatio((1.0f - KelGameGlobals::successRatioDecreaseOnFail) * successRatio_);
    levelRetries = SaturatingAdd(levelRetries, 1);
}

void KelPlayerData::RestartLevel() {
    // Only the latest level is remembered: restarting levels 3, 3, 4, 3 lowers the ratio on the
    // first, third and fourth restart.
    if (level_ != lastRestartLevel) {
        setSuccessRatio(successRatio_ * kRatioRestartFactor);
        lastRestartLevel = level_;
    }
    if (Time::time() - levelStartTime > kRetryAfterSeconds) levelRetries = SaturatingAdd(levelRetries, 1);
}

void KelPlayerData::LevelLocked() {
    score = SaturatingAdd(score, -1);
    PlayerPrefs::SetInt(kScore, score);
}

void KelPlayerData::ResetLevel() { setCollectedCoins(0); }

void KelPlayerData::ResetScoreAndClearPrefs() {
    PlayerPrefs::DeleteAll();
    Init();
}

std::string KelPlayerData::username() { return username_.empty() ? std::string("You") : username_; }

void KelPlayerData::setUsername(std::string_view name) {
    username_ = name;
    PlayerPrefs::SetString(kUsername, username_);
}

void KelPlayerData::setLives(float value) {
    lives_ = value <= 0.0f ? 0.0f : value;
    ChangeLives();
}

void KelPlayerData::setCollectedCoins(int value) {
    collectedCoins_ = value;
    ChangeCollectedCoins();
}

void KelPlayerData::setCoins(int value) {
    // Must be taken before coins_ is overwritten, and in 64 bits, as the difference of two ints
    // may not fit in one.
    int64_t gained = static_cast<int64_t>(value) - coins_;
    coins_ = value;
    if (gained > 0) setTotalCoinsEverCollected(SaturatingAdd(totalCoinsEverCollected_, gained));
    PlayerPrefs::SetInt(kCoins, coins_);
    ChangeCoins();
}

void KelPlayerData::setTotalCoinsEverCollected(int value) {
    totalCoinsEverCollected_ = value;
    PlayerPrefs::SetInt(kTotalCoins, value);
}

void KelPlayerData::setLevel(int value) {
    level_ = value < 2 ? 1 : value > kMaxLevel ? kMaxLevel : value;
    // Stored under whatever levelKey holds now, so the key must not change between Init and this
    // call.
    PlayerPrefs::SetInt(levelKey, level_);
}

void KelPlayerData::setNo_ads(bool value) {
    noAds_ = value;
    PlayerPrefs::SetInt(kNoAds, value ? 1 : 0);
}

void KelPlayerData::setBadGuysKilled(int value) { badGuysKilled_ = value < 0 ? 0 : value; }

void KelPlayerData::setSuccessRatio(float value) {
    successRatio_ = value;
    PlayerPrefs::SetFloat(kSuccessRatio, value);
}

}  // namespace tb::game
