#pragma once
#include <cstdint>
#include <string_view>

#include "platform/render/Font.h"

namespace tb::utf8 {

// Byte-index helpers over the render module's one UTF-8 decoder, for the text and the
// caret of input fields.

// Decodes the code point at byte `i` and moves `i` past it (broken bytes give U+FFFD).
inline uint32_t Next(std::string_view s, size_t& i) {
    std::string_view rest = s.substr(i);
    const uint32_t cp = Font::NextCodepoint(rest);
    i = s.size() - rest.size();
    return cp;
}

// The byte index where the code point before byte `i` starts.
inline size_t Previous(std::string_view s, size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && (static_cast<uint8_t>(s[i]) & 0xC0) == 0x80) --i;
    return i;
}

inline size_t Length(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n) Next(s, i);
    return n;
}

}  // namespace tb::utf8
