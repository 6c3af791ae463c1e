#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tb::game {

// How the leaderboard writes its numbers and names: digits grouped by commas in
// threes whatever the device's language ("#,###"), so every player reads the same board.
class MyExtensions {
public:
    // "12,345 "; 0 is a single blank.
    static std::string ToRank(int32_t value);
    // "12,345"; 0 is "0".
    static std::string ToScore(int32_t value);
    // The "#,###" pattern alone: 0 gives the empty text, negatives a leading "-".
    static std::string Grouped(int64_t value);
    // `name` cut to at most `maxCharacters` characters (code points), with "…" when it
    // was longer; broken bytes become U+FFFD, so a label never gets half a character.
    static std::string ToDisplayName(std::string_view name, size_t maxCharacters);
};

}  // namespace tb::game
