#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace tb {
namespace {

class Queries : public test::PhysicsTest {};

// Unit boxes at x = 2, 4 and 6 on the Default, Climbable and NonClimbable layers.
TEST_F(Queries, RaycastReturnsTheNearestHitAndIgnoresLayersOutsideItsMask) {
    const int climbable = LayerMask::NameToLayer("Climbable");
    const int metal = LayerMask::NameToLayer("NonClimbable");
    GameObject* near = StaticBox("Near", {2, 0, 0}, {1, 1, 1});
    GameObject* middle = StaticBox("Middle", {4, 0, 0}, {1, 1, 1}, climbable);
    GameObject* far = StaticBox("Far", {6, 0, 0}, {1, 1, 1}, metal);
    struct Case {
        const char* name;
        uint32_t mask;
        float maxDistance;
        GameObject* expected;
        float distance;
    };
    // Each expected distance is to the box's near face, half a unit before its centre: 2 - 0.5 =
    // 1.5 for the first. The two short cases lie on either side of that value.
    const Case cases[] = {
        {"everything", Physics::AllLayers, 100, near, 1.5f},
        {"climbable and metal", LayerMask::GetMask({"Climbable", "NonClimbable"}), 100, middle, 3.5f},
        {"metal", 1u << metal, 100, far, 5.5f},
        {"an empty layer", 1u << 20, 100, nullptr, 0},
        {"too short", Physics::AllLayers, 1.4f, nullptr, 0},
        {"just long enough", Physics::AllLayers, 1.6f, near, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // The direction has length 2 on purpose of the check below: distances and the maximum are
        // in world units, so the near box is at 1.5 and not at 0.75.
        const bool found = Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit, c.maxDistance, c.mask);
        ASSERT_EQ(found, c.expected != nullptr);
        // A miss leaves no hit to look at.
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject(), c.expected);
        EXPECT_EQ(hit.transform, c.expected->transform());
        EXPECT_EQ(hit.rigidbody, nullptr);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    }
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, 10.0f));
}

// Boxes and spheres standing alone are answered in closed form: the distance and the
// face's normal to the last bits, however the box is turned and however the ray grazes
// it (Bullet's iterative cast stopped 3 cm short of a wall met at a slant, its normal bent).
TEST_F(Queries, RaysMeetStandaloneBoxesAndSpheresExactly) {
    GameObject* box = StaticBox("Turned", {0, 0, 5}, {4, 2, 1});
    box->transform()->setRotation(Quaternion::Euler(0, 30, 0));
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->setPosition({10, 0, 0});
    ball->AddComponent<SphereCollider>()->setRadius(1.0f);
    StaticBox("Wide", {0, 7.5f, -2.5f}, {6, 5, 1});  // a tower's wall: its face at z = -3
    const Vector3 slant = Vector3(-1.9478f, 0, 0.4536f).normalized();
    const Vector3 face = box->transform()->rotation() * Vector3(0, 0, -1);  // the face towards z = 0
    struct Case {
        const char* name;
        Vector3 origin, direction;
        const char* expected;
        float distance;
        Vector3 normal;
    };
    // A ray along the face's normal meets it half the box's depth from its centre.
    const Vector3 onFace = box->transform()->position() + face * 0.5f;
    const Case cases[] = {
        {"straight at the turned face", onFace + face * 3.0f, -face, "Turned", 3.0f, face},
        {"grazing the turned face", onFace + face * 3.0f + box->transform()->right() * 1.9f, -face, "Turned", 3.0f,
         face},
        {"slanting at a wide wall", {3.6927f, 9.196f, -3.36f}, slant, "Wide", 0.36f / slant.z, {0, 0, -1}},
        {"at the sphere", {5, 0, 0}, {1, 0, 0}, "Ball", 4.0f, {-1, 0, 0}},
        {"at the sphere from above", {10, 5, 0}, {0, -1, 0}, "Ball", 4.0f, {0, 1, 0}},
        {"past the box's side", onFace + face * 3.0f + box->transform()->right() * 2.1f, -face, nullptr, 0, {}},
        {"past the sphere", {5, 1.01f, 0}, {1, 0, 0}, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, hit, 20.0f);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
        EXPECT_NEAR(Vector3::Distance(hit.normal, c.normal), 0.0f, 1e-6f);
        EXPECT_NEAR(Vector3::Distance(hit.point, c.origin + c.direction.normalized() * c.distance), 0.0f, 1e-5f);
    }
    // From inside either shape the ray leaves it unreported.
    EXPECT_FALSE(Physics::Raycast({10, 0, 0}, {0, 0, 1}, 0.9f));
    EXPECT_FALSE(Physics::Raycast(box->transform()->position(), face, 0.4f));
}

