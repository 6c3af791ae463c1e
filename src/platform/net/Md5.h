#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tb {

// The MD5 digest (RFC 1321) of a run of bytes, computed here rather than by a crypto
// library: the browser build has none, and one implementation everywhere means the
// native tests check the code the browser runs. MD5 only checksums forms for a web
// service that asks for it; it protects nothing.
class Md5 {
public:
    // 32 lower-case hexadecimal digits, two for each byte of the digest.
    static std::string HexDigest(std::string_view bytes);

private:
    using State = std::array<uint32_t, 4>;
    static void Block(State& state, const unsigned char* block);
};

}  // namespace tb
