/*
 * Drives the game's joystick with a scripted pointer and checks its state, knob, base, opacity and
 * axis frame by frame. SetUp builds the joystick from its UI template, runs a frame, then
 * subscribes to its down, hold, up and drag events; the listeners record each event with its frame
 * number, and the drag and up listeners also keep the axis. Pointer queues an input for the next
 * frame and runs that frame, so the joystick has reacted by the time it returns. Distances are
 * given in R, the joystick's own maximum radius, which keeps the tests independent of the
 * template's size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/input/KelJoystick.h"
#include "platform/app/StandardModules.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/ui/PointerEventData.h"
#include "support/EngineFixture.h"

namespace tb::game {
namespace {

::testing::AssertionResult Near(Vector2 actual, Vector2 expected, float eps = 1e-3f) {
    // The tolerance applies to x and y separately, not to the distance between the points, and a
    // difference of exactly eps still passes.
    if (std::abs(actual.x - expected.x) <= eps && std::abs(actual.y - expected.y) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
}

// The game's joystick template on a canvas of its own, touched through the scripted
// pointer: the event system delivers the presses, drags and releases.
class JoystickTouches : public test::EngineFixture {
protected:
    void StartEngine() override {
        EngineFixture::StartEngine();
        // Comes after the base call because that call creates the engine dereferenced here.
        StandardModules::Install(*engine);
    }
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_NE(Instantiate(MakePrefab(R"({"name": "Canvas", "rectTransform": true, "components": [{"type": "Canvas"}],
                                             "children": [{"name": "Joystick", "template": "UI/Joystick"}]})")),
                  nullptr)
            << log.lines().back().text;
        // One frame lets the new canvas and joystick start up before the instance and its radius
        // are read.
        engine->Frame();
        joy = KelJoystick::instance;
        ASSERT_NE(joy, nullptr);
        R = joy->maxRadius;
        // A radius of zero would turn the 3 * R drags below into no movement at all, so the tests
        // stop here instead.
        ASSERT_GT(R, 0.0f);
        KelJoystick::PointerDownEvent.Subscribe(this, 1, [this] { Note("down"); });
        KelJoystick::PointerEvent.Subscribe(this, 2, [this] { Note("hold"); });
        KelJoystick::PointerUpEvent.Subscribe(this, 3, [this] {
            Note("up");
            // The axis is copied inside the event because the easing after a release changes the
            // static value in later frames.
            axisAtUp = KelJoystick::axis;
        });
        KelJoystick::PointerDragEvent.Subscribe(this, 4, [this](Vector2 a) {
            Note("drag");
            dragAxes.push_back(a);
        });
    }
    void TearDown() override {
        // The events are static and the listeners capture this fixture. Left subscribed, they
        // would be called in a later test through a destroyed object.
        KelJoystick::PointerDownEvent.UnsubscribeAll(this);
        KelJoystick::PointerEvent.UnsubscribeAll(this);
        KelJoystick::PointerUpEvent.UnsubscribeAll(this);
        KelJoystick::PointerDragEvent.UnsubscribeAll(this);
        // The time scale is global and one test sets it to 0, which would otherwise carry over
        // into the next.
        Time::setTimeScale(1.0f);
        EngineFixture::TearDown();
    }

    void Note(const std::string& what) { events.push_back(what + "@" + std::to_string(Time::frameCount())); }
    // Input is scheduled for frameCount() + 1, the frame that Frame() then runs. Right after a
    // call, Time::frameCount() is therefore the frame in which the input was handled.
    void Pointer(PointerPhase phase, Vector2 p) {
        engine->scriptedInput().PointerAt(Time::frameCount() + 1, phase, p);
        engine->Frame();
    }
    static std::string At(const std::string& what, int frame) { return what + "@" + std::to_string(frame); }

    // The knob is measured relative to its base and the base in canvas position, so dragging the
    // base along does not change the knob's offset.
    Vector2 knobOffset() const { return joy->knob->anchoredPosition(); }
    Vector2 basePosition() const { return Vector2(joy->joystick->position()); }
    float opacity() const { return joy->joyStickCanvas->alpha; }

    KelJoystick* joy = nullptr;
    float R = 0.0f;
    std::vector<std::string> events;
    std::vector<Vector2> dragAxes;
    // An axis is at most one long, so -9 can't be mistaken for a real value if the up event never
    // arrives.
    Vector2 axisAtUp{-9, -9};
    const Vector2 P{270, 480};
};


TEST_F(JoystickTouches, ATapWithoutMovementHoldsEveryFrameFromTheNextOnAndNeverDrags) {
    EXPECT_EQ(opacity(), 0.0f) << "hidden until touched";
    Pointer(PointerPhase::Down, P);
    const int pressed = Time::frameCount();
    EXPECT_EQ(joy->state, KelJoystick::State::holding) << "down lasts the press's frame";
    EXPECT_EQ(opacity(), 1.0f);
    EXPECT_TRUE(Near(basePosition(), P));
    engine->RunFrames(3);
    Pointer(PointerPhase::Up, P);
    // With the press in frame n, the holds come in n + 1 to n + 3 and the release in n + 4.
    // Neither the press's frame nor the release's frame reports a hold as well.
    EXPECT_EQ(events, (std::vector<std::string>{At("down", pressed), At("hold", pressed + 1), At("hold", pressed + 2),
                                                At("hold", pressed + 3), At("up", pressed + 4)}));
    EXPECT_EQ(KelJoystick::axis, Vector2::zero());
    EXPECT_EQ(joy->state, KelJoystick::State::idle) << "up lasts the release's frame";
}

// The finger ends 3 R from the press. The knob can be only R from its base, so the base has to
// follow for the remaining 2 R. The number of moves must not matter: one jump and ten small steps
// end in the same place.
TEST_F(JoystickTouches, DraggingThreeRadiiAwayKeepsTheKnobAtTheRimAndDragsTheBaseTwo) {
    struct Case {
        const char* name;
        Vector2 direction;
        int steps;  // the finger's path in equal moves, one per frame
    };
    const Case cases[] = {
        {"right in one move", {1, 0}, 1},
        {"down in ten moves", {0, -1}, 10},
        {"up-left in four moves", Vector2{-1, 1}.normalized(), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        dragAxes.clear();
        Pointer(PointerPhase::Down, P);
        // R is a float and is multiplied in before the division, so the steps are not truncated:
        // four steps reach 0.75 R, 1.5 R, 2.25 R and 3 R.
        for (int i = 1; i <= c.steps; ++i) Pointer(PointerPhase::Move, P + c.direction * (3 * R * i / c.steps));
        EXPECT_EQ(joy->state, KelJoystick::State::dragging);
        EXPECT_NEAR(knobOffset().magnitude(), R, 1e-3f);
        EXPECT_TRUE(Near(knobOffset(), c.direction * R));
        EXPECT_TRUE(Near(basePosition(), P + c.direction * (2 * R)));
        EXPECT_TRUE(Near(KelJoystick::axis, c.direction));
        ASSERT_FALSE(dragAxes.empty());
        EXPECT_TRUE(Near(dragAxes.back(), c.direction)) << "the drag event carries the axis";
        Pointer(PointerPhase::Up, P + c.direction * (3 * R));
        EXPECT_TRUE(Near(axisAtUp, c.direction)) << "up listeners read the release value";
        // The fade after a release takes 30 frames, so 40 let it finish and the next case starts
        // from a joystick at rest.
        engine->RunFrames(40);
    }
}

TEST_F(JoystickTouches, AfterReleaseTheKnobAndAxisEaseHomeInAQuarterSecondAndTheGraphicsFadeInAHalf) {
    // Unscaled time: the release eases back while the game is paused.
    Time::setTimeScale(0.0f);
    Pointer(PointerPhase::Down, P);
    Pointer(PointerPhase::Move, P + Vector2{3 * R, 0});
    Pointer(PointerPhase::Up, P + Vector2{3 * R, 0});
    // The drag has moved the base, so the knob's way home ends at the base's new centre and not at
    // P.
    const Vector2 centre = basePosition();
    engine->RunFrames(3);
    EXPECT_GT(KelJoystick::axis.x, 0.0f) << "eased, not snapped";
    EXPECT_LT(KelJoystick::axis.x, 1.0f);
    // Together with the three frames above this makes 15, and 15 frames of 1/60 s are 0.25 s.
    engine->RunFrames(12);  // 0.25 s after the release
    EXPECT_EQ(KelJoystick::axis, Vector2::zero());
    EXPECT_TRUE(Near(Vector2(joy->knob->position()), centre));
    // Halfway through the fade a straight line would give 0.5. The range of 0 to 0.2 holds the
    // fade to a curve that drops quickly at first.
    EXPECT_GT(opacity(), 0.0f);
    EXPECT_LT(opacity(), 0.2f);
    engine->RunFrames(15);  // 0.5 s
    EXPECT_EQ(opacity(), 0.0f);
}

TEST_F(JoystickTouches, APressDuringTheFadeStopsItAndShowsTheJoystickUnderTheFinger) {
    Pointer(PointerPhase::Down, P);
    Pointer(PointerPhase::Move, P + Vector2{0, 3 * R});
    Pointer(PointerPhase::Up, P + Vector2{0, 3 * R});
    // Six frames are 0.1 s, so both the knob's return and the fade are still running when the next
    // press comes.
    engine->RunFrames(6);
    const Vector2 Q{100, 200};
    Pointer(PointerPhase::Down, Q);
    // Long enough for the old fade to have reached zero. If the press had not stopped it, the
    // opacity would be 0 here with the finger still down.
    engine->RunFrames(40);
    EXPECT_EQ(opacity(), 1.0f);
    EXPECT_TRUE(Near(basePosition(), Q));
    EXPECT_TRUE(Near(knobOffset(), Vector2::zero()));
    EXPECT_EQ(KelJoystick::axis, Vector2::zero());
}

TEST_F(JoystickTouches, TheHKeyHidesTheGraphicsAtOnceAndAReleaseThenLeavesTheAxis) {
    Pointer(PointerPhase::Down, P);
    Pointer(PointerPhase::Move, P + Vector2{3 * R, 0});
    ASSERT_EQ(opacity(), 1.0f);
    // H is pressed while the finger is still down, so hiding has to work in the middle of a drag.
    engine->scriptedInput().KeyAt(Time::frameCount() + 1, KeyCode::H);
    engine->Frame();
    EXPECT_TRUE(joy->hideJoystickGraphics);
    EXPECT_EQ(opacity(), 0.0f);
    Pointer(PointerPhase::Up, P + Vector2{3 * R, 0});
    // The wait outlasts the normal easing, so an axis still at (1, 0) shows that no easing was
    // started, not merely that it is unfinished.
    engine->RunFrames(40);
    EXPECT_TRUE(Near(KelJoystick::axis, {1, 0})) << "no release easing while hidden";
    EXPECT_TRUE(Near(knobOffset(), {R, 0}));
    Pointer(PointerPhase::Down, P);
    EXPECT_EQ(opacity(), 0.0f) << "nothing becomes visible";
    EXPECT_EQ(KelJoystick::axis, Vector2::zero()) << "the next press starts afresh";
    Pointer(PointerPhase::Up, P);
    // The key is a toggle: the first press hid the graphics, and this one restores them for the
    // next touch.
    engine->scriptedInput().KeyAt(Time::frameCount() + 1, KeyCode::H);
    engine->RunFrames(2);
    Pointer(PointerPhase::Down, P);
    EXPECT_EQ(opacity(), 1.0f) << "H again brings the graphics back";
}

TEST_F(JoystickTouches, ADragReportThatIsNotADragChangesNothing) {
    Pointer(PointerPhase::Down, P);
    PointerEventData report;
    // At 2 R this position would push the knob to the rim if the report were accepted, so an
    // unchanged knob proves that the dragging flag is what was checked.
    report.position = P + Vector2{2 * R, 0};
    report.dragging = false;
    joy->OnDrag(report);
    EXPECT_EQ(KelJoystick::axis, Vector2::zero());
    EXPECT_TRUE(Near(knobOffset(), Vector2::zero()));
    EXPECT_EQ(joy->state, KelJoystick::State::holding);
    EXPECT_TRUE(dragAxes.empty());
    // Within the event system's drag threshold the finger has not started dragging.
    Pointer(PointerPhase::Move, P + Vector2{4, 0});
    EXPECT_TRUE(dragAxes.empty());
}

}  // namespace
}  // namespace tb::game
