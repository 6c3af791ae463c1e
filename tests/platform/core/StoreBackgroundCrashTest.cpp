#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/core/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// A child process plays frames that each set every key of a row to the frame's number
// and hand the store to its writer thread, and is killed at a random moment, mid-write
// or not. Whatever the writer had started, skipped or not yet begun, the next start
// reads one whole frame's row: every key at one number, never lower than before.
constexpr int kKeys = 16;
constexpr int kKills = 40;
const std::string kPadding(600, 'x');  // makes each write long enough to be cut into

void WriteRow(KeyValueStore& store, int frame) {
    for (int i = 0; i < kKeys; ++i) store.SetInt("key_" + std::to_string(i), frame);
    store.SetString("padding", kPadding + std::to_string(frame));
}

// The frame the row stands at, or -1 when its keys disagree.
int RowFrame(const KeyValueStore& store) {
    const int frame = store.GetInt("key_0", -1);
    for (int i = 1; i < kKeys; ++i)
        if (store.GetInt("key_" + std::to_string(i), -2) != frame) return -1;
    return store.GetString("padding") == kPadding + std::to_string(frame) ? frame : -1;
}

[[noreturn]] void PlayFramesForever(const fs::path& file) {
    KeyValueStore store(file);
    store.SetDeferredWrites(true);
    int frame = RowFrame(store);
    if (frame < 0) _exit(3);
    for (;;) {
        WriteRow(store, ++frame);
        store.SaveInBackground();
    }
}

TEST(StoreBackgroundCrash, AKilledGameLeavesTheRowOfOneWholeFrame) {
    test::TempDir dir;
    test::LogCapture log;
    const fs::path file = dir.path() / "prefs.store";
    {
        KeyValueStore store(file);
        WriteRow(store, 0);
    }
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 6000);
    int last = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) PlayFramesForever(file);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game stopped by itself with status " << WEXITSTATUS(status);

        const int frame = RowFrame(KeyValueStore(file));
        ASSERT_GE(frame, last) << "after kill " << kill << "; " << (log.lines().empty() ? "" : log.lines().back().text);
        last = frame;
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
    EXPECT_GT(last, 0) << "no frame's write landed; the kills tested little";
}

}  // namespace
}  // namespace tb
