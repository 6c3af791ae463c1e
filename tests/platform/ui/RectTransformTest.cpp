/*
 * Checks how a UI rectangle's anchors, pivot, size and position turn into screen corners, and back
 * again when it is placed by position, by offsets or under a new parent. The tests build a canvas
 * on a 540 x 960 screen, hang rectangles below it with literal layout values and compare corners
 * worked out by hand; many then go to 1080 x 1920 to tell what stretches from what keeps its size.
 * Without an active scaler a canvas unit is a pixel, so layout values and screen distances can be
 * added directly. Later tests change the canvas itself through its scaler or its parent, where a
 * new fit must run before the results are read.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransformUtility.h"
#include "UIFixture.h"

namespace tb {
namespace {

using test::ExpectNear2;

class RectTransforms : public test::UIFixture {};

// One row of the layout table. Anchors and pivot are fractions of the parent and of the rectangle
// itself, while size and position are in canvas units. Rows are filled by position, so the order
// of the fields matters.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // Expected world (screen) corners on 540 x 960 and on 1080 x 1920.
    Vector2 bottomLeftSmall, topRightSmall, bottomLeftLarge, topRightLarge;
};

// The size is the anchors' span plus sizeDelta, and the pivot lands at its own fraction between
// the anchors plus anchoredPosition. For the inset row on the small screen that gives 540 - 40 =
// 500 by 960 - 60 = 900, centred on (270 - 10, 480 - 10) = (260, 470), hence the corners (10, 20)
// and (510, 920).
const LayoutCase kLayouts[] = {
    {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20},
     {230, 475}, {330, 525}, {500, 955}, {600, 1005}},
    {"top-right corner, pivot at the corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -30},
     {320, 830}, {520, 930}, {860, 1790}, {1060, 1890}},
    {"stretched both ways, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {-10, -10},
     {10, 20}, {510, 920}, {10, 20}, {1050, 1880}},
    {"bar along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {-40, 80}, {0, 16},
     {20, 16}, {520, 96}, {20, 16}, {1060, 96}},
    {"stretched up the left edge, pivot off-centre", {0, 0.25f}, {0, 0.75f}, {0, 0.5f}, {60, 0}, {5, 0},
     {5, 240}, {65, 720}, {5, 480}, {65, 1440}},
};

TEST_F(RectTransforms, AnchorsPivotSizeAndPositionGiveTheScreenRectangleOnEveryScreenSize) {
    GameObject* canvas = MakeCanvas();
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        // The previous row left the screen large, so each row has to start by making it small
        // again.
        Resize(540, 960);
        auto* rt = static_cast<RectTransform*>(GameObject::Create(c.name, canvas->transform(), true)->transform());
        rt->setAnchorMin(c.anchorMin);
        rt->setAnchorMax(c.anchorMax);
        rt->setPivot(c.pivot);
        rt->setSizeDelta(c.sizeDelta);
        rt->setAnchoredPosition(c.anchoredPosition);
        ExpectNear2(BottomLeft(rt), c.bottomLeftSmall);
        ExpectNear2(TopRight(rt), c.topRightSmall);
        EXPECT_NEAR(rt->width(), c.topRightSmall.x - c.bottomLeftSmall.x, 1e-3f);

        Resize(1080, 1920);
        ExpectNear2(BottomLeft(rt), c.bottomLeftLarge);
        ExpectNear2(TopRight(rt), c.topRightLarge);
        // The tolerance is 0 because a resize may change only the derived rectangle; the stored
        // layout values must come back untouched.
        ExpectNear2(rt->anchoredPosition(), c.anchoredPosition, 0);
        ExpectNear2(rt->sizeDelta(), c.sizeDelta, 0);
    }
}

TEST_F(RectTransforms, OffsetsMoveOneCornerAndKeepTheOther) {
    GameObject* canvas = MakeCanvas();
    // The pivot is off-centre on purpose, as the offsets are turned into a size and a position
    // through it. Offsets (10, 20) and (-30, -40) mean a sizeDelta of (-40, -60) and, at this
    // pivot, an anchoredPosition of (0, -25).
    RectTransform* rt = MakeRect("Panel", canvas, {0, 0}, {0, 0}, {}, {0.25f, 0.75f});
    rt->setAnchorMax({1, 1});
    rt->setOffsetMin({10, 20});
    rt->setOffsetMax({-30, -40});
    ExpectNear2(BottomLeft(rt), {10, 20});
    ExpectNear2(TopRight(rt), {510, 920});
    ExpectNear2(rt->offsetMin(), {10, 20});
    ExpectNear2(rt->offsetMax(), {-30, -40});
    rt->setOffsetMax({0, -29});
    ExpectNear2(BottomLeft(rt), {10, 20});  // the lower corner stays put
    ExpectNear2(TopRight(rt), {540, 931});
}

TEST_F(RectTransforms, RotationAndScaleTurnTheRectangleAboutItsPivot) {
    GameObject* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Turned", canvas, {0.5f, 0.5f}, {100, 50}, {}, {0, 0});
    rt->setLocalEulerAngles({0, 0, 90});
    rt->setLocalScale({2, 2, 1});
    Vector3 c[4];
    // The corners come in the order lower-left, upper-left, upper-right, lower-right of the
    // unturned rectangle, so after a quarter turn c[0] need not be the lowest or leftmost.
    rt->GetWorldCorners(c);
    // The pivot (the lower-left corner here) stays at the screen's centre.
    ExpectNear2({c[0].x, c[0].y}, {270, 480});
    // Scale applies before rotation: the local corner (0, 50) doubles to (0, 100), turns to (-100,
    // 0) and lands at (270 - 100, 480).
    ExpectNear2({c[1].x, c[1].y}, {170, 480});
    ExpectNear2({c[2].x, c[2].y}, {170, 680});
    ExpectNear2({c[3].x, c[3].y}, {270, 680});
    EXPECT_FLOAT_EQ(rt->width(), 100) << "the rectangle itself is in local units";
}

TEST_F(RectTransforms, NestedElementsFollowTheWindowWhenItIsResized) {
    GameObject* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {0, 0});
    panel->setAnchorMax({1, 1});
    panel->setOffsetMin({20, 100});
    panel->setOffsetMax({-20, -29});
    RectTransform* badge = MakeRect("Badge", panel->gameObject(), {1, 1}, {60, 60}, {-5, -5}, {1, 1});
    RectTransform* label = MakeRect("Label", badge->gameObject(), {0, 0}, {0, 0});
    label->setAnchorMax({1, 1});
    label->setOffsetMin({4, 4});
    label->setOffsetMax({-4, -4});

    // Panel's upper right is (520, 931), so Badge spans (455, 866) to (515, 926), and Label lies 4
    // inside that.
    ExpectNear2(BottomLeft(label), {459, 870});
    ExpectNear2(TopRight(label), {511, 922});

    Screen::SetSize(1080, 1920);
    engine->Frame();  // the module fits the canvas to the screen within the frame
    ExpectNear2(TopRight(panel), {1060, 1891});
    ExpectNear2(BottomLeft(badge), {995, 1826});
    ExpectNear2(BottomLeft(label), {999, 1830});
    ExpectNear2(TopRight(label), {1051, 1882});
}

TEST_F(RectTransforms, PlacingByScreenPositionUpdatesTheAnchoredPosition) {
    // The joystick places base and knob at screen positions and reads the knob's
    // offset from the base's centre as its anchored position.
    GameObject* canvas = MakeCanvas();
    RectTransform* base = MakeRect("Base", canvas, {0.5f, 0.5f}, {200, 200});
    RectTransform* knob = MakeRect("Knob", base->gameObject(), {0.5f, 0.5f}, {80, 80});
    // The parent goes first, since moving it later would carry the knob along. The anchored
    // positions follow from the centres: 300 - 270 = 30 and 400 - 480 = -80 for the base, 390 -
    // 300 = 90 and 430 - 400 = 30 for the knob.
    base->setPosition({300, 400, 0});
    knob->setPosition({390, 430, 0});
    EXPECT_EQ(knob->anchoredPosition(), Vector2(90, 30));
    EXPECT_EQ(base->anchoredPosition(), Vector2(30, -80));

    base->setPosition(base->position() + Vector3{10, 0, 0});
    EXPECT_EQ(knob->position(), Vector3(400, 430, 0)) << "children ride along";
    EXPECT_EQ(knob->anchoredPosition(), Vector2(90, 30));

    knob->setAnchoredPosition({-12.5f, 0});
    EXPECT_EQ(knob->position(), Vector3(297.5f, 400, 0));
    // Local and anchored position agree here only because the knob's anchor sits on its parent's
    // pivot, both in the centre.
    knob->setLocalPosition({7, 8, 0});
    EXPECT_EQ(knob->anchoredPosition(), Vector2(7, 8));
}

TEST_F(RectTransforms, ReparentingKeepsTheWorldPlaceOrTheLayoutValues) {
    GameObject* canvas = MakeCanvas();
    RectTransform* left = MakeRect("Left", canvas, {0, 0.5f}, {100, 100}, {50, 0});
    RectTransform* right = MakeRect("Right", canvas, {1, 0.5f}, {100, 100}, {-50, 0});
    RectTransform* item = MakeRect("Item", left->gameObject(), {0, 1}, {20, 20}, {10, -10});
    const Vector2 before = BottomLeft(item);

    // Keeping the world place means new layout values: Item's centre stays at (10, 520), while its
    // anchor moves from (0, 530) to Right's upper-left corner at (440, 530).
    item->SetParent(right, true);
    ExpectNear2(BottomLeft(item), before);
    // Gives Item its first layout values again, which puts it elsewhere while under Right. The
    // next call keeps values rather than place, so it must bring Item back to where it began.
    item->setAnchoredPosition({10, -10});
    item->SetParent(left, false);
    ExpectNear2(item->anchoredPosition(), {10, -10});
    // The same layout values in the old parent: the old place.
    ExpectNear2(BottomLeft(item), before);
}

// Panel's offsets are listed before the pivot they are converted with. Applied naively in that
// order, a later pivot change could shift the rectangle away from them.
TEST_F(RectTransforms, TemplatesSetLayoutFieldsInAnyOrderAndCopiesKeepThem) {
    const Prefab* p = MakePrefab(R"({
      "name": "Canvas", "rectTransform": true, "components": [{"type": "Canvas"}],
      "children": [{"name": "Panel", "rectTransform": true, "components": [
        {"type": "RectTransform", "offsetMin": [10, 20], "offsetMax": [-30, -40], "pivot": [0, 1],
         "anchorMin": [0, 0], "anchorMax": [1, 1]}]},
        {"name": "Marker", "rectTransform": true, "components": [
        {"type": "RectTransform", "anchoredPosition": [-20, 30], "anchorMin": [1, 0], "anchorMax": [1, 0],
         "sizeDelta": [40, 10]}]}]
    })");
    GameObject* root = Instantiate(p);
    // The message is built only on failure, so the log needs a last line only then.
    ASSERT_NE(root, nullptr) << log.lines().back().text;
    auto* panel = static_cast<RectTransform*>(root->transform()->Find("Panel"));
    ExpectNear2(BottomLeft(panel), {10, 20});
    ExpectNear2(TopRight(panel), {510, 920});
    auto* marker = static_cast<RectTransform*>(root->transform()->Find("Marker"));
    // The anchor is the lower-right corner (540, 0), so the centre is (520, 30) and half of 40 x
    // 10 comes off.
    ExpectNear2(BottomLeft(marker), {500, 25});

    GameObject* copy = Instantiate(panel->gameObject(), root->transform());
    ASSERT_NE(copy, nullptr);
    auto* copied = static_cast<RectTransform*>(copy->transform());
    ExpectNear2(BottomLeft(copied), {10, 20});
    Resize(1080, 1920);
    ExpectNear2(TopRight(copied), {1050, 1880});  // the copy stretches with its parent too
}

TEST_F(RectTransforms, AScalerMakesCanvasUnitsFromAReferenceResolution) {
    GameObject* canvasObject = MakeCanvas();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    Canvas* canvas = canvasObject->GetComponent<Canvas>();
    canvas->Refresh();
    auto* root = static_cast<RectTransform*>(canvasObject->transform());
    // 540 / 1080 = 0.5. The root is then sized in canvas units, 540 / 0.5 = 1080 wide, and its own
    // scale brings it back to the screen's pixels.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(root->width(), 1080);
    EXPECT_FLOAT_EQ(root->height(), 1920);
    EXPECT_FLOAT_EQ(root->localScale().x, 0.5f);
    RectTransform* dot = MakeRect("Dot", canvasObject, {0.5f, 0.5f}, {10, 10}, {100, 0});
    EXPECT_FLOAT_EQ(dot->position().x, 320) << "100 canvas units are 50 pixels here";

    Resize(1080, 1920);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_FLOAT_EQ(dot->position().x, 640);

    // A scaler's fields changed on the same screen take effect at the next fit.
    scaler->referenceResolution = {540, 1920};
    // The two ratios now differ, 1080 / 540 = 2 for the width and 1920 / 1920 = 1 for the height,
    // so the result shows which one the match value picks.
    canvas->Refresh();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f) << "the width decides at a match of 0";
    scaler->matchWidthOrHeight = 1.0f;
    canvas->Refresh();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f) << "and the height at a match of 1";

    // Without a scaler one canvas unit is one pixel on every screen.
    scaler->setEnabled(false);
    Resize(540, 960);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_FLOAT_EQ(root->width(), 540);
    EXPECT_FLOAT_EQ(dot->position().x, 370);
}

// A canvas looks up its scaler and whether it is a root only when the scene's shape
// changed: a scaler added or destroyed and a canvas put inside another take effect at
// the next layout.
TEST_F(RectTransforms, ACanvasFollowsItsScalerComingAndGoingAndStopsFittingInsideAnother) {
    GameObject* canvasObject = MakeCanvas();
    Canvas* canvas = canvasObject->GetComponent<Canvas>();
    auto* root = static_cast<RectTransform*>(canvasObject->transform());
    // Laying out once before the scaler exists makes the canvas settle on having none, so the next
    // part proves that it looks again.
    ui->UpdateLayout();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);

    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2.0f;
    ui->UpdateLayout();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_FLOAT_EQ(root->width(), 270);

    Object::Destroy(scaler);
    // No frame runs between the destruction and this layout, so the scaler must stop counting at
    // once.
    ui->UpdateLayout();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f) << "a destroyed scaler";
    EXPECT_FLOAT_EQ(root->width(), 540);

    GameObject* outer = MakeCanvas("Outer");
    canvasObject->transform()->SetParent(outer->transform(), false);
    // A canvas still fitted to the screen would become 1080 wide here; the nested one keeps the
    // 540 of its last fit.
    Resize(1080, 1920);
    EXPECT_FLOAT_EQ(static_cast<RectTransform*>(outer->transform())->width(), 1080);
    EXPECT_FLOAT_EQ(root->width(), 540) << "a nested canvas is laid out by its parent, not fitted to the screen";
}

TEST_F(RectTransforms, ScreenPointsConvertIntoRectanglesAndWorldPointsOntoTheScreen) {
    GameObject* canvas = MakeCanvas();
    RectTransform* base = MakeRect("Base", canvas, {0.5f, 0.5f}, {200, 100}, {}, {0, 0});
    base->setLocalScale({2, 2, 1});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(base, {370, 530}, local));
    // Local points are measured from the pivot, at (270, 480), with the scale divided out: (370 -
    // 270) / 2 = 50 and (530 - 480) / 2 = 25.
    ExpectNear2(local, {50, 25});
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(base, {170, 480}, local));
    ExpectNear2(local, {-50, 0});  // outside the rectangle, still converted
    // Containment is tested in local units as well: x = 600 gives 165, within the width of 200,
    // though it lies 330 pixels from the pivot. In the next check x = 200 gives -35, left of the
    // rectangle.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(base, {600, 500}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(base, {200, 500}));
    base->setLocalEulerAngles({0, 90, 0});
    // Turned a quarter about the vertical axis, the rectangle's plane runs along the line of
    // sight, so no single point can be found and the call reports false.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(base, {370, 530}, local)) << "seen edge-on";

    // With no camera, world and screen coordinates are the same and z is dropped.
    ExpectNear2(RectTransformUtility::WorldToScreenPoint(nullptr, {12, 34, 5}), {12, 34});
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->transform()->setPosition({0, 0, -10});
    // The origin lies on the camera's axis and so projects to the screen's centre; the tolerance
    // is wider to allow for rounding in the projection.
    ExpectNear2(RectTransformUtility::WorldToScreenPoint(camera, {0, 0, 0}), {270, 480}, 1e-2f);
}

}  // namespace
}  // namespace tb
