/*
 * Flies birds into a level's goal and follows what happens until the level is completed: the
 * launch upwards, the lift to the tree top, the baby bird's hop, and the saved level and coins.
 * BuildLevel() sets up the state machine, camera rig, level and goal, and Into() sends a bird
 * towards the goal from the left. The tests step frame by frame until the goal is triggered, then
 * watch the bird, the camera or the game state.
 */
#include "game/camera/PokeCam.h"
#include "game/core/KelPlayerData.h"
#include "game/level_objects/LevelHandler.h"
#include "game/input/KelJoystick.h"
#include "game/level_objects/GoalScript.h"
#include "LevelFixture.h"
#include "platform/core/PlayerPrefs.h"

namespace tb::game {
namespace {

class Goals : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        BuildLevel();
    }
    // The state machine, the camera rig and a level whose goal hangs in front of the face.
    void BuildLevel() {
        // Kept apart from SetUp because a test with several cases resets the scene, which leaves
        // these pointers stale until the level is built again.
        gm = Manager();
        rig = GameObject::Create("CameraRig")->AddComponent<PokeCam>();
        rig->transform()->setPosition({0, 12, -18});
        GameObject* level = GameObject::Create("Level");
        level->AddComponent<LevelHandler>();
        goal = Place("Goal", kGoal)->GetComponent<GoalScript>();
        goal->transform()->SetParent(level->transform());
        // One frame passes before a bird is sent, so the new components have begun to run.
        Step();
    }
    // A bird flying along the face into the goal, with gravity as in play.
    NewPlayer* Into(Vector3 velocity, float height = kGoal.y) {
        // Starts 3.5 units left of the goal at the same depth, so the given velocity decides how
        // soon it comes in.
        NewPlayer* bird = FlyingBird({-3.5f, height, kClingZ}, velocity);
        bird->rigidbody()->useGravity = true;
        return bird;
    }
    bool Completed() const { return gm->state == GameState::levelCompleted; }

    static constexpr Vector3 kGoal{0.0f, 8.0f, kClingZ};
    KelGameManager* gm = nullptr;
    PokeCam* rig = nullptr;
    GoalScript* goal = nullptr;
};

TEST_F(Goals, TheBirdIsLaunchedStraightUpAtItsSpeedKeptWithinTenToSixty) {
    struct Case {
        const char* name;
        Vector3 velocity;
        float launch;
        float within;  // gravity changes the speed a little before the bird comes in
    };
    // The first two speeds are limited and must match exactly: 3 is raised to 10, and (80, 40,
    // -10), whose length is 90, is cut to 60. A speed of 25 is kept, so the pull of gravity on the
    // way in shows and needs a tolerance.
    const Case cases[] = {
        {"slow", {3, 0, 0}, 10, 0},
        {"fast, and flying up and out", {80, 40, -10}, 60, 0},
        {"in between", {25, 0, 0}, 25, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->ResetScene();
        Face();
        BuildLevel();
        Ref<NewPlayer> bird = Into(c.velocity);
        float before = 0.0f;
        ASSERT_TRUE(StepUntil([&] {
            if (goal->triggered()) return true;
            // Holds the speed from the last look before the trigger, which the launch overwrites;
            // a failure message reports it.
            before = bird->rigidbody()->velocity.magnitude();
            return false;
        }, 60));
        // The first frame's extra unit per second comes in the frame of the launch.
        const Vector3 v = bird->rigidbody()->velocity;
        EXPECT_EQ(v.x, 0.0f);
        EXPECT_EQ(v.z, 0.0f);
        // The three cases expect 10 + 1 = 11, 60 + 1 = 61 and 25 + 1 = 26.
        EXPECT_NEAR(v.y, c.launch + 1, c.within) << "entered at " << before;
    }
}

TEST_F(Goals, ReachingTheTreeTopCompletesTheLevelAndBanksTheCoins) {
    KelPlayerData::setLevel(4);
    KelPlayerData::setCoins(30);
    KelPlayerData::setCollectedCoins(7);
    EXPECT_EQ(LevelHandler::LoadedLevel->Goal(), goal);
    Ref<NewPlayer> bird = Into({6, 0, 0});
    Transform* baby = goal->birdTransform.get();
    EXPECT_FALSE(baby->gameObject()->activeSelf()) << "hidden until the goal is reached";
    ASSERT_TRUE(StepUntil([&] { return goal->triggered(); }, 60));
    EXPECT_TRUE(baby->gameObject()->activeSelf());
    float highest = 0.0f;
    ASSERT_TRUE(StepUntil([&] {
        // Read while the bird still exists, so the last value is the height at which it was taken
        // away.
        if (bird) highest = bird->transform()->position().y;
        return !bird;
    }, 200));
    EXPECT_GE(highest, goal->treeTop->position().y - 1.5f) << "lifted to the tree top";
    EXPECT_FALSE(Completed()) << "the baby bird hops first";
    EXPECT_EQ(rig->target.get(), goal->camTarget.get());
    ASSERT_TRUE(StepUntil([&] { return Completed(); }, 60));
    EXPECT_EQ(baby->localPosition(), Vector3::zero());
    const Vector3 toRig = rig->transform()->position() - baby->position();
    // The height difference is dropped from the direction to the rig, so a baby bird tilted up or
    // down towards the camera would fail.
    EXPECT_GT(Vector3::Dot(baby->forward(), Vector3(toRig.x, 0, toRig.z).normalized()), 0.9999f) << "faces the camera, upright";
    // Level 4 becomes 5, in the saved preferences too, and the 7 collected coins join the 30
    // banked ones to make 37.
    EXPECT_EQ(KelPlayerData::level(), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 5);
    EXPECT_EQ(KelPlayerData::coins(), 37);
}

TEST_F(Goals, ABirdAlreadyAboveTheTreeTopIsTakenInTheSameFrame) {
    // Puts the tree top so low that the bird is above it on arrival and there is no way left to
    // lift it.
    goal->treeTop->setLocalPosition({0, -0.5f, 0});
    Ref<NewPlayer> bird = Into({6, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return goal->triggered(); }, 60));
    Step();
    EXPECT_FALSE(bird) << "removed at the end of the frame it entered in";
    EXPECT_TRUE(StepUntil([&] { return Completed(); }, 60));
}

TEST_F(Goals, ASecondBirdIsIgnored) {
    Into({6, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return goal->triggered(); }, 60));
    NewPlayer* second = Into({6, 0, 0}, kGoal.y - 0.5f);
    Step(20);
    // A launched bird would be rising at 10 or more at first, so a falling one shows that the goal
    // reacted to the first bird alone.
    EXPECT_LT(second->rigidbody()->velocity.y, 0.0f) << "not launched: it falls as it flew";
}

TEST_F(Goals, ATapOnTheWayUpDoesNotClingTheBirdToTheTower) {
    Ref<NewPlayer> bird = Into({4, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return goal->triggered(); }, 60));
    // The lift may end within these five frames, so the loop also stops when the bird is gone.
    for (int i = 0; i < 5 && bird; ++i) {
        // Raises the joystick's event directly, as a touch would. The launched bird must stay in
        // its jumping state.
        KelJoystick::PointerDownEvent.Invoke();
        ASSERT_EQ(bird->_state(), NewPlayer::State::Jumping);
        Step();
    }
    EXPECT_TRUE(StepUntil([&] { return Completed(); }, 300));
}

}  // namespace
}  // namespace tb::game
