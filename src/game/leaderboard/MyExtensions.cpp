/*
 * Turns numbers and names into leaderboard text. ToRank and ToScore both build on Grouped and
 * differ in how they treat 0, while ToDisplayName decodes a name one code point at a time and
 * encodes it again through AppendUtf8.
 */
#include "game/leaderboard/MyExtensions.h"

#include "platform/ui/Utf8.h"

namespace tb::game {

std::string MyExtensions::ToRank(int32_t value) { return Grouped(value) + " "; }

std::string MyExtensions::ToScore(int32_t value) { return value == 0 ? "0" : Grouped(value); }

std::string MyExtensions::Grouped(int64_t value) {
    if (value == 0) return {};
    // Through unsigned, so the most negative value has a magnitude too.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains, except at the front:
        // 1234567 gets one with six digits left and one with three, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

namespace {

// The first byte tells the length and each further byte carries six bits: 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string MyExtensions::ToDisplayName(std::string_view name, size_t maxCharacters) {
    std::string out;
    size_t i = 0, count = 0;
    while (i < name.size()) {
        const uint32_t cp = utf8::Next(name, i);
        // Tested only once a further character has been read, so a name of exactly `maxCharacters`
        // gets no ellipsis. The ellipsis comes on top of the limit.
        if (count == maxCharacters) return out + "\xE2\x80\xA6";  // …
        // Line breaks and other control characters would break the one-line row.
        AppendUtf8(out, cp < 0x20 || cp == 0x7F ? 0x20 : cp);
        ++count;
    }
    return out;
}

}  // namespace tb::game
