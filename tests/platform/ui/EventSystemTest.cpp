/*
 * Drives scripted pointer input through the UI event system and checks which object hears about
 * it, in what order and with what data. Probe components write each notification they get into the
 * global g_received, and Names turns that log into strings to compare. The fixture builds the same
 * two-target scene before each test, and the table tests rebuild it for each case, because a case
 * changes the scene and the log is shared. Tests that make a second gesture in one scene clear the
 * log in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/SortingGroup.h"
#include "UIFixture.h"

namespace tb {
namespace {

using test::ExpectNear2;

// Every notification, as "<object>:<event>", with the data it carried.
struct Received {
    std::string what;
    PointerEventData data;
};
std::vector<Received> g_received;

std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const Received& r : g_received) out.push_back(r.what);
    return out;
}

class PressProbe : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }

protected:
    // Stores a copy of the event data, so a later check sees the values as they were at that
    // moment. The drag test needs this: it finds dragging false in the begin entry although the
    // drag entry after it has it true.
    void Note(const char* what, const PointerEventData& e) { g_received.push_back({gameObject()->name() + ":" + what, e}); }
};

// Inherits the press handlers too, so on an object that already has a PressProbe both would log
// the same down, up and click. Tests that add it to Front therefore disable the plain probe before
// sending input.
class DragProbe : public PressProbe, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }
};

class EventRouting : public test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        BuildScene();
    }
    // A full-screen target with a small one over its centre.
    void BuildScene() {
        // canvas, back and front are assigned anew after each reset; pointers kept from before it
        // must not be used.
        engine->ResetScene();
        g_received.clear();
        canvas = MakeCanvas();
        back = MakeImage("Back", canvas, {0.5f, 0.5f}, {540, 960});
        back->gameObject()->AddComponent<PressProbe>();
        // Made after Back on the same canvas, so it lies on top. It spans x 220..320 and y
        // 430..530, which contains centre and leaves out corner.
        front = MakeImage("Front", canvas, {0.5f, 0.5f}, {100, 100});
        front->gameObject()->AddComponent<PressProbe>();
    }
    const Vector2 centre{270, 480};
    const Vector2 corner{20, 20};
    GameObject* canvas = nullptr;
    Image* back = nullptr;
    Image* front = nullptr;
};

TEST_F(EventRouting, TheTopmostTargetTakesThePress) {
    Tap(centre);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Front:down", "Front:up", "Front:click"}));
    g_received.clear();
    Tap(corner);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Back:down", "Back:up", "Back:click"}));

    // A sorting group with a higher order draws, and catches, above later siblings.
    g_received.clear();
    back->gameObject()->AddComponent<SortingGroup>()->sortingOrder = 1;
    Tap(centre);
    EXPECT_EQ(Names()[0], "Back:down");
}

TEST_F(EventRouting, ThePointerPassesThroughWhatDoesNotCatchIt) {
    struct Case {
        const char* name;
        // A lambda without captures converts to this plain function pointer. The image is passed
        // in because every case gets a new Front.
        void (*change)(Image* front);
        const char* expected;
    };
    const Case cases[] = {
        {"a group that lets the pointer through", [](Image* f) { f->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, "Back:down"},
        {"an inactive object", [](Image* f) { f->gameObject()->SetActive(false); }, "Back:down"},
        {"a disabled image", [](Image* f) { f->setEnabled(false); }, "Back:down"},
        {"raycastTarget off", [](Image* f) { f->raycastTarget = false; }, "Back:down"},
        {"invisible, still a target", [](Image* f) { f->gameObject()->AddComponent<CanvasGroup>()->alpha = 0; }, "Front:down"},
        {"transparent colour, still a target", [](Image* f) { f->color.a = 0; }, "Front:down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildScene();
        c.change(front);
        Pointer(PointerPhase::Down, centre);
        // Guards the index below: with no notification at all, g_received[0] would read from an
        // empty vector.
        ASSERT_FALSE(g_received.empty());
        EXPECT_EQ(g_received[0].what, c.expected);
        Pointer(PointerPhase::Up, centre);
    }
}

TEST_F(EventRouting, AChildGraphicSendsItsEventsToTheNearestHandlerAbove) {
    Image* icon = MakeImage("Icon", front->gameObject(), {0.5f, 0.5f}, {20, 20});
    Tap(centre);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Front:down", "Front:up", "Front:click"}));
    // Icon has no probe, so its parent Front logs the events; rawPointerPress still names the
    // graphic that was actually hit.
    EXPECT_EQ(g_received[0].data.rawPointerPress.get(), icon->gameObject());
}

TEST_F(EventRouting, AMaskClipsWhatThePointerCanHit) {
    RectTransform* window = MakeRect("Window", canvas, {0.5f, 0.5f}, {100, 100});
    window->gameObject()->AddComponent<RectMask2D>();
    // Wide spans x 70..470, but its parent Window, and so the mask, only x 220..320.
    Image* wide = MakeImage("Wide", window->gameObject(), {0.5f, 0.5f}, {400, 40});
    wide->gameObject()->AddComponent<PressProbe>();
    Tap(centre);
    EXPECT_EQ(Names()[0], "Wide:down");
    g_received.clear();
    // x = 420 is inside Wide's rectangle, outside the mask, and also clear of Front, which leaves
    // Back.
    Tap(centre + Vector2{150, 0});
    EXPECT_EQ(Names()[0], "Back:down") << "the part of Wide outside the mask is not there";
}

TEST_F(EventRouting, HigherCanvasesCatchFirstWhateverTheirOrderOfCreation) {
    GameObject* overlay = MakeCanvas("Overlay", 5);
    GameObject* under = MakeCanvas("Under", -1);
    MakeImage("OverlayButton", overlay, {0.5f, 0.5f}, {50, 50})->gameObject()->AddComponent<PressProbe>();
    MakeImage("UnderButton", under, {0.5f, 0.5f}, {50, 50})->gameObject()->AddComponent<PressProbe>();
    Tap(centre);
    EXPECT_EQ(Names()[0], "OverlayButton:down");
    g_received.clear();
    // At -2 Overlay falls below Under at -1 as well as below the fixture's canvas, so Front is now
    // the highest target at the centre.
    overlay->GetComponent<Canvas>()->sortingOrder = -2;
    Tap(centre);
    EXPECT_EQ(Names()[0], "Front:down");
}

TEST_F(EventRouting, ADragBeginsTenPixelsFromThePressAndCarriesTheDraggingFlag) {
    front->gameObject()->AddComponent<DragProbe>();
    // The plain PressProbe from BuildScene is the one fetched here; DragProbe stays enabled and
    // logs the press as well as the drag.
    front->gameObject()->GetComponent<PressProbe>()->setEnabled(false);
    Pointer(PointerPhase::Down, {270, 480});
    Pointer(PointerPhase::Move, {279, 480});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Front:down"})) << "nine pixels are not a drag yet";

    // Several moves in a frame make one report, at the last position.
    engine->scriptedInput().PointerAt(Time::frameCount() + 1, PointerPhase::Move, {275, 485});
    // Only this last position counts: it lies 6 across and 8 up from the press, exactly 10 pixels,
    // so a distance equal to the threshold already begins a drag. The point before it, 5 and 5
    // away, is only about 7 pixels off.
    engine->scriptedInput().PointerAt(Time::frameCount() + 1, PointerPhase::Move, {276, 488});
    engine->Frame();
    ASSERT_EQ(Names(), (std::vector<std::string>{"Front:down", "Front:begin", "Front:drag"}));
    const PointerEventData& drag = g_received[2].data;
    EXPECT_TRUE(drag.dragging);
    ExpectNear2(drag.position, {276, 488});
    // Measured from the position of the frame before, not from the press: 276 - 279 = -3 and 488 -
    // 480 = 8.
    ExpectNear2(drag.delta, {-3, 8});
    ExpectNear2(drag.pressPosition, {270, 480});
    EXPECT_FALSE(g_received[1].data.dragging) << "the flag is set once the drag has begun";

    Pointer(PointerPhase::Move, {300, 600});
    Pointer(PointerPhase::Up, {320, 700});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Front:down", "Front:begin", "Front:drag", "Front:drag", "Front:up",
                                                "Front:end"}))
        << "released far away: up still goes to the pressed object; no click after a drag";
    ExpectNear2(g_received[4].data.position, {320, 700});
}

// Front reaches 50 pixels each way from centre, so 30 pixels away is still over it and 100 is not.
// Where the pointer wandered in between does not matter for a plain target; on a draggable one, a
// move past the threshold rules out the click. The offset of 6 and 6 is about 8.5 pixels, short of
// the 10 a drag needs.
TEST_F(EventRouting, AClickNeedsTheReleaseOverThePressedTargetAndNoDrag) {
    struct Case {
        const char* name;
        bool draggable;
        Vector2 moveTo, releaseAt;
        bool click;
    };
    const Case cases[] = {
        {"tap in place", false, centre, centre, true},
        {"slid a little, released on it", false, centre + Vector2{30, 30}, centre + Vector2{30, 30}, true},
        {"released off it", false, centre + Vector2{100, 0}, centre + Vector2{100, 0}, false},
        {"left and came back", false, centre + Vector2{200, 0}, centre + Vector2{5, 0}, true},
        {"dragged, released on it", true, centre + Vector2{30, 0}, centre, false},
        {"jitter under the threshold on a draggable", true, centre + Vector2{6, 6}, centre, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildScene();
        if (c.draggable) {
            front->gameObject()->AddComponent<DragProbe>();
            front->gameObject()->GetComponent<PressProbe>()->setEnabled(false);
        }
        Pointer(PointerPhase::Down, centre);
        Pointer(PointerPhase::Move, c.moveTo);
        Pointer(PointerPhase::Up, c.releaseAt);
        const std::vector<std::string> names = Names();
        EXPECT_EQ(std::count(names.begin(), names.end(), "Front:up"), 1);
        EXPECT_EQ(std::count(names.begin(), names.end(), "Front:click"), c.click ? 1 : 0);
    }
}

TEST_F(EventRouting, AnObjectSwitchedOffWhilePressedGetsNoRelease) {
    Pointer(PointerPhase::Down, centre);
    // The release then lands where Back is the only target left, but Back was never pressed, so it
    // logs nothing either.
    front->gameObject()->SetActive(false);
    Pointer(PointerPhase::Up, centre);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Front:down"}));
    EXPECT_FALSE(ui->eventSystem().pointerPressed());
}


// A floating stick: base and knob go where the finger is, in screen pixels; the knob's
// offset is then read in canvas units.
class Stick : public Component, public IPointerDownHandler, public IDragHandler {
public:
    RectTransform* base = nullptr;
    RectTransform* knob = nullptr;
    std::vector<Vector2> offsets;
    void OnPointerDown(PointerEventData& e) override {
        // Base moves before knob because knob is its child in the test: moving base afterwards
        // would carry knob away from the finger.
        base->setPosition({e.position.x, e.position.y, 0});
        knob->setPosition({e.position.x, e.position.y, 0});
    }
    void OnDrag(PointerEventData& e) override {
        knob->setPosition({e.position.x, e.position.y, 0});
        // The position is set in screen space and read back relative to the anchor in the middle
        // of base, so each entry is the finger's offset from the press.
        offsets.push_back(knob->anchoredPosition());
    }
};

TEST_F(EventRouting, ScreenPixelsAndCanvasUnitsAgreeOnEveryWindowSize) {
    for (Vector2 size : {Vector2{540, 960}, Vector2{1080, 1920}, Vector2{411, 731}}) {
        SCOPED_TRACE(size.x);
        Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        BuildScene();
        RectTransform* area = MakeRect("TouchArea", canvas, {0, 0}, {0, 0});
        area->setAnchorMax({1, 1});
        area->gameObject()->AddComponent<Image>()->color.a = 0;
        auto* stick = area->gameObject()->AddComponent<Stick>();
        stick->base = MakeRect("Base", area->gameObject(), {0.5f, 0.5f}, {200, 200});
        stick->knob = MakeRect("Knob", stick->base->gameObject(), {0.5f, 0.5f}, {80, 80});
        const Vector2 press{size.x * 0.3f, size.y * 0.25f};
        Pointer(PointerPhase::Down, press);
        // In the 540 x 960 window the press is at (162, 240) and the move ends at (312, 200). This
        // one move, about 155 pixels long, passes the drag threshold and gives a single OnDrag.
        Pointer(PointerPhase::Move, press + Vector2{150, -40});
        ASSERT_EQ(stick->offsets.size(), 1u);
        // As exact as single precision allows: the world place goes through the matrices.
        ExpectNear2(stick->offsets[0], {150, -40}, 1e-4f);
        Pointer(PointerPhase::Up, press);
    }
}

}  // namespace
}  // namespace tb
