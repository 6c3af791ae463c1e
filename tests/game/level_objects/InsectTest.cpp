/*
 * Checks how an insect crawls between its starting point and an end marker: which way its head
 * points, where it turns and how long it rests. Bug() places one and moves its marker, and the
 * tests step frames and compare its position, axes and current target.
 */
#include "game/level_objects/Insect.h"
#include "LevelFixture.h"

namespace tb::game {
namespace {

class Insects : public LevelFixture {
protected:
    // An insect from the template, its end marker moved to `end` (local to the insect).
    Insect* Bug(Vector3 at, Vector3 end, Quaternion rotation = Quaternion::identity()) {
        GameObject* go = Place("Insect", at, rotation);
        // Moved before the first step, so the insect takes its path from the new place of the
        // marker.
        go->transform()->Find("End")->setLocalPosition(end);
        return go->GetComponent<Insect>();
    }
};

TEST_F(Insects, TheHeadPointsWhereTheInsectCrawlsAndHoldsSteady) {
    struct Case {
        const char* name;
        Vector3 end;         // local to the insect
        Quaternion placed;   // the face it sits on
    };
    const Case cases[] = {
        {"up the front face", {0, 4, 0}, Quaternion::identity()},
        {"right", {4, 0, 0}, Quaternion::identity()},
        {"left", {-4, 0, 0}, Quaternion::identity()},
        {"down and left", {-3, -2, 0}, Quaternion::identity()},
        {"up and right on a side face", {3, 3, 0}, Quaternion::Euler(0, -90, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->ResetScene();
        Insect* bug = Bug({0, 5, kClingZ}, c.end, c.placed);
        Transform* t = bug->transform();
        // Worked out before the first step, because the insect turns as it crawls and its local
        // axes turn with it; later the same local point would lie elsewhere in the world.
        const Vector3 path = (t->TransformPoint(c.end) - t->position()).normalized();
        // Gives the insect time to take up its heading before the frames are compared.
        Step(2);
        for (int frame = 0; frame < 5; ++frame) {
            const Vector3 before = t->position();
            Step();
            EXPECT_GT(Vector3::Dot(t->up(), path), 0.9999f) << "frame " << frame;
            EXPECT_GT(Vector3::Dot((t->position() - before).normalized(), path), 0.9999f);
            EXPECT_GT(Vector3::Dot(t->forward(), c.placed * Vector3::forward()), 0.9999f) << "stays in its face's plane";
        }
    }
}

// Turning back half a unit out on a path of 1.5 means that one unit from the end counts as
// arrived. From there the start is within that reach too.
TEST_F(Insects, OnAPathShorterThanItsReachItStopsHalfAUnitOutAndStaysOnThatStretch) {
    Insect* bug = Bug({0, 5, kClingZ}, {1.5f, 0, 0});
    bug->moveSpeed = 3.0f;
    bug->waitInterval = 0.1f;
    // The distance covered in one frame, which is how far the insect may overshoot before it
    // notices that it has arrived.
    const float step = bug->moveSpeed * Time::fixedDeltaTime();
    float furthest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        Step();
        const float x = bug->transform()->position().x;
        furthest = Mathf::Max(furthest, x);
        ASSERT_GE(x, -1e-4f);
    }
    EXPECT_GE(furthest, 0.5f - 1e-4f);
    EXPECT_LE(furthest, 0.5f + step);
}

TEST_F(Insects, WithNoRestItTurnsBackOnTheFirstFrameAfterArriving) {
    Insect* bug = Bug({0, 5, kClingZ}, {3, 0, 0});
    bug->waitInterval = 0.0f;
    const Vector3 end = bug->transform()->TransformPoint({3, 0, 0});
    Step();
    ASSERT_EQ(bug->targetPos(), end);
    ASSERT_TRUE(StepUntil([&] { return Vector3::Distance(bug->transform()->position(), end) <= Insect::kArriveDistance; }));
    // In the frame of arrival the target is still the end; the very next frame must switch it to
    // the start, even with a rest of zero.
    EXPECT_EQ(bug->targetPos(), end);
    Step();
    EXPECT_EQ(bug->targetPos(), bug->startPos());
}

}  // namespace
}  // namespace tb::game
