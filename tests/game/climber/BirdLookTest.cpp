#include <gtest/gtest.h>

#include "support/Pictures.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/camera/WallController.h"
#include "game/climber/EggFollower.h"
#include "game/climber/NewPlayer.h"
#include "game/climber/PlayerModelController.h"
#include "game/climber/PlayerTailController.h"
#include "game/input/KelJoystick.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/TrailRenderer.h"
#include "support/GameFixture.h"

namespace tb::game {
namespace {

using Look = PlayerModelController::ModelState;

// One tower face with the real bird template clinging to it, a camera and a sun, on
// the engine with the modules the game runs with. Touches go straight to the
// joystick's events, as the joystick raises them.
class BirdLook : public test::GameFixture {
protected:
    static constexpr Vector3 kStart{0.0f, 1.0f, -2.5f};  // half a unit in front of the face

    void SetUp() override {
        EngineFixture::SetUp();
        world = Instantiate(MakePrefab(R"({"name": "World", "children": [
          {"name": "Main Camera", "tag": "MainCamera",
           "components": [{"type": "Camera", "clearFlags": "Gradient", "gradientTop": "#5FA8F0",
                           "gradientBottom": "#FCE4C0"}]},
          {"name": "Sun", "rotation": [42, 28, 0],
           "components": [{"type": "Light", "lightType": "Directional", "shadows": "Hard"}]},
          {"name": "Face", "layer": "Climbable", "position": [0, 4, 0], "scale": [4, 12, 4],
           "components": [{"type": "BoxCollider"}, {"type": "WallController"},
                          {"type": "MeshFilter", "primitive": "Cube"},
                          {"type": "MeshRenderer", "materials": ["Materials/Parts/Brick"]}]}]})"));
        ASSERT_NE(world, nullptr) << log.lines().back().text;
        camera = Camera::main();
        face = world->transform()->Find("Face")->gameObject()->GetComponent<WallController>();
        log.Clear();
        const Prefab* prefab = Resources::Load<Prefab>("BallPlayer");
        ASSERT_NE(prefab, nullptr);
        EXPECT_EQ(ValidatePrefab(prefab), "");
        bird = Instantiate(prefab, kStart, Quaternion::identity());
        ASSERT_NE(bird, nullptr) << AllLog();
        player = bird->GetComponent<NewPlayer>();
        ASSERT_NE(player, nullptr);
        engine->Frame();  // Start: the bird sets itself up
        model = player->playerModelController.get();
        ASSERT_NE(model, nullptr);
        animator = model->_animator.get();
        ASSERT_NE(animator, nullptr);
    }

    void TearDown() override {
        EngineFixture::TearDown();
        Resources::UnloadAll();
    }

    std::string AllLog() const {
        std::string text;
        for (const auto& line : log.lines()) text += line.text + "\n";
        return text;
    }

    // What the log holds beyond the notes that this bare world has no joystick, tower
    // camera or sound pool (each said once, as it should be).
    std::string UnexpectedLog() const {
        std::string text;
        for (const auto& line : log.lines())
            if (line.text.find("(add one to the scene)") == std::string::npos) text += line.text + "\n";
        return text;
    }

    bool InState(const char* name) const { return animator->GetCurrentAnimatorStateInfo().IsName(name); }
    bool Shows(GameObject* go) const { return go && go->activeInHierarchy(); }

    void Drag(Vector2 axis, int frames) {
        for (int i = 0; i < frames; ++i) {
            KelJoystick::PointerDragEvent.Invoke(axis);
            engine->Frame();
        }
    }
    void Fling(Vector2 axis) {
        Drag(axis, 3);
        KelJoystick::PointerUpEvent.Invoke();
    }

    void View(Vector3 eye, Vector3 target, float fov = 60.0f) {
        camera->transform()->SetPositionAndRotation(eye, Quaternion::LookRotation(target - eye));
        camera->fieldOfView = fov;
    }
    // Draws this frame and keeps the picture in the build's pictures folder for people.
    Bitmap Picture(const std::string& name) { return test::CaptureFrame(*engine, data.path(), name); }
    // Pixels of the bird's sunny feathers (not the brick face, not the sky) in a square
    // round where `world` appears.
    int FeatherPixels(const Bitmap& b, Vector3 world, int half) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        const int cx = int(s.x), cy = b.height() - 1 - int(s.y);
        int n = 0;
        for (int y = cy - half; y <= cy + half; ++y)
            for (int x = cx - half; x <= cx + half; ++x) {
                if (x < 0 || y < 0 || x >= b.width() || y >= b.height()) continue;
                const Color c = b.GetPixel(x, y);
                n += c.r > 0.75f && c.g > 0.4f && c.g < 0.85f && c.b < 0.3f;
            }
        return n;
    }

