#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/WholeFile.h"
#include "support/TempDir.h"

namespace tb {
namespace {

// Every byte comes back, zero bytes and a file past one read's chunk included, into
// text and into bytes alike; an empty file is read as nothing; a missing one is an
// error; a folder or a pipe gives what a stream gives (nothing here), never a huge
// allocation from a size the system makes up for it.
TEST(WholeFile, ReadsEveryByteOfAFileAndNothingElse) {
    test::TempDir dir;
    std::string big(200000, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7919 % 251);
    struct Case {
        const char* name;
        std::string contents;
    };
    for (const Case& c : {Case{"big.bin", big}, Case{"empty.json", ""}, Case{"short.txt", std::string("a\0b", 3)}}) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir.path() / c.name, std::ios::binary) << c.contents;
        std::string text;
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(WholeFile::Read(dir.path() / c.name, text));
        EXPECT_TRUE(WholeFile::Read(dir.path() / c.name, bytes));
        EXPECT_EQ(text, c.contents);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.contents);
    }

    std::string text = "left over";
    EXPECT_FALSE(WholeFile::Read(dir.path() / "missing.json", text));
    EXPECT_TRUE(text.empty());
    WholeFile::Read(dir.path(), text);
    EXPECT_TRUE(text.empty());
    std::vector<std::uint8_t> bytes;
    WholeFile::Read("/proc/self/stat", bytes);  // size 0 to the file system, text to a read
    EXPECT_FALSE(bytes.empty());
}

}  // namespace
}  // namespace tb
