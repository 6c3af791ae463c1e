#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "support/Expect.h"

#include "platform/core/Mathf.h"
#include "platform/core/TransformChanges.h"
#include "support/EngineFixture.h"

namespace tb {
namespace {

using test::ExpectNear;

class Transforms : public test::EngineFixture {};

TEST_F(Transforms, WorldPlacementComposesThroughParents) {
    Transform* parent = GameObject::Create("Parent")->transform();
    parent->setPosition({10, 0, 0});
    parent->setRotation(Quaternion::Euler(0, 90, 0));
    parent->setLocalScale({2, 2, 2});
    Transform* child = GameObject::Create("Child", parent)->transform();
    child->setLocalPosition({0, 0, 1});
    // Local forward of a parent turned 90 degrees is world right, doubled by its scale.
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->forward(), Vector3::right());
    ExpectNear(parent->InverseTransformPoint(child->position()), {0, 0, 1});

    // Only the parent's position changes, so the child keeps its offset of (2, 0, 0) from it and
    // lands at (2, 5, 0).
    parent->setPosition({0, 5, 0});
    ExpectNear(child->position(), {2, 5, 0});
}

// The matrix glm's own products give: what the world placement was always made from,
// and what the simulation's hashes were recorded with.
glm::mat4 GlmWorld(const Transform* t) {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t->localPosition().glm()) *
                            glm::mat4_cast(t->localRotation().glm()) * glm::scale(glm::mat4(1.0f), t->localScale().glm());
    return t->parent() ? GlmWorld(t->parent()) * local : local;
}

