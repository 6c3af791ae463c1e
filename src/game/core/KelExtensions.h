#pragma once
#include <string>

namespace tb::game {

// Text formatters for counters and countdowns.
class KelExtensions {
public:
    // Decimal text of i, with a "0" in front when i ≤ 9: 7 → "07", 12 → "12", −3 → "0-3".
    static std::string TwoDigit(int i);
    // "hh:mm:ss" for up to 266399 seconds (just under 74 hours); beyond that, the local
    // date that many seconds from now, as a short date in the user's locale.
    static std::string ToTimeLeft(int secondsLeft);
};

}  // namespace tb::game
