/*
 * Runs one drag gesture twice over a scene with a knob and a list of labels, building the draw
 * list after each run, and requires that the second run allocates nothing. The first run lets
 * buffers grow to the size they need; both gestures are alike, so the second should need no more.
 * Only what lies between Start and Stop is measured.
 */
#include <gtest/gtest.h>

#include "support/AllocationCounter.h"

#include "platform/ui/EventHandlers.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "UIFixture.h"

namespace tb {
namespace {

// Follows the finger with a knob, as the game's joystick does.
class Follower : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    RectTransform* knob = nullptr;
    float travelled = 0;
    void OnPointerDown(PointerEventData& e) override { knob->setPosition({e.position.x, e.position.y, 0}); }
    void OnDrag(PointerEventData& e) override {
        knob->setPosition({e.position.x, e.position.y, 0});
        travelled += e.delta.magnitude();
    }
    void OnPointerUp(PointerEventData&) override { knob->setAnchoredPosition({}); }
};

class UIWithoutAllocation : public test::UIFixture {};

TEST_F(UIWithoutAllocation, FramesWithDragsLayoutsAndDrawingAllocateNothingOnceWarm) {
    GameObject* canvas = MakeCanvas();
    RectTransform* area = MakeRect("Area", canvas, {0, 0}, {0, 0});
    area->setAnchorMax({1, 1});
    area->gameObject()->AddComponent<Image>()->color.a = 0;
    auto* follower = area->gameObject()->AddComponent<Follower>();
    follower->knob = MakeRect("Knob", area->gameObject(), {0.5f, 0.5f}, {80, 80});
    follower->knob->gameObject()->AddComponent<Image>()->raycastTarget = false;
    RectTransform* list = MakeRect("List", canvas, {0.5f, 1}, {300, 400}, {0, -200});
    list->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 4;
    for (int i = 0; i < 6; ++i) {
        Text* row = MakeRect("Row", list->gameObject(), {0.5f, 0.5f}, {300, 40})->gameObject()->AddComponent<Text>();
        row->text = "Row " + std::to_string(i);
        row->raycastTarget = false;
    }

    auto gesture = [&](int frame) {
        auto& input = engine->scriptedInput();
        input.PointerAt(frame, PointerPhase::Down, {100, 100});
        // Each move is 5 across and 3 up, about 5.8 pixels, so the second one passes the 10 pixels
        // at which a drag begins.
        for (int k = 1; k <= 20; ++k) input.PointerAt(frame + k, PointerPhase::Move, {100.0f + 5 * k, 100.0f + 3 * k});
        input.PointerAt(frame + 21, PointerPhase::Up, {200, 160});
    };
    gesture(Time::frameCount() + 1);
    engine->RunFrames(25);
    ui->BuildDrawList();
    const float warmTravel = follower->travelled;
    ASSERT_GT(warmTravel, 0);

    // Scheduled before counting starts, so that storing the script itself is not measured.
    gesture(Time::frameCount() + 1);
    test::CountAllocations::Start();
    // The gesture fills 22 frames, the press, 20 moves and the release, which leaves three idle
    // ones at the end.
    engine->RunFrames(25);
    const UIDrawList& drawn = ui->BuildDrawList();
    const long allocations = test::CountAllocations::Stop();
    // The checks wait until after Stop, so their own allocations stay out of the count.
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(follower->travelled, warmTravel) << "the measured frames did drag";
    // Six labels with four visible characters each already give 24 quads, so a draw that left out
    // the text would fail here.
    EXPECT_GT(drawn.quads().size(), 20u);
}

}  // namespace
}  // namespace tb
