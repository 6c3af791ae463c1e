/*
 * Checks which enter and exit calls trigger colliders cause, to whom they go and in what order.
 * Objects are placed, listeners are attached before the first step, and Step runs the simulation
 * that sends the events; the recorded strings are then compared. Two colliders without a Rigidbody
 * between them make no pair; otherwise both sides hear of it.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace tb {
namespace {

class Triggers : public test::PhysicsTest {
protected:
    GameObject* TriggerBox(const std::string& name, Vector3 position, Vector3 size) {
        GameObject* go = StaticBox(name, position, size);
        go->GetComponent<BoxCollider>()->setIsTrigger(true);
        return go;
    }
};

enum class Move { Transform, MovePosition, Velocity, StaticTransform, TriggerMoves };

struct PassCase {
    const char* name;
    Move move;
    // Tested only for zero or not; the event lists in the test spell out the single enter and
    // exit.
    int expected;  // enters and exits each side gets
};

// A sphere passes through a 1-unit trigger box at 6 units per second (0.12 per step):
// about seven steps inside, one enter on each side when it arrives, one exit when it leaves.
TEST_F(Triggers, ABodyPassingThroughGetsOneEnterAndOneExitWhateverMovesIt) {
    const PassCase cases[] = {
        {"kinematic body moved by its transform", Move::Transform, 1},
        {"kinematic body moved with MovePosition", Move::MovePosition, 1},
        {"dynamic body with a velocity", Move::Velocity, 1},
        {"the trigger moved across a resting kinematic body", Move::TriggerMoves, 1},
        {"a static collider meets no static trigger", Move::StaticTransform, 0},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine->ResetScene();
        // Here the roles swap: the trigger starts at 3 and comes to the mover resting at 0, the
        // same relative path as a mover going from -3 to 3.
        const bool triggerMoves = c.move == Move::TriggerMoves;
        GameObject* trigger = TriggerBox("Trigger", {triggerMoves ? 3.0f : 0.0f, 0, 0}, {1, 1, 1});
        GameObject* mover = GameObject::Create("Mover");
        mover->transform()->setPosition({triggerMoves ? 0.0f : -3.0f, 0, 0});
        mover->AddComponent<SphereCollider>()->setRadius(0.25f);
        // Without a Rigidbody the pointer stays null, and the MovePosition call further down is
        // reached only in a case that has one.
        Rigidbody* body = c.move == Move::StaticTransform ? nullptr : mover->AddComponent<Rigidbody>();
        if (body) {
            body->useGravity = false;
            body->isKinematic = c.move != Move::Velocity;
            if (c.move == Move::Velocity) body->velocity = {6, 0, 0};
        }
        test::PhysicsRecorder* atTrigger = Record(trigger);
        test::PhysicsRecorder* atMover = Record(mover);
        for (int i = 0; i < 50; ++i) {
            const Vector3 step{6.0f * Time::fixedDeltaTime(), 0, 0};
            if (c.move == Move::Transform || c.move == Move::StaticTransform)
                mover->transform()->Translate(step, Space::World);
            if (c.move == Move::MovePosition) body->MovePosition(body->position() + step);
            if (triggerMoves) trigger->transform()->Translate(-step, Space::World);
            Step();
            // After 26 steps the mover is at -3 + 26 * 0.12 = 0.12, well within the box, so
            // exactly one enter and no exit may have come; an enter repeated on each step would
            // show here.
            if (i == 25 && c.expected) {
                EXPECT_EQ(atTrigger->events, std::vector<std::string>{"enter Mover"}) << "inside at step 25";
            }
        }
        std::vector<std::string> expectTrigger, expectMover;
        if (c.expected) {
            expectTrigger = {"enter Mover", "exit Mover"};
            expectMover = {"enter Trigger", "exit Trigger"};
        }
        EXPECT_EQ(atTrigger->events, expectTrigger);
        EXPECT_EQ(atMover->events, expectMover);
    }
}

TEST_F(Triggers, ACollidersObjectAndItsRigidbodysObjectBothHear) {
    TriggerBox("Trigger", {0, 0, 0}, {2, 2, 2});
    GameObject* bird = GameObject::Create("Bird");
    bird->transform()->setPosition({-3, 0, 0});
    Rigidbody* body = bird->AddComponent<Rigidbody>();
    body->isKinematic = true;
    GameObject* shell = GameObject::Create("Shell", bird->transform());
    shell->AddComponent<SphereCollider>()->setRadius(0.25f);
    test::PhysicsRecorder* atBody = Record(bird);
    test::PhysicsRecorder* atCollider = Record(shell);
    EXPECT_EQ(shell->GetComponent<SphereCollider>()->attachedRigidbody(), body);

    // Moving the parent carries the shell along into the box. Each recorder must then hold one
    // enter, though the collider sits on the child and the body on the parent.
    bird->transform()->setPosition({0, 0, 0});
    Step();
    EXPECT_EQ(atBody->events, std::vector<std::string>{"enter Trigger"});
    EXPECT_EQ(atCollider->events, std::vector<std::string>{"enter Trigger"});
}

// As in the component engine: leaving by being switched off is not leaving through the
// side, so nobody hears an exit; switched on again inside, it enters again.
TEST_F(Triggers, AnOccupantSwitchedOffEndsThePairSilentlyAndEntersAgainWhenSwitchedOn) {
    GameObject* trigger = TriggerBox("Trigger", {0, 0, 0}, {2, 2, 2});
    Rigidbody* body = Ball("Bird", {0, 0, 0}, 0.25f);
    body->isKinematic = true;
    test::PhysicsRecorder* atTrigger = Record(trigger);
    Step();
    ASSERT_EQ(atTrigger->events, std::vector<std::string>{"enter Bird"});

    body->gameObject()->GetComponent<SphereCollider>()->setEnabled(false);
    Step(3);
    EXPECT_EQ(atTrigger->events, std::vector<std::string>{"enter Bird"});

    body->gameObject()->GetComponent<SphereCollider>()->setEnabled(true);
    Step(3);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(atTrigger->events, (std::vector<std::string>{"enter Bird", "enter Bird"}));

    // A destroyed occupant goes the same way, and nothing touches it once it is freed.
    Object::Destroy(body->gameObject());
    Step(3);
    // Count looks at the whole list, so this covers the earlier switching off as well as the
    // destruction.
    EXPECT_EQ(atTrigger->Count("exit Bird"), 0);
}

TEST_F(Triggers, PairsAreDispatchedInCreationOrderOfTheirColliders) {
    std::vector<std::string> heard;
    // The listeners all append to one shared list, which shows the order between objects; a list
    // for each object would lose it. The pointer starts null and must be set before the first
    // step.
    struct Listener : Component {
        std::vector<std::string>* heard = nullptr;
        void OnTriggerEnter(Collider* other) override { heard->push_back(gameObject()->name() + "<" + other->gameObject()->name()); }
    };
    for (const char* name : {"T1", "T2", "T3"}) {
        GameObject* t = TriggerBox(name, {0, 0, 0}, {2, 2, 2});
        t->AddComponent<Listener>()->heard = &heard;
    }
    Rigidbody* body = Ball("Bird", {0, 0, 0}, 0.25f);
    body->isKinematic = true;
    body->gameObject()->AddComponent<Listener>()->heard = &heard;
    Step();
    // Read T1<Bird as T1 hearing of Bird. The triggers were created in the order T1, T2, T3 and
    // the bird last, so the pairs follow that order, and within a pair the trigger, the earlier of
    // the two, hears first.
    EXPECT_EQ(heard, (std::vector<std::string>{"T1<Bird", "Bird<T1", "T2<Bird", "Bird<T2", "T3<Bird", "Bird<T3"}));
}

}  // namespace
}  // namespace tb
