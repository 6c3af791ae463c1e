#pragma once
#include <string>
#include <string_view>

namespace tb {

// The MD5 digest (RFC 1321) of a run of bytes, through OpenSSL's EVP interface.
class Md5 {
public:
    // 32 lower-case hexadecimal digits, two for each byte of the digest. Empty only when
    // the crypto library refuses MD5 (a FIPS-only configuration), with an error logged.
    static std::string HexDigest(std::string_view bytes);
};

}  // namespace tb
