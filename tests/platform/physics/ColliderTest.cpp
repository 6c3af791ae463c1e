/*
 * Checks collider geometry by comparing ray hits, closest points and Bullet poses with numbers
 * worked out by hand. The early tests build a shape, place or scale it through transforms and
 * probe it with no step in between, so they depend on queries seeing transform changes at once.
 * The pose test calls SyncTransforms itself because it reads the Bullet object directly. The last
 * two tests run fixed steps, since they look at resting heights, recorded collisions and tipping.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "PhysicsFixture.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

namespace tb {
namespace {

class Colliders : public test::PhysicsTest {
protected:
    // Distance from 10 units away along -axis to the collider's surface.
    static float Reach(Vector3 towards) {
        // The ray starts 10 units before the origin and heads through it, so for a shape around
        // the origin 10 minus the hit distance is the half extent on the near, negative side. A
        // hit at 9 gives 1. A miss gives -1, which the table uses as an expected value.
        RaycastHit hit;
        return Physics::Raycast(towards * -10.0f, towards, hit, 20.0f) ? 10.0f - hit.distance : -1.0f;
    }
};

TEST_F(Colliders, ShapesFollowTheirSizesAndTheLossyScale) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> make;
        Vector3 scale;
        float alongX, alongY;  // half extents met by rays along x and y
    };
    // The expected extents come from the scaled sizes. The unevenly scaled box gives 2 * 3 / 2 = 3
    // and 4 * 0.5 / 2 = 1. The capsule along x takes its half length from the x scale, 3 / 2 * 2 =
    // 3, and its radius from the larger of the other two, 0.5 * 1.5 = 0.75. The mesh lies in the
    // plane x = -1, which the scale moves to -2; the ray along y runs parallel to it at x = 0 and
    // misses, hence -1.
    const Case cases[] = {
        {"box", [](GameObject* g) { g->AddComponent<BoxCollider>()->setSize({2, 4, 1}); }, {1, 1, 1}, 1, 2},
        {"box scaled unevenly", [](GameObject* g) { g->AddComponent<BoxCollider>()->setSize({2, 4, 1}); }, {3, 0.5f, 1}, 3, 1},
        {"sphere", [](GameObject* g) { g->AddComponent<SphereCollider>()->setRadius(0.5f); }, {1, 1, 1}, 0.5f, 0.5f},
        {"sphere follows the largest axis", [](GameObject* g) { g->AddComponent<SphereCollider>()->setRadius(0.5f); }, {1, 3, 1}, 1.5f, 1.5f},
        {"capsule along y",
         [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             c->setRadius(0.5f);
             c->setHeight(3);
         },
         {1, 1, 1}, 0.5f, 1.5f},
        {"capsule along x, scaled",
         [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             c->setRadius(0.5f);
             c->setHeight(3);
             c->setDirection(0);
         },
         {2, 1, 1.5f}, 3.0f, 0.75f},
        {"mesh (a square facing -x)",
         [](GameObject* g) { g->AddComponent<MeshCollider>()->SetTriangles({{-1, -1, -1}, {-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}}); },
         {2, 1, 1}, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every shape stands at the origin, so the previous one has to go before the next is
        // measured.
        engine->ResetScene();
        GameObject* parent = GameObject::Create("Parent");
        // The scale sits on the parent, so the shape has to pick it up through the hierarchy.
        parent->transform()->setLocalScale(c.scale);
        GameObject* go = GameObject::Create("Shape", parent->transform());
        c.make(go);
        EXPECT_NEAR(Reach({1, 0, 0}), c.alongX, 2e-3f);
        EXPECT_NEAR(Reach({0, 1, 0}), c.alongY, 2e-3f);
        // A scale changed at run time (a tween) refits the shape in place.
        parent->transform()->setLocalScale(c.scale * 2.0f);
        // Only x is measured again: the mesh's -1 along y means a miss and would not double.
        EXPECT_NEAR(Reach({1, 0, 0}), c.alongX * 2.0f, 4e-3f);
    }
}

TEST_F(Colliders, ACentreMovesTheVolumeAndClosestPointAnswersInWorldSpace) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));
    auto* box = go->AddComponent<BoxCollider>();
    box->setSize({1, 1, 1});
    // The yaw of 90 degrees turns local z into world x, so the centre lands at 10 + 2 = 12 and the
    // right face at 12.5.
    box->setCenter({0, 0, 2});  // local forward, the world's right
    EXPECT_NEAR(box->worldCenter().x, 12.0f, 1e-5f);
    EXPECT_EQ(box->ClosestPoint({12.2f, 0.1f, 0}), Vector3(12.2f, 0.1f, 0)) << "inside";
    const Vector3 p = box->ClosestPoint({20, 0, 0});
    EXPECT_NEAR(p.x, 12.5f, 1e-5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({20, 0, 0}, {-1, 0, 0}, hit, 20.0f));
    EXPECT_NEAR(hit.point.x, 12.5f, 1e-3f);
}

// A static collider that follows its transform stands in Bullet exactly where one placed
// there afresh would, bit for bit, whatever moved it: a slide keeps the rotation (and
// the world keeps its basis and the centre's offset), a turn or a new scale does not.
TEST_F(Colliders, AMovedColliderStandsWhereOnePlacedThereAfreshWould) {
    // The child is offset from its parent and the box from the child, so turning or scaling the
    // parent shifts the collider's origin as well.
    auto make = [](const std::string& name) {
        GameObject* parent = GameObject::Create(name);
        GameObject* child = GameObject::Create(name + " box", parent->transform());
        child->transform()->setLocalPosition({0.3f, -0.7f, 1.1f});
        auto* box = child->AddComponent<BoxCollider>();
        box->setSize({1, 2, 3});
        box->setCenter({0.5f, -1, 2});
        return box;
    };
    // Comparing the floats as integers makes equality exact, with no tolerance. Three words are
    // copied from each vector because a btVector3 carries a fourth component that is not part of
    // the pose.
    auto bits = [](const Collider* c) {
        const btTransform& pose = c->binding().object->getWorldTransform();
        std::array<uint32_t, 12> out{};
        std::memcpy(out.data(), &pose.getBasis()[0], 3 * sizeof(uint32_t));
        std::memcpy(out.data() + 3, &pose.getBasis()[1], 3 * sizeof(uint32_t));
        std::memcpy(out.data() + 6, &pose.getBasis()[2], 3 * sizeof(uint32_t));
        std::memcpy(out.data() + 9, &pose.getOrigin(), 3 * sizeof(uint32_t));
        return out;
    };
    struct Change {
        const char* name;
        std::function<void(Transform* parent)> apply;
    };
    const Change changes[] = {
        {"slid", [](Transform* p) { p->setPosition({3, 1, -2}); }},
        {"turned", [](Transform* p) { p->setRotation(Quaternion::Euler(10, 20, 30)); }},
        {"slid after turning", [](Transform* p) { p->setPosition({-1.3f, 4.1f, 0.7f}); }},
        {"scaled", [](Transform* p) { p->setLocalScale({2, 1, 0.5f}); }},
        {"slid after scaling", [](Transform* p) { p->setPosition({5.5f, -0.25f, 3}); }},
        {"turned and slid", [](Transform* p) { p->SetPositionAndRotation({0.1f, 0.2f, 0.3f}, Quaternion::Euler(-40, 5, 170)); }},
    };
    // One box goes through all the changes in order and they add up: the slide after turning
    // relies on the rotation left by the entry before it.
    BoxCollider* moved = make("Moved");
    Physics::SyncTransforms();
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        Transform* parent = moved->transform()->parent();
        c.apply(parent);
        Physics::SyncTransforms();
        BoxCollider* fresh = make("Fresh");
        Transform* twin = fresh->transform()->parent();
        // The twin gets its final pose and scale before its first sync, so it is never moved
        // within Bullet.
        twin->SetPositionAndRotation(parent->position(), parent->rotation());
        twin->setLocalScale(parent->localScale());
        Physics::SyncTransforms();
        EXPECT_EQ(bits(moved), bits(fresh));
        // Switched off once compared, so twins do not pile up as active colliders.
        fresh->gameObject()->transform()->parent()->gameObject()->SetActive(false);
    }
}

// A body whose colliders sit on two children, offset below it, rests on the floor on
// both; each child's collider is its own pair and reports the parent's body.
TEST_F(Colliders, CollidersOnChildrenMoveWithTheirRigidbodyAndReportThemselves) {
    StaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* root = GameObject::Create("Root");
    root->transform()->setPosition({0, 3, 0});
    Rigidbody* body = root->AddComponent<Rigidbody>();
    BoxCollider* feet[2];
    test::PhysicsRecorder* atFoot[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* foot = GameObject::Create(i ? "Right" : "Left", root->transform());
        foot->transform()->setLocalPosition({i ? 1.0f : -1.0f, -1, 0});
        feet[i] = foot->AddComponent<BoxCollider>();
        feet[i]->setSize({1, 1, 1});
        atFoot[i] = Record(foot);
    }
    test::PhysicsRecorder* atRoot = Record(root);
    Step(120);
    // The feet's centres hang 1 below the root and their undersides another 0.5, so the root rests
    // at 1.5.
    EXPECT_NEAR(root->transform()->position().y, 1.5f, 0.05f);
    EXPECT_LT(Quaternion::Angle(root->transform()->rotation(), Quaternion::identity()), 1.0f);
    EXPECT_EQ(feet[1]->attachedRigidbody(), body);
    // The root hears one event per foot, while each foot hears only its own.
    EXPECT_EQ(atRoot->events, (std::vector<std::string>{"collide Floor", "collide Floor"}));
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(atFoot[i]->events, std::vector<std::string>{"collide Floor"});
        for (const ContactPoint& p : atFoot[i]->lastContacts) EXPECT_EQ(p.thisCollider, feet[i]);
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 5, 0}, {0, -1, 0}, hit, 10.0f));
    EXPECT_EQ(hit.collider, feet[1]);
    EXPECT_EQ(hit.rigidbody, body);
    // The hit names the foot as collider but takes its transform from the body.
    EXPECT_EQ(hit.transform, root->transform());

    // Without the body the children's colliders are static where they are.
    body->setEnabled(false);
    EXPECT_EQ(feet[1]->attachedRigidbody(), nullptr);
    ASSERT_TRUE(Physics::Raycast({1, 5, 0}, {0, -1, 0}, hit, 10.0f));
    EXPECT_EQ(hit.collider, feet[1]);
    EXPECT_EQ(hit.rigidbody, nullptr);
    // The top of a foot is at 1.5 - 1 + 0.5 = 1.
    EXPECT_NEAR(hit.point.y, 1.0f, 0.05f);

    // With it again, then with one foot destroyed: it goes on standing on the other and tips.
    body->setEnabled(true);
    Step();
    EXPECT_EQ(feet[0]->attachedRigidbody(), body);
    Object::Destroy(feet[0]->gameObject());
    // Destroyed objects go at the end of the frame, so a step has to pass before the ray can reach
    // the floor.
    Step();
    ASSERT_TRUE(Physics::Raycast({-1, 5, 0}, {0, -1, 0}, hit, 10.0f));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Floor");
    Step(60);
    EXPECT_GT(Quaternion::Angle(root->transform()->rotation(), Quaternion::identity()), 10.0f);
}

// The pieces of a broken wall shrink on a tween while they fly.
TEST_F(Colliders, ABodysShapeShrinksWithItsScale) {
    StaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* piece = Ball("Piece", {0, 0.5f, 0}, 0.5f, true);
    Step(20);
    ASSERT_NEAR(piece->position().y, 0.5f, 0.02f);
    // This holds the moment of inertia about x. For a sphere it grows with the radius squared, so
    // at an unchanged mass half the radius leaves a quarter.
    const float mass = piece->inertiaTensor().x;
    piece->transform()->setLocalScale({0.5f, 0.5f, 0.5f});
    // The shrunken ball hangs 0.25 above the floor and needs these steps to fall and settle.
    Step(40);
    EXPECT_NEAR(piece->position().y, 0.25f, 0.02f);
    EXPECT_NEAR(piece->inertiaTensor().x, mass * 0.25f, 1e-4f) << "inertia follows the radius";
}

}  // namespace
}  // namespace tb
