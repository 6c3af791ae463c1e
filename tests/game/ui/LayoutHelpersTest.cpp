/*
 * Checks four small layout components on scenes built from JSON: the safe zone, the key that hides
 * the interface, the canvas script and the nine-slice slab. The tests instantiate a prefab, run a
 * frame and then compare the resulting rectangles or transforms. When a component recalculates is
 * part of what is tested: the safe zone does so on being enabled, and the slab does not follow a
 * changed size during play.
 */
#include <gtest/gtest.h>

#include "game/ui/HideUI.h"
#include "game/ui/NineSliceScript.h"
#include "game/ui/SafeZone.h"
#include "game/ui/UICanvasScript.h"
#include "platform/app/StandardModules.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "support/EngineFixture.h"
#include "support/Expect.h"

namespace tb::game {
namespace {

class LayoutHelpers : public test::EngineFixture {
protected:
    void StartEngine() override {
        EngineFixture::StartEngine();
        // Installed on top of the bare engine, before a test makes its first object.
        StandardModules::Install(*engine);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The screen size is shared by the whole process, so the tests that change it must not
        // leave a tall phone behind.
        Screen::SetSize(540, 960);
    }
    GameObject* Make(const char* json) {
        // The extra frame lets the components start and lay out before the test reads them. A
        // failed prefab reports the last log line, which carries the reason.
        GameObject* go = Instantiate(MakePrefab(json));
        EXPECT_NE(go, nullptr) << log.lines().back().text;
        engine->Frame();
        return go;
    }
    void PressKey(KeyCode key) {
        engine->scriptedInput().KeyAt(Time::frameCount() + 1, key);
        engine->RunFrames(2);
    }
};

// A canvas without a scaler (one unit per pixel) and a panel stretched over it.
const char* kSafePanel = R"({
  "name": "Canvas", "rectTransform": true, "components": [{"type": "Canvas"}],
  "children": [{"name": "Panel", "rectTransform": true, "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "SafeZone", "bottomMargin": 12}]}]
})";

TEST_F(LayoutHelpers, ASafeZoneInsetsThePanelOnScreensAtLeastTwiceAsTallAsWide) {
    struct Case {
        int width, height;
        float top, bottom;  // the panel's edges in pixels
    };
    // The limit is a height of twice the width, inclusive: 2160 by 1080 is exactly 2 and gets the
    // insets, while 1920 by 1080 is about 1.78 and does not. The top inset is 29 pixels; the 12 at
    // the bottom is the margin set in the prefab.
    const Case cases[] = {{1080, 2340, 2340 - 29, 12}, {1080, 2160, 2160 - 29, 12}, {1080, 1920, 1920, 0}, {540, 960, 960, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        // The size is changed first and the scene rebuilt afterwards, because the zone reads the
        // screen when it is enabled.
        engine->ResetScene();
        GameObject* canvas = Make(kSafePanel);
        auto* panel = static_cast<RectTransform*>(canvas->transform()->Find("Panel"));
        Vector3 corners[4];
        panel->GetWorldCorners(corners);
        EXPECT_FLOAT_EQ(corners[1].y, c.top);
        EXPECT_FLOAT_EQ(corners[0].y, c.bottom);
        EXPECT_FLOAT_EQ(corners[2].x - corners[0].x, static_cast<float>(c.width)) << "full width";
    }
}

TEST_F(LayoutHelpers, ASafeZoneLooksAgainOnlyWhenItIsEnabledAgain) {
    Screen::SetSize(1080, 2340);
    GameObject* canvas = Make(kSafePanel);
    auto* panel = static_cast<RectTransform*>(canvas->transform()->Find("Panel"));
    Screen::SetSize(1080, 1920);
    engine->Frame();
    EXPECT_FLOAT_EQ(panel->offsetMax().y, -29.0f) << "kept while it stays enabled";
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    // No frame is run in between: the zone recalculates within SetActive, and on the shorter
    // screen it takes back both insets.
    EXPECT_FLOAT_EQ(panel->offsetMax().y, 0.0f);
    EXPECT_FLOAT_EQ(panel->offsetMin().y, 0.0f);
}

TEST_F(LayoutHelpers, TheIKeyTogglesTheInterfaceGroupAndAlwaysShowsAPartlyHiddenOne) {
    GameObject* ui = Make(R"({"name": "UI", "rectTransform": true,
                              "components": [{"type": "Canvas"}, {"type": "CanvasGroup", "alpha": 0.3}, {"type": "HideUI"},
                                             {"type": "UICanvasScript"}]})");
    CanvasGroup* group = ui->GetComponent<CanvasGroup>();
    // The prefab's 0.3 is overwritten at start, so an opacity left over in the asset does not
    // last.
    EXPECT_EQ(group->alpha, 1.0f) << "no administrator's setting hides it at start";
    EXPECT_EQ(UICanvasScript::instance->canvasTransform.get(), ui->transform());
    PressKey(KeyCode::I);
    EXPECT_EQ(group->alpha, 0.0f);
    PressKey(KeyCode::I);
    EXPECT_EQ(group->alpha, 1.0f);
    // Half hidden is neither of the two end states. The key brings it to full rather than to zero,
    // so one press is enough to get the interface back.
    group->alpha = 0.5f;
    PressKey(KeyCode::I);
    EXPECT_EQ(group->alpha, 1.0f);
}

// The slab is 4 wide and 3 deep with corners of radius 1, and its script names the nine children
// it arranges. The centre is given an offset of its own to show that laying out does not move it.
const char* kSlab = R"({
  "name": "Slab", "components": [{"type": "NineSliceScript", "size": [4, 0.5, 3], "radius": 1, "rotation": 30,
    "center": "Center", "topLeft": "TL", "top": "T", "topRight": "TR", "right": "R",
    "bottomRight": "BR", "bottom": "B", "bottomLeft": "BL", "left": "L"}],
  "children": [{"name": "Center", "position": [0.1, 0, 0.2]}, {"name": "TL"}, {"name": "T"}, {"name": "TR"}, {"name": "R"},
               {"name": "BR"}, {"name": "B"}, {"name": "BL"}, {"name": "L"}]
})";

