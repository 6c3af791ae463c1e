/*
 * Runs buttons, doors, platforms and tiling in a real scene, one physics step per frame, and
 * compares their public state with the expected motion. Pieces come from their templates or an
 * inline level, and time passes just through Step, so a result shows up only after the frame that
 * makes it. The bird and the pointer event drive the button; the platforms need neither and are
 * simply watched.
 */
#include "game/input/KelJoystick.h"
#include "game/level_objects/MovingPlatform.h"
#include "game/level_objects/PokeButton.h"
#include "game/level_objects/SlideDoor.h"
#include "game/level_objects/TilingScaler.h"
#include "LevelFixture.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace tb::game {
namespace {

using MovingParts = LevelFixture;

// A level with a poke button on the face, wired to a sliding door further along.
constexpr const char* kButtonAndDoor = R"({"name": "Level", "children": [
  {"template": "Levels/Parts/PokeButton", "name": "Button", "position": [0, 5, -3.6],
   "components": [{"type": "PokeButton", "OnTriggeredButton": {"target": "Door", "component": "SlideDoor", "operation": "OpenDoor"}}]},
  {"template": "Levels/Parts/SlideDoor", "name": "Door", "position": [3, 5, -3.5]}]})";

// The press goes in at the bird's end: a pointer event makes it mount what is in front of it, and
// the button notices the mount. The second round repeats the same approach, so an unchanged count
// shows that the button ignored a real second mount.
TEST_F(MovingParts, APokedButtonOpensItsDoorOnce) {
    GameObject* level = Instantiate(MakePrefab(kButtonAndDoor, "test-level.json"));
    ASSERT_NE(level, nullptr) << log.lines().back().text;
    auto* button = level->transform()->Find("Button")->gameObject()->GetComponent<PokeButton>();
    GameObject* door = level->transform()->Find("Door")->gameObject();
    int presses = 0;
    // Counts the raises beside the door call that the level binds, since the door alone would not
    // show a second raise. The lambda holds a reference to a local, so the button must not raise
    // its event after this test returns.
    button->OnTriggeredButton.AddListener(this, 1, [&presses] { ++presses; });
    // It starts beside the button, on the face itself, then hovers in front of the button.
    NewPlayer* bird = Bird({-2.0f, 5.0f, -6.0f});
    ASSERT_NE(bird->lastMountedWall(), nullptr);
    for (int poke = 0; poke < 2; ++poke) {
        SCOPED_TRACE(poke);
        // The first poke leaves the bird climbing, so each round puts it back into free flight,
        // hovering at z = -5 in front of the button. The step then runs a frame at that place
        // before the press.
        Fly(bird, {0.0f, 5.0f, -5.0f}, Vector3::zero());
        Step();
        KelJoystick::PointerDownEvent.Invoke();
        EXPECT_EQ(bird->_state(), NewPlayer::State::Climbing) << "the bird clings to the button";
        EXPECT_TRUE(button->pressed());
        EXPECT_EQ(presses, 1) << "a button works once";
    }
    EXPECT_TRUE(door->activeSelf());
    // The cast drops the fraction of a step, and the extra one makes up for it: a quotient of 24.9
    // becomes 24, then 25 steps, which is past the opening time.
    Step(static_cast<int>(SlideDoor::kOpenTime / Time::fixedDeltaTime()) + 1);
    EXPECT_FALSE(door->activeSelf()) << "folded into the face and switched off";
    EXPECT_NEAR(door->transform()->localScale().z, 0.0f, 1e-6f);
}

// The limits are the turning points, half a unit inside ends at 0 and 4. A turn is noticed only at
// a step, so the platform may run past a limit by up to one step's travel, and the four bounds
// allow exactly that. At speed 0 the allowance is zero and x has to stay at 0.
TEST_F(MovingParts, APlatformTurnsBackHalfAUnitBeforeEachEnd) {
    struct Case {
        const char* name;
        float speed;
        float low, high;  // where it shuttles between, along x
    };
    const Case cases[] = {{"at 2 units a second", 2.0f, 0.5f, 3.5f}, {"standing still", 0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->ResetScene();
        auto* platform = Place("MovingPlatform", {0, 0, -10})->GetComponent<MovingPlatform>();
        platform->moveSpeed = c.speed;
        const float step = c.speed * Time::fixedDeltaTime();
        float low = 1e9f, high = -1e9f;
        int turns = 0;
        // The first leg must head for the "To" end: if moveTo began false, the first comparison
        // would count a turn even for the platform that stands still.
        bool heading = true;
        for (int i = 0; i < 500; ++i) {
            Step();
            const float x = platform->transform()->position().x;
            // The platform starts at x = 0, below the lower turning point of 0.5, so counting the
            // first leg would spoil the minimum. The maximum has no such trouble.
            if (i > 200) low = Mathf::Min(low, x);  // after the first leg from the start
            high = Mathf::Max(high, x);
            // The comma keeps both updates under the if, so one change of direction counts once.
            if (platform->moveTo() != heading) ++turns, heading = platform->moveTo();
        }
        EXPECT_GE(low, c.low - step - 1e-4f);
        EXPECT_LE(low, c.low + 1e-4f);
        EXPECT_GE(high, c.high - 1e-4f);
        EXPECT_LE(high, c.high + step + 1e-4f);
        EXPECT_EQ(turns > 0, c.speed > 0);
    }
}

TEST_F(MovingParts, MarkersTooCloseMakeThePlatformTurnOncePerFrameInsteadOfHanging) {
    auto* platform = Place("MovingPlatform", {0, 0, -10})->GetComponent<MovingPlatform>();
    // Moved before any step, so no frame runs with the template's spacing. With ends at 0 and 0.8,
    // a platform at 0.4 is within half a unit of both, and each turn at once calls for the next.
    platform->transform()->Find("To")->setLocalPosition({0.8f, 0, 0});
    Step(30);  // the first leg brings it within half a unit of both ends
    for (int i = 0; i < 4; ++i) {
        const bool before = platform->moveTo();
        Step();
        EXPECT_NE(platform->moveTo(), before);
    }
}

// A 4 by 2 scale has to give a 2 by 1 repeat. One material cannot hold both that and the shared
// (1, 1), so the two checks together prove that the renderer was given a material of its own.
// Writing to the loaded asset would change other pieces that use it.
TEST_F(MovingParts, ATilingScalerRepeatsTheTextureWithTheScaleOnItsOwnMaterial) {
    GameObject* a = GameObject::Create("Stretched");
    a->transform()->setLocalScale({4, 2, 1});
    a->AddComponent<MeshFilter>()->primitive = PrimitiveType::Cube;
    auto* renderer = a->AddComponent<MeshRenderer>();
    Material* shared = Resources::Load<Material>("Materials/Parts/CrackedWall");
    renderer->setSharedMaterial(shared);
    a->AddComponent<TilingScaler>();
    Step();
    EXPECT_EQ(renderer->sharedMaterial()->mainTextureScale, Vector2(2, 1));
    EXPECT_EQ(shared->mainTextureScale, Vector2(1, 1)) << "the shared material stays as it is";
}

}  // namespace
}  // namespace tb::game
