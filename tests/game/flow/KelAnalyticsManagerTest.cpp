#include <gtest/gtest.h>

#include <limits>

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/flow/KelAnalyticsManager.h"
#include "platform/core/Application.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/services/AnalyticsSdk.h"
#include "support/EngineFixture.h"

namespace tb::game {
namespace {

struct LocalDate {
    int year, month, day, hour = 12, minute = 0;
};

std::tm ToTm(LocalDate d) {
    std::tm t{};
    t.tm_year = d.year - 1900;
    t.tm_mon = d.month - 1;
    t.tm_mday = d.day;
    t.tm_hour = d.hour;
    t.tm_min = d.minute;
    return t;
}

// Day n after 1 November 2018 (day number 1), at noon.
LocalDate InstallPlus(int n) { return {2018, 11, 1 + n}; }

// Each launch is a fresh engine on the same data folder, with the local clock set to
// the launch date: the game opened again on another day.
class Analytics : public test::EngineFixture {
protected:
    void TearDown() override {
        Application::SetLocalClock({});
        EngineFixture::TearDown();
    }

    void SetDate(LocalDate d) {
        Application::SetLocalClock([t = ToTm(d)] { return t; });
    }

    // Creates and starts a manager, as the game scene does at start-up.
    KelAnalyticsManager* Launch(LocalDate d) {
        SetDate(d);
        StartEngine();
        log.Clear();
        auto* manager = GameObject::Create("Analytics")->AddComponent<KelAnalyticsManager>();
        engine->Frame();
        return manager;
    }

    // A fresh device: no store, no analytics file.
    void Uninstall() {
        engine.reset();
        std::filesystem::remove_all(data.path());
        std::filesystem::create_directories(data.path());
    }

    // The design events the analytics file holds, oldest first.
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> events;
        std::ifstream in(AnalyticsSdk::file());
        for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
        return events;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : Events()) names.push_back(e["event"].get<std::string>());
        return names;
    }
};

TEST_F(Analytics, FirstLaunchRecordsInstallationAndSendsNothing) {
    KelAnalyticsManager* manager = Launch(InstallPlus(0));

    EXPECT_EQ(KelAnalyticsManager::instance, manager);
    EXPECT_EQ(PlayerPrefs::GetInt("installDay", -99), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("lastDay", -99), 1);
    EXPECT_EQ(PlayerPrefs::GetString("first_app_version"), Application::version());
    EXPECT_EQ(manager->day, 0);
    EXPECT_TRUE(log.Contains("day:0 level:1"));
    EXPECT_FALSE(log.Contains("NewDay:"));
    EXPECT_FALSE(std::filesystem::exists(AnalyticsSdk::file()));
}

TEST_F(Analytics, DayAfterInstallationSendsD1WithTheNextLevel) {
    Launch(InstallPlus(0));
    PlayerPrefs::SetInt("score", 4);
    KelAnalyticsManager* manager = Launch({2018, 11, 2, 9, 30});

    EXPECT_EQ(manager->day, 1);
    EXPECT_TRUE(log.Contains("day:1 level:5"));
    EXPECT_TRUE(log.Contains("NewDay:1"));
    EXPECT_EQ(PlayerPrefs::GetInt("lastDay"), 2);
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0], (nlohmann::json{{"event", "D1-level"}, {"value", 5}, {"time", "2018-11-02T09:30:00"}}));
    // The first version stays the one the game was installed with.
    EXPECT_EQ(PlayerPrefs::GetString("first_app_version"), Application::version());
}

