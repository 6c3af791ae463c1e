/*
 * Turns a run of bytes into MD5 hexadecimal text with OpenSSL's one-shot digest call, or logs an
 * error and returns an empty text where no digest can be had.
 */
#include "platform/net/Md5.h"

#ifndef __EMSCRIPTEN__
#include <openssl/evp.h>
#endif

#include "platform/core/Debug.h"

namespace tb {

std::string Md5::HexDigest(std::string_view bytes) {
#ifdef __EMSCRIPTEN__
    // The browser build has no OpenSSL; nothing there sends the checksummed forms.
    (void)bytes;
    Debug::LogError("MD5 is not available in the browser build (it has no crypto library)");
    return {};
#else
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != 16) {
        Debug::LogError("MD5 is not available from the crypto library (OpenSSL refused EVP_md5)");
        return {};
    }
    static const char kDigits[] = "0123456789abcdef";
    std::string hex(2 * length, '0');
    for (unsigned int i = 0; i < length; ++i) {
        // The high half goes first: the byte 0x0f gives '0' from the shift and 'f' from the mask,
        // so leading zeros are kept.
        hex[2 * i] = kDigits[digest[i] >> 4];
        hex[2 * i + 1] = kDigits[digest[i] & 15];
    }
    return hex;
#endif
}

}  // namespace tb
