#pragma once
#include <any>
#include <map>
#include <string>

#include "platform/core/Component.h"

namespace tb::game {

// Connects the game to the analytics service: keeps day counters since installation in
// the persisted store, sends the retention events "D1-level", "D2-level", "D3-level" and
// "D7-level" once, on the first update of such a day, counts games, interstitials and
// rewarded videos, and logs level starts and completions. The state machine calls it
// through `instance` without a check, so the game scene holds exactly one.
class KelAnalyticsManager : public Component {
public:
    // The last one created; cleared when that one is destroyed.
    static KelAnalyticsManager* instance;

    int day = 0;  // days since installation, as of the last UpdateCurrentDay
    int gameNumber = 0;
    int adNumber = 0;
    int rvNumber = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // `atAppStart` is kept for the callers' sake; it changes nothing.
    void UpdateCurrentDay(bool atAppStart);
    // 0 before installation was ever recorded.
    int GetCurrentDay() const;
    // A testing aid: moves installation one day earlier.
    void IncrementDay();

    void LevelStart(int level_id);
    void LevelCompleted(int level_id);
    // Leaves the level started: the next start after a game over is answered with
    // "level already started?!?" until a level is completed.
    void LevelFailed(int level_id);
    void MinigameCompleted(int level_id, int score);
    void LevelRestart(float timeSpent);
    void LevelSkipped();
    void LevelSkippedToMenu();
    void didShowInterstitialAd();
    void didShowRewardedVideo(const std::string& rvType);

    // Kept for callers of the analytics interface; they report nothing.
    void AllLevelsCompleted(int levels, int totalTimeSpent);
    void LogCustomEvent(const std::string& name);
    void LogCustomEvent(const std::string& name, const std::map<std::string, std::any>& parameters);
    void SetupABTesting();
    bool HasADefaultSkipButton() const { return true; }

    // Whole days from midnight of 31 October 2018 to the local date and time now.
    static int TodayNumber();

private:
    void SendRetentionEvent(int level) const;
    bool levelStarted = false;  // between a logged level start and its completion or skip
};

}  // namespace tb::game
