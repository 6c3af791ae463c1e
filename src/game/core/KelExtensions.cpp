#include "game/core/KelExtensions.h"

#include <langinfo.h>
#include <locale.h>

#include <chrono>
#include <cstdint>
#include <ctime>

#include "platform/core/Application.h"

namespace tb::game {
namespace {

constexpr int kLongestCountdown = 266399;  // 73:59:59

// The local date `seconds` after `now`, by the calendar alone (no time-zone change
// within the interval is applied, as a countdown's end date needs none).
std::tm DateAfter(const std::tm& now, int seconds) {
    using namespace std::chrono;
    sys_days day = year{now.tm_year + 1900} / (now.tm_mon + 1) / now.tm_mday;
    auto when = day + hours{now.tm_hour} + minutes{now.tm_min} + std::chrono::seconds{now.tm_sec} +
                std::chrono::seconds{static_cast<int64_t>(seconds)};
    year_month_day date{floor<days>(when)};
    std::tm out{};
    out.tm_year = static_cast<int>(date.year()) - 1900;
    out.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    out.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    out.tm_wday = static_cast<int>(weekday{date}.c_encoding());
    return out;
}

// The user's locale's short date (LC_TIME from the environment) with a four-digit year:
// the C locale's own "%m/%d/%y" becomes "%m/%d/%Y".
std::string ShortDate(const std::tm& date) {
    locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (!locale) locale = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    std::string format = locale ? nl_langinfo_l(D_FMT, locale) : "%m/%d/%y";
    for (size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%') continue;
        if (format[i + 1] == 'y') format[i + 1] = 'Y';
        ++i;  // past the conversion letter, so "%%y" stays as it is
    }
    char text[64];
    size_t n = locale ? strftime_l(text, sizeof text, format.c_str(), &date, locale)
                      : strftime(text, sizeof text, format.c_str(), &date);
    if (locale) freelocale(locale);
    return std::string(text, n);
}

}  // namespace

std::string KelExtensions::TwoDigit(int i) {
    std::string digits = std::to_string(i);
    return i <= 9 ? "0" + digits : digits;
}

std::string KelExtensions::ToTimeLeft(int secondsLeft) {
    if (secondsLeft > kLongestCountdown) return ShortDate(DateAfter(Application::LocalNow(), secondsLeft));
    int hours = secondsLeft / 3600;
    int minutes = secondsLeft % 3600 / 60;
    int seconds = secondsLeft % 60;
    return TwoDigit(hours) + ":" + TwoDigit(minutes) + ":" + TwoDigit(seconds);
}

}  // namespace tb::game
