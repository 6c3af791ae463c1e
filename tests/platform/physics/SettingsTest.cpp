/*
 * Checks how physics is set up and torn down: the settings file that gives layer names, ignored
 * pairs and gravity, the module joining the engine, and the world emptying with its scene.
 * Settings are reached either through the added module or straight from PhysicsSettings::Load.
 * Problems in a file are read back from the captured log.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "PhysicsFixture.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace tb {
namespace {

// Built on the plain engine fixture, so each test decides itself when the physics module comes in;
// one of them needs it to be absent at the start.
class Settings : public test::EngineFixture {};

// The game's layers come from the project's settings file.
TEST_F(Settings, TheProjectFileNamesTheLayersAndKeepsDebrisOffTheBird) {
    PhysicsModule::AddTo(*engine);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Wall"), 13);
    for (const char* name : {"Climbable", "NonClimbable", "WallTrigger", "PowerUp", "Pickup", "Debris", "Hazard"})
        EXPECT_GE(LayerMask::NameToLayer(name), 0) << name;
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(LayerMask::NameToLayer("Debris"), LayerMask::NameToLayer("Player")));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(LayerMask::NameToLayer("Player"), LayerMask::NameToLayer("Wall")));
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    EXPECT_TRUE(Physics::queriesHitTriggers());
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Physics.json"));
}

TEST_F(Settings, ABrokenFieldKeepsItsDefaultAndTheErrorNamesFileAndField) {
    const auto file = data.path() / "Physics.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load reads it. Player is the ninth name and so gets index 8; one bad number spoils
    // the whole gravity field, which keeps its default.
    std::ofstream(file) << R"({"layers": ["Default", "", "", "", "", "", "", "", "Player"],
                               "gravity": [0, "down", 0],
                               "ignoreCollisions": [["Player", "Nowhere"], ["Player", "Default"]],
                               "speed": 3})";
    PhysicsSettings s;
    EXPECT_FALSE(s.Load(file));
    EXPECT_EQ(s.gravity, Vector3(0, -9.81f, 0));
    EXPECT_EQ(s.layerNames[8], "Player");
    EXPECT_FALSE(s.Collides(8, 0)) << "the good pair still applies";
    EXPECT_TRUE(s.Collides(8, 8));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics.json, field 'gravity': expected [x, y, z]"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "field 'ignoreCollisions': entry 0 is not a pair of known layers"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "field 'speed': unknown setting"));

    // A file that is not there also makes Load return false, but it is logged as a warning, and
    // the pair 8 and 0 collides as by default.
    PhysicsSettings missing;
    EXPECT_FALSE(missing.Load(data.path() / "none.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "none.json not found"));
    EXPECT_TRUE(missing.Collides(8, 0));
}

// Tests and tools that never add the module get it with their first collider.
TEST_F(Settings, TheFirstColliderBringsThePhysicsModuleWhenNobodyAddedIt) {
    ASSERT_EQ(engine->module<PhysicsModule>(), nullptr);
    GameObject* go = GameObject::Create("Ball");
    go->AddComponent<SphereCollider>();
    ASSERT_NE(engine->module<PhysicsModule>(), nullptr);
    EXPECT_EQ(PhysicsModule::Find(), engine->module<PhysicsModule>());
    // No step has run since the collider was added, so queries must see it at once.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f));
}

// Unloading the scene drops every collider and body at once; the next scene starts clean.
TEST_F(Settings, UnloadingTheSceneDropsEverythingAndTheNextSceneStartsClean) {
    PhysicsModule& physics = PhysicsModule::AddTo(*engine);
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<BoxCollider>()->setSize({10, 1, 10});
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->setPosition({0, 0.5f, 0});
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Rigidbody>();
    engine->RunFrames(5);
    // Something has to be registered here, or the zeros below would prove nothing.
    ASSERT_GT(physics.world().standaloneCount() + physics.world().bodyCount(), 0u);
    engine->ResetScene();
    EXPECT_EQ(physics.world().standaloneCount(), 0u);
    EXPECT_EQ(physics.world().bodyCount(), 0u);
    EXPECT_EQ(physics.world().contacts().pairCount(), 0u);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f));
    GameObject* again = GameObject::Create("Again");
    again->AddComponent<SphereCollider>();
    // The same ray that just found nothing now hits, so the module outlived the scene and takes up
    // new colliders.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f));
    engine->RunFrames(5);
}

}  // namespace
}  // namespace tb
