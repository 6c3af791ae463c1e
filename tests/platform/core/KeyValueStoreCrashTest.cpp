#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "platform/core/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// A child process writes generation after generation over a row of keys, one key per
// write, and is killed at a random moment. Since every write replaces the whole file at
// once, what the next start reads is always the row as it stood after some complete
// write: the first j keys at generation g + 1, the rest at g. A torn or lost write shows
// up as a row of any other shape, as a file moved aside, or as progress going backwards.
constexpr int kKeys = 24;
constexpr int kKills = 60;
const std::string kPadding(600, 'x');  // makes each write long enough to be cut into

std::string Key(int i) { return "key_" + std::to_string(i); }

// Keys cycle through the three types so that each is written and read back under stress.
void WriteGeneration(KeyValueStore& store, int i, int generation) {
    switch (i % 3) {
        case 0: store.SetInt(Key(i), generation); break;
        case 1: store.SetFloat(Key(i), static_cast<float>(generation)); break;
        default: store.SetString(Key(i), std::to_string(generation) + ":" + kPadding); break;
    }
}

// -1 for a key that is missing or holds something this test never writes.
int ReadGeneration(const KeyValueStore& store, int i) {
    switch (i % 3) {
        case 0: return store.GetInt(Key(i), -1);
        case 1: return static_cast<int>(store.GetFloat(Key(i), -1.0f));
        default: {
            const std::string s = store.GetString(Key(i));
            const std::size_t colon = s.find(':');
            int generation = -1;
            if (colon == std::string::npos || s.compare(colon + 1, std::string::npos, kPadding) != 0) return -1;
            std::from_chars(s.data(), s.data() + colon, generation);
            return generation;
        }
    }
}

// How many single-key writes the row shows, or -1 when it is not a row the writer can
// leave behind.
long Progress(const KeyValueStore& store) {
    const int base = ReadGeneration(store, kKeys - 1);
    int j = 0;
    while (j < kKeys && ReadGeneration(store, j) == base + 1) ++j;
    for (int i = j; i < kKeys; ++i)
        if (ReadGeneration(store, i) != base) return -1;
    return base < 0 ? -1 : static_cast<long>(base) * kKeys + j;
}

// The child's whole life: continue the row from where the file stands, until killed.
// Deferred, it writes like the engine's frames: a few keys, then one save.
[[noreturn]] void WriteForever(const fs::path& file, bool deferred) {
    KeyValueStore store(file);
    store.SetDeferredWrites(deferred);
    long progress = Progress(store);
    if (progress < 0) _exit(3);
    for (;; ++progress) {
        WriteGeneration(store, static_cast<int>(progress % kKeys), static_cast<int>(progress / kKeys) + 1);
        if (progress % 5 == 4) store.Save();
    }
}

class KeyValueStoreCrash : public ::testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(WriteModes, KeyValueStoreCrash, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GatheredPerFrame" : "EveryChange"; });

TEST_P(KeyValueStoreCrash, KilledWriterLeavesEachKeyAtItsOldOrNewValue) {
    const bool deferred = GetParam();
    test::TempDir dir;
    test::LogCapture log;
    const fs::path file = dir.path() / "prefs.txt";
    {
        KeyValueStore store(file);
        for (int i = 0; i < kKeys; ++i) WriteGeneration(store, i, 0);
    }
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 6000);

    // On a loaded machine the writer may get little done between kills; it is given more
    // rounds until it has wrapped round the row at least once.
    long last = 0;
    for (int kill = 0; kill < kKills || (last <= kKeys && kill < 20 * kKills); ++kill) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteForever(file, deferred);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << WEXITSTATUS(status);

        KeyValueStore store(file);
        const long progress = Progress(store);
        ASSERT_GE(progress, last) << "after kill " << kill << " the row reads as progress " << progress << "; "
                                  << (log.lines().empty() ? "" : log.lines().back().text);
        last = progress;
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
    EXPECT_GT(last, kKeys) << "the writer hardly ran; the kills tested little";
    ::testing::Test::RecordProperty("writes_survived", static_cast<int>(last));
}

}  // namespace
}  // namespace tb