    GameObject* world = nullptr;
    Camera* camera = nullptr;
    WallController* face = nullptr;
    GameObject* bird = nullptr;
    NewPlayer* player = nullptr;
    PlayerModelController* model = nullptr;
    Animator* animator = nullptr;
};

TEST_F(BirdLook, TemplateLoadsCleanAndSetupFindsEveryPiece) {
    engine->RunFrames(10);
    EXPECT_EQ(UnexpectedLog(), "");

    EXPECT_EQ(bird->layer(), LayerMask::NameToLayer("Player"));
    EXPECT_EQ(player->lastMountedWall(), face);
    EXPECT_EQ(bird->transform()->position(), kStart);
    // Clinging from the start: a dynamic body would gather fall speed under the pinning.
    ASSERT_NE(player->rigidbody(), nullptr);
    EXPECT_TRUE(player->rigidbody()->isKinematic);
    EXPECT_NE(player->rigidbody()->collisionDetectionMode, CollisionDetectionMode::Discrete);
    EXPECT_FALSE(bird->GetComponent<MeshRenderer>()->enabled());  // the debug sphere
    ASSERT_NE(player->trailRenderer, nullptr);
    EXPECT_FLOAT_EQ(player->trailRenderer->time, 0.1f);
    ASSERT_NE(player->tailController, nullptr);
    EXPECT_NE(player->tailController->tailPos, nullptr);
    EXPECT_EQ(player->tailController->Player.get(), player);
    ASSERT_NE(player->aimingTarget, nullptr);
    EXPECT_EQ(player->aimingTarget->transform()->parent(), bird->transform());
    for (SoundEffect* s : {player->bendingSound, player->flingEffect, player->wallHit, player->metalClonk,
                           player->wallPoke, player->spikeDeath, player->spikeDeath2, player->fallDeath})
        EXPECT_NE(s, nullptr);
    const AudioSource* bending = bird->GetComponent<AudioSource>();
    ASSERT_NE(bending, nullptr);
    EXPECT_EQ(bending->spatialBlend, 0.0f);

    // The model left the ball at setup and faces into the wall, showing the clinging bird.
    EXPECT_EQ(model->player.get(), player);
    EXPECT_EQ(model->transform()->parent(), nullptr);
    EXPECT_EQ(model->transform()->position(), kStart);
    EXPECT_LT(Vector3::Distance(model->transform()->forward(), Vector3::forward()), 1e-4f);
    EXPECT_EQ(model->modelState(), Look::Bird);
    EXPECT_TRUE(Shows(model->pokeyBird.get()));
    EXPECT_FALSE(Shows(model->ballBird.get()));
    EXPECT_TRUE(InState("Cling"));
}

// The ball appears at the shoot animation's release frame, not at the release of the
// finger: until then the bird springs out of its crouch.
TEST_F(BirdLook, AFlingTurnsTheBirdIntoTheBallAtTheReleaseFrame) {
    Drag({0.0f, -1.0f}, 12);
    EXPECT_TRUE(InState("AimHigh"));
    KelJoystick::PointerUpEvent.Invoke();
    EXPECT_EQ(player->_state(), NewPlayer::State::Jumping);
    EXPECT_FALSE(player->rigidbody()->isKinematic);
    EXPECT_FLOAT_EQ(player->trailRenderer->time, 0.4f);

    int frames = 0;
    bool sprang = false;
    while (model->modelState() == Look::Bird && frames < 60) {
        engine->Frame();
        ++frames;
        sprang = sprang || InState("Shoot") || animator->GetNextAnimatorStateInfo().IsName("Shoot");
    }
    EXPECT_TRUE(sprang);
    EXPECT_GE(frames, 5) << "the ball showed before the release frame";
    EXPECT_LE(frames, 10);
    EXPECT_TRUE(Shows(model->ballBird.get()));
    EXPECT_FALSE(Shows(model->pokeyBird.get()));
    engine->RunFrames(5);
    EXPECT_GT(player->rigidbody()->velocity.y, 0.0f);
    EXPECT_EQ(model->transform()->position(), bird->transform()->position());
    EXPECT_EQ(UnexpectedLog(), "");
}

TEST_F(BirdLook, ATapInFlightMountsTheBirdWithALandingSquash) {
    Fling({0.0f, -0.3f});
    ASSERT_TRUE(engine->RunUntil([&] { return model->modelState() == Look::Ball; }, 30));
    engine->RunFrames(3);
    KelJoystick::PointerDownEvent.Invoke();
    EXPECT_EQ(player->_state(), NewPlayer::State::Climbing);
    engine->RunFrames(2);  // the bird takes over one frame after the mount
    EXPECT_EQ(model->modelState(), Look::Bird);
    EXPECT_TRUE(Shows(model->pokeyBird.get()));
    EXPECT_FALSE(Shows(model->ballBird.get()));
    EXPECT_TRUE(InState("Mount"));
    EXPECT_TRUE(engine->RunUntil([&] { return InState("Cling"); }, 40));
    EXPECT_EQ(UnexpectedLog(), "");
}

