#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <limits>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/DataFolderLock.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Replay.h"
#include "platform/render/Bitmap.h"
#include "support/GameBinary.h"
#include "support/GameFixture.h"
#include "support/Pictures.h"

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

// A stored level no game writes (0, below it, the integer limit) passes the store's
// checksum; the game still starts, on level 1, and plays it.
TEST(Launch, AStoredLevelBelowOneStartsTheGameOnLevelOne) {
    for (int stored : {0, -4, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(stored);
        test::TempDir data;
        KeyValueStore(data.path() / "prefs.store").SetInt("level", stored);
        std::string out;
        EXPECT_EQ(RunGame("--data-dir " + data.path().string(), out), 0) << out;
        EXPECT_NE(out.find("state mainMenu       level 1\n"), std::string::npos) << out;
        EXPECT_NE(out.find("state game           level 1\n"), std::string::npos) << out;
    }
}

// A designer's list no longer than the tutorials (5 levels; the tutorials end at the
// 8th): past its last level the game plays one of the levels it has.
TEST(Launch, AShortLevelListPlaysOnPastItsLastLevel) {
    test::TempDir dir;
    fs::create_directories(dir.path() / "designer/Levels");
    std::ofstream list(dir.path() / "designer/Levels/LevelData.json");
    list << R"({"type": "LevelData", "assetsPath": [)";
    for (int i = 1; i <= 5; ++i) list << (i > 1 ? ", " : "") << "\"Levels/Prefabs/Level" << i << "\"";
    list << "]}";
    list.close();
    for (int level : {5, 6, 8, 9, 50}) {
        SCOPED_TRACE(level);
        std::string out;
        EXPECT_EQ(RunGame("--levels " + (dir.path() / "designer").string() + " --level " + std::to_string(level) +
                              " --data-dir " + (dir.path() / std::to_string(level)).string(), out),
                  0)
            << out;
        EXPECT_NE(out.find("state game           level " + std::to_string(level) + "\n"), std::string::npos) << out;
    }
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

struct BadOption {
    std::string args;
    std::string message;  // what the refusal says
};

// Each bad option is refused before anything runs, with its message and status 2.
TEST(Launch, EveryBadOptionIsRefusedWithItsMessageAndStatusTwo) {
    test::TempDir dir;
    const std::string d = dir.path().string();
    fs::create_directories(dir.path() / "empty levels");
    std::ofstream(dir.path() / "not-a-scene.json") << "{\"just\": \"data\"}";
    const std::string huge = std::to_string(std::numeric_limits<int>::max());
    const BadOption cases[] = {
        {"--frame-time nan", "--frame-time takes seconds between 0 and 1"},
        {"--frame-time ''", "--frame-time takes seconds between 0 and 1"},
        {"--data-dir ''", "--data-dir takes a folder"},
        {"--screenshot " + d, "is a folder; name a .png file"},
        {"--levels " + d + "/missing", "--levels " + d + "/missing: no such folder"},
        {"--levels '" + d + "/empty levels'", "has no Levels/LevelData.json"},
        {"--scene " + d + "/not-a-scene.json --data-dir " + d + "/data", "--scene " + d + "/not-a-scene.json: not a scene"},
        {"--bot 1 --max-runs 0", "--max-runs takes a number of runs from 1"},
        {"--bot 1 --max-runs -1", "--max-runs takes a number of runs from 1"},
        {"--bot 1 --max-runs abc", "--max-runs takes a number of runs from 1"},
        {"--level " + huge + " --data-dir " + d + "/data", "--level takes a level number from 1 to 1000000000"},
        {"--bot " + huge, "--bot takes a level number from 1 to 1000000000"},
        {"--autoplay 1 --level " + huge, "--level a level number from 1 to 1000000000"},
        {"--replay /dev/zero --data-dir " + d + "/data", "/dev/zero: larger than 4 MB"},
    };
    for (const BadOption& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out;
        EXPECT_EQ(RunGame(c.args, out), 2) << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
}

// A screenshot is as large as --window says, headless too; one that cannot be written
// fails the run.
TEST(Launch, TheHeadlessPictureHasTheWindowsSizeAndAFailedScreenshotFailsTheRun) {
    test::TempDir dir;
    const std::string d = dir.path().string();
    std::string out;
    ASSERT_EQ(RunGame("--frames 3 --window 300x500 --screenshot " + d + "/shot.png --data-dir " + d + "/data", out), 0)
        << out;
    std::string error;
    Bitmap shot = Bitmap::Load(dir.path() / "shot.png", &error);
    EXPECT_EQ(shot.width(), 300) << error;
    EXPECT_EQ(shot.height(), 500);
    std::ofstream(dir.path() / "file") << "x";
    out.clear();
    EXPECT_EQ(RunGame("--frames 3 --screenshot " + d + "/file/shot.png --data-dir " + d + "/data", out), 1) << out;
    EXPECT_NE(out.find("could not be written"), std::string::npos) << out;
}

// A stop by signal is a quit: the recording is written and so is the store.
TEST(Launch, AStopBySignalWritesTheRecordingAndTheStore) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        test::TempDir dir;
        const fs::path recording = dir.path() / "mine.replay";
        const std::string cmd = std::string(TB_BINARY_DIR) + "/src/towerbird --headless --frame-time 0.0166667 --assets " +
                                TB_SOURCE_DIR + "/assets --level 3 --record " + recording.string() + " --data-dir " +
                                (dir.path() / "data").string() + " --frames 100000000 >/dev/null 2>&1";
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            execl("/bin/sh", "sh", "-c", ("exec " + cmd).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Until the game has run its first frames (the store holds the level by then).
        for (int i = 0; i < 400 && !fs::exists(dir.path() / "data" / "prefs.store"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        std::string error;
        EXPECT_TRUE(Replay::Load(recording, error)) << error;
        KeyValueStore store(dir.path() / "data" / "prefs.store");
        EXPECT_EQ(store.GetInt("level"), 3);
    }
}

// Two games on one data folder: the second plays with the stored progress, writes
// nothing, and says which folder is in use.
TEST(Launch, ASecondGameOnTheSameDataFolderRunsWithoutSaving) {
    test::TempDir dir;
    const fs::path data = dir.path() / "data";
    std::string out;
    ASSERT_EQ(RunGame("--frames 3 --level 5 --data-dir " + data.string(), out), 0) << out;
    DataFolderLock first(data);
    ASSERT_TRUE(first.held());
    out.clear();
    ASSERT_EQ(RunGame("--frames 120 --level 9 --data-dir " + data.string(), out), 0) << out;
    EXPECT_NE(out.find("\"" + data.string() + "\" is in use by another game"), std::string::npos) << out;
    KeyValueStore store(data / "prefs.store");
    EXPECT_EQ(store.GetInt("level"), 5);
}

// What the run says when it cannot go on: the line that also goes on screen.
std::string FailureLine(const std::string& out) {
    const size_t at = out.find("could not be loaded: ");
    return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
}

// The game scene failing after the loader (a broken interface template, a font that is
// not there) ends a headless run with a failing status, instead of running on in nothing;
// the reason given, on screen as in the log, names the file, the object and what is wrong.
TEST(Launch, AGameSceneThatFailsAfterTheLoaderFailsTheRun) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"name": "MainScreen", "components": [{"type": "NoSuchComponent"}]})",
         "object 'MainScreen', component NoSuchComponent: unknown component type"},
        {R"({"name": "MainScreen", "components": [{"type": "Text", "text": "Play", "font": "NoSuchFont.ttf"}]})",
         "object 'MainScreen', component Text, field 'font': no font \"NoSuchFont.ttf\""},
    };
    for (auto [mainScreen, reason] : cases) {
        SCOPED_TRACE(reason);
        test::TempDir dir;
        const fs::path overlay = dir.path() / "designer";
        fs::create_directories(overlay / "Levels");
        fs::create_directories(overlay / "UI");
        fs::copy_file(fs::path(TB_SOURCE_DIR) / "assets/Levels/LevelData.json", overlay / "Levels/LevelData.json");
        std::ofstream(overlay / "UI/MainScreen.json") << mainScreen;
        std::string out;
        EXPECT_EQ(
            RunGame("--frames 600 --levels " + overlay.string() + " --data-dir " + (dir.path() / "data").string(), out), 1)
            << out;
        const std::string said = FailureLine(out);
        EXPECT_NE(said.find("designer/UI/MainScreen.json"), std::string::npos) << out;
        EXPECT_NE(said.find(reason), std::string::npos) << out;
    }
}

