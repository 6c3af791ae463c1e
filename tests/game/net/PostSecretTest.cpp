// The shared secret as a setting: from the environment or a file only its owner can
// read, well formed or refused with a reason that never shows the value.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/net/PostSecret.h"
#include "support/TempDir.h"

namespace tb::game {
namespace {

// Well formed: 32 digits, all hexadecimal and in lower case.
constexpr const char* kGood = "0123456789abcdef0123456789abcdef";

class PostSecretTest : public ::testing::Test {
protected:
    // A variable already set in the caller's shell would win over the file and spoil the file
    // tests.
    void SetUp() override { ::unsetenv(PostSecret::kVariable); }
    void TearDown() override { ::unsetenv(PostSecret::kVariable); }

    std::filesystem::path WriteFile(const std::string& text, mode_t mode) {
        const auto file = dir.path() / PostSecret::kFileName;
        // The temporary stream is closed at the end of this statement, so the text is written out
        // before the mode is set and the file is loaded.
        std::ofstream(file) << text;
        ::chmod(file.c_str(), mode);
        return file;
    }

    tb::test::TempDir dir;
};

TEST_F(PostSecretTest, TheEnvironmentComesFirstAndMustBeWellFormed) {
    struct Case {
        const char* value;
        bool valid;
    };
    // After the good value come, in turn, upper case, 31 digits, 33 digits, a letter beyond f, and
    // an empty value.
    const Case cases[] = {
        {kGood, true},
        {"0123456789ABCDEF0123456789ABCDEF", false},
        {"0123456789abcdef0123456789abcde", false},
        {"0123456789abcdef0123456789abcdef0", false},
        {"0123456789abcdef0123456789abcdeg", false},
        {"", false},
    };
    // A good file lies ready throughout, so the refusals below show that a malformed variable,
    // even an empty one, is reported and not passed over in favour of the file.
    WriteFile(kGood, 0600);
    for (const Case& c : cases) {
        ::setenv(PostSecret::kVariable, c.value, 1);
        const PostSecret s = PostSecret::Load(dir.path());
        EXPECT_EQ(s.valid(), c.valid) << c.value;
        if (c.valid) {
            EXPECT_EQ(s.value(), c.value);
        } else {
            EXPECT_EQ(s.value(), "");
            EXPECT_NE(s.problem().find("TB_POST_SECRET is set but"), std::string::npos) << s.problem();
            // An empty string is found in any text, so this check would fail for the empty value.
            if (*c.value) {
                EXPECT_EQ(s.problem().find(c.value), std::string::npos) << "the value is never shown";
            }
        }
    }
}

TEST_F(PostSecretTest, TheFileMustBeTheUsersAloneAndHoldTheSecret) {
    struct Case {
        const char* text;
        mode_t mode;
        const char* problem;  // empty: valid
    };
    // One line break after the digits is accepted, and so is a file its owner can only read. Mode
    // 0644 lets others read and 0620 lets the group write; either is enough to refuse a good
    // secret.
    const Case cases[] = {
        {kGood, 0600, ""},
        {"0123456789abcdef0123456789abcdef\n", 0400, ""},
        {kGood, 0644, "may be read or changed by others"},
        {kGood, 0620, "may be read or changed by others"},
        {"0123456789ABCDEF0123456789ABCDEF", 0600, "does not hold 32 lower-case hexadecimal digits"},
        {"", 0600, "does not hold"},
    };
    for (const Case& c : cases) {
        WriteFile(c.text, c.mode);
        const PostSecret s = PostSecret::Load(dir.path());
        EXPECT_EQ(s.valid(), !*c.problem) << c.text << " " << s.problem();
        if (*c.problem) {
            EXPECT_NE(s.problem().find(c.problem), std::string::npos) << s.problem();
        }
        if (*c.text) {
            // Cutting at 32 characters drops the line break of the second case, so the digits
            // alone are searched for.
            EXPECT_EQ(s.problem().find(std::string(c.text).substr(0, 32)), std::string::npos);
        }
    }
}

// The link's target holds a good secret with mode 0600, so the link itself is the one reason left
// for refusing it.
TEST_F(PostSecretTest, ALinkOrAMissingFileGivesNoSecret) {
    const auto target = dir.path() / "elsewhere";
    std::ofstream(target) << kGood;
    ::chmod(target.c_str(), 0600);
    std::filesystem::create_symlink(target, dir.path() / PostSecret::kFileName);
    EXPECT_FALSE(PostSecret::Load(dir.path()).valid());
    // Removes the link and not its target, which leaves no file under the expected name.
    std::filesystem::remove(dir.path() / PostSecret::kFileName);
    const PostSecret missing = PostSecret::Load(dir.path());
    EXPECT_FALSE(missing.valid());
    EXPECT_NE(missing.problem().find("no shared secret is set: set TB_POST_SECRET or write"), std::string::npos);
}

}  // namespace
}  // namespace tb::game