// A tap in front of a metal panel: the bird shows for a moment, shaking, then rolls up again.
TEST_F(BirdLook, AFailedMountShakesTheBirdAndRollsItUpAgain) {
    GameObject* metal = Instantiate(Resources::Load<Prefab>("Levels/Parts/MetalWall"), Vector3(0.0f, 5.0f, -2.05f),
                                    Quaternion::identity());
    ASSERT_NE(metal, nullptr) << AllLog();
    metal->transform()->setLocalScale({1.0f, 1.0f, 0.2f});  // a thin panel on the face: the bird flies past it
    Fling({0.0f, -0.45f});
    ASSERT_TRUE(engine->RunUntil([&] { return bird->transform()->position().y > 4.5f; }, 60));
    ASSERT_EQ(model->modelState(), Look::Ball);
    KelJoystick::PointerDownEvent.Invoke();
    ASSERT_TRUE(player->failedMountRunning());
    EXPECT_EQ(model->modelState(), Look::Bird);
    engine->Frame();
    EXPECT_TRUE(InState("FailMount"));
    EXPECT_TRUE(engine->RunUntil([&] { return model->modelState() == Look::Ball; }, 30));
    EXPECT_TRUE(Shows(model->ballBird.get()));
    EXPECT_EQ(player->_state(), NewPlayer::State::Jumping);
}

// An egg from the level's template joins the tail with its jump and hangs just under
// the clinging bird.
TEST_F(BirdLook, AnEggJumpsIntoTheTailAndHangsUnderTheClingingBird) {
    GameObject* pickup =
        Instantiate(Resources::Load<Prefab>("Levels/Parts/Egg"), Vector3(2.0f, 1.0f, -3.0f), Quaternion::identity());
    ASSERT_NE(pickup, nullptr) << AllLog();
    EggFollower* egg = pickup->GetComponentInChildren<EggFollower>();
    ASSERT_NE(egg, nullptr);
    ASSERT_NE(egg->animator, nullptr);
    engine->Frame();
    player->AddEggToPlayer(egg);
    engine->Frame();
    EXPECT_TRUE(egg->animator->GetCurrentAnimatorStateInfo().IsName("Jump") ||
                egg->animator->GetNextAnimatorStateInfo().IsName("Jump"));
    EXPECT_EQ(egg->transform()->parent(), nullptr);

    player->tailController->ToggleAiming(true);  // as a mount does
    engine->RunFrames(60);
    const Vector3 below = kStart - egg->transform()->position();
    EXPECT_GT(below.y, 0.5f);
    EXPECT_LT(below.y, 1.1f);
    EXPECT_LT(Mathf::Abs(below.x) + Mathf::Abs(below.z), 0.25f);
    EXPECT_EQ(UnexpectedLog(), "");
}

// Pictures of the bird as the player sees it (from the camera behind it) and close up,
// clinging, aiming and flying; each must show the bird's feathers where the bird is.
TEST_F(BirdLook, PicturesOfTheBird) {
    engine->RunFrames(20);
    const Vector3 p = bird->transform()->position();
    View(p + Vector3(0.0f, 2.0f, -14.0f), p);  // the tower camera's offset
    EXPECT_GT(FeatherPixels(Picture("bird_game_view"), p, 20), 150);
    View(p + Vector3(0.6f, 0.4f, -2.2f), p + Vector3(0.0f, 0.1f, 0.0f), 40.0f);
    EXPECT_GT(FeatherPixels(Picture("bird_back"), p, 60), 4000);
    View(p + Vector3(1.8f, 0.2f, 0.35f), p + Vector3(0.0f, 0.1f, 0.1f), 40.0f);
    EXPECT_GT(FeatherPixels(Picture("bird_face"), p, 60), 1500);

    Drag({-0.3f, -0.9f}, 15);
    View(p + Vector3(1.4f, 0.6f, -1.4f), p + Vector3(0.0f, 0.1f, 0.0f), 40.0f);
    EXPECT_GT(FeatherPixels(Picture("bird_aiming"), p, 60), 2000);

    KelJoystick::PointerUpEvent.Invoke();
    engine->RunFrames(14);
    const Vector3 q = bird->transform()->position();
    View(q + Vector3(0.5f, 0.3f, -3.0f), q, 40.0f);
    EXPECT_GT(FeatherPixels(Picture("ball_flight"), q, 40), 1000);
}

}  // namespace
}  // namespace tb::game
