// The engine's own MD5 (the browser build has no crypto library): RFC 1321's test suite,
// and every length around the block and padding boundaries against OpenSSL's.
#include <gtest/gtest.h>

#include <string>

#include "platform/net/Md5.h"
#include "support/OpenSslMd5.h"

namespace tb {
namespace {

using test::OpenSslMd5;

TEST(Md5, MatchesTheTestSuiteOfRfc1321) {
    const struct {
        std::string text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(Md5::HexDigest(c.text), c.digest) << '"' << c.text << '"';
}

TEST(Md5, AgreesWithOpenSslAcrossBlockAndPaddingBoundaries) {
    // Every byte value, so sign or shift mistakes on high bytes show too.
    std::string text;
    for (int length = 0; length <= 200; ++length) {
        EXPECT_EQ(Md5::HexDigest(text), OpenSslMd5(text)) << length << " bytes";
        text += static_cast<char>((length * 37 + 200) & 0xff);
    }
    const std::string large(1 << 20, '\xa5');
    EXPECT_EQ(Md5::HexDigest(large), OpenSslMd5(large)) << "a megabyte";
}

}  // namespace
}  // namespace tb