// A store that cannot be opened is said on screen as well as in the log, over the
// game's own picture, and the run goes on. What stands in the store's place is left as
// it is: it may hold good progress, so it is neither moved aside nor written over.
TEST(Launch, AStoreThatCannotBeOpenedIsSaidOnScreen) {
    struct Case {
        const char* name;
        const char* inTheWay;  // the path made a file or a folder, under the test's folder
        bool folder;
        const char* said;
    };
    const Case cases[] = {
        {"the data folder is a file", "data", false, "without saving progress"},
        {"the store file is a folder", "data/prefs.store", true, "prefs.store\" cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path inTheWay = dir.path() / c.inTheWay;
        fs::create_directories(inTheWay.parent_path());
        if (c.folder) fs::create_directories(inTheWay / "inside");
        else std::ofstream(inTheWay) << "a file where the data folder belongs";
        std::string out;
        ASSERT_EQ(RunGame("--frames 3 --screenshot " + (dir.path() / "shot.png").string() + " --data-dir " +
                              (dir.path() / "data").string(), out), 0) << out;
        EXPECT_NE(out.find(c.said), std::string::npos) << out;
        EXPECT_NE(out.find("without saving progress"), std::string::npos) << out;
        EXPECT_TRUE(test::ShowsANotice(Bitmap::Load(dir.path() / "shot.png")));
        EXPECT_EQ(fs::is_directory(inTheWay), c.folder);
        if (c.folder) {
            EXPECT_TRUE(fs::exists(inTheWay / "inside"));
        }
        for (const auto& e : fs::directory_iterator(inTheWay.parent_path()))
            EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
    }
}

// A build folder anywhere (cmake -B elsewhere) finds the source tree's assets without
// being told: here the program itself is moved out of the tree.
TEST(Launch, AProgramBuiltOutsideTheTreeFindsTheAssetsWithoutBeingTold) {
    test::TempDir dir;
    fs::copy_file(fs::path(TB_BINARY_DIR) / "src/towerbird", dir.path() / "towerbird");
    const std::string cmd = "cd " + dir.path().string() + " && env -u TB_ASSETS ./towerbird --headless --frames 30 --data-dir " +
                            (dir.path() / "data").string() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    EXPECT_EQ(pclose(p), 0) << out;
    EXPECT_NE(out.find("state mainMenu"), std::string::npos) << out;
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
