#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "platform/core/BackgroundFileWriter.h"
#include "platform/core/HeldWrites.h"
#include "support/TempDir.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BackgroundFileWriterTest : public ::testing::Test {
protected:
    fs::path a() const { return dir.path() / "a"; }
    fs::path b() const { return dir.path() / "b"; }
    test::TempDir dir;
};

// While the first write is held, "2" for a waits behind it and "3" replaces it; b keeps
// its place after a. So a's older content never lands after its newer one, and the
// order of files stays as they were given.
TEST_F(BackgroundFileWriterTest, ANewerContentReplacesOneNotStartedAndOrderIsKept) {
    BackgroundFileWriter writer;
    test::HeldWrites held(writer);
    const std::uint64_t first = writer.Write(a(), "1", false);
    held.WaitUntilStarted(1);
    writer.Write(a(), "2", false);
    writer.Write(b(), "x", false);
    EXPECT_GT(writer.Write(a(), "3", false), first);
    EXPECT_FALSE(fs::exists(a())) << "the held write is not done";
    held.Release();
    writer.Wait();
    EXPECT_EQ(held.started(), (std::vector<std::string>{"1", "3", "x"}));
    EXPECT_EQ(ReadBytes(a()), "3");
    EXPECT_EQ(ReadBytes(b()), "x");
    EXPECT_FALSE(fs::exists(dir.path() / "a.tmp"));
    EXPECT_TRUE(writer.TakeFailures().empty());
}

// A failure is kept for the owner with its job and file, once; the jobs after it go on.
TEST_F(BackgroundFileWriterTest, AFailedWriteIsReportedOnceAndLaterWritesGoOn) {
    fs::create_directories(dir.path() / "a.tmp" / "inside");  // root ignores file modes
    BackgroundFileWriter writer;
    const std::uint64_t failing = writer.Write(a(), "1", true);
    writer.Write(b(), "2", true);
    writer.Wait();
    const std::vector<BackgroundFileWriter::Failure> failures = writer.TakeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].file, a());
    EXPECT_EQ(failures[0].job, failing);
    EXPECT_NE(failures[0].error.find((dir.path() / "a.tmp").string()), std::string::npos) << failures[0].error;
    EXPECT_TRUE(writer.TakeFailures().empty());
    EXPECT_FALSE(fs::exists(a()));
    EXPECT_EQ(ReadBytes(b()), "2");
}

// Going away, the writer first writes everything it was given, held or waiting.
TEST_F(BackgroundFileWriterTest, TheDestructorWritesEverythingHandedOver) {
    std::optional<test::HeldWrites> held;
    {
        BackgroundFileWriter writer;
        held.emplace(writer);
        writer.Write(a(), "1", false);
        held->WaitUntilStarted(1);
        writer.Write(b(), "2", false);
        writer.Write(a(), "3", false);
        held->Release();
    }
    EXPECT_EQ(ReadBytes(a()), "3");
    EXPECT_EQ(ReadBytes(b()), "2");
}

}  // namespace
}  // namespace tb
