#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Input.h"
#include "platform/core/Replay.h"
#include "support/TempDir.h"

namespace tb {
namespace {

TEST(Replay, RoundTripsThroughItsTextExactly) {
    Replay r;
    r.version = "0.1.0";
    r.level = 7;
    r.frameTime = 1.0f / 60.0f;
    // One third and 1/60 have no exact decimal form, so the equality checks below hold only if the
    // text carries enough digits to restore the same float. 270.25 and 268.125 are exact and would
    // survive coarser printing.
    r.touches = {{10, PointerPhase::Down, {270.25f, 300}}, {11, PointerPhase::Move, {268.125f, 280.5f}},
                 {30, PointerPhase::Up, {1.0f / 3.0f, 200}}};
    test::TempDir dir;
    std::string error;
    ASSERT_TRUE(r.Save(dir.path() / "r.replay", error)) << error;
    auto back = Replay::Load(dir.path() / "r.replay", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->touches, r.touches);
    EXPECT_EQ(back->level, 7);
    EXPECT_EQ(back->version, "0.1.0");
    EXPECT_EQ(back->frameTime, r.frameTime);
}

// Scripted touches and keys reach Input on their own frames, in the order they were
// added within a frame, whatever order the frames were added in; a frame that was
// passed over drops its events.
TEST(ScriptedInputFeed, EachFrameGetsItsOwnEventsInTheOrderAdded) {
    Input::Reset();
    ScriptedInput in;
    in.PointerAt(3, PointerPhase::Down, {1, 1});
    in.PointerAt(3, PointerPhase::Move, {2, 2});
    in.KeyAt(1, KeyCode::Space);  // down at 1, up at 2: earlier than the touches
    in.PointerAt(4, PointerPhase::Move, {9, 9});  // never fed: frame 4 is passed over
    in.PointerAt(5, PointerPhase::Up, {3, 3});
    EXPECT_EQ(in.lastFrame(), 5);

    Input::BeginFrame();
    in.Feed(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::pointerSamples().empty());
    Input::BeginFrame();
    in.Feed(2);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Input::BeginFrame();
    in.Feed(3);
    ASSERT_EQ(Input::pointerSamples().size(), 2u);
    EXPECT_EQ(Input::pointerSamples()[0].phase, PointerPhase::Down);
    EXPECT_EQ(Input::mousePosition().x, 2.0f);
    in.KeyAt(6, KeyCode::H);  // added while feeding
    Input::BeginFrame();
    in.Feed(5);
    ASSERT_EQ(Input::pointerSamples().size(), 1u);
    EXPECT_EQ(Input::mousePosition().x, 3.0f);
    EXPECT_FALSE(in.empty());
    EXPECT_EQ(in.lastFrame(), 7);
    Input::BeginFrame();
    in.Feed(6);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::H));
    in.Feed(7);
    EXPECT_TRUE(in.empty());
    EXPECT_EQ(in.lastFrame(), -1);
    Input::Reset();
}

TEST(Replay, BrokenFilesNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"hello\n", "r:1: not a replay"},
        {"towerbird-replay 1\nlevel 0\n", "r:2: level takes a number from 1"},
        {"towerbird-replay 1\n5 poke 1 2\n", "r:2: a touch is: FRAME down|move|up X Y"},
        {"towerbird-replay 1\n5 down 1 2\n4 up 1 2\n", "r:3: touches must come in frame order"},
        {"towerbird-replay 1\nspeed 2\n", "r:2: expected a frame number"},
        // Frame numbers near the integer limit would overflow the run's end and offsets.
        {"towerbird-replay 1\n2147483647 down 1 2\n", "r:2: frame 2147483647 is out of range"},
        {"towerbird-replay 1\n99999999999 down 1 2\n", "r:2: frame 99999999999 is out of range"},
        {"towerbird-replay 1\n0 down 1 2\n", "r:2: frame 0 is out of range"},
        {"towerbird-replay 1\n12x down 1 2\n", "r:2: expected a frame number"},
        {"towerbird-replay 1\nframe-time 5\n", "r:2: frame-time takes seconds between 0 and 1"},
    };
    for (auto [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(Replay::Parse(text, "r", error));
        // With a start position of 0, rfind can match only at the very beginning, so this is a
        // prefix test and the message may run on after the expected words.
        EXPECT_EQ(error.rfind(message, 0), 0u) << error;
    }
}

// A file far larger than any recording (a device such as /dev/zero, a video) is refused
// after reading a few megabytes, not read into memory whole.
TEST(Replay, AFileLargerThanAFewMegabytesIsRefused) {
    // Reading this device never reaches an end, so Load returns only because it bounds the bytes
    // it takes.
    std::string error;
    EXPECT_FALSE(Replay::Load("/dev/zero", error));
    EXPECT_NE(error.find("/dev/zero: larger than 4 MB"), std::string::npos) << error;

    test::TempDir dir;
    std::string text = "towerbird-replay 1\n";
    while (text.size() < (4u << 20) + 100) text += "# padding padding padding padding padding padding\n";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load opens it.
    std::ofstream(dir.path() / "big.replay") << text;
    EXPECT_FALSE(Replay::Load(dir.path() / "big.replay", error));
    EXPECT_NE(error.find("larger than 4 MB"), std::string::npos) << error;
}

TEST(Replay, AFailedSaveKeepsTheOldFile) {
    test::TempDir dir;
    Replay r;
    r.touches = {{1, PointerPhase::Down, {1, 1}}};
    std::string error;
    ASSERT_TRUE(r.Save(dir.path() / "keep.replay", error));
    std::filesystem::create_directory(dir.path() / "keep.replay.tmp");  // the temporary cannot be written
    r.touches.push_back({2, PointerPhase::Up, {1, 1}});
    EXPECT_FALSE(r.Save(dir.path() / "keep.replay", error));
    auto back = Replay::Load(dir.path() / "keep.replay", error);
    ASSERT_TRUE(back);
    // One touch means the first save is still there; two would mean the failed save had replaced
    // it.
    EXPECT_EQ(back->touches.size(), 1u);
}

}  // namespace
}  // namespace tb

#include "support/EngineFixture.h"

namespace tb {
namespace {

class Recording : public test::EngineFixture {};

// What the engine records is what it was fed, frame for frame, so a recorded run can
// be played back the same way.
TEST_F(Recording, TheEngineRecordsTheTouchesItWasFed) {
    engine->RunFrames(3);
    // Three frames have already run, yet the touches are expected under the same numbers they were
    // scripted with, so starting a recording does not shift the frame count.
    engine->StartRecording(Replay{});
    engine->scriptedInput().PointerAt(5, PointerPhase::Down, {10, 20});
    engine->scriptedInput().PointerAt(6, PointerPhase::Move, {12, 25});
    engine->scriptedInput().PointerAt(9, PointerPhase::Up, {12, 30});
    engine->RunFrames(10);
    const std::vector<Replay::Touch> expected = {
        {5, PointerPhase::Down, {10, 20}}, {6, PointerPhase::Move, {12, 25}}, {9, PointerPhase::Up, {12, 30}}};
    EXPECT_EQ(engine->recorded().touches, expected);

    test::TempDir dir;
    std::string error;
    ASSERT_TRUE(engine->recorded().Save(dir.path() / "a.replay", error));
    auto replay = Replay::Load(dir.path() / "a.replay", error);
    ASSERT_TRUE(replay);
    StartEngine();
    engine->StartRecording(Replay{});
    replay->Feed(engine->scriptedInput());
    engine->RunFrames(10);
    EXPECT_EQ(engine->recorded().touches, expected);
}

}  // namespace
}  // namespace tb
