#pragma once
#include <string>

#include "game/camera/WallController.h"
#include "game/climber/NewPlayer.h"
#include "game/climber/PlayerTailController.h"
#include "game/flow/KelGameManager.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/GameFixture.h"

namespace tb::game {

// The front of the test tower's one face.
inline constexpr float kFaceZ = -3.5f;
// Where a clinging bird sits: half a unit in front of the face.
inline constexpr float kClingZ = kFaceZ - NewPlayer::ballWallOffset;

// A one-face tower on a headless engine with the game's modules (real physics): a
// climbable face whose front lies at z = -3.5 (the tower's axis is the world's), a bird
// made from a small template of its own, and the level pieces placed from their
// templates. One fixed step per frame, so that a frame is a physics step.
class LevelFixture : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Face();
    }

    GameObject* Face() {
        GameObject* face = GameObject::Create("Face");
        face->setLayer(LayerMask::NameToLayer("Climbable"));
        face->transform()->setPosition({0.0f, 10.0f, kFaceZ + 0.25f});
        face->AddComponent<BoxCollider>()->setSize({8.0f, 20.0f, 0.5f});
        face->AddComponent<WallController>();
        return face;
    }

    // A bird facing the face from `at` (x and y kept; it pins itself to the face on its
    // first frame), clinging.
    NewPlayer* Bird(Vector3 at = {0.0f, 5.0f, -6.0f}) {
        GameObject* go = Instantiate(BirdTemplate(), at, Quaternion::identity());
        EXPECT_NE(go, nullptr) << (log.lines().empty() ? "" : log.lines().back().text);
        Step();
        return go ? go->GetComponent<NewPlayer>() : nullptr;
    }

    // A bird flying with `velocity` from `at`, without gravity, so that speeds read exact.
    NewPlayer* FlyingBird(Vector3 at, Vector3 velocity) {
        NewPlayer* bird = Bird({at.x, at.y, -6.0f});
        Fly(bird, at, velocity);
        return bird;
    }

    static void Fly(NewPlayer* bird, Vector3 at, Vector3 velocity) {
        Rigidbody* body = bird->rigidbody();
        bird->set_state(NewPlayer::State::Jumping);
        body->isKinematic = false;
        body->useGravity = false;
        bird->transform()->setPosition(at);
        body->velocity = velocity;
    }

    // A level piece from assets/Levels/Parts.
    GameObject* Place(const std::string& part, Vector3 at, Quaternion rotation = Quaternion::identity()) {
        GameObject* go = Instantiate(Resources::Load<Prefab>("Levels/Parts/" + part), at, rotation);
        EXPECT_NE(go, nullptr) << part << ": " << (log.lines().empty() ? "" : log.lines().back().text);
        return go;
    }

    // The game's state machine in the scene (it loads the stored progress).
    KelGameManager* Manager() {
        GameObject* go = GameObject::Create("GameManager");
        return go->AddComponent<KelGameManager>();
    }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine->Frame(Time::fixedDeltaTime());
    }
    // Steps until the condition holds; false if it did not within `maxSteps`.
    bool StepUntil(const std::function<bool()>& condition, int maxSteps = 500) {
        for (int i = 0; i < maxSteps; ++i) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }

    const Prefab* BirdTemplate() {
        if (!birdTemplate_) birdTemplate_ = MakePrefab(R"({
          "name": "Bird", "layer": "Player",
          "components": [
            {"type": "SphereCollider", "radius": 0.3},
            {"type": "Rigidbody", "isKinematic": true, "collisionDetectionMode": "ContinuousDynamic"},
            {"type": "NewPlayer", "debugMode": false, "climbableLayer": ["Climbable"], "nonClimbableLayer": ["NonClimbable"],
             "wallLayers": ["Climbable", "NonClimbable", "Wall"], "tailController": "Tail",
             "spikeDeath": "Sounds/Effects/SpikeDeath", "spikeDeath2": "Sounds/Effects/SpikeDeath2",
             "fallDeath": "Sounds/Effects/FallDeath", "metalClonk": "Sounds/Effects/MetalClonk",
             "wallPoke": "Sounds/Effects/WallPoke"}],
          "children": [{"name": "Tail", "components": [{"type": "PlayerTailController", "tailPos": "Tail", "Player": "."}]}]
        })", "test-bird.json");
        return birdTemplate_;
    }

    static bool Gone(const Ref<GameObject>& go) { return !go; }

private:
    const Prefab* birdTemplate_ = nullptr;
};

}  // namespace tb::game
