#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/PlayerPrefs.h"
#include "platform/core/Replay.h"
#include "platform/render/Bitmap.h"
#include "support/GameBinary.h"
#include "support/Pictures.h"
#include "support/TempDir.h"

// The game in a real window, on an X server of its own (Xvfb), as a player starts it:
// what goes wrong there must show in the window and fail the run, and a stop by signal
// must keep what a quit keeps.
namespace tb::game {
namespace {

namespace fs = std::filesystem;

int RunInWindow(const std::string& screen, const std::string& args, std::string& output) {
    return test::RunCommand(test::OnXServer(screen, test::GameCommand() + " " + args) + " 2>&1", output);
}

// A designer's level folder whose main screen template names a component that does not
// exist: the loader scene loads, the game scene after it cannot.
fs::path BrokenInterfaceFolder(const fs::path& dir) {
    const fs::path overlay = dir / "designer";
    fs::create_directories(overlay / "Levels");
    fs::create_directories(overlay / "UI");
    fs::copy_file(fs::path(TB_SOURCE_DIR) / "assets/Levels/LevelData.json", overlay / "Levels/LevelData.json");
    std::ofstream(overlay / "UI/MainScreen.json") << R"({"name": "MainScreen", "components": [{"type": "NoSuchComponent"}]})";
    return overlay;
}

// The window shows why the game cannot go on instead of staying black, and the run ends
// with a failing status.
TEST(WindowRun, AGameSceneThatFailsShowsItsErrorInTheWindowAndFailsTheRun) {
    test::TempDir dir;
    const fs::path shot = dir.path() / "shot.png";
    std::string out;
    EXPECT_EQ(RunInWindow("540x960",
                          "--window 540x960 --frames 120 --screenshot " + shot.string() + " --levels " +
                              BrokenInterfaceFolder(dir.path()).string() + " --data-dir " + (dir.path() / "data").string(),
                          out),
              1)
        << out;
    EXPECT_NE(out.find("could not be loaded: "), std::string::npos) << out;
    const Bitmap picture = Bitmap::Load(shot);
    EXPECT_TRUE(test::ShowsANotice(picture));
    if (!picture.empty()) test::SavePicture(picture, "window-failed-scene");
}

// A window the screen cannot hold is a failed run, not a run that goes on drawing nothing.
TEST(WindowRun, AWindowTooLargeToOpenFailsTheRun) {
    test::TempDir dir;
    std::string out;
    EXPECT_EQ(RunInWindow("540x960", "--window 100000x100000 --frames 30 --data-dir " + (dir.path() / "data").string(), out), 1)
        << out;
    EXPECT_NE(out.find("no window to draw in"), std::string::npos) << out;
}

// "--autoplay 2147483647" in a window plays the committed replays from the first level
// on; counting its last level does not run past the integer limit (which the sanitizer
// build stops on).
TEST(WindowRun, AnAutoplayCountAtTheIntegerLimitPlaysOn) {
    test::TempDir dir;
    std::string out;
    EXPECT_EQ(RunInWindow("540x960", "--window 540x960 --autoplay 2147483647 --level 1 --frames 30 --data-dir " +
                                         (dir.path() / "data").string(), out),
              0)
        << out;
    EXPECT_NE(out.find("level 1: playing its replay"), std::string::npos) << out;
}

// In a window, SIGINT, SIGTERM and SIGHUP stop the game as a quit does: the recording
// is written, and so is the store.
TEST(WindowRun, AStopBySignalWritesTheRecordingAndTheStore) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        test::TempDir dir;
        const fs::path recording = dir.path() / "mine.replay", pidFile = dir.path() / "pid";
        const std::string game = test::GameCommand() + " --window 540x960 --frame-time 0.0166667 --level 3 --record " +
                                 recording.string() + " --data-dir " + (dir.path() / "data").string();
        // The shell records the game's own process number (xvfb-run is its parent), then
        // becomes the game.
        const fs::path output = dir.path() / "output.txt";
        const std::string cmd = test::OnXServer("540x960", "sh -c 'echo $$ >" + pidFile.string() + "; exec " + game + "'") +
                                " >" + output.string() + " 2>&1";
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            execl("/bin/sh", "sh", "-c", ("exec " + cmd).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Until the game has run its first frames (the store holds the level by then).
        for (int i = 0; i < 800 && !fs::exists(dir.path() / "data" / "prefs.store"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        pid_t gamePid = 0;
        std::ifstream(pidFile) >> gamePid;
        ASSERT_GT(gamePid, 0);
        ::kill(gamePid, signal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        // xvfb-run passes on the game's status; a shell reports a death by signal as 128 + it.
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << std::string(std::istreambuf_iterator<char>(std::ifstream(output).rdbuf()), {});
        std::string error;
        EXPECT_TRUE(Replay::Load(recording, error)) << error;
        KeyValueStore store(dir.path() / "data" / "prefs.store");
        EXPECT_EQ(store.GetInt("level"), 3);
    }
}

// tools/windowcheck/mouse_replay.py moves the X pointer over the game's window. On a
// screen larger than the window, the window sits in its middle: each touch of the replay
// must reach the game where the replay has it, which the game's own recording shows.
TEST(WindowRun, MouseReplayTouchesTheWindowWhereverItIsOnTheScreen) {
    test::TempDir dir;
    const fs::path replayFile = fs::path(TB_SOURCE_DIR) / "assets/Replays/Level1.replay";
    const fs::path recording = dir.path() / "mouse.replay";
    const std::string tool = "env TOWERBIRD=" + std::string(TB_BINARY_DIR) + "/src/towerbird python3 " + TB_SOURCE_DIR +
                             "/tools/windowcheck/mouse_replay.py " + replayFile.string() + " " +
                             (dir.path() / "screen.png").string() + " --record " + recording.string();
    std::string out;
    ASSERT_EQ(test::RunCommand(test::OnXServer("1080x2400", tool) + " 2>&1", out), 0) << out;
    std::string error;
    const std::optional<Replay> played = Replay::Load(replayFile, error);
    ASSERT_TRUE(played) << error;
    const std::optional<Replay> got = Replay::Load(recording, error);
    ASSERT_TRUE(got) << error << "\n" << out;
    // Frames differ (the pointer moves in wall-clock time); what and where may not.
    ASSERT_EQ(got->touches.size(), played->touches.size()) << "touches that reached the game\n" << out;
    for (size_t i = 0; i < played->touches.size(); ++i) {
        SCOPED_TRACE(i);
        const Replay::Touch &want = played->touches[i], &was = got->touches[i];
        EXPECT_EQ(was.phase, want.phase);
        EXPECT_LE(std::abs(was.position.x - want.position.x), 1.0f);
        EXPECT_LE(std::abs(was.position.y - want.position.y), 1.0f);
    }
}


// tools/windowcheck/play_modes.py plays the arena and the earlier climber in a window
// with the X pointer, and reads the game's own state lines (--verbose) to know each was
// won: the climb's touches must still win headless first, so that a failure here is
// the window's and not a board that changed under them.
TEST(WindowRun, TheMouseWinsTheArenaAndTheEarlierClimberInTheWindow) {
    const std::string replay = std::string(TB_SOURCE_DIR) + "/tools/windowcheck/earlier_climber.replay";
    test::TempDir dir;
    std::string out;
    EXPECT_EQ(test::RunGameBinary("--scene Scenes/EarlierClimber --replay " + replay + " --data-dir " +
                                      (dir.path() / "headless").string(),
                                  out),
              0);
    ASSERT_NE(out.find("state levelCompleted"), std::string::npos)
        << "the climb's touches no longer win the board: remake them as the file's comment tells\n"
        << out;
    for (const char* mode : {"arena", "climber"}) {
        SCOPED_TRACE(mode);
        const std::string shot = (dir.path() / (std::string(mode) + ".png")).string();
        const std::string tool = "env TOWERBIRD=" + std::string(TB_BINARY_DIR) + "/src/towerbird python3 " + TB_SOURCE_DIR +
                                 "/tools/windowcheck/play_modes.py " + mode + " " + shot;
        out.clear();
        EXPECT_EQ(test::RunCommand(test::OnXServer("540x960", tool) + " 2>&1", out), 0) << out;
        EXPECT_NE(out.find("won by the mouse"), std::string::npos) << out;
        const Bitmap picture = Bitmap::Load(shot);
        EXPECT_FALSE(picture.empty());
        if (!picture.empty()) test::SavePicture(picture, std::string("window_") + mode + "_won");
    }
}

}  // namespace
}  // namespace tb::game