// Launch days are counted from installation; each row gives, launch by launch, the
// event that launch sends ("" for none). The file keeps every earlier line.
TEST_F(Analytics, RetentionEventsOncePerQualifyingDay) {
    struct Launch {
        int day;
        const char* event;
    };
    struct Case {
        const char* what;
        std::vector<Launch> launches;
    };
    const Case cases[] = {
        {"second launch on the same day", {{0, ""}, {1, "D1-level"}, {1, ""}}},
        {"every day of the first week",
         {{0, ""}, {1, "D1-level"}, {2, "D2-level"}, {3, "D3-level"}, {4, ""}, {5, ""}, {6, ""}, {7, "D7-level"},
          {8, ""}}},
        {"day 6 then day 7", {{0, ""}, {6, ""}, {7, "D7-level"}}},
        {"a skipped day is lost", {{0, ""}, {2, "D2-level"}, {8, ""}}},
        {"late first return", {{0, ""}, {30, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Uninstall();
        std::vector<std::string> expected;
        for (const Launch& launch : c.launches) {
            SCOPED_TRACE("launch on day " + std::to_string(launch.day));
            this->Launch(InstallPlus(launch.day));
            if (*launch.event) expected.push_back(launch.event);
            EXPECT_EQ(EventNames(), expected);
        }
    }
}

// Whole days from midnight of 31 October 2018 by the calendar, not 24 hours since
// installation; truncated towards zero before that date too.
TEST_F(Analytics, DayNumberCountsCalendarDaysFromTheEpoch) {
    struct Case {
        LocalDate at;
        int dayNumber;
    };
    const Case cases[] = {
        {{2018, 10, 31, 0, 0}, 0},  {{2018, 10, 31, 23, 59}, 0}, {{2018, 11, 1, 0, 0}, 1},
        {{2019, 10, 31, 0, 0}, 365}, {{2020, 3, 1, 0, 0}, 487},   {{2018, 10, 30, 12, 0}, 0},
        {{2018, 10, 29, 12, 0}, -1},
    };
    for (const Case& c : cases) {
        SetDate(c.at);
        EXPECT_EQ(KelAnalyticsManager::TodayNumber(), c.dayNumber) << c.at.year << "-" << c.at.month << "-" << c.at.day
                                                                   << " " << c.at.hour << ":" << c.at.minute;
    }

    Launch({2018, 11, 1, 23, 0});
    KelAnalyticsManager* manager = Launch({2018, 11, 2, 1, 0});
    EXPECT_EQ(manager->day, 1);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"D1-level"});
}

TEST_F(Analytics, CurrentDayIsZeroUntilInstallationIsRecorded) {
    SetDate(InstallPlus(0));
    auto* manager = GameObject::Create("Analytics")->AddComponent<KelAnalyticsManager>();
    EXPECT_EQ(manager->GetCurrentDay(), 0);  // created, not started: no day update yet

    PlayerPrefs::SetInt("installDay", -2);
    EXPECT_EQ(manager->GetCurrentDay(), 3);
}

// A testing aid: installation moves a day earlier; the stored last day is today, so
// no retention event follows.
TEST_F(Analytics, IncrementDayMovesInstallationEarlier) {
    KelAnalyticsManager* manager = Launch(InstallPlus(0));
    manager->IncrementDay();
    EXPECT_EQ(PlayerPrefs::GetInt("installDay"), 0);
    EXPECT_EQ(manager->day, 1);
    EXPECT_EQ(manager->GetCurrentDay(), 1);
    EXPECT_TRUE(Events().empty());

    // Before any day update it counts from today, not from day number 0.
    PlayerPrefs::DeleteAll();
    auto* fresh = GameObject::Create("Fresh")->AddComponent<KelAnalyticsManager>();
    fresh->IncrementDay();
    EXPECT_EQ(fresh->GetCurrentDay(), 1);
}

// The state machine's order for a death, a restart and a win.
TEST_F(Analytics, LevelStaysStartedAfterAGameOverUntilCompleted) {
    KelAnalyticsManager* manager = Launch(InstallPlus(0));
    log.Clear();

    manager->LevelStart(3);
    EXPECT_TRUE(log.Contains("log event: LevelStart 3"));
    EXPECT_EQ(log.Count("day:"), 1);
    manager->LevelFailed(3);
    manager->LevelStart(3);
    manager->LevelStart(3);
    EXPECT_EQ(log.Count("level already started?!?"), 2);
    EXPECT_EQ(log.Count("day:"), 1);  // the refused starts skip their day update

    manager->LevelCompleted(3);
    EXPECT_TRUE(log.Contains("log event: LevelCompleted 3"));
    EXPECT_EQ(PlayerPrefs::GetInt("gameNumber"), 1);

    log.Clear();
    manager->LevelStart(4);
    EXPECT_TRUE(log.Contains("log event: LevelStart 4"));
    EXPECT_FALSE(log.Contains("already started"));
}

// The dash is U+2013 (UTF-8 E2 80 93), and nothing is counted.
TEST_F(Analytics, OperationsWithoutAStartLogWithAnEnDash) {
    struct Case {
        void (*call)(KelAnalyticsManager&);
        const char* line;
    };
    const Case cases[] = {
        {[](KelAnalyticsManager& m) { m.LevelCompleted(2); }, "LevelCompleted \xE2\x80\x93 but level not started?!?"},
        {[](KelAnalyticsManager& m) { m.MinigameCompleted(2, 10); }, "LevelCompleted \xE2\x80\x93 but level not started?!?"},
        {[](KelAnalyticsManager& m) { m.LevelRestart(5.0f); }, "LevelRestart \xE2\x80\x93 but level not started?!?"},
        {[](KelAnalyticsManager& m) { m.LevelSkipped(); }, "LevelSkipped \xE2\x80\x93 but level not started?!?"},
        {[](KelAnalyticsManager& m) { m.LevelSkippedToMenu(); }, "LevelSkippedToMenu \xE2\x80\x93 but level not started?!?"},
    };
    KelAnalyticsManager* manager = Launch(InstallPlus(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        log.Clear();
        c.call(*manager);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text, c.line);
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("gameNumber"));
}

// Counters continue from the stored values, which the day update loads.
TEST_F(Analytics, CountersContinueFromTheStore) {
    Launch(InstallPlus(0));
    PlayerPrefs::SetInt("gameNumber", 7);
    PlayerPrefs::SetInt("adNumber", 2);
    KelAnalyticsManager* manager = Launch(InstallPlus(0));

    manager->LevelStart(1);
    manager->LevelRestart(-1.0f);  // no time spent: not a game
    EXPECT_EQ(PlayerPrefs::GetInt("gameNumber"), 7);
    manager->LevelRestart(12.5f);
    EXPECT_TRUE(log.Contains("log event: LevelRestart"));
    manager->LevelSkipped();
    EXPECT_EQ(PlayerPrefs::GetInt("gameNumber"), 9);
    manager->LevelSkippedToMenu();
    EXPECT_TRUE(log.Contains("LevelSkippedToMenu \xE2\x80\x93 but level not started?!?"));

    manager->didShowInterstitialAd();
    manager->didShowRewardedVideo("extra_life");
    manager->didShowRewardedVideo("coins");
    EXPECT_EQ(PlayerPrefs::GetInt("adNumber"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("rvNumber"), 2);
    EXPECT_TRUE(manager->HasADefaultSkipButton());
}

// Stored counters at the ends of the integer range (a hand-edited or very old store)
// stay there instead of wrapping round (which the sanitizer build stops on).
TEST_F(Analytics, StoredCountersAtTheIntegerLimitsSaturate) {
    constexpr int kMax = std::numeric_limits<int>::max();
    Launch(InstallPlus(0));
    for (const char* key : {"gameNumber", "adNumber", "rvNumber", "score"}) PlayerPrefs::SetInt(key, kMax);
    PlayerPrefs::SetInt("installDay", std::numeric_limits<int>::min());
    KelAnalyticsManager* manager = Launch(InstallPlus(0));
    EXPECT_EQ(manager->day, kMax);
    EXPECT_TRUE(log.Contains("level:" + std::to_string(kMax)));
    EXPECT_EQ(manager->GetCurrentDay(), kMax);

    manager->LevelStart(1);
    manager->LevelCompleted(1);
    manager->didShowInterstitialAd();
    manager->didShowRewardedVideo("coins");
    for (const char* key : {"gameNumber", "adNumber", "rvNumber"}) EXPECT_EQ(PlayerPrefs::GetInt(key), kMax) << key;
    manager->IncrementDay();
    EXPECT_EQ(PlayerPrefs::GetInt("installDay"), std::numeric_limits<int>::min());
}

}  // namespace
}  // namespace tb::game
