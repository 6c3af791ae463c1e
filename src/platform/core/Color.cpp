/*
 * Converts colours from and to hexadecimal text, one byte per channel.
 */
#include "platform/core/Color.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace tb {
namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // tolower is undefined for negative values, hence the unsigned cast.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

bool TryParseHtmlColor(const char* text, Color& out) {
    if (!text) return false;
    if (*text == '#') ++text;
    size_t n = std::strlen(text);
    if (n != 6 && n != 8) return false;
    // Six digits leave alpha at 255: "FF8000" gives 255, 128, 0, 255.
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = Hex(text[2 * i]), lo = Hex(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[i] = hi * 16 + lo;
    }
    // Written only after every digit has passed, which keeps `out` untouched on failure.
    out = Color::FromBytes(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                           static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
    return true;
}

void ToHtmlStringRGBA(Color c, char out[9]) {
    // Clamping first keeps each channel to two digits, so eight digits and the terminator fill
    // `out` exactly.
    auto byte = [](float v) { return static_cast<unsigned>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f)); };
    std::snprintf(out, 9, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

}  // namespace tb
