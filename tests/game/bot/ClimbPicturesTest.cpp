// Moments of the committed replays drawn for real at the phone's size and kept in the
// build's pictures folder for people to judge: the camera turning round a corner in
// level 2, the bird flying between a crusher's jaws in level 8 (the second stage, of stone). Each moment is found
// from the play itself (the rig's yaw, the bird's distance to the jaws), so a new
// replay of the level still photographs the same moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/bot/GameRun.h"
#include "game/camera/PokeCam.h"
#include "game/climber/NewPlayer.h"
#include "game/level_objects/LevelHandler.h"
#include "game/level_objects/HydraulicWall.h"
#include "platform/core/Replay.h"
#include "ReplayFixture.h"
#include "platform/render/Camera.h"
#include "support/Pictures.h"

namespace tb::game {
namespace {

using PixelTest = bool (*)(Color);

// The ball's sunny feathers, not the wood, the steel or the sky.
bool Feather(Color c) { return c.r > 0.75f && c.g > 0.3f && c.g < 0.85f && c.b < 0.3f; }
// The crusher's yellow jaws (not the bird's orange, not the wood's brown).
bool CrusherYellow(Color c) { return c.r > 0.6f && c.g > 0.45f && c.g > c.r * 0.72f && c.b < c.g * 0.45f; }
// The blue-grey steel of a tower face.
bool Steel(Color c) { return c.b > c.r && c.b > 0.35f && c.b - c.r < 0.2f && std::fabs(c.g - c.r) < 0.1f; }
// The brown of the planks.
bool Wood(Color c) { return c.r > c.g && c.g > c.b && c.b < c.r * 0.7f && c.r < 0.85f; }
// The warm grey of the second stage's stone blocks (not the steel's blue-grey).
bool Stone(Color c) { return c.r >= c.b && c.r - c.b < 0.12f && std::fabs(c.g - c.r) < 0.06f && c.r > 0.25f; }

class ClimbPictures : public ReplayFixture {
protected:

    Bitmap Picture(GameRun& run, const std::string& name) {
        Bitmap b = test::CaptureFrame(run.engine(), data.path(), name);
        EXPECT_EQ(b.width(), 540);
        EXPECT_EQ(b.height(), 960);
        return b;
    }

