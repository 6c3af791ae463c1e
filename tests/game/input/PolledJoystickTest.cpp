/*
 * Tests a joystick whose input is read once a frame instead of through events. The event system
 * delivers the scripted pointer to the pad, and the handler then copies the pad's direction and
 * flags into its Input, all within the same frame. SetUp builds both from a prefab and runs one
 * frame before it fetches the handler. Pointer schedules an action for the next frame and runs it,
 * so input() already shows the result afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/input/InputHandler.h"
#include "platform/app/StandardModules.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace tb::game {
namespace {

// A screen-wide handler with a joystick pad over its lower half; the base is 200 units
// wide, centred pivot, the knob its child.
const char* kPolledInput = R"({
  "name": "Canvas", "rectTransform": true, "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Handler", "rectTransform": true, "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": [1, 1, 1, 0]},
      {"type": "InputHandler", "_joystick": "Pad"}]},
    {"name": "Pad", "rectTransform": true, "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0]},
      {"type": "Image", "color": [1, 1, 1, 0]},
      {"type": "Joystick", "bgImage": "Pad/Base", "joystickImage": "Pad/Base/Knob"}],
     "children": [
      {"name": "Base", "rectTransform": true, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [200, 200]},
        {"type": "Image", "raycastTarget": false}],
       "children": [{"name": "Knob", "rectTransform": true, "components": [
        {"type": "RectTransform", "sizeDelta": [80, 80]}, {"type": "Image", "raycastTarget": false}]}]}]}]
})";

class PolledInput : public test::EngineFixture {
protected:
    void StartEngine() override {
        EngineFixture::StartEngine();
        StandardModules::Install(*engine);
    }
    void SetUp() override {
        EngineFixture::SetUp();
        // Instance is static. One left from an earlier test would make the new handler count as a
        // second and remove its own object.
        InputHandler::Instance = nullptr;
        canvas = Instantiate(MakePrefab(kPolledInput));
        ASSERT_NE(canvas, nullptr) << log.lines().back().text;
        engine->Frame();
        handler = InputHandler::Instance;
        ASSERT_NE(handler, nullptr);
        pad = handler->_joystick.get();
    }
    void Pointer(PointerPhase phase, Vector2 p) {
        engine->scriptedInput().PointerAt(Time::frameCount() + 1, phase, p);
        engine->Frame();
    }
    // The offset is measured from the base, so it stays the same wherever the press has put the
    // base.
    Vector2 knobOffset() const { return pad->joystickImage->rectTransform()->anchoredPosition(); }
    // Returns a reference to the handler's live data, so a value read before a frame has to be
    // copied if it is to be compared afterwards.
    const FrameInput& input() const { return handler->Input; }

    GameObject* canvas = nullptr;
    InputHandler* handler = nullptr;
    Joystick* pad = nullptr;
    const Vector2 P{270, 200};  // on the pad
};

TEST_F(PolledInput, ASecondHandlerRemovesItsOwnObject) {
    GameObject* second = Instantiate(MakePrefab(kPolledInput));
    ASSERT_NE(second, nullptr);
    // Taken before the frame, while the object still exists; the reference turns false once the
    // object is destroyed.
    Ref<GameObject> secondHandler = second->transform()->Find("Handler")->gameObject();
    engine->Frame();
    EXPECT_FALSE(secondHandler) << "destroyed at the end of its first frame";
    EXPECT_EQ(InputHandler::Instance, handler);
}

TEST_F(PolledInput, APressAtTheBaseCentreGivesNoDirectionAndADownFlagForOneFrame) {
    Pointer(PointerPhase::Down, P);
    // The base moves under the finger on a press, so the finger starts at its exact centre and the
    // direction is zero wherever on the pad it lands.
    EXPECT_EQ(Vector2(pad->JoystickRectTransform()->position()), P) << "the base re-centred under the finger";
    EXPECT_EQ(input().xInput, 0.0f);
    EXPECT_EQ(input().yInput, 0.0f);
    EXPECT_TRUE(input().pointerDown) << "the event system runs before the handler's copy";
    EXPECT_TRUE(input().pointerHold);
    // A frame without new input ends the down flag, while hold lasts until the release. The up
    // flag below is just as short.
    engine->Frame();
    EXPECT_FALSE(input().pointerDown);
    EXPECT_TRUE(input().pointerHold);
    Pointer(PointerPhase::Up, P);
    EXPECT_TRUE(input().pointerUp);
    EXPECT_FALSE(input().pointerHold);
    EXPECT_FALSE(pad->bgImage->gameObject()->activeSelf()) << "hidden on release";
    engine->Frame();
    EXPECT_FALSE(input().pointerUp);
}

// The direction is the finger's offset divided by the base's size of 200, shortened to length one
// if longer, and the knob moves 100 units, half the base, times that direction. An offset of (100,
// 0) gives 0.5 and a knob at 50. An offset of (400, 400) gives (2, 2), shortened to about (0.71,
// 0.71), and a knob at about (71, 71).
TEST_F(PolledInput, TheDirectionIsMeasuredInBaseSizesAndClippedToLengthOne) {
    struct Case {
        const char* name;
        Vector2 finger;  // from the press point
        Vector2 direction, knob;
    };
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {"on the base's right edge", {100, 0}, {0.5f, 0}, {50, 0}},
        {"half way up", {0, 50}, {0, 0.25f}, {0, 25}},
        {"far out on the diagonal", {400, 400}, {d, d}, {d * 100, d * 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pointer(PointerPhase::Down, P);
        Pointer(PointerPhase::Move, P + c.finger);
        EXPECT_NEAR(input().xInput, c.direction.x, 1e-4f);
        EXPECT_NEAR(input().yInput, c.direction.y, 1e-4f);
        EXPECT_NEAR(knobOffset().x, c.knob.x, 1e-3f);
        EXPECT_NEAR(knobOffset().y, c.knob.y, 1e-3f);
        EXPECT_EQ(Vector2(pad->JoystickRectTransform()->position()), P) << "the base stays where it was pressed";
        // The release hides the base, so each case begins with a new press that centres it on P
        // again.
        Pointer(PointerPhase::Up, P + c.finger);
    }
}

TEST_F(PolledInput, HidingTheInputClearsTheFlagsAndTheDirectionFirst) {
    Pointer(PointerPhase::Down, P);
    Pointer(PointerPhase::Move, P + Vector2{100, 0});
    // The finger is still down, and the hidden pad can't count on receiving its release. Without
    // clearing first, the hold flag and direction would still be set when the pad is shown again.
    handler->HideInput();
    // These read the pad itself, because no frame has run since and the handler's Input still
    // holds the earlier copy.
    EXPECT_FALSE(pad->PointerHold());
    EXPECT_FALSE(pad->PointerDown());
    EXPECT_EQ(pad->InputDir(), Vector2::zero());
    EXPECT_FALSE(pad->gameObject()->activeSelf());
    handler->ShowInput();
    EXPECT_TRUE(pad->gameObject()->activeSelf());
    EXPECT_EQ(Vector2(pad->JoystickRectTransform()->position()), Vector2::zero()) << "enabled: centred on the origin";
}

TEST_F(PolledInput, APressOnTheHandlersOwnAreaRecentresTheJoystickThere) {
    const Vector2 above{270, 800};  // off the pad, on the handler
    Pointer(PointerPhase::Down, above);
    EXPECT_EQ(Vector2(pad->JoystickRectTransform()->position()), above);
    // The handler moves the base for a press on its own area, but the pad was not pressed, so
    // moving the joystick and raising its flags remain separate.
    EXPECT_FALSE(input().pointerDown) << "only the pad's own press raises the flags";
}

TEST_F(PolledInput, AHandlerThatIsGoneIsNotReachable) {
    Object::Destroy(canvas);
    // Destruction takes effect at the end of the frame. Instance has to be null from then on, or
    // callers would reach a deleted handler.
    engine->Frame();
    EXPECT_EQ(InputHandler::Instance, nullptr);
}

}  // namespace
}  // namespace tb::game
