#include <gtest/gtest.h>

#include "platform/core/Crc32.h"

namespace tb {
namespace {

// The published check values of CRC-32 (zip/PNG): a store file written here must verify
// with any standard tool, and a table or reflection slip changes every one of them.
TEST(Crc32, MatchesThePublishedCheckValues) {
    EXPECT_EQ(Crc32(""), 0x00000000u);
    EXPECT_EQ(Crc32("a"), 0xE8B7BE43u);
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

}  // namespace
}  // namespace tb
