#pragma once
#include <string>
#include <string_view>

namespace tb::game {

// The digest the web service checks a form with.
class MD5Tool {
public:
    // MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
    static std::string md5(std::string_view strToEncrypt);
};

}  // namespace tb::game