TEST_F(Queries, ARayStartingInsideAColliderDoesNotReportIt) {
    GameObject* self = Ball("Self", {0, 0, 0}, 0.5f)->gameObject();
    StaticBox("Wall", {3, 0, 0}, {1, 4, 4});
    RaycastHit hit;
    // The ray starts at the sphere's centre and has to leave it unreported, reaching the wall's
    // face at 3 - 0.5 = 2.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 10.0f));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Wall");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    // The same sphere is met from outside, and reports its rigid body.
    ASSERT_TRUE(Physics::Raycast({-3, 0, 0}, {1, 0, 0}, hit, 10.0f));
    EXPECT_EQ(hit.collider->gameObject(), self);
    EXPECT_EQ(hit.rigidbody, self->GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST_F(Queries, TriggersAreMetAsTheQueryOrTheSettingSays) {
    GameObject* trigger = StaticBox("Trigger", {2, 0, 0}, {1, 1, 1});
    trigger->GetComponent<BoxCollider>()->setIsTrigger(true);
    StaticBox("Wall", {4, 0, 0}, {1, 1, 1});
    struct Case {
        const char* name;
        bool global;
        QueryTriggerInteraction query;
        const char* expected;
    };
    // UseGlobal follows the setting, while Ignore and Collide decide for the single query whatever
    // the setting is. The wall stands behind the trigger, so it is what the ray meets when
    // triggers are left out.
    const Case cases[] = {
        {"default: triggers are hit", true, QueryTriggerInteraction::UseGlobal, "Trigger"},
        {"the query ignores them", true, QueryTriggerInteraction::Ignore, "Wall"},
        {"the setting ignores them", false, QueryTriggerInteraction::UseGlobal, "Wall"},
        {"the query overrides the setting", false, QueryTriggerInteraction::Collide, "Trigger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The setting is shared by all queries and outlasts a case, so each case sets it anew.
        Physics::setQueriesHitTriggers(c.global);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 10.0f, Physics::AllLayers, c.query));
        EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
        // The small sphere lies wholly within the trigger, and the wall begins only at x = 3.5, so
        // the overlap finds one collider or none.
        const std::vector<Collider*> overlap = Physics::OverlapSphere({2, 0, 0}, 0.1f, Physics::AllLayers, c.query);
        EXPECT_EQ(overlap.size(), std::string(c.expected) == "Trigger" ? 1u : 0u);
    }
}

// A plane at y = 0, as a thin box or as a two-triangle mesh facing up.
TEST_F(Queries, ASphereCastAgainstAPlaneTravelsUntilTheSphereTouchesIt) {
    struct Case {
        const char* name;
        bool mesh;
        Vector3 direction;
        float distance;  // the sphere of radius 0.5 starts 5 above the plane
    };
    // The sphere touches the plane once its centre has come down 4.5. At 45 degrees each unit
    // travelled lowers it by 1 / sqrt(2), so the way is 4.5 * sqrt(2), about 6.36, although the
    // direction passed in is not of unit length.
    const float diagonal = 4.5f * std::sqrt(2.0f);
    const Case cases[] = {
        {"box, straight down", false, {0, -1, 0}, 4.5f},
        {"box, at 45 degrees", false, {0, -1, 1}, diagonal},
        {"mesh, straight down", true, {0, -1, 0}, 4.5f},
        {"mesh, at 45 degrees", true, {0, -1, 1}, diagonal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->ResetScene();
        if (c.mesh) {
            GameObject* plane = GameObject::Create("Plane");
            // Clockwise seen from above, the side it faces.
            plane->AddComponent<MeshCollider>()->SetTriangles(
                {{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {-20, 0, -20}, {20, 0, 20}, {20, 0, -20}});
        } else {
            // The centre is half the thickness below zero, which puts the top face at y = 0 like
            // the mesh.
            StaticBox("Plane", {0, -0.1f, 0}, {40, 0.2f, 40});
        }
        RaycastHit hit;
        ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.5f, c.direction, hit, 20.0f));
        EXPECT_EQ(hit.collider->gameObject()->name(), "Plane");
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
        // The point is where the sphere touches the plane, not the sphere's centre, which is still
        // 0.5 above it.
        EXPECT_NEAR(hit.point.y, 0.0f, 2e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
        // From below, the mesh is not met; the box is (from outside it).
        EXPECT_EQ(Physics::SphereCast({0, -5, 0}, 0.5f, {0, 1, 0}, hit, 20.0f), !c.mesh);
        EXPECT_EQ(Physics::Raycast({0, -5, 0}, {0, 1, 0}, hit, 20.0f), !c.mesh);
        // The ray comes down at x = z = 1, on the edge the mesh's two triangles share, and must
        // not slip through between them.
        ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit, 20.0f));
        EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
        EXPECT_FALSE(Physics::SphereCast({0, 5, 0}, 0.5f, c.direction, hit, c.distance - 0.01f)) << "too short";
    }
}