bool SameBits(const glm::mat4& a, const glm::mat4& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// World positions are worked out without the matrix, and matrices four lanes at a
// time: both must keep every bit of glm's products, the signs of zeros too (turns by
// right angles, mirrored scales, negative zeros are where they differ first).
TEST_F(Transforms, WorldPositionsAndMatricesKeepTheBitsOfGlmsProducts) {
    struct Place {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };
    const struct {
        const char* name;
        Place parent, child;
    } cases[] = {
        {"plain", {{1, 2, 3}, {0, 0, 0}, {1, 1, 1}}, {{0.5f, -0.25f, 4}, {0, 0, 0}, {1, 1, 1}}},
        {"right angles", {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}}, {{-0.0f, 0, 1}, {90, 0, 180}, {1, 1, 1}}},
        {"negative zeros", {{-0.0f, -0.0f, 0}, {0, 180, 0}, {1, 1, 1}}, {{-0.0f, -0.0f, -0.0f}, {0, 0, 0}, {1, 1, 1}}},
        {"mirrored", {{3, 0, -2}, {0, -90, 0}, {-1, 1, 1}}, {{1, 0, 0}, {0, 0, 90}, {1, -2, 1}}},
        {"odd turns and sizes", {{12.7f, -3.1f, 8}, {17, 233, -41}, {0.3f, 2.5f, 1}}, {{-0.7f, 1e-3f, 5}, {-80, 3, 11}, {4, 4, 0.1f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* parent = GameObject::Create("Parent")->transform();
        Transform* child = GameObject::Create("Child", parent)->transform();
        Transform* grandchild = GameObject::Create("Grandchild", child)->transform();
        for (auto [t, p] : {std::pair{parent, c.parent}, std::pair{child, c.child}, std::pair{grandchild, c.child}}) {
            t->setLocalPosition(p.position);
            t->setLocalRotation(Quaternion::Euler(p.euler));
            t->setLocalScale(p.scale);
        }
        // The position first, before anything asked for a matrix, then the matrices.
        for (const Transform* t : {grandchild, child, parent}) {
            const Vector3 expected(glm::vec3(GlmWorld(t)[3]));
            EXPECT_TRUE(Mathf::SameBits(t->position(), expected)) << t->gameObject()->name();
            EXPECT_TRUE(SameBits(t->localToWorldMatrix(), GlmWorld(t))) << t->gameObject()->name();
        }
        // A move after the matrices were read: the matrix and its inverse follow it.
        const glm::mat4 inverseBefore = grandchild->worldToLocalMatrix();
        parent->setLocalPosition(c.parent.position + Vector3{1, 0, 0});
        EXPECT_TRUE(Mathf::SameBits(grandchild->position(), Vector3(glm::vec3(GlmWorld(grandchild)[3]))));
        EXPECT_TRUE(SameBits(grandchild->localToWorldMatrix(), GlmWorld(grandchild)));
        EXPECT_FALSE(SameBits(grandchild->worldToLocalMatrix(), inverseBefore));
        EXPECT_TRUE(SameBits(grandchild->worldToLocalMatrix(), glm::inverse(GlmWorld(grandchild))));
    }
}

TEST_F(Transforms, ReparentingKeepsTheWorldPlacementUnlessToldOtherwise) {
    Transform* a = GameObject::Create("A")->transform();
    a->setPosition({1, 2, 3});
    a->setRotation(Quaternion::Euler(0, 45, 0));
    Transform* c = GameObject::Create("C")->transform();
    c->setPosition({5, 5, 5});
    c->setRotation(Quaternion::Euler(10, 20, 30));
    Quaternion before = c->rotation();

    c->SetParent(a);
    ExpectNear(c->position(), {5, 5, 5});
    // The angle is compared, not the components, because a quaternion and its negative describe
    // the same rotation.
    EXPECT_LT(Quaternion::Angle(c->rotation(), before), 0.01f);
    c->SetParent(nullptr);
    ExpectNear(c->position(), {5, 5, 5});

    // With no parent, this puts the object at the world origin. Passing false then keeps those
    // local zeros, so it lands on the new parent at (1, 2, 3).
    c->setLocalPosition({0, 0, 0});
    c->SetParent(a, false);
    ExpectNear(c->position(), {1, 2, 3});
}

// A world rotation is kept while its parent's and its own rotation hold their bits; each
// step below changes what it must be composed from, and a time at the root leaves a
// world rotation that is the local one, not the product.
TEST_F(Transforms, AWorldRotationFollowsEveryChangeOfWhatItIsComposedOf) {
    Transform* parent = GameObject::Create("Parent")->transform();
    Transform* child = GameObject::Create("Child", parent)->transform();
    parent->setLocalRotation(Quaternion::Euler(0, 90, 0));
    child->setLocalRotation(Quaternion::Euler(10, 0, 0));
    auto composed = [&] { return Quaternion::Normalize(parent->rotation() * child->localRotation()); };
    const struct {
        const char* name;
        std::function<void()> change;
    } steps[] = {
        {"first read", [] {}},
        {"the parent moves", [&] { parent->setLocalPosition({1, 2, 3}); }},
        {"the parent turns", [&] { parent->setLocalRotation(Quaternion::Euler(0, 30, 0)); }},
        {"the child turns", [&] { child->setLocalRotation(Quaternion::Euler(0, 0, 45)); }},
        {"the child spins", [&] { child->Spin(Quaternion::Euler(0, 0, 5)); }},
        {"at the root", [&] { child->SetParent(nullptr, false); }},
        {"back under the same parent", [&] { child->SetParent(parent, false); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        const Quaternion expected = child->parent() ? composed() : child->localRotation();
        EXPECT_TRUE(Mathf::SameBits(child->rotation(), expected));
    }
}

TEST_F(Transforms, SiblingOrderAndFindByPath) {
    Transform* root = GameObject::Create("Root")->transform();
    Transform* x = GameObject::Create("X", root)->transform();
    Transform* y = GameObject::Create("Y", root)->transform();
    Transform* z = GameObject::Create("Z", y)->transform();
    EXPECT_EQ(y->GetSiblingIndex(), 1);
    y->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), y);
    EXPECT_EQ(x->GetSiblingIndex(), 1);
    // This path starts below the object it is called on, while GameObject::Find starts at a top
    // object or takes a bare name at any depth.
    EXPECT_EQ(root->Find("Y/Z"), z);
    EXPECT_EQ(root->Find("Y/Q"), nullptr);
    EXPECT_EQ(GameObject::Find("Root/Y/Z"), z->gameObject());
    EXPECT_EQ(GameObject::Find("Z"), z->gameObject());
    z->gameObject()->SetActive(false);
    EXPECT_EQ(GameObject::Find("Z"), nullptr) << "finds active objects only";
    // A parent cannot become its own descendant's child.
    root->SetParent(z);
    EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(Transforms, RotationHelpers) {
    Transform* t = GameObject::Create("T")->transform();
    t->setPosition({0, 0, 5});
    t->RotateAround(Vector3::zero(), Vector3::up(), 90);
    ExpectNear(t->position(), {5, 0, 0});
    ExpectNear(t->eulerAngles(), {0, 90, 0}, 1e-3f);
    // The object stands at (5, 0, 0), so the target lies straight along z and the earlier turn of
    // 90 degrees is undone.
    t->LookAt(Vector3{5, 0, 10});
    ExpectNear(t->forward(), Vector3::forward());
    t->Rotate(Vector3{0, 0, 90});
    ExpectNear(t->up(), Vector3::left());
    t->setForward(Vector3{0, 0, -1});
    ExpectNear(t->forward(), Vector3::back());
}

// A spin that nothing follows is counted and applied when read: every way of reading it
// gives the bits of turning it frame by frame, after any number of turns, with reads
// and changes of turn in between.
TEST_F(Transforms, ADeferredSpinReadsAsTheSameBitsAsTurningEveryFrame) {
    const Quaternion turnA = Quaternion::Euler(0, 1.5f, 0), turnB = Quaternion::Euler(0.25f, 0, 3);
    struct Case {
        const char* reader;
        Quaternion (*read)(Transform* spun, Transform* below);
    };
    const Case cases[] = {
        {"local rotation", [](Transform* t, Transform*) { return t->localRotation(); }},
        {"world rotation", [](Transform* t, Transform*) { return t->rotation(); }},
        {"a child's world rotation", [](Transform*, Transform* c) { return c->rotation(); }},
        {"euler angles", [](Transform* t, Transform*) { return Quaternion::Euler(t->localEulerAngles()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        Transform* spun = GameObject::Create("Spun")->transform();
        Transform* below = GameObject::Create("Model", spun)->transform();
        below->setLocalPosition({0, 0.5f, 0.2f});
        Transform* eager = GameObject::Create("Eager")->transform();
        Transform* eagerBelow = GameObject::Create("Model", eager)->transform();
        eagerBelow->setLocalPosition({0, 0.5f, 0.2f});
        for (int frame = 0; frame < 300; ++frame) {
            const Quaternion turn = frame < 200 ? turnA : turnB;
            spun->Spin(turn);
            eager->setLocalRotation(eager->localRotation() * turn);
            if (frame % 97 == 0 || frame == 299) {
                EXPECT_TRUE(Mathf::SameBits(c.read(spun, below), c.read(eager, eagerBelow))) << "frame " << frame;
                EXPECT_TRUE(Mathf::SameBits(below->position(), eagerBelow->position())) << "frame " << frame;
            }
        }
    }
}

// A pose that nothing follows is kept as angles and turned when read: every way of
// reading it gives the bits of posing it frame by frame, also with spins and outright
// rotations in between; once something below it is followed, each pose reaches it.
TEST_F(Transforms, ADeferredPoseReadsAsTheSameBitsAsPosingEveryFrame) {
    struct Case {
        const char* reader;
        Quaternion (*read)(Transform* posed, Transform* below);
    };
    const Case cases[] = {
        {"local rotation", [](Transform* t, Transform*) { return t->localRotation(); }},
        {"world rotation", [](Transform* t, Transform*) { return t->rotation(); }},
        {"a child's world rotation", [](Transform*, Transform* c) { return c->rotation(); }},
        {"the matrix", [](Transform* t, Transform*) { return Quaternion(glm::quat_cast(t->localToWorldMatrix())); }},
    };
    auto angles = [](int frame) { return Vector3(0.7f * frame, -0.3f * frame, 5 + 1.1f * frame); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        Transform* posed = GameObject::Create("Insect")->transform();
        Transform* below = GameObject::Create("Leg", posed)->transform();
        below->setLocalPosition({0, 0.5f, 0.2f});
        Transform* eager = GameObject::Create("Eager")->transform();
        Transform* eagerBelow = GameObject::Create("Leg", eager)->transform();
        eagerBelow->setLocalPosition({0, 0.5f, 0.2f});
        for (int frame = 0; frame < 200; ++frame) {
            if (frame == 90) {  // a turn of its own between two poses
                posed->Spin(Quaternion::Euler(0, 3, 0));
                eager->setLocalRotation(eager->localRotation() * Quaternion::Euler(0, 3, 0));
            }
            if (frame == 140) {  // set outright: the owed pose is overwritten
                posed->setLocalRotation(Quaternion::Euler(1, 2, 3));
                eager->setLocalRotation(Quaternion::Euler(1, 2, 3));
            } else {
                posed->PoseLocalEulerAngles(angles(frame));
                eager->SetLocalRotationIfChanged(Quaternion::Euler(angles(frame)));
            }
            if (frame % 61 == 0 || frame == 140 || frame == 141 || frame == 199) {
                EXPECT_TRUE(Mathf::SameBits(c.read(posed, below), c.read(eager, eagerBelow))) << "frame " << frame;
                EXPECT_TRUE(Mathf::SameBits(below->position(), eagerBelow->position())) << "frame " << frame;
            }
        }
    }

    Transform* posed = GameObject::Create("Insect")->transform();
    Transform* below = GameObject::Create("Leg", posed)->transform();
    for (int frame = 0; frame < 3; ++frame) posed->PoseLocalEulerAngles(angles(frame));
    TransformChanges list;
    list.Watch(below);
    EXPECT_TRUE(Mathf::SameBits(posed->localRotation(), Quaternion::Normalize(Quaternion::Euler(angles(2)))));
    for (int frame = 3; frame < 6; ++frame) {
        posed->PoseLocalEulerAngles(angles(frame));
        int heard = 0;
        list.Drain([&](Transform* t) { heard += t == below; });
        EXPECT_EQ(heard, 1) << "frame " << frame;
    }
    list.Unwatch(below);
}

// Whoever follows a transform below a spin sees every turn: its change stamp moves and
// its change list hears of it each frame, also when it starts following mid-spin.
TEST_F(Transforms, ASpinOverAFollowedTransformMarksItEveryTurn) {
    const Quaternion turn = Quaternion::Euler(0, 2, 0);
    Transform* spun = GameObject::Create("Spinner")->transform();
    Transform* bar = GameObject::Create("Bar", spun)->transform();
    for (int frame = 0; frame < 5; ++frame) spun->Spin(turn);  // nothing follows yet: deferred

    TransformChanges list;
    list.Watch(bar);
    uint32_t stamp = bar->changeStamp();
    for (int frame = 0; frame < 5; ++frame) {
        spun->Spin(turn);
        int heard = 0;
        list.Drain([&](Transform* t) { heard += t == bar; });
        EXPECT_EQ(heard, 1) << "frame " << frame;
        EXPECT_NE(bar->changeStamp(), stamp) << "frame " << frame;
        stamp = bar->changeStamp();
    }
    list.Unwatch(bar);

    // A transform parented under a deferred spin is followed from its first turn there.
    Transform* acorn = GameObject::Create("Acorn")->transform();
    for (int frame = 0; frame < 3; ++frame) acorn->Spin(turn);
    Transform* pickup = GameObject::Create("Pickup")->transform();
    stamp = pickup->changeStamp();
    pickup->SetParent(acorn, false);
    stamp = pickup->changeStamp();
    acorn->Spin(turn);
    EXPECT_NE(pickup->changeStamp(), stamp);
}

// Marking a subtree that is already marked and followed by no one stops at its top; the
// moment anything below is followed (its stamp read, watched, or a followed transform
// parented there) the next change reaches it again, and world placements stay right.
TEST_F(Transforms, AChangeReachesWhatBecameFollowedBelowAQuietlyMarkedSubtree) {
    Transform* top = GameObject::Create("Top")->transform();
    Transform* mid = GameObject::Create("Mid", top)->transform();
    Transform* leaf = GameObject::Create("Leaf", mid)->transform();
    leaf->setLocalPosition({0, 1, 0});
    top->setLocalPosition({1, 0, 0});
    top->setLocalPosition({2, 0, 0});
    const uint32_t first = leaf->changeStamp();
    top->setLocalPosition({3, 0, 0});
    EXPECT_NE(leaf->changeStamp(), first) << "a stamp read below a quiet mark";
    ExpectNear(leaf->position(), {3, 1, 0});

    top->setLocalPosition({4, 0, 0});
    top->setLocalPosition({5, 0, 0});
    TransformChanges list;
    list.Watch(mid);
    top->setLocalPosition({6, 0, 0});
    int heard = 0;
    list.Drain([&](Transform* t) { heard += t == mid; });
    EXPECT_EQ(heard, 1) << "a transform watched below a quiet mark";
    list.Unwatch(mid);
    ExpectNear(leaf->position(), {6, 1, 0});

    Transform* other = GameObject::Create("Other")->transform();
    Transform* followed = GameObject::Create("Followed")->transform();
    other->setLocalPosition({0, 0, 1});
    other->setLocalPosition({0, 0, 2});
    const uint32_t before = followed->changeStamp();
    followed->SetParent(other, false);
    const uint32_t parented = followed->changeStamp();
    EXPECT_NE(parented, before);
    other->setLocalPosition({0, 0, 3});
    EXPECT_NE(followed->changeStamp(), parented) << "a followed transform parented below a quiet mark";
    ExpectNear(followed->position(), {0, 0, 3});
}

}  // namespace
}  // namespace tb
