/*
 * Checks the path from JSON text to live physics components: MakePrefab takes the text,
 * Instantiate builds the object with its children, and GetComponent hands back the parts whose
 * fields are compared with the text. Bad field values make Instantiate return null and leave their
 * reasons in the log.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/core/Prefab.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

namespace tb {
namespace {

class Templates : public test::PhysicsTest {};

// The bird as the level loader builds it: fields by their names in code, layers by name.
TEST_F(Templates, PhysicsComponentsReadTheirFieldsFromJson) {
    const Prefab* bird = MakePrefab(R"({"name": "BallPlayer", "layer": "Player", "position": [0, 2, 0],
        "components": [
          {"type": "Rigidbody", "mass": 2, "drag": 0.5, "useGravity": false, "isKinematic": true,
           "constraints": ["FreezeRotationX", "FreezeRotationZ"], "collisionDetectionMode": "Continuous"},
          {"type": "SphereCollider", "radius": 0.25, "center": [0, 0.1, 0]}],
        "children": [{"name": "Sensor", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 3]}]},
                     {"name": "Hull", "components": [{"type": "CapsuleCollider", "radius": 0.1, "height": 1, "direction": 2}]},
                     {"name": "Ramp", "components": [{"type": "MeshCollider", "triangles": [[0, 0, 0], [0, 1, 0], [1, 0, 0]]}]}]})");
    GameObject* go = Instantiate(bird);
    // The last log line is read only if this assertion fails, when it can tell why the object was
    // not built.
    ASSERT_NE(go, nullptr) << log.lines().back().text;
    auto* body = go->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(go->layer(), LayerMask::NameToLayer("Player"));
    EXPECT_EQ(body->mass, 2.0f);
    EXPECT_EQ(body->drag, 0.5f);
    EXPECT_FALSE(body->useGravity);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    EXPECT_EQ(body->collisionDetectionMode, CollisionDetectionMode::Continuous);
    auto* sphere = go->GetComponent<SphereCollider>();
    EXPECT_EQ(sphere->radius(), 0.25f);
    EXPECT_EQ(sphere->center(), Vector3(0, 0.1f, 0));
    auto* sensor = go->transform()->Find("Sensor")->gameObject()->GetComponent<BoxCollider>();
    EXPECT_TRUE(sensor->isTrigger());
    EXPECT_EQ(sensor->size(), Vector3(1, 2, 3));
    // Sensor has no Rigidbody of its own, so its collider belongs to the one on the parent.
    EXPECT_EQ(sensor->attachedRigidbody(), body);
    auto* hull = go->transform()->Find("Hull")->gameObject()->GetComponent<CapsuleCollider>();
    EXPECT_EQ(hull->direction(), 2);
    // The one triangle is held as its three corners, hence 3 and not 1.
    EXPECT_EQ(go->transform()->Find("Ramp")->gameObject()->GetComponent<MeshCollider>()->triangles().size(), 3u);

    RaycastHit hit;
    // The object stands at y = 2 and the sphere's centre 0.1 higher, so its top is at 2 + 0.1 +
    // 0.25 = 2.35. The Sensor box reaches up to y = 3 in the ray's way, and ignoring triggers
    // keeps it from being the hit.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20.0f, 1u << go->layer(), QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_NEAR(hit.point.y, 2.35f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, body);
}

TEST_F(Templates, BadPhysicsFieldsAreReportedByName) {
    const Prefab* broken = MakePrefab(R"({"name": "Broken", "components": [
          {"type": "Rigidbody", "constraints": ["FreezeEverything"], "collisionDetectionMode": "Sometimes"}]})",
                                      "Levels/Broken.json");
    EXPECT_EQ(Instantiate(broken), nullptr);
    // Both messages come from one call, so reading goes on past the first bad field.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "field 'constraints': unknown constraint \"FreezeEverything\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "field 'collisionDetectionMode': unknown value \"Sometimes\""));
}

}  // namespace
}  // namespace tb
