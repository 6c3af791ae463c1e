#pragma once
#include <openssl/evp.h>

#include <cstdio>
#include <string>

namespace tb::test {

// MD5 in lowercase hex straight from OpenSSL: what a web service computes on its side,
// and the reference our own MD5 is held against. Only the web request tests link it.
inline std::string OpenSslMd5(const std::string& text) {
    unsigned char digest[16];
    unsigned int n = 0;
    EVP_Digest(text.data(), text.size(), digest, &n, EVP_md5(), nullptr);
    std::string hex;
    char two[3];
    for (unsigned int i = 0; i < n; ++i) {
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

}  // namespace tb::test
