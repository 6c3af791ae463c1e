#include <gtest/gtest.h>

#include "ReplayFixture.h"
#include "game/bot/GameRun.h"
#include "platform/core/Engine.h"

namespace tb::game {
namespace {

using StoreWrites = ReplayFixture;

// A level's run gathers the store's changes: one whole write at the end of each frame in
// which something changed, never one per change (a hitch on a phone's flash), and
// nothing is left unwritten between frames.
TEST_F(StoreWrites, OneLevelsRunWritesTheStoreOncePerFrameInWhichSomethingChanged) {
    const Replay replay = CommittedReplay(20);
    GameRun run(Run(20));
    ASSERT_TRUE(run.ok()) << run.error();
    KeyValueStore& store = run.engine().store();
    const int writesBefore = store.writeCount(), changesBefore = store.changeCount();
    run.Play(replay);
    int framesWithChanges = 0;
    while (!run.won() && run.frame() < replay.lastFrame() + GameRun::kReplayGrace) {
        const int changes = store.changeCount(), writes = store.writeCount();
        run.Frame();
        if (store.changeCount() > changes) {
            ++framesWithChanges;
            EXPECT_EQ(store.writeCount(), writes + 1) << "frame " << run.frame();
        } else {
            EXPECT_EQ(store.writeCount(), writes) << "frame " << run.frame();
        }
        EXPECT_FALSE(store.pending()) << "frame " << run.frame();
    }
    ASSERT_TRUE(run.won());
    const int writes = store.writeCount() - writesBefore, changes = store.changeCount() - changesBefore;
    EXPECT_EQ(writes, framesWithChanges);
    EXPECT_LT(writes, changes) << "the level's end changes several keys in one frame";
    ::testing::Test::RecordProperty("store_changes", changes);
    ::testing::Test::RecordProperty("store_writes", writes);
    std::printf("level 20, play: %d store changes, %d writes; whole run from the start: %d changes, %d writes\n",
                changes, writes, store.changeCount(), store.writeCount());
}

}  // namespace
}  // namespace tb::game
