/*
 * Puts NewPlayer on a level fixture and checks how it reacts to touch by invoking the static
 * events of KelJoystick directly, so no pointer or screen position is involved. A pull is a drag
 * followed by a release, a mount is a tap, and time moves only when a test steps the engine, so
 * states set by an event can be read before the next step. Later tests place the bird by hand to
 * check falling, wall announcements and the camera rig's turns. Handlers subscribed to the bird's
 * static events capture locals and are removed at the end of the test.
 */
#include <gtest/gtest.h>

#include "../level_objects/LevelFixture.h"
#include "game/camera/PokeCam.h"
#include "game/camera/WallTrigger.h"
#include "game/effects/AudioManager.h"
#include "game/effects/EffectManager.h"
#include "game/input/KelJoystick.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/PublisherSdk.h"

namespace tb::game {
namespace {

// The bird on a one-face tower, driven through the joystick's events as a finger would.
class Climber : public LevelFixture {
protected:
    void Drag(Vector2 axis) { KelJoystick::PointerDragEvent.Invoke(axis); }
    void Release() { KelJoystick::PointerUpEvent.Invoke(); }
    void Tap() { KelJoystick::PointerDownEvent.Invoke(); }

    // What an impulse of `force` along the aim gives a body of the bird's mass.
    static float SpeedFor(NewPlayer* bird, float force) { return force / bird->rigidbody()->mass; }
    // The length-m aim of the catapult: its impulse, by the game's own easing.
    static float Impulse(NewPlayer* bird, float m) {
        // A quintic ease-out: strength rises fast for short pulls and flattens near a full one. At
        // m = 0.5, p is -0.5, its fifth power -0.03125, so the factor is 0.96875; at m = 1 it is 1
        // and the result is maxForce.
        const float p = m - 1.0f;
        return 5.0f + (bird->maxForce - 5.0f) * (p * p * p * p * p + 1.0f);
    }
};

TEST_F(Climber, TheBirdPinsItselfToTheFaceAheadAtStart) {
    NewPlayer* bird = Bird();
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(bird->_state(), NewPlayer::State::Climbing);
    EXPECT_NEAR(bird->transform()->position().z, kClingZ, 1e-4f);
    EXPECT_NE(bird->lastMountedWall(), nullptr);
    EXPECT_TRUE(bird->isPlayerActive());
}

TEST_F(Climber, TheReleaseFlingsWithTheEasedStrengthOfTheAim) {
    struct Case {
        Vector2 axis;
        float aim;  // the aim's length
    };
    // A full drag straight down aims straight up: the full strength, maxForce.
    const Case cases[] = {{{0, -1}, 1.0f}, {{0, -0.5f}, 0.5f}, {{0.3f, -0.4f}, 0.5f}};
    // Each round uses a fresh bird, because the velocity left by one fling would spoil the next
    // measurement.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aim);
        NewPlayer* bird = Bird();
        Drag(c.axis);
        EXPECT_NEAR(bird->aimingDirection().magnitude(), c.aim, 1e-5f);
        Release();
        EXPECT_EQ(bird->_state(), NewPlayer::State::Jumping);
        // Read before any step, so gravity and drag have not yet changed what the impulse gave.
        // The pull counts twice: an aim of 0.5 gives half of the eased impulse, not the eased
        // impulse itself.
        const Vector3 v = bird->rigidbody()->velocity;
        // The impulse is the aim (length m) times the eased strength F(m).
        EXPECT_NEAR(v.magnitude(), c.aim * SpeedFor(bird, Impulse(bird, c.aim)), 1e-3f);
        // For the drag (0.3, -0.4) the aim's length is 0.5, so the unit direction has x = -0.6.
        EXPECT_NEAR(v.normalized().x, -c.axis.x / c.aim, 1e-4f) << "the aim points away from the drag";
        // Destruction is completed by the step that follows, which clears the old bird before the
        // next is made.
        Object::Destroy(bird->gameObject());
        Step();
    }
    // The loop compares the bird with the test's own formula; these last checks tie both to plain
    // numbers, so a mistake shared by the helper and the loop would still show.
    NewPlayer* full = Bird();
    Drag({0, -1});
    Release();
    EXPECT_NEAR(full->rigidbody()->velocity.y * full->rigidbody()->mass, full->maxForce, 1e-3f);
    EXPECT_NEAR(Impulse(full, 0.5f), 5.0f + (full->maxForce - 5.0f) * 0.96875f, 1e-4f);
}

TEST_F(Climber, AShortPullChangesNothing) {
    int shots = 0;
    // Counts shots as well as checking the state, since a pull that is too short must stay silent
    // to listeners too.
    NewPlayer::OnUpdateShoot.Subscribe(this, 1, [&](Vector3, float) { ++shots; });
    NewPlayer* bird = Bird();
    Drag({0, -0.1f});
    Release();
    EXPECT_EQ(bird->_state(), NewPlayer::State::Climbing);
    EXPECT_EQ(bird->rigidbody()->velocity, Vector3::zero());
    EXPECT_EQ(shots, 0);
    Step(10);
    EXPECT_NEAR(bird->transform()->position().z, kClingZ, 1e-4f) << "still pinned";
    // The event is static and the handler holds a reference to the local count, so it has to go
    // before the test returns.
    NewPlayer::OnUpdateShoot.UnsubscribeAll(this);
}

TEST_F(Climber, ATapInFrontOfMetalClonksSparksAndHoldsTheBirdBriefly) {
    Instantiate(Resources::Load<Prefab>("Effects/EffectManager"));
    Place("MetalWall", {0, 8, kFaceZ - 0.25f});
    NewPlayer* bird = FlyingBird({0, 8, kClingZ}, {0, 0.01f, 0});
    // With gravity on, a steady height can only come from the hold, and the loss of height
    // afterwards shows that the hold ended.
    bird->rigidbody()->useGravity = true;
    Step();
    Tap();
    ParticleSystem* sparks = EffectManager::instance->SystemFor(EffectManager::PartyEffect::MetalSparkle);
    ASSERT_NE(sparks, nullptr);
    EXPECT_GE(sparks->particleCount(), 8);
    EXPECT_LE(sparks->particleCount(), 14);
    EXPECT_TRUE(bird->failedMountRunning());
    EXPECT_TRUE(bird->rigidbody()->isKinematic) << "held in place";
    EXPECT_EQ(bird->_state(), NewPlayer::State::Jumping);
    const float y = bird->transform()->position().y;
    Step(9);  // 0.18 s
    EXPECT_NEAR(bird->transform()->position().y, y, 1e-4f);
    Tap();    // within 0.7 s: ignored
    Step(3);  // past 0.2 s the bird drops
    // Twelve steps of 0.02 s have passed, 0.24 s in all. Had the second tap at 0.18 s started a
    // new hold, the bird would still be kinematic here.
    EXPECT_FALSE(bird->rigidbody()->isKinematic);
    Step(10);
    EXPECT_LT(bird->transform()->position().y, y - 0.01f);
    // Two timers run from the same tap: the hold ends after 0.2 s, but the failed mount is still
    // running at 0.44 s and has finished by 0.84 s.
    EXPECT_TRUE(bird->failedMountRunning());
    Step(20);  // past 0.7 s
    EXPECT_FALSE(bird->failedMountRunning());
}

TEST_F(Climber, ATapInFlightInFrontOfWoodClingsAgain) {
    // Starts 0.3 short of the clinging depth, so the last check shows that mounting also draws the
    // bird to the face within one step.
    NewPlayer* bird = FlyingBird({0, 6, kClingZ - 0.3f}, {0, 0.5f, 0});
    Step();
    Tap();
    EXPECT_EQ(bird->_state(), NewPlayer::State::Climbing);
    EXPECT_TRUE(bird->rigidbody()->isKinematic);
    Step();
    EXPECT_NEAR(bird->transform()->position().z, kClingZ, 1e-3f);
}

TEST_F(Climber, FallingBelowMinusOneEndsTheGameButMinusOneItselfDoesNot) {
    KelGameManager* gm = Manager();
    Step();
    gm->StartLevel();
    NewPlayer* bird = Bird();
    // A Ref tests false once its object is destroyed, which a raw pointer could not tell; `bird`
    // must not be used after the last step.
    Ref<GameObject> body = bird->gameObject();
    bird->set_state(NewPlayer::State::Jumping);
    bird->rigidbody()->isKinematic = true;  // held exactly where it is put
    bird->transform()->setPosition({0, -1.0f, -8});
    Step();
    EXPECT_EQ(gm->state, GameState::game);
    EXPECT_TRUE(body);
    bird->transform()->setPosition({0, -1.001f, -8});
    Step();
    EXPECT_EQ(gm->state, GameState::gameover);
    EXPECT_FALSE(body) << "the bird is gone at the end of that frame";
}

TEST_F(Climber, ANewFaceIsAnnouncedOnceAndTheSameFaceNever) {
    // Subscribed before the bird is made, because the first face is already announced while it
    // pins itself at the start.
    std::vector<WallController*> seen;
    NewPlayer::OnEnteredNewWall.Subscribe(this, 1, [&](WallController* w) { seen.push_back(w); });
    NewPlayer* bird = Bird();
    ASSERT_EQ(seen.size(), 1u);
    Step(30);
    EXPECT_EQ(seen.size(), 1u) << "the same face found again each step says nothing";
    GameObject* other = Face();
    other->transform()->setPosition({0, 30, kFaceZ + 0.25f});
    bird->transform()->setPosition({0, 30, kClingZ});
    bird->set_state(NewPlayer::State::Jumping);
    Step(2);
    EXPECT_EQ(seen.size(), 2u);
    // The count alone would also pass if the old face were announced again, so the last entry must
    // be the new face's controller.
    EXPECT_EQ(seen.back(), other->GetComponent<WallController>());
    NewPlayer::OnEnteredNewWall.UnsubscribeAll(this);
}

// The rig on the wall triggers: a quarter turn to each new side, none for the side it shows.
class Camera_ : public LevelFixture {};

TEST_F(Camera_, TheRigTurnsAQuarterAtEachNewSideAndNeverDropsBelowEight) {
    GameObject* rig = GameObject::Create("CameraRig");
    PokeCam* cam = rig->AddComponent<PokeCam>();
    cam->positionOffset = {0, 1, 0};
    cam->camSpeed = 100;  // jump onto the goal point
    Step();
    cam->Init();
    NewPlayer* bird = Bird({0, 2, -6});
    cam->Setup();
    Step(3);
    EXPECT_NEAR(rig->transform()->position().y, 8.0f, 1e-4f) << "the target is at 2 + 1, the rig keeps to 8";

    GameObject* right = GameObject::Create("RightTrigger");
    right->setLayer(LayerMask::NameToLayer("WallTrigger"));
    auto* box = right->AddComponent<BoxCollider>();
    // A trigger reports the bird's entry without blocking it.
    box->setIsTrigger(true);
    box->setSize({2, 2, 2});
    right->transform()->setPosition({10, 2, 0});
    right->AddComponent<WallTrigger>()->cameraDirection = PokeCam::CameraDirection::Right;
    Step();
    Fly(bird, {10, 2, 0}, Vector3::zero());
    Step();
    EXPECT_EQ(cam->cameraDirection, PokeCam::CameraDirection::Right);
    // Forty steps are 0.8 s, well past the end of the turn, so the angle is read at rest. A
    // quarter turn the negative way reads as 270, not -90.
    Step(40);  // the 0.5 s turn
    EXPECT_NEAR(rig->transform()->eulerAngles().y, 270.0f, 0.1f);
    EXPECT_FLOAT_EQ(bird->rigidbody()->drag, 1.0f);

    // Back out and in again: the side already shown starts no turn.
    Fly(bird, {0, 2, -6}, Vector3::zero());
    // The bird has to be outside for a while, or the next flight would be no new entry and would
    // prove nothing.
    Step(2);
    Fly(bird, {10, 2, 0}, Vector3::zero());
    Step();
    EXPECT_EQ(cam->cameraDirection, PokeCam::CameraDirection::Right);
    EXPECT_EQ(PokeCam::GetEulerByRotation(PokeCam::CameraDirection::Back), 180);
    // 7 is no direction of the rig; the lookup must throw for it instead of returning some angle.
    EXPECT_THROW(PokeCam::GetEulerByRotation(static_cast<PokeCam::CameraDirection>(7)), std::out_of_range);
}

}  // namespace
}  // namespace tb::game

namespace tb::game {
namespace {

TEST_F(Climber, DyingTwiceInOneStepEndsTheLevelOnce) {
    KelGameManager* gm = Manager();
    Step();
    gm->StartLevel();
    NewPlayer* bird = Bird();
    // Taken after the level starts, so only notices sent by the two deaths are counted.
    const size_t before = PublisherSdk::Api().notifications().size();
    bird->OnPlayerDead();
    // No step lies between the calls, so the bird still exists and the second death has to be
    // turned away by the game's own state, not by the object being gone.
    bird->OnPlayerDead();
    EXPECT_EQ(PublisherSdk::Api().notifications().size(), before + 1) << "one level-failed notice";
}

}  // namespace
}  // namespace tb::game
