/*
 * Checks transforms against placements worked out by hand: how parents pass on position, rotation
 * and scale, what reparenting keeps, how children are ordered and found, and which way the
 * rotation helpers turn. The expected values rest on x pointing right, y up and z forward, with a
 * positive turn about y carrying forward to right.
 */
#include <gtest/gtest.h>

#include "support/Expect.h"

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

}  // namespace
}  // namespace tb
