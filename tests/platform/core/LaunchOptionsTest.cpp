#include <gtest/gtest.h>

#include "platform/core/LaunchOptions.h"

namespace tb {
namespace {

// A game option read as a number from 1: absent gives the fallback, anything that is not
// a whole number from 1 gives -1, so the caller can name the option that was wrong.
TEST(LaunchOptions, AGameOptionReadsAsAPositiveNumberOrSaysItIsNot) {
    struct Case {
        const char* value;  // null: not given
        int expected;
    };
    const Case cases[] = {{nullptr, 7}, {"3", 3}, {"1", 1}, {"0", -1}, {"-2", -1}, {"4x", -1}, {"", -1}, {"many", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(not given)");
        const char* argv[] = {"towerbird", "--level", c.value ? c.value : ""};
        LaunchOptions options;
        ASSERT_EQ(LaunchOptions::Parse(c.value ? 3 : 1, argv, options, {"level"}, {}), std::nullopt);
        EXPECT_EQ(options.PositiveNumber("level", 7), c.expected);
    }
}

// --gpu takes only the two answers it can force.
TEST(LaunchOptions, GpuIsReadAndABadGpuAnswerIsRefused) {
    const char* good[] = {"towerbird", "--gpu", "software"};
    LaunchOptions options;
    ASSERT_EQ(LaunchOptions::Parse(3, good, options, {}, {}), std::nullopt);
    EXPECT_EQ(options.gpuClass, "software");
    for (int argc : {2, 3}) {
        const char* bad[] = {"towerbird", "--gpu", "vulkan"};
        LaunchOptions refused;
        const auto error = LaunchOptions::Parse(argc, bad, refused, {}, {});
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find("--gpu takes hardware or software"), std::string::npos) << *error;
    }
    LaunchOptions plain;
    const char* none[] = {"towerbird"};
    ASSERT_EQ(LaunchOptions::Parse(1, none, plain, {}, {}), std::nullopt);
    EXPECT_TRUE(plain.gpuClass.empty());
}

}  // namespace
}  // namespace tb