TEST_F(Queries, ASphereCastIgnoresWhatTheSphereOverlapsAtItsStart) {
    StaticBox("Touching", {0, 0, 0}, {1, 1, 1});
    StaticBox("Ahead", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    // The sphere reaches back to z = 0.3 and the first box ends at 0.5, so they overlap by 0.2 at
    // the start.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0.8f}, 0.5f, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Ahead");
    // From the start at 0.8 the centre can go on to 4, where the sphere's front meets the box face
    // at 4.5: a distance of 3.2.
    EXPECT_NEAR(hit.distance, 5 - 0.5f - 0.5f - 0.8f, 2e-3f);
}

// Spheres of radius 0.5 around a query of radius 1 at the origin.
TEST_F(Queries, OverlapSphereReturnsExactlyTheCollidersWithinTheRadiusInCreationOrder) {
    const int climbable = LayerMask::NameToLayer("Climbable");
    auto ballAt = [this](const char* name, Vector3 p, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->setLayer(layer);
        go->transform()->setPosition(p);
        go->AddComponent<SphereCollider>()->setRadius(0.5f);
        return go->GetComponent<Collider>();
    };
    Collider* farOut = ballAt("FarOut", {0, 0, 3});
    Collider* justInside = ballAt("JustInside", {1.45f, 0, 0});    // surface 0.95 away
    Collider* justOutside = ballAt("JustOutside", {0, 1.55f, 0});  // surface 1.05 away
    Collider* centre = ballAt("Centre", {0, 0, 0});
    Collider* otherLayer = ballAt("OtherLayer", {0, -1, 0}, climbable);
    GameObject* box = StaticBox("Box", {-1.4f, 0, 0}, {1, 1, 1});  // face 0.9 away
    Rigidbody* body = Ball("Body", {0, 0, -1.2f}, 0.5f);           // surface 0.7 away, moving
    (void)farOut;
    (void)justOutside;

    std::vector<Collider*> expected{justInside, centre, otherLayer, box->GetComponent<Collider>(),
                                    body->gameObject()->GetComponent<Collider>()};
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f), expected);
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f, ~(1u << climbable)), expected);

    std::array<Collider*, 2> buffer{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 1.0f, buffer), 2);
    EXPECT_EQ(buffer[0], justInside);
    EXPECT_EQ(buffer[1], centre);
}

TEST_F(Queries, SeeCollidersEnabledMovedAndDisabledSinceTheLastStep) {
    GameObject* wall = StaticBox("Wall", {0, 0, 5}, {4, 4, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f)) << "created this frame, before any step";
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    // No step follows the move, so the query itself has to take up the new position: the face is
    // now at 8 - 0.5 = 7.5.
    wall->transform()->setPosition({0, 0, 8});  // as a tween moves a level piece
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);

    wall->GetComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f));
    wall->GetComponent<BoxCollider>()->setEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f));
    // The collider is still enabled here; switching off its object is enough to hide it.
    wall->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f));
}

