#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

namespace tb {
namespace {

class Colliders : public test::PhysicsTest {
protected:
    // Distance from 10 units away along -axis to the collider's surface.
    static float Reach(Vector3 towards) {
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
        engine->ResetScene();
        GameObject* parent = GameObject::Create("Parent");
        parent->transform()->setLocalScale(c.scale);
        GameObject* go = GameObject::Create("Shape", parent->transform());
        c.make(go);
        EXPECT_NEAR(Reach({1, 0, 0}), c.alongX, 2e-3f);
        EXPECT_NEAR(Reach({0, 1, 0}), c.alongY, 2e-3f);
        // A scale changed at run time (a tween) refits the shape in place.
        parent->transform()->setLocalScale(c.scale * 2.0f);
        EXPECT_NEAR(Reach({1, 0, 0}), c.alongX * 2.0f, 4e-3f);
    }
}

TEST_F(Colliders, ACentreMovesTheVolumeAndClosestPointAnswersInWorldSpace) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));
    auto* box = go->AddComponent<BoxCollider>();
    box->setSize({1, 1, 1});
    box->setCenter({0, 0, 2});  // local forward, the world's right
    EXPECT_NEAR(box->worldCenter().x, 12.0f, 1e-5f);
    EXPECT_EQ(box->ClosestPoint({12.2f, 0.1f, 0}), Vector3(12.2f, 0.1f, 0)) << "inside";
    const Vector3 p = box->ClosestPoint({20, 0, 0});
    EXPECT_NEAR(p.x, 12.5f, 1e-5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({20, 0, 0}, {-1, 0, 0}, hit, 20.0f));
    EXPECT_NEAR(hit.point.x, 12.5f, 1e-3f);
}

// A body whose only collider sits on a child, offset below it, rests on the floor by
// that child; the child's collider reports the parent's body.
TEST_F(Colliders, CollidersOnChildrenMoveWithTheirRigidbody) {
    StaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* root = GameObject::Create("Root");
    root->transform()->setPosition({0, 3, 0});
    Rigidbody* body = root->AddComponent<Rigidbody>();
    GameObject* foot = GameObject::Create("Foot", root->transform());
    foot->transform()->setLocalPosition({0, -1, 0});
    auto* box = foot->AddComponent<BoxCollider>();
    box->setSize({1, 1, 1});
    test::PhysicsRecorder* atRoot = Record(root);
    Step(120);
    EXPECT_NEAR(root->transform()->position().y, 1.5f, 0.05f);
    EXPECT_EQ(box->attachedRigidbody(), body);
    EXPECT_EQ(atRoot->events, std::vector<std::string>{"collide Floor"});

    // Without the body the child's collider is static where it is.
    body->setEnabled(false);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.0f));
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.point.y, 1.0f, 0.05f);
}

}  // namespace
}  // namespace tb
