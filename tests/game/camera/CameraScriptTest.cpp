/*
 * Checks how the camera rig follows a target, runs ahead of an aim, shakes and keeps its width of
 * view, by stepping a headless engine with chosen frame lengths and reading positions back. The
 * fixture builds a rig with a child camera, and a test adds a bird, a level or a bare point as it
 * needs. Input arrives through the player's static events or by setting fields directly, and its
 * effect is read after the call or after the next engine frame. Global settings such as the screen
 * size and the shake strength are shared state, so the tests that depend on them set them first.
 */
#include <gtest/gtest.h>

#include "game/camera/CameraScript.h"
#include "game/camera/HorizontalFieldOfView.h"
#include "game/climber/Player.h"
#include "game/core/KelGameGlobals.h"
#include "game/level_objects/LevelHandler.h"
#include "platform/core/Prefab.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/GameFixture.h"

namespace tb::game {
namespace {

// The rig with its camera at (0, 15, -20) inside it, and, where a case needs one, the
// earlier climber it follows, on a headless engine.
class CameraRig : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GameObject* go = GameObject::Create("Rig");
        rig = go->AddComponent<CameraScript>();
        GameObject* camera = GameObject::Create("Camera", go->transform());
        camera->transform()->setLocalPosition({0, 15, -20});
        rig->cam = camera->AddComponent<tb::Camera>();
        // Wide enough that no target in these tests reaches it (the furthest is at x = 40), so
        // clamping shows only where a test narrows it.
        rig->xClamp = 100.0f;
    }

    // Returns null when the template cannot be built, so callers assert on it before use. The body
    // is kinematic and without gravity, so the bird stays where a test puts it. One frame runs
    // before it is handed back.
    Player* Bird(Vector3 at) {
        const Prefab* p = MakePrefab(R"({
          "name": "Bird",
          "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                         {"type": "Player", "aimingTarget": "Aim"}],
          "children": [{"name": "Aim"}]
        })",
                                     "test-camera-bird.json");
        GameObject* go = Instantiate(p, at, Quaternion::identity());
        EXPECT_NE(go, nullptr) << (log.lines().empty() ? "" : log.lines().back().text);
        engine->Frame(1.0f / 60.0f);
        return go ? go->GetComponent<Player>() : nullptr;
    }

    Transform* Point(Vector3 at) {
        GameObject* go = GameObject::Create("Point");
        go->transform()->setPosition(at);
        return go->transform();
    }

    // Local to the rig, so a shake can be measured apart from any movement of the rig itself.
    Vector3 CamLocal() const { return rig->cam->transform()->localPosition(); }

    CameraScript* rig = nullptr;
};