// A cast asked again is answered without Bullet while nothing near it moved, and afresh
// as soon as something did: moved through a parent, flown in by a step, resized,
// moved to another layer.
TEST_F(Queries, ARepeatedCastIsAnsweredAgainOnlyWhileNothingNearItMoved) {
    PhysicsWorld& world = PhysicsModule::AddTo(*engine).world();
    // The timer is what tells the two kinds of answer apart below, so it has to run before the
    // first cast.
    world.SetTimingBullet(true);
    GameObject* holder = GameObject::Create("Holder");
    GameObject* wall = StaticBox("Wall", {0, 0, 5}, {4, 4, 1});
    wall->transform()->SetParent(holder->transform());
    GameObject* far = StaticBox("Far", {50, 0, 0}, {1, 1, 1});
    Rigidbody* ball = Ball("Ball", {-10, 0, 2}, 0.5f);
    // The same ray every time, with the default layer mask, so that a repeat can be answered from
    // memory. A miss gives -1.
    auto distance = [&] {
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f) ? hit.distance : -1.0f;
    };
    // Tells whether the query reached Bullet, by whether the time spent there changed.
    auto askedBullet = [&](auto&& query) {
        const auto before = world.bulletQueryTime();
        query();
        return world.bulletQueryTime() != before;
    };
    // The first cast has no earlier answer to use; the next one repeats it with the scene
    // unchanged.
    EXPECT_NEAR(distance(), 4.5f, 1e-3f);
    EXPECT_FALSE(askedBullet(distance)) << "nothing moved";
    far->transform()->setPosition({60, 0, 0});
    ball->transform()->setPosition({-10, 0, 2});  // set to where it is: nothing moved
    EXPECT_FALSE(askedBullet(distance)) << "what moved is far from the ray";

    // Only the parent is moved, yet the wall's world position changes from z = 5 to 7, which puts
    // its face at 6.5.
    holder->transform()->setPosition({0, 0, 2});
    EXPECT_NEAR(distance(), 6.5f, 1e-3f) << "moved with its parent";
    // Three times the thickness gives a half extent of 1.5 about z = 7, so the face comes forward
    // to 5.5.
    wall->transform()->setLocalScale({1, 1, 3});
    EXPECT_NEAR(distance(), 5.5f, 1e-3f) << "thicker";

    // With radius 0.5 the ball ends at x = -0.5, beside the ray but not on it, so the wall is
    // still the answer.
    ball->transform()->setPosition({-1, 0, 2});
    EXPECT_NEAR(distance(), 5.5f, 1e-3f);
    // A fixed step of 0.02 seconds at this speed moves the ball by 1, from x = -1 to the ray at x
    // = 0. Its near side is then at z = 2 - 0.5 = 1.5.
    ball->velocity = {50, 0, 0};  // one step takes it onto the ray
    Step();
    EXPECT_NEAR(distance(), 1.5f, 1e-3f) << "the step brought the ball into the ray";

    // Neither object moves here, so the change of layer alone has to make the remembered hit on
    // the ball invalid. The wall must leave too, or the ray would go on to report it.
    ball->gameObject()->setLayer(LayerMask::NameToLayer("Ignore Raycast"));
    wall->setLayer(LayerMask::NameToLayer("Ignore Raycast"));
    EXPECT_EQ(distance(), -1.0f) << "both left the layers the ray looks at";
}

// The aim asks a ray for every dot of the flight it foresees, every frame: with nothing
// moved, the second round is answered without Bullet, also where two of its rays hash
// to the same place in the cache.
TEST_F(Queries, EveryRayOfARoundAskedAgainIsAnsweredWithoutBullet) {
    PhysicsWorld& world = PhysicsModule::AddTo(*engine).world();
    world.SetTimingBullet(true);
    StaticBox("Wall", {0, 0, 5}, {40, 40, 1});
    auto round = [&] {
        RaycastHit hit;
        for (int i = 0; i < 24; ++i) Physics::Raycast({0.25f * static_cast<float>(i), 0, 0}, {0, 0.1f, 1}, hit, 20.0f);
    };
    round();
    const auto before = world.bulletQueryTime();
    round();
    EXPECT_EQ(world.bulletQueryTime(), before);
}

// A burst of one-off casts (more than the cache holds) goes to Bullet, answers as a kept
// cast would, and leaves the answers of the casts asked every frame where they were.
TEST_F(Queries, OneOffCastsAreAnsweredAfreshAndPushOutNoKeptAnswer) {
    PhysicsWorld& world = PhysicsModule::AddTo(*engine).world();
    world.SetTimingBullet(true);
    StaticBox("Wall", {0, 0, 5}, {40, 40, 1});
    auto askedBullet = [&](auto&& query) {
        const auto before = world.bulletQueryTime();
        query();
        return world.bulletQueryTime() != before;
    };
    RaycastHit kept;
    auto askKept = [&] { Physics::Raycast({0, 0, 0}, {0, 0, 1}, kept, 20.0f); };
    askKept();
    {
        const Physics::OneOffCasts oneOff;
        RaycastHit fresh;
        EXPECT_TRUE(askedBullet([&] { Physics::Raycast({0, 0, 0}, {0, 0, 1}, fresh, 20.0f); }));
        EXPECT_EQ(fresh.distance, kept.distance);
        EXPECT_EQ(fresh.point, kept.point);
        for (int i = 0; i < 400; ++i) {
            const Vector3 from{0.01f * static_cast<float>(i), 0.02f * static_cast<float>(i % 7), 0};
            Physics::Raycast(from, {0, 0.1f, 1}, fresh, 20.0f);
            Physics::SphereCast(from, 0.3f, {0, 0, 1}, fresh, 20.0f);
        }
    }
    EXPECT_FALSE(askedBullet(askKept)) << "the kept answer outlived the burst";
    RaycastHit again;
    Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, again, 20.0f);
    EXPECT_FALSE(askedBullet([&] { Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, again, 20.0f); }))
        << "casts are kept again once the burst is over";
}

}  // namespace
}  // namespace tb
