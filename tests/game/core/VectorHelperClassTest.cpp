/*
 * Checks the two forms of GetDirectionTo, which point opposite ways, and the closeness at which
 * either gives zero instead of a unit vector.
 */
#include <gtest/gtest.h>

#include "game/core/VectorHelperClass.h"
#include "support/EngineFixture.h"

namespace tb::game {
namespace {

class VectorHelper : public test::EngineFixture {};

TEST_F(VectorHelper, DirectionsBetweenObjectsAndFromAPoint) {
    Transform* from = GameObject::Create("From")->transform();
    Transform* target = GameObject::Create("Target")->transform();
    from->setPosition({1, 1, 1});
    target->setPosition({1, 4, 5});
    // The offset is (0, 3, 4) with length 5, which makes the unit vector (0, 0.6, 0.8).
    EXPECT_EQ(VectorHelperClass::GetDirectionTo(from, target), (Vector3{0, 0.6f, 0.8f}));
    // The point form points from the point towards the object: the other way round.
    EXPECT_EQ(VectorHelperClass::GetDirectionTo(from, Vector3{1, 4, 5}), (Vector3{0, -0.6f, -0.8f}));
}

TEST_F(VectorHelper, ObjectsThatCoincideHaveNoDirection) {
    Transform* from = GameObject::Create("From")->transform();
    Transform* near = GameObject::Create("Near")->transform();
    from->setPosition({2, 0, 0});
    near->setPosition({2.000005f, 0, 0});
    EXPECT_EQ(VectorHelperClass::GetDirectionTo(from, near), Vector3::zero());
    EXPECT_EQ(VectorHelperClass::GetDirectionTo(from, Vector3{2, 0, 0.000005f}), Vector3::zero());
    // A gap of 0.0001 still yields a full unit vector while 0.000005 does not, so the cut-off lies
    // between them.
    EXPECT_EQ(VectorHelperClass::GetDirectionTo(from, Vector3{2, 0, 0.0001f}), (Vector3{0, 0, -1}));
}

}  // namespace
}  // namespace tb::game
