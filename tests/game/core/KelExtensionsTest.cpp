#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "game/core/KelExtensions.h"
#include "platform/core/Application.h"

namespace tb::game {
namespace {

TEST(KelExtensions, TwoDigitPadsEverythingUpToNine) {
    struct Case {
        int i;
        const char* text;
    };
    const Case cases[] = {{0, "00"}, {7, "07"}, {9, "09"}, {10, "10"}, {12, "12"}, {100, "100"}, {-3, "0-3"}};
    for (const Case& c : cases) EXPECT_EQ(KelExtensions::TwoDigit(c.i), c.text) << c.i;
}

TEST(KelExtensions, CountdownsUpTo74HoursReadAsHoursMinutesSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "00:00:00"}, {59, "00:00:59"}, {3600, "01:00:00"}, {3725, "01:02:05"}, {266399, "73:59:59"},
    };
    for (const Case& c : cases) EXPECT_EQ(KelExtensions::ToTimeLeft(c.seconds), c.text) << c.seconds;
}

// Longer countdowns show the date they end on; the clock and the locale are fixed here.
class CountdownDate : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("LC_ALL")) oldLocale = old;
        setenv("LC_ALL", "C", 1);
    }
    void TearDown() override {
        Application::SetLocalClock({});
        if (oldLocale) setenv("LC_ALL", oldLocale->c_str(), 1);
        else unsetenv("LC_ALL");
    }
    static void ClockAt(int year, int month, int day, int hour, int minute) {
        std::tm now{};
        now.tm_year = year - 1900;
        now.tm_mon = month - 1;
        now.tm_mday = day;
        now.tm_hour = hour;
        now.tm_min = minute;
        Application::SetLocalClock([now] { return now; });
    }

    std::optional<std::string> oldLocale;
};

TEST_F(CountdownDate, BeyondTheCountdownTheEndDateIsShownAsAShortDate) {
    struct Case {
        int year, month, day, hour, minute, seconds;
        const char* text;
    };
    // Without a locale of the user's the short date has a four-digit year.
    const Case cases[] = {
        {2026, 12, 23, 10, 0, 266400, "12/26/2026"},  // 74 hours on
        {2026, 12, 31, 23, 0, 266400, "01/04/2027"},  // into the next year
        {2028, 2, 27, 12, 0, 266400, "03/01/2028"},   // over a leap day
        {2026, 12, 23, 22, 0, 266400, "12/27/2026"},   // the extra hours end at midnight
        {2026, 1, 1, 0, 0, 2147483647, "01/19/2094"},
    };
    for (const Case& c : cases) {
        ClockAt(c.year, c.month, c.day, c.hour, c.minute);
        EXPECT_EQ(KelExtensions::ToTimeLeft(c.seconds), c.text)
            << c.year << "-" << c.month << "-" << c.day << " + " << c.seconds << " s";
    }
}

}  // namespace
}  // namespace tb::game