// The lag closes the share speed x frame time of the way each frame, whatever the
// frame rate; a long frame lands on the point.
TEST_F(CameraRig, FollowsWithALagThatDependsOnTimeNotFrames) {
    struct Case {
        float frame;
        float share;  // of the distance closed in one frame
    };
    // The shares come from a speed of 10: 10 x 1/60 = 1/6 and 10 x 0.1 = 1. At 0.5 the product is
    // 5, and the share stops at 1 instead of overshooting.
    const Case cases[] = {{1.0f / 60.0f, 1.0f / 6.0f}, {1.0f / 30.0f, 1.0f / 3.0f}, {0.1f, 1.0f}, {0.5f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        rig->transform()->setPosition(Vector3::zero());
        // The smoothed point is reset too: each case ends with it at (0, 12, 0), and the check
        // below would otherwise pass on that leftover value.
        rig->pos = Vector3::zero();
        rig->target = Point({0, 12, 0});
        engine->Frame(c.frame);
        EXPECT_NEAR(rig->transform()->position().y, 12.0f * c.share, 1e-4f);
        EXPECT_EQ(rig->pos, Vector3(0, 12, 0)) << "the smoothed point lands on a target 0.1 or more away";
        engine->Frame(c.frame);
        // The second step takes its share of what the first left over: at 1/60 the rig goes from 2
        // to 2 + 10/6, about 3.67 of 12.
        EXPECT_NEAR(rig->transform()->position().y, 12.0f * (1 - (1 - c.share) * (1 - c.share)), 1e-4f);
        Object::Destroy(rig->target->gameObject());
    }
}

TEST_F(CameraRig, TheSmoothedPointIsClampedAfterTheRigTookItsStep) {
    rig->xClamp = 2.0f;
    rig->target = Point({12, 0, 0});
    // At 0.1 the share is 1, so the rig covers the full 12 in one frame and the order shows: step
    // first, clamp to 2 after. The reverse order would leave the rig at 2.
    engine->Frame(0.1f);
    EXPECT_NEAR(rig->transform()->position().x, 12.0f, 1e-4f) << "this frame still used the unclamped point";
    EXPECT_EQ(rig->pos.x, 2.0f);
}

TEST_F(CameraRig, StaysAboveTheLevelsBottomDeadZoneOnlyWhenTheLevelAsks) {
    GameObject* level = GameObject::Create("Level");
    LevelHandler* handler = level->AddComponent<LevelHandler>();
    // A frame runs before the zone is moved by hand, because the handler places the zone itself
    // during its first frame.
    engine->Frame(1.0f / 60.0f);
    handler->downDeadZone->transform()->setPosition({0, 5, 0});
    rig->target = Point({0, -10, 0});
    engine->Frame(0.1f);
    EXPECT_NEAR(rig->transform()->position().y, -10.0f, 1e-4f);
    handler->useDownDeadZone = true;
    engine->Frame(0.1f);
    EXPECT_NEAR(rig->transform()->position().y, 5.0f, 1e-4f);
}

// The marker runs ahead by the aim times min(|aim|, 1) times maxAimMove; after the
// shot it glides back into the bird within half a second and the rig follows the bird.
TEST_F(CameraRig, TheAimingMarkerRunsAheadAndGlidesBackAfterTheShot) {
    Player* bird = Bird({1, 2, 0});
    ASSERT_NE(bird, nullptr);
    rig->Init();
    EXPECT_EQ(rig->camDist, 32.0f);
    EXPECT_EQ(rig->camPos, Vector3(0, 15, -20));
    Transform* marker = bird->aimingTarget->transform();
    struct Case {
        float length;
        float ahead;
    };
    // Both rows imply a maxAimMove of 10: 0.5 x 0.5 x 10 = 2.5, and 2 x 1 x 10 = 20 since the
    // factor stops at 1. Short aims therefore grow with the square of their length, long ones
    // linearly.
    for (const Case& c : {Case{0.5f, 2.5f}, Case{2.0f, 20.0f}}) {
        Player::OnUpdateAiming.Invoke({c.length, 0, 0}, c.length);
        EXPECT_EQ(rig->camState, CameraScript::CamState::Aiming);
        EXPECT_EQ(rig->target.get(), marker);
        EXPECT_NEAR(marker->position().x - 1.0f, c.ahead, 1e-4f);
    }
    Player::OnUpdateShoot.Invoke(Vector3::zero(), 0.0f);
    EXPECT_EQ(rig->camState, CameraScript::CamState::Following);
    EXPECT_EQ(rig->target.get(), marker) << "the rig follows the marker while it glides back";
    // 32 frames are about 0.53 s, just past the half second of the glide, so the marker must be
    // exactly home and the target handed back to the bird.
    for (int i = 0; i < 32; ++i) engine->Frame(1.0f / 60.0f);
    EXPECT_EQ(marker->localPosition(), Vector3::zero());
    EXPECT_EQ(rig->target.get(), bird->transform());
    rig->Init();  // a second Init does not make the handlers run twice
    bird->PlayerDead();
    const Vector3 still = rig->transform()->position();
    bird->transform()->setPosition({40, 0, 0});
    // A frame of 0.1 would close the whole distance, so even one frame of following would show.
    engine->Frame(0.1f);
    EXPECT_EQ(rig->transform()->position(), still) << "a dead bird is not followed";
}

TEST_F(CameraRig, AShakeKnocksTheCameraAndItBouncesBackUnlessShakeIsOff) {
    rig->Init();
    KelGameGlobals::cameraShake = 0.0f;
    rig->Shake({1, 0, 0});
    engine->Frame(1.0f / 60.0f);
    EXPECT_EQ(CamLocal(), Vector3(0, 15, -20)) << "no shake starts";
    KelGameGlobals::cameraShake = 1.0f;
    rig->Shake({1, 0, 0});
    // Read with no frame in between: the knock is applied inside Shake itself, and the frames only
    // bring the camera back.
    const Vector3 knocked = CamLocal();
    EXPECT_GT(knocked.x, 0.5f) << "knocked along the direction";
    EXPECT_LE(knocked.x, 1.0f);
    for (int i = 0; i < 31; ++i) engine->Frame(1.0f / 60.0f);
    EXPECT_EQ(CamLocal(), Vector3(0, 15, -20)) << "back at rest after half a second";
}

TEST_F(CameraRig, TheBottomDeadZoneStartsAndFollowsBelowTheEarlierClimber) {
    Player* bird = Bird({2, 40, 0});
    ASSERT_NE(bird, nullptr);
    GameObject* level = GameObject::Create("Level");
    LevelHandler* handler = level->AddComponent<LevelHandler>();
    engine->Frame(1.0f / 60.0f);
    // The zone starts 15 below the bird, 40 - 15 = 25, and takes its x as well.
    EXPECT_EQ(handler->downDeadZone->transform()->position(), Vector3(2, 25, 0));
    bird->transform()->setPosition({3, 40, 0});
    handler->UpdateDownDeadZone();
    // The gap is exactly 15, which does not count as further, so even the bird's new x is not
    // taken over.
    EXPECT_EQ(handler->downDeadZone->transform()->position(), Vector3(2, 25, 0)) << "not yet further than 15 above";
    bird->transform()->setPosition({3, 41, 0});
    // Now the gap is 41 - 25 = 16, so the zone moves to 41 - 15 = 26 and picks up x = 3 in the
    // same step.
    handler->UpdateDownDeadZone();
    EXPECT_EQ(handler->downDeadZone->transform()->position(), Vector3(3, 26, 0));
}

// The width of view stays across a resize, and the camera's field of view is set every
// frame: a value put there by hand is replaced at the next frame.
TEST_F(CameraRig, TheWidthOfViewHoldsAcrossAResizeAndAFieldOfViewSetByHand) {
    Screen::SetSize(540, 960);
    auto* fov = rig->cam->gameObject()->AddComponent<HorizontalFieldOfView>();
    fov->horizontalFieldOfView = 40.0f;
    engine->Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(rig->cam->fieldOfView, HorizontalFieldOfView::VerticalFor(40.0f, 540.0f / 960.0f));
    Screen::SetSize(1080, 2340);
    engine->Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(rig->cam->fieldOfView, HorizontalFieldOfView::VerticalFor(40.0f, 1080.0f / 2340.0f));
    rig->cam->fieldOfView = 90.0f;
    engine->Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(rig->cam->fieldOfView, HorizontalFieldOfView::VerticalFor(40.0f, 1080.0f / 2340.0f));
    // The screen size is static and outlives the fixture, so it goes back to the size set at the
    // start of this test.
    Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace tb::game
