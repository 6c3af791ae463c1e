/*
 * Checks where row and column layout groups put their children and how large they make them, with
 * expected corners in screen pixels worked out from the panel's edges. Each test hangs children
 * under one panel, adds a group, then has it lay out through LayoutNow, by running a frame, or by
 * enabling it. Sizes given to children survive only in the directions the group does not control.
 */
#include <gtest/gtest.h>

#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "UIFixture.h"

namespace tb {
namespace {

using test::ExpectNear2;

class LayoutGroups : public test::UIFixture {
protected:
    // A 300 x 500 panel at the screen's centre: left edge x = 120, top edge y = 730.
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas();
        panel = MakeRect("Panel", canvas, {0.5f, 0.5f}, {300, 500});
    }
    RectTransform* Child(const char* name, Vector2 size) { return MakeRect(name, panel->gameObject(), {0.5f, 0.5f}, size); }
    GameObject* canvas = nullptr;
    RectTransform* panel = nullptr;
};

TEST_F(LayoutGroups, AColumnStacksChildrenFromTheTopWithPaddingAndSpacing) {
    RectTransform* a = Child("A", {100, 50});
    RectTransform* b = Child("B", {120, 60});
    RectTransform* hidden = Child("Hidden", {10, 300});
    hidden->gameObject()->SetActive(false);
    RectTransform* c = Child("C", {80, 40});
    auto* column = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    // Left 10, right 10, top 20, bottom 0. A starts at x = 120 + 10 = 130 and y = 730 - 20 = 710;
    // B follows at 710 - 50 - 5 = 655 and C at 655 - 60 - 5 = 590.
    column->padding = {10, 10, 20, 0};
    column->spacing = 5;
    column->LayoutNow();
    ExpectNear2(TopRight(a), {230, 710});
    ExpectNear2(TopRight(b), {250, 655});
    ExpectNear2(TopRight(c), {210, 590});  // inactive children take no room
    EXPECT_FLOAT_EQ(column->preferredHeight(), 20 + 50 + 5 + 60 + 5 + 40);

    // Centred: the column of 160 sits in the middle of the 480 below the padding.
    column->childAlignment = TextAnchor::MiddleCenter;
    // A frame picks up the new alignment without LayoutNow. 480 - 160 leaves 320, half of it above
    // the column, and A, 100 wide, runs from 220 to 320 around the middle.
    engine->Frame();
    ExpectNear2(TopRight(a), {320, 730 - 20 - 160.0f});
    ExpectNear2(BottomLeft(a), {220, 730 - 20 - 160.0f - 50});
}

TEST_F(LayoutGroups, ARowSharesTheRoomLeftOverAmongControlledChildren) {
    RectTransform* a = Child("A", {10, 10});
    RectTransform* b = Child("B", {10, 10});
    RectTransform* c = Child("C", {10, 10});
    // B and C carry no LayoutElement and so ask for no width; the 10 they were made with does not
    // count once the group controls it.
    a->gameObject()->AddComponent<LayoutElement>()->preferredWidthValue = 60;
    auto* row = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->childControlWidth = row->childControlHeight = true;
    row->childForceExpandWidth = row->childForceExpandHeight = true;
    row->LayoutNow();
    // 60 preferred plus a third each of the 240 left over.
    EXPECT_FLOAT_EQ(a->width(), 140);
    EXPECT_FLOAT_EQ(b->width(), 80);
    EXPECT_FLOAT_EQ(c->width(), 80);
    EXPECT_FLOAT_EQ(a->height(), 500) << "force-expanded across";
    ExpectNear2(BottomLeft(b), {260, 230});
    ExpectNear2(TopRight(c), {420, 730});

    row->reverseArrangement = true;
    row->LayoutNow();
    ExpectNear2(BottomLeft(c), {120, 230});
}

TEST_F(LayoutGroups, ADisabledGroupLeavesItsChildrenWhereTheyAre) {
    RectTransform* a = Child("A", {100, 50});
    auto* column = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    engine->Frame();
    ExpectNear2(TopRight(a), {220, 730});
    column->setEnabled(false);
    // Moves the child off its place on purpose: an enabled group would put it back in the next
    // frame.
    a->setAnchoredPosition({0, 0});
    engine->Frame();
    ExpectNear2(a->anchoredPosition(), {0, 0});
    column->setEnabled(true);  // lays out at once
    ExpectNear2(TopRight(a), {220, 730});
}

TEST_F(LayoutGroups, NestedGroupsFollowTheWindow) {
    panel->setAnchorMin({0, 0});
    panel->setAnchorMax({1, 1});
    panel->setSizeDelta({0, 0});
    auto* column = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->childControlWidth = true;
    column->childForceExpandWidth = true;
    RectTransform* bar = Child("Bar", {10, 100});
    // The column gives Bar the full 540, and Bar halves it between L and R. One frame has to
    // settle both levels, so the new width must reach Bar before Bar divides it.
    bar->gameObject()->AddComponent<HorizontalLayoutGroup>()->childControlWidth = true;
    bar->gameObject()->GetComponent<HorizontalLayoutGroup>()->childForceExpandWidth = true;
    RectTransform* left = MakeRect("L", bar->gameObject(), {0.5f, 0.5f}, {10, 100});
    RectTransform* right = MakeRect("R", bar->gameObject(), {0.5f, 0.5f}, {10, 100});
    engine->Frame();
    EXPECT_FLOAT_EQ(right->width(), 270);
    // Bar keeps its height of 100, since the column controls width only: 960 - 100 = 860, and
    // later 1920 - 100 = 1820.
    ExpectNear2(BottomLeft(right), {270, 860});
    Screen::SetSize(1080, 1920);
    engine->Frame();
    EXPECT_FLOAT_EQ(left->width(), 540);
    ExpectNear2(BottomLeft(right), {540, 1820});
}

}  // namespace
}  // namespace tb
