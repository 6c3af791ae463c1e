#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/PlayerPrefs.h"
#include "support/GameBinary.h"
#include "support/GameFixture.h"

namespace tb::game {
namespace {

namespace fs = std::filesystem;

int RunGame(const std::string& args, std::string& output) { return test::RunGameBinary(args, output); }

TEST(Launch, ProgressSurvivesARestartOfTheProcess) {
    test::TempDir data;
    std::string out;
    ASSERT_EQ(RunGame("--frames 5 --level 4 --data-dir " + data.path().string(), out), 0) << out;
    {
        KeyValueStore store(data.path() / "prefs.store");
        EXPECT_EQ(store.GetInt("level"), 4);
        EXPECT_TRUE(store.HasKey("installDay")) << "the game scene ran its analytics start";
    }
    // A second process without --level continues where the first left off.
    out.clear();
    ASSERT_EQ(RunGame("--frames 120 --data-dir " + data.path().string(), out), 0) << out;
    EXPECT_NE(out.find("state mainMenu       level 4"), std::string::npos) << out;
}

TEST(Launch, HeadlessRunPrintsTheStateMachinesProgress) {
    test::TempDir data;
    std::string out;
    ASSERT_EQ(RunGame("--data-dir " + data.path().string(), out), 0) << out;
    EXPECT_NE(out.find("state mainMenu"), std::string::npos) << out;
    // The launcher's tap lands on the joystick's touch area and starts the level.
    EXPECT_NE(out.find("state game"), std::string::npos) << out;
}

TEST(Launch, BadOptionsAreRefusedWithUsage) {
    std::string out;
    EXPECT_EQ(RunGame("--frames many", out), 2);
    EXPECT_NE(out.find("--frames takes a whole number"), std::string::npos) << out;
    out.clear();
    EXPECT_EQ(RunGame("--level 0", out), 2);
    out.clear();
    EXPECT_EQ(RunGame("--bogus", out), 2);
    EXPECT_NE(out.find("usage: towerbird"), std::string::npos) << out;
}

class CorruptStore : public test::GameFixture {};

// Whatever is wrong with the stored file, the game starts on the defaults, keeps the bad
// file aside and says which file it kept.
TEST_F(CorruptStore, TheGameStartsOnDefaultsAndKeepsTheBadFileAside) {
    const std::pair<const char*, std::string> cases[] = {
        {"garbage", std::string("\x01\xff\xfe garbage \x00\x02", 14)},
        {"truncated", "towerbird-prefs 1\ni level 9\ni coi"},
        {"wrong type", "towerbird-prefs 1\ni level nine\nend 00000000\n"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        engine.reset();
        for (const auto& e : fs::directory_iterator(data.path())) fs::remove_all(e.path());
        std::ofstream(data.path() / "prefs.store", std::ios::binary) << bytes;
        log.Clear();
        Relaunch();
        EXPECT_EQ(KelPlayerData::level(), 1);
        EXPECT_EQ(KelPlayerData::coins(), 0);
        EXPECT_EQ(gm().state, GameState::mainMenu);
        std::string aside;
        for (const auto& e : fs::directory_iterator(data.path()))
            if (e.path().filename().string().find("prefs.store.corrupt-") == 0) aside = e.path().filename().string();
        ASSERT_FALSE(aside.empty());
        std::ifstream in(data.path() / aside, std::ios::binary);
        std::string kept((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(kept, bytes);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, aside)) << "the warning names the file kept aside";
    }
}

}  // namespace
}  // namespace tb::game

namespace tb::game {
namespace {

// The committed recording of the first level still wins it in the real binary; a change
// to the level or to the bird's feel that breaks it shows here.
TEST(Launch, TheCommittedReplayOfLevelOnePlaysToTheGoal) {
    test::TempDir data;
    std::string out;
    ASSERT_EQ(RunGame("--replay " + std::string(TB_SOURCE_DIR) + "/assets/Replays/Level1.replay --data-dir " +
                          data.path().string(), out), 0) << out;
    EXPECT_NE(out.find("state levelCompleted level 2"), std::string::npos) << "Level1 replay no longer wins\n" << out;
}

// What --record writes plays back to the same end: recording and playback both start
// the game scene at the first frame.
TEST(Launch, ARecordingPlaysBackToTheSameEnd) {
    test::TempDir data;
    const std::string recording = (data.path() / "mine.replay").string();
    std::string first;
    ASSERT_EQ(RunGame("--replay " + std::string(TB_SOURCE_DIR) + "/assets/Replays/Level2.replay --record " + recording +
                          " --data-dir " + (data.path() / "a").string(),
                      first),
              0)
        << first;
    std::string second;
    ASSERT_EQ(RunGame("--replay " + recording + " --data-dir " + (data.path() / "b").string(), second), 0) << second;
    const auto hash = [](const std::string& out) {
        const size_t at = out.rfind("hash ");
        return at == std::string::npos ? std::string("(none)") : out.substr(at, 21);
    };
    EXPECT_EQ(hash(second), hash(first)) << first << "\n---\n" << second;
    EXPECT_NE(second.find("state levelCompleted level 3"), std::string::npos) << second;
}

TEST(Launch, ABrokenReplayIsRefusedNamingTheLine) {
    test::TempDir data;
    std::ofstream(data.path() / "bad.replay") << "towerbird-replay 1\n12 sideways 1 2\n";
    std::string out;
    EXPECT_EQ(RunGame("--replay " + (data.path() / "bad.replay").string() + " --data-dir " + data.path().string(), out), 2);
    EXPECT_NE(out.find("bad.replay:2: a touch is"), std::string::npos) << out;
}

}  // namespace
}  // namespace tb::game

namespace tb::game {
namespace {

// Points HOME and XDG_DATA_HOME at a temporary folder for the game processes a test
// starts, so their "default" store is never the real player's.
class FakeHome : public ::testing::Test {
protected:
    void SetUp() override {
        Keep("HOME", savedHome_);
        Keep("XDG_DATA_HOME", savedXdg_);
        setenv("HOME", home.path().c_str(), 1);
        setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
    }
    void TearDown() override {
        Restore("HOME", savedHome_);
        Restore("XDG_DATA_HOME", savedXdg_);
    }
    fs::path DefaultStore() const { return home.path() / "data" / "towerbird" / "prefs.store"; }
    static std::string Bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    test::TempDir home;

private:
    static void Keep(const char* name, std::optional<std::string>& into) {
        if (const char* v = std::getenv(name)) into = v;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    std::optional<std::string> savedHome_, savedXdg_;
};

// Watching a recorded climb or an autoplay wins levels, yet the player who watched it
// keeps the progress they had: the run says it plays on a scratch store and leaves the
// default store byte for byte as it was.
TEST_F(FakeHome, WatchingAReplayLeavesTheDefaultStoreAlone) {
    std::string out;
    ASSERT_EQ(RunGame("--frames 5 --level 4", out), 0) << out;
    ASSERT_TRUE(fs::exists(DefaultStore())) << "the plain run writes the default store\n" << out;
    const std::string before = Bytes(DefaultStore());
    const std::string replay = std::string(TB_SOURCE_DIR) + "/assets/Replays/Level1.replay";
    for (const std::string& args : {"--replay " + replay, std::string("--autoplay 1")}) {
        SCOPED_TRACE(args);
        out.clear();
        ASSERT_EQ(RunGame(args, out), 0) << out;
        EXPECT_NE(out.find("scratch store"), std::string::npos) << out;
        EXPECT_EQ(Bytes(DefaultStore()), before) << out;
    }
    KeyValueStore store(DefaultStore());
    EXPECT_EQ(store.GetInt("level"), 4);
}

}  // namespace
}  // namespace tb::game
