#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/core/Debug.h"
#include "platform/core/HeldWrites.h"
#include "platform/core/RunLoop.h"
#include "platform/core/StopSignals.h"
#include "support/EngineFixture.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// The engine's store writes at each frame's end on a thread of its own. The store is
// fsynced here as in the game.
class StoreBackgroundWrite : public test::EngineFixture {
protected:
    void StartEngine() override {
        EngineFixture::StartEngine();
        store().SetSyncWrites(true);
    }
    KeyValueStore& store() { return engine->store(); }
    fs::path file() const { return data.path() / "prefs.store"; }
    // What a second process would read from the store's file now: -1 for none.
    int OnDisk(const char* key) const { return KeyValueStore(file()).GetInt(key, -1); }
};

// Three frames change the store while the first frame's write is held on the writer's
// thread: each frame returns at once, the second frame's snapshot gives way to the
// third's, and what lands last is the newest.
TEST_F(StoreBackgroundWrite, FramesReturnBeforeTheirWriteAndTheNewestSnapshotLandsLast) {
    test::HeldWrites held(store().backgroundWriter());
    for (int level = 1; level <= 3; ++level) {
        store().SetInt("level", level);
        engine->Frame();
        held.WaitUntilStarted(1);
        EXPECT_FALSE(store().pending()) << "handed over at the frame's end";
    }
    EXPECT_FALSE(fs::exists(file())) << "the first write is still held, and the frames went on";
    EXPECT_EQ(store().writeCount(), 3);
    held.Release();
    store().WaitForWrites();
    const std::vector<std::string> started = held.started();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_NE(started[0].find("i level 1\n"), std::string::npos);
    EXPECT_NE(started[1].find("i level 3\n"), std::string::npos);
    EXPECT_EQ(OnDisk("level"), 3);
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(data.path()), {}).size(), 2u) << "the store and its lock";
}

// A folder that cannot be written (a folder stands where the temporary file goes; root
// ignores modes) costs one error, logged on the frame's thread, however many frames
// follow; the values stay, and the next change writes them with it.
TEST_F(StoreBackgroundWrite, AFailedWriteIsLoggedOnceOnTheFramesThreadAndRetriedAtTheNextChange) {
    const fs::path blocker = data.path() / "prefs.store.tmp";
    fs::create_directories(blocker / "inside");
    std::mutex mutex;
    std::vector<std::thread::id> errorThreads;
    const int sink = Debug::AddSink([&](LogLevel level, std::string_view) {
        std::lock_guard lock(mutex);
        if (level == LogLevel::Error) errorThreads.push_back(std::this_thread::get_id());
    });
    store().SetInt("level", 4);
    engine->Frame();
    store().WaitForWrites();
    engine->RunFrames(10);
    EXPECT_EQ(log.Count("could not save \"" + file().string() + "\""), 1);
    EXPECT_TRUE(store().pending());
    EXPECT_EQ(store().writeCount(), 0);

    fs::remove_all(blocker);
    store().SetInt("coins", 9);
    engine->Frame();
    store().WaitForWrites();
    Debug::RemoveSink(sink);
    EXPECT_EQ(errorThreads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_FALSE(store().pending());
    EXPECT_EQ(OnDisk("level"), 4);
    EXPECT_EQ(OnDisk("coins"), 9);
}

struct DurableCase {
    const char* name;
    // Whatever the game does when it needs the store on disk; true when the engine lives on.
    std::function<bool(std::unique_ptr<Engine>&)> store;
};

const DurableCase kDurableCases[] = {
    {"quit", [](std::unique_ptr<Engine>& engine) { engine.reset(); return false; }},
    {"the application goes to the background",
     [](std::unique_ptr<Engine>& engine) {
         engine->SetPaused(true);
         engine->SetPaused(false);
         return true;
     }},
    {"a stopping signal",
     [](std::unique_ptr<Engine>& engine) {
         StopSignals::Install();
         ::raise(SIGTERM);
         LaunchOptions options;
         options.headless = true;
         EXPECT_EQ(RunLoop::Run(*engine, options), 128 + SIGTERM);
         StopSignals::Reset();
         ::signal(SIGTERM, SIG_DFL);
         return true;
     }},
    {"the game's save, at the frame's end",
     [](std::unique_ptr<Engine>& engine) {
         PlayerPrefs::Save();
         engine->Frame();
         return true;
     }},
};

// A frame's write is in flight and a later change is pending when the game needs the
// store on disk: once that returns, the file holds the newest values, and the write in
// flight does not land over them afterwards. The held write is let go late, so that a
// step that does not wait for it finds the old file; one that waits passes whatever the
// delay.
TEST_F(StoreBackgroundWrite, QuitBackgroundSignalAndTheGamesSaveLeaveTheNewestValuesOnDisk) {
    for (const DurableCase& c : kDurableCases) {
        SCOPED_TRACE(c.name);
        fs::remove(file());
        StartEngine();
        test::HeldWrites held(store().backgroundWriter());
        store().SetInt("level", 1);
        engine->Frame();
        held.WaitUntilStarted(1);
        store().SetInt("level", 2);
        std::thread releaser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            held.Release();
        });
        const bool lives = c.store(engine);
        EXPECT_EQ(OnDisk("level"), 2);
        releaser.join();
        if (lives) store().WaitForWrites();
        EXPECT_EQ(OnDisk("level"), 2) << "an older write landed after the newer";
    }
}

}  // namespace
}  // namespace tb
