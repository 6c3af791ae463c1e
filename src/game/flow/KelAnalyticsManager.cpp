/*
 * Turns the local date and the level callbacks into stored counters and a few SDK events.
 * UpdateCurrentDay is the centre: it loads the counters from PlayerPrefs, works out `day` from
 * "installDay" and, when the date differs from "lastDay", goes on to SendRetentionEvent. Start and
 * each accepted LevelStart run it, so a session that crosses midnight is noticed at the next
 * level. The flag levelStarted pairs starts with endings: a completion, restart or skip without a
 * start is logged and dropped.
 */
#include "game/flow/KelAnalyticsManager.h"

#include <ctime>

#include "platform/core/Application.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Mathf.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/services/AnalyticsSdk.h"

namespace tb::game {
namespace {

// Local date and time as seconds of a clock without time zones or daylight saving, so
// that the difference of two local times is what the calendar and the wall clock say.
long long CalendarSeconds(std::tm local) {
    // `local` is a copy because timegm may rewrite the struct it is given. Read as UTC with this
    // flag at 0, each calendar day is 86400 seconds long, even when the local clocks change.
    local.tm_isdst = 0;
    return static_cast<long long>(timegm(&local));
}

long long InstallEpochSeconds() {
    std::tm epoch{};
    // tm_year counts from 1900, so this stores 118, and tm_mon counts from 0. The time fields stay
    // zero, which gives midnight.
    epoch.tm_year = 2018 - 1900;
    epoch.tm_mon = 9;  // October
    epoch.tm_mday = 31;
    return CalendarSeconds(epoch);
}

}  // namespace

KelAnalyticsManager* KelAnalyticsManager::instance = nullptr;

int KelAnalyticsManager::TodayNumber() {
    // 1 November 2018 at 09:00 is 118800 seconds after the epoch and gives 1; 30 October at 18:00
    // is -21600 seconds and gives 0.
    const long long seconds = CalendarSeconds(Application::LocalNow()) - InstallEpochSeconds();
    return static_cast<int>(seconds / (24 * 60 * 60));  // truncated towards zero, as before the epoch too
}

void KelAnalyticsManager::Awake() {
    instance = this;
    AnalyticsSdk::Initialize();
}

void KelAnalyticsManager::Start() { UpdateCurrentDay(true); }

void KelAnalyticsManager::OnDestroy() {
    // A newer manager may have taken over `instance` by now; that one must stay reachable.
    if (instance == this) instance = nullptr;
}

void KelAnalyticsManager::UpdateCurrentDay(bool atAppStart) {
    (void)atAppStart;
    const int today = TodayNumber();
    // On the first run `last` equals `today`, so the installation day itself does not count as a
    // new day.
    int last = today;
    if (PlayerPrefs::HasKey("lastDay")) {
        last = PlayerPrefs::GetInt("lastDay");
    } else {
        PlayerPrefs::SetInt("lastDay", today);
        // Written only together with the first "lastDay", so later app updates leave it alone.
        PlayerPrefs::SetString("first_app_version", Application::version());
    }
    gameNumber = PlayerPrefs::GetInt("gameNumber", 0);
    adNumber = PlayerPrefs::GetInt("adNumber", 0);
    rvNumber = PlayerPrefs::GetInt("rvNumber", 0);
    const int level = Mathf::SaturatingAdd(PlayerPrefs::GetInt("score", 0), 1);

    int install = today;
    if (PlayerPrefs::HasKey("installDay")) {
        install = PlayerPrefs::GetInt("installDay");
    } else {
        PlayerPrefs::SetInt("installDay", today);
    }
    // Widened before the minus sign, since negating the smallest int would overflow. With
    // installDay 2000 and today 2007 the result is 7.
    day = Mathf::SaturatingAdd(today, -static_cast<int64_t>(install));
    Debug::Log("day:" + std::to_string(day) + " level:" + std::to_string(level));

    if (today == last) return;
    // Stored before the event goes out, so further calls on the same date stop at the test above.
    // The editor uses up the day as well, but sends nothing.
    PlayerPrefs::SetInt("lastDay", today);
    Debug::Log("NewDay:" + std::to_string(day));
    if (Application::isEditor()) return;
    SendRetentionEvent(level);
}

// Only these days count for retention; a day on which the game is not opened is
// skipped for good.
void KelAnalyticsManager::SendRetentionEvent(int level) const {
    // Relies on `day` having just been set by UpdateCurrentDay. Installed on day 2000 and next
    // opened on 2002, the game sends "D2-level" and no "D1-level".
    switch (day) {
        case 1: AnalyticsSdk::DesignEvent("D1-level", level); break;
        case 2: AnalyticsSdk::DesignEvent("D2-level", level); break;
        case 3: AnalyticsSdk::DesignEvent("D3-level", level); break;
        case 7: AnalyticsSdk::DesignEvent("D7-level", level); break;
        default: break;
    }
}

int KelAnalyticsManager::GetCurrentDay() const {
    if (!PlayerPrefs::HasKey("installDay")) return 0;
    // Worked out afresh from the store rather than taken from `day`, which may date from before
    // midnight. Nothing is written.
    return Mathf::SaturatingAdd(TodayNumber(), -static_cast<int64_t>(PlayerPrefs::GetInt("installDay")));
}

// Without a stored installation day it counts from today, the key's documented default,
// rather than from day 0 (which would put installation years back).
void KelAnalyticsManager::IncrementDay() {
    // With today 2003, installDay 2000 becomes 1999 and `day` goes from 3 to 4. "lastDay" is not
    // moved, so if today was already recorded the update sends no retention event.
    PlayerPrefs::SetInt("installDay", Mathf::SaturatingAdd(PlayerPrefs::GetInt("installDay", TodayNumber()), -1));
    UpdateCurrentDay(false);
}

void KelAnalyticsManager::LevelStart(int level_id) {
    if (levelStarted) {
        Debug::Log("level already started?!?");
        return;
    }
    levelStarted = true;
    UpdateCurrentDay(false);
    Debug::Log("log event: LevelStart " + std::to_string(level_id));
}

void KelAnalyticsManager::LevelCompleted(int level_id) {
    if (!levelStarted) {
        Debug::Log("LevelCompleted \u2013 but level not started?!?");
        return;
    }
    levelStarted = false;
    Debug::Log("log event: LevelCompleted " + std::to_string(level_id));
    // Member and store are raised together, because UpdateCurrentDay reloads the member from the
    // store at the next level start.
    PlayerPrefs::SetInt("gameNumber", gameNumber = Mathf::SaturatingAdd(gameNumber, 1));
}

void KelAnalyticsManager::LevelFailed(int level_id) { (void)level_id; }

void KelAnalyticsManager::MinigameCompleted(int level_id, int score) {
    (void)score;
    // Subject to the same check: without a started level nothing is counted.
    LevelCompleted(level_id);
}

void KelAnalyticsManager::LevelRestart(float timeSpent) {
    if (!levelStarted) {
        Debug::Log("LevelRestart \u2013 but level not started?!?");
        return;
    }
    Debug::Log("log event: LevelRestart");
    // levelStarted stays set, as the same level goes on. A negative timeSpent logs the restart
    // without counting a game.
    if (timeSpent >= 0) PlayerPrefs::SetInt("gameNumber", gameNumber = Mathf::SaturatingAdd(gameNumber, 1));
}

void KelAnalyticsManager::LevelSkipped() {
    if (!levelStarted) {
        Debug::Log("LevelSkipped \u2013 but level not started?!?");
        return;
    }
    levelStarted = false;
    Debug::Log("log event: LevelSkipped");
    PlayerPrefs::SetInt("gameNumber", gameNumber = Mathf::SaturatingAdd(gameNumber, 1));
}

void KelAnalyticsManager::LevelSkippedToMenu() {
    if (!levelStarted) {
        Debug::Log("LevelSkippedToMenu \u2013 but level not started?!?");
        return;
    }
    // Closes the level like LevelSkipped, but leaves gameNumber as it is.
    levelStarted = false;
    Debug::Log("log event: LevelSkippedToMenu");
}

// Start must have loaded adNumber first: the member begins at 0, so a call before that would
// replace a stored 12 with 1. The same holds for rvNumber.
void KelAnalyticsManager::didShowInterstitialAd() { PlayerPrefs::SetInt("adNumber", adNumber = Mathf::SaturatingAdd(adNumber, 1)); }

void KelAnalyticsManager::didShowRewardedVideo(const std::string& rvType) {
    (void)rvType;
    PlayerPrefs::SetInt("rvNumber", rvNumber = Mathf::SaturatingAdd(rvNumber, 1));
}

void KelAnalyticsManager::AllLevelsCompleted(int levels, int totalTimeSpent) {
    (void)levels;
    (void)totalTimeSpent;
}

void KelAnalyticsManager::LogCustomEvent(const std::string& name) { (void)name; }

void KelAnalyticsManager::LogCustomEvent(const std::string& name, const std::map<std::string, std::any>& parameters) {
    (void)name;
    (void)parameters;
}

void KelAnalyticsManager::SetupABTesting() {}

TB_REGISTER_COMPONENT(KelAnalyticsManager);

}  // namespace tb::game
