/*
 * Sends birds against deadly, metal and breakable walls and checks who dies, who is held and what
 * flies apart. Each case builds its own scene, puts a wall in the bird's way and steps until the
 * contact has had its effect. Birds and pieces may be destroyed on the way, so they are held by
 * weak references wherever a test looks at them afterwards. Mounting is the exception to contact:
 * there a pointer event starts the action.
 */
#include "game/effects/EffectManager.h"
#include "game/input/KelJoystick.h"
#include "game/level_objects/DestructibleWall.h"
#include "LevelFixture.h"
#include "platform/render/ParticleSystem.h"

namespace tb::game {
namespace {

// Puff reads the manager through its static instance, so Effects has to be called in the current
// scene before it. A scene reset takes the manager away, and it must be made again.
class Walls : public LevelFixture {
protected:
    // The game's bursts, to see the puff of a death.
    EffectManager* Effects() {
        GameObject* go = Instantiate(Resources::Load<Prefab>("Effects/EffectManager"));
        EXPECT_NE(go, nullptr);
        return go->GetComponent<EffectManager>();
    }
    static ParticleSystem* Puff() { return EffectManager::instance->SystemFor(EffectManager::PartyEffect::BirdPoof); }
};

// An inactive bird survives the wall but not the box. The particle count also tells the two deaths
// apart, 15 for the wall and 20 for the box, and a survivor leaves 0.
TEST_F(Walls, DeadlyWallsKillActiveBirdsAndDeadlyBoxesKillAnyBird) {
    struct Case {
        const char* part;
        bool active;
        bool dies;
        int puff;
    };
    const Case cases[] = {
        {"DeadlyWall", true, true, 15},
        {"DeadlyWall", false, false, 0},
        {"DeadlyBox", true, true, 20},
        {"DeadlyBox", false, true, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + (c.active ? " active" : " inactive"));
        engine->ResetScene();
        Face();
        KelGameManager* gm = Manager();
        Effects();
        // The box stands in the bird's lane, while the wall is centred a quarter unit in front of
        // the face. Wrapping the name in std::string compares the text; two const char pointers
        // would compare addresses.
        Place(c.part, {0.0f, 5.0f, c.part == std::string("DeadlyBox") ? kClingZ : kFaceZ - 0.25f});
        Ref<NewPlayer> bird = FlyingBird({-2.5f, 5.0f, kClingZ}, {10, 0, 0});
        bird->TogglePlayerActive(c.active);
        Vector3 last;
        for (int i = 0; i < 40 && bird; ++i) {
            // Read before each step, because a dead bird's body can no longer be asked. After the
            // loop it holds the place just before the fatal step.
            last = bird->rigidbody()->position();
            Step();
        }
        EXPECT_EQ(!bird, c.dies);
        EXPECT_EQ(gm->state == GameState::gameover, c.dies);
        EXPECT_EQ(Puff()->particleCount(), c.puff);
        if (c.dies && c.puff == 15) {
            // Off the bird's far side from the wall: the contact normal points into the wall.
            EXPECT_LT(Puff()->transform()->position().x, last.x - 0.5f);
        }
    }
}

// Both walls get the same layer and place, which leaves their own components as the difference.
// Fly made the body non-kinematic, so a kinematic body after the press can only come from the
// failed mount.
TEST_F(Walls, OnlyAMetalWallMakesTheClimberClonkAndDrop) {
    struct Case {
        const char* part;
        bool clonks;
    };
    for (const Case c : {Case{"MetalWall", true}, Case{"DeadlyWall", false}}) {
        SCOPED_TRACE(c.part);
        engine->ResetScene();
        Face();
        GameObject* wall = Place(c.part, {0.0f, 5.0f, kFaceZ - 0.25f});
        wall->setLayer(LayerMask::NameToLayer("NonClimbable"));  // both in the mount ray's way
        NewPlayer* bird = FlyingBird({0.0f, 5.0f, kFaceZ - 1.5f}, Vector3::zero());
        Step();
        KelJoystick::PointerDownEvent.Invoke();
        EXPECT_EQ(bird->failedMountRunning(), c.clonks);
        EXPECT_EQ(bird->rigidbody()->isKinematic, c.clonks) << "held still while it clonks";
        EXPECT_EQ(bird->_state(), NewPlayer::State::Jumping) << "no cling on a non-climbable wall";
    }
}

class DestructibleWalls : public LevelFixture {
protected:
    // A wall standing out of the face, across the bird's way along the face.
    DestructibleWall* Wall() {
        // The quarter turn about y sets the wall across the x axis, so a bird flying along the
        // face has to go through it.
        return Place("DestructibleWall", {0.0f, 5.0f, kFaceZ - 1.5f}, Quaternion::Euler(0, 90, 0))
            ->GetComponent<DestructibleWall>();
    }
    // How hard the pieces fly one step after a bird at `speed` burst the wall.
    float BurstAt(float speed) {
        // Starts from an empty scene each time, so a wall or bird from an earlier call must not be
        // used after this.
        engine->ResetScene();
        Face();
        DestructibleWall* wall = Wall();
        FlyingBird({-2.5f, 5.0f, kClingZ}, {speed, 0, 0});
        // An ASSERT cannot be used here, because it returns without a value and this method
        // returns a float.
        EXPECT_TRUE(StepUntil([&] { return wall->isBroken; }, 200));
        // The pieces' speeds are read after one more step, when the burst has reached their
        // bodies.
        Step();
        float sum = 0.0f;
        for (const Ref<Rigidbody>& piece : wall->_rigidbodies) sum += piece->velocity.magnitude();
        return sum;
    }
};

// Ratios keep the test free of the force's actual size. The speed is held between 10 and 80: 4
// counts as 10 for a ratio of 1, 20 gives twice the burst of 10, and 120 counts as 80.
TEST_F(DestructibleWalls, TheBurstFollowsTheBirdsSpeedBetweenTenAndEighty) {
    const float at10 = BurstAt(10), at80 = BurstAt(80);
    EXPECT_NEAR(BurstAt(4) / at10, 1.0f, 0.1f) << "slower than 10 bursts as 10";
    EXPECT_NEAR(BurstAt(20) / at10, 2.0f, 0.2f);
    EXPECT_NEAR(BurstAt(120) / at80, 1.0f, 0.1f) << "faster than 80 bursts as 80";
}

TEST_F(DestructibleWalls, TheBirdFliesOnThroughTheGapAndThePiecesShrinkAway) {
    DestructibleWall* wall = Wall();
    Ref<GameObject> wallObject = wall->gameObject();
    std::vector<Ref<GameObject>> pieces;
    // Collected while the wall is whole, since the list is needed after the pieces are destroyed.
    for (const Ref<Rigidbody>& p : wall->_rigidbodies) pieces.push_back(p->gameObject());
    Step();
    for (const Ref<GameObject>& p : pieces) EXPECT_FALSE(p->activeSelf()) << "hidden until the burst";
    NewPlayer* bird = FlyingBird({-2.5f, 5.0f, kClingZ}, {15, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return wall->isBroken; }, 100));
    const float burstAt = Time::time();
    EXPECT_NEAR(bird->rigidbody()->velocity.x, 15.0f, 0.01f) << "not stopped by the wall";
    for (const Ref<GameObject>& p : pieces) EXPECT_TRUE(p->activeSelf());
    Step(20);
    EXPECT_GT(bird->transform()->position().x, 1.0f) << "through the gap";
    ASSERT_TRUE(StepUntil([&] { return Gone(pieces[0]); }, 200));
    const float shrink = Time::time() - burstAt;
    // The shrink time lies between 1.5 and 2 seconds, with a step of slack at each end because
    // time moves in whole steps.
    EXPECT_GE(shrink, 1.5f - Time::fixedDeltaTime());
    EXPECT_LE(shrink, 2.0f + Time::fixedDeltaTime());
    for (const Ref<GameObject>& p : pieces) EXPECT_TRUE(Gone(p)) << "all pieces share one shrink time";
    // The wall object outlives its pieces and goes about 5 seconds after the burst, so the two
    // waits have to stay in this order.
    EXPECT_TRUE(wallObject);
    ASSERT_TRUE(StepUntil([&] { return Gone(wallObject); }, 300));
    EXPECT_NEAR(Time::time() - burstAt, 5.0f, 2 * Time::fixedDeltaTime());
}

TEST_F(DestructibleWalls, ABrokenWallLetsALaterBirdThroughUntouched) {
    DestructibleWall* wall = Wall();
    FlyingBird({-2.5f, 5.0f, kClingZ}, {15, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return wall->isBroken; }, 100));
    Step();
    // Its collider is off: a second bird through the same place meets nothing.
    NewPlayer* second = FlyingBird({-2.5f, 5.0f, kClingZ}, {15, 0, 0});
    Step(12);
    // The wall stands at x = 0, so this is beyond it. The unchanged speed rules out a brush with
    // the wall that merely failed to stop the bird.
    EXPECT_GT(second->transform()->position().x, 0.5f);
    EXPECT_NEAR(second->rigidbody()->velocity.x, 15.0f, 0.01f);
}

}  // namespace
}  // namespace tb::game