    static float RigYaw() { return PokeCam::instance->transform()->rotation().eulerAngles().y; }
    // How far a yaw is from the nearest quarter turn, 0 to 45 degrees.
    static float OffQuarter(float yaw) {
        const float q = std::fmod(std::fabs(yaw), 90.0f);
        return std::min(q, 90.0f - q);
    }
    // On screen: in front of the main camera and inside the picture.
    static bool OnScreen(Vector3 world) {
        const Vector3 v = Camera::main()->WorldToViewportPoint(world);
        return v.z > Camera::main()->nearClipPlane && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
    }
    // The share of pixels passing `test` in a square of `half` pixels round where
    // `world` appears in the picture.
    static float ShareAt(const Bitmap& b, Vector3 world, int half, PixelTest test) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        const int cx = static_cast<int>(s.x), cy = b.height() - 1 - static_cast<int>(s.y);
        int n = 0, all = 0;
        for (int y = cy - half; y <= cy + half; ++y)
            for (int x = cx - half; x <= cx + half; ++x) {
                if (x < 0 || y < 0 || x >= b.width() || y >= b.height()) continue;
                ++all;
                n += test(b.GetPixel(x, y)) ? 1 : 0;
            }
        return all ? static_cast<float>(n) / all : 0.0f;
    }
};

// Level 2 teaches the corner: the bird flies past the front's right edge, enters the
// right face's trigger and the rig turns a quarter to follow it. Half way through the
// turn the tower stands at an angle, its steel front and its wooden right side both in
// the picture, with the bird flying past the corner between them.
TEST_F(ClimbPictures, Level2TheCameraTurnsRoundTheCornerBehindTheBird) {
    const Replay replay = CommittedReplay(2);
    GameRun run(Run(2));
    ASSERT_TRUE(run.ok()) << run.error();
    run.Play(replay);
    // The turn is under way once the yaw, changing from frame to frame, has left the
    // front's quarter by a third of the way; the next frame is photographed.
    float before = RigYaw();
    bool turning = false;
    while (!turning && !run.won() && run.frame() < replay.lastFrame() + GameRun::kReplayGrace) {
        run.Frame();
        const float yaw = RigYaw();
        turning = yaw != before && OffQuarter(yaw) > 30.0f;
        before = yaw;
    }
    ASSERT_TRUE(turning) << "the camera never turned a quarter";
    ASSERT_EQ(PokeCam::instance->cameraDirection, PokeCam::CameraDirection::Right);
    const Bitmap picture = Picture(run, "corner_turn");

    // The photographed frame is still between the front (0) and the right side (-90).
    const float yaw = RigYaw();
    EXPECT_GT(yaw, 270.0f + 15.0f);
    EXPECT_LT(yaw, 360.0f - 15.0f);
    NewPlayer* bird = run.bird();
    ASSERT_NE(bird, nullptr);
    const Vector3 b = bird->transform()->position();
    EXPECT_GT(b.x, 3.0f) << "the bird is past the front's right edge";
    EXPECT_LT(b.z, -1.0f) << "and not yet in front of the right side";
    ASSERT_TRUE(OnScreen(b));
    EXPECT_GT(ShareAt(picture, b, 8, Feather), 0.3f) << "the bird is hidden";
    // Both faces at the bird's height, each showing its own material.
    const Vector3 front{0.0f, 15.0f, -3.0f}, right{3.0f, 15.0f, 0.0f};
    ASSERT_TRUE(OnScreen(front));
    ASSERT_TRUE(OnScreen(right));
    EXPECT_GT(ShareAt(picture, front, 10, Steel), 0.9f) << "the front's steel";
    EXPECT_GT(ShareAt(picture, right, 10, Wood), 0.9f) << "the right side's wood";
    // Up to the corner: the slabs of two faces meet there, and neither shows through
    // the other's face.
    const Vector3 frontEdge{2.5f, 15.0f, -3.0f}, rightEdge{3.0f, 15.0f, -2.5f};
    EXPECT_GT(ShareAt(picture, frontEdge, 3, Steel), 0.9f) << "the front's steel by the corner";
    EXPECT_GT(ShareAt(picture, rightEdge, 3, Wood), 0.9f) << "the right side's wood by the corner";
}

// Level 8's first crusher lies across the bird's way up the front. The bird is
// photographed where it comes nearest to the point the jaws close on: between them,
// both jaws and the bird in the picture.
TEST_F(ClimbPictures, Level8TheBirdFliesBetweenACrushersJaws) {
    const Replay replay = CommittedReplay(8);
    const int last = replay.lastFrame() + GameRun::kReplayGrace;
    auto jawsMiddle = [](const HydraulicWall* c) {
        return (c->leftMovableWall()->position() + c->rightMoveableWall()->position()) * 0.5f;
    };
    // Found in a first run and photographed in a second: the same touches make the
    // same run, drawn or not.
    int nearestFrame = -1;
    float nearest = 1e9f;
    Vector3 birdThen;
    {
        GameRun run(Run(8));
        ASSERT_TRUE(run.ok()) << run.error();
        run.Play(replay);
        std::vector<HydraulicWall*> crushers;
        LevelHandler::LoadedLevel->gameObject()->GetComponentsInChildren(crushers);
        ASSERT_FALSE(crushers.empty());
        while (!run.won() && run.frame() < last) {
            run.Frame();
            if (!run.bird()) continue;
            const Vector3 b = run.bird()->transform()->position();
            for (const HydraulicWall* c : crushers) {
                const float d = Vector3::Distance(b, jawsMiddle(c));
                if (d < nearest) nearest = d, nearestFrame = run.frame(), birdThen = b;
            }
        }
        ASSERT_TRUE(run.won());
    }
    ASSERT_LT(nearest, 1.0f) << "the bird never flew between a crusher's jaws";

    GameRun run(Run(8));
    ASSERT_TRUE(run.ok()) << run.error();
    run.Play(replay);
    while (run.frame() < nearestFrame - 1) run.Frame();
    const Bitmap picture = Picture(run, "crusher");
    ASSERT_EQ(run.frame(), nearestFrame);
    ASSERT_NE(run.bird(), nullptr);
    const Vector3 b = run.bird()->transform()->position();
    EXPECT_EQ(b, birdThen) << "drawing the frame changed the play";

    std::vector<HydraulicWall*> crushers;
    LevelHandler::LoadedLevel->gameObject()->GetComponentsInChildren(crushers);
    const HydraulicWall* crusher = crushers.front();
    for (const HydraulicWall* c : crushers)
        if (Vector3::Distance(b, jawsMiddle(c)) < Vector3::Distance(b, jawsMiddle(crusher))) crusher = c;
    // Between the jaws: inside their span across, within their height.
    const Vector3 local = crusher->transform()->InverseTransformPoint(b);
    EXPECT_LT(std::fabs(local.x), crusher->rightMoveableWall()->localPosition().x);
    EXPECT_LT(std::fabs(local.y), 1.5f);
    ASSERT_TRUE(OnScreen(b));
    EXPECT_GT(ShareAt(picture, b, 8, Feather), 0.3f) << "the bird is hidden";
    for (const Transform* jaw : {crusher->leftMovableWall(), crusher->rightMoveableWall()}) {
        ASSERT_TRUE(OnScreen(jaw->position()));
        EXPECT_GT(ShareAt(picture, jaw->position(), 8, CrusherYellow), 0.5f) << "a jaw is not drawn";
    }
    // The front is the second stage's stone from edge to edge above the crusher, where
    // the right side is steel.
    // (The acorns above the crusher hang on the middle of the face.)
    for (float x : {-2.5f, -1.5f, 1.5f, 2.5f}) {
        const Vector3 face{x, 18.0f, -3.0f};
        EXPECT_GT(ShareAt(picture, face, 3, Stone), 0.9f) << "the front's stone at x = " << x;
    }
}

}  // namespace
}  // namespace tb::game