TEST_F(LayoutHelpers, ANineSliceSlabScalesItsEdgesAndCentreAndKeepsItsCorners) {
    GameObject* slab = Make(kSlab);
    auto piece = [slab](const char* name) { return slab->transform()->Find(name); };
    struct Case {
        const char* name;
        Vector3 position;
        float yaw;
        Vector3 scale;
    };
    // Pieces sit at half the size from the middle: 2 across and 1.5 deep. An edge is stretched by
    // what the two corners leave over, 4 - 2 = 2 for top and bottom and 3 - 2 = 1 for left and
    // right. Corners turn by 90 degrees each, clockwise from the top left.
    const Case cases[] = {
        {"TL", {-2, 0, 1.5f}, 0, {1, 1, 1}},   {"TR", {2, 0, 1.5f}, 90, {1, 1, 1}},
        {"BR", {2, 0, -1.5f}, 180, {1, 1, 1}}, {"BL", {-2, 0, -1.5f}, 270, {1, 1, 1}},
        {"T", {0, 0, 1.5f}, 180, {2, 1, 1}},   {"R", {2, 0, 0}, 270, {1, 1, 1}},
        {"B", {0, 0, -1.5f}, 0, {2, 1, 1}},    {"L", {-2, 0, 0}, 90, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ExpectNear(piece(c.name)->localPosition(), c.position);
        // Directions are compared instead of quaternions, since a quaternion and its negative
        // describe the same turn.
        test::ExpectNear(piece(c.name)->localRotation() * Vector3::forward(),
                         Quaternion::Euler({0, c.yaw, 0}) * Vector3::forward());
        test::ExpectNear(piece(c.name)->localScale(), c.scale);
    }
    test::ExpectNear(piece("Center")->localScale(), {2, 1, 2});
    test::ExpectNear(piece("Center")->localPosition(), {0.1f, 0, 0.2f});  // the centre stays where it was put
    // Each frame: the slab's turn and thickness.
    test::ExpectNear(slab->transform()->localScale(), {1, 0.5f, 1});
    // Turn and thickness belong to the slab's root, so the pieces inherit them and keep their own
    // height at 1.
    test::ExpectNear(slab->transform()->forward(), Quaternion::Euler({0, 30, 0}) * Vector3::forward());
}

TEST_F(LayoutHelpers, ANegativeSizeLaysOutAsZero) {
    GameObject* slab = Make(kSlab);
    auto* script = slab->GetComponent<NineSliceScript>();
    // The width is clamped to 0 and written back to the field, so the right corner lands on the
    // middle line at x = 0 while the depth still gives 1.5.
    script->size = {-1, 1, 3};
    script->LayOut();
    test::ExpectNear(script->size, {0, 1, 3});
    test::ExpectNear(slab->transform()->Find("TR")->localPosition(), {0, 0, 1.5f});
    // While the game plays, changing the size does not lay out again.
    script->size = {6, 1, 3};
    engine->Frame();
    test::ExpectNear(slab->transform()->Find("TR")->localPosition(), {0, 0, 1.5f});
}

}  // namespace
}  // namespace tb::game
