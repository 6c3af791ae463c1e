// Overlay indicators on a canvas of 1080 x 1920 units (one unit per pixel of a tall
// phone), marking world points seen by a camera ten units in front of the origin.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/ui/GameScreen.h"
#include "game/ui/TargetIndicator.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/Screen.h"
#include "support/GameFixture.h"
#include "support/Pictures.h"

namespace tb::game {
namespace {

using Result = TargetRing::TargetResult;

class OverlayIndicatorTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Screen::SetSize(1080, 1920);
        StartEngine();
        camera = Instantiate(MakePrefab(R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
          "components": [{"type": "Camera", "clearFlags": "Gradient", "gradientTop": "#5FA8F0", "gradientBottom": "#FCE4C0", "fieldOfView": 50}]})"));
        canvas = Instantiate(MakePrefab(R"({"name": "Canvas", "rectTransform": true,
          "components": [{"type": "Canvas"}],
          "children": [{"name": "GameScreen", "rectTransform": true,
            "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              {"type": "GameScreen", "container": "GameScreen/Content", "overlay": "GameScreen/Content/Overlay", "canvas": "."}],
            "children": [{"name": "Content", "rectTransform": true,
              "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
              "children": [{"name": "Overlay", "rectTransform": true,
                "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]}]}]})"));
        ASSERT_NE(GameScreen::view, nullptr) << log.lines().back().text;
        engine->Frame();
    }
    void TearDown() override {
        GameFixture::TearDown();
        Screen::SetSize(540, 960);
    }

    // A "TargetHitIndicator" made as the climber makes it: switched off, not yet placed.
    TargetIndicator* Make() {
        GameObject* go = Instantiate(Resources::Load<Prefab>("UI/TargetHitIndicator"));
        EXPECT_NE(go, nullptr) << log.lines().back().text;
        return go ? go->GetComponent<TargetIndicator>() : nullptr;
    }
    TargetIndicator* MarkPoint(Vector3 world, Result r = Result::Perfect) {
        TargetIndicator* t = Make();
        t->Init(world);
        t->SetTarget(r);
        engine->Frame();
        return t;
    }
    static Vector2 At(const OverlayIndicatorScript* i) { return i->rTRN->anchoredPosition(); }
    Transform* overlay() const { return GameScreen::view->overlay.get(); }

    GameObject* camera = nullptr;
    GameObject* canvas = nullptr;
};

// Kept 80 units inside each edge, upper bound first; the arrow points out towards the
// target while the icon stays upright.
TEST_F(OverlayIndicatorTest, MarksFarTargetsAtTheEdgesAndNearOnesWhereTheyAre) {
    struct Case {
        Vector3 world;
        Vector2 marked;
        Vector3 arrow;  // the arrow's direction on screen
    } cases[] = {
        {{1000, 0, 0}, {460, 0}, {1, 0, 0}},
        {{-1000, 0, 0}, {-460, 0}, {-1, 0, 0}},
        {{0, 1000, 0}, {0, 880}, {0, 1, 0}},
        {{0, -1000, 0}, {0, -880}, {0, -1, 0}},
        {{1000, -1000, 0}, {460, -880}, {std::sqrt(0.5f), -std::sqrt(0.5f), 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.world.x << ", " << c.world.y);
        TargetIndicator* t = MarkPoint(c.world);
        EXPECT_NEAR(At(t).x, c.marked.x, 1e-3f);
        EXPECT_NEAR(At(t).y, c.marked.y, 1e-3f);
        EXPECT_EQ(t->currentPos, Vector3(c.marked.x, c.marked.y, 0));
        EXPECT_LT((t->rTRN->right() - c.arrow).magnitude(), 0.01f);
        EXPECT_LT((t->icon->up() - Vector3::up()).magnitude(), 1e-4f);
    }
}

// A margin wider than half the canvas leaves bounds the wrong way round: the upper one,
// applied first, is then overruled by the lower, so every target is marked at +60.
TEST_F(OverlayIndicatorTest, TheUpperBoundIsAppliedFirst) {
    for (float x : {-1000.0f, 0.0f, 1000.0f}) {
        TargetIndicator* t = Make();
        t->margin2 = 600;
        t->Init(Vector3{x, 0, 0});
        t->SetTarget(Result::Ok);
        engine->Frame();
        EXPECT_FLOAT_EQ(At(t).x, 60.0f) << x;
    }
}

TEST_F(OverlayIndicatorTest, ATargetAtThePivotsPlaceAndOneInsideTheMarginsAreUnclamped) {
    TargetIndicator* centre = MarkPoint({0, 0, 0});
    EXPECT_NEAR(At(centre).x, 0.0f, 1e-3f);
    EXPECT_NEAR(At(centre).y, 0.0f, 1e-3f);
    // A point a quarter of the view's width right of the middle: 270 units, inside 460.
    const Vector3 quarter = Camera::main()->ViewportToWorldPoint({0.75f, 0.5f, 10.0f});
    TargetIndicator* right = MarkPoint(quarter);
    EXPECT_NEAR(At(right).x, 270.0f, 0.01f);
    EXPECT_NEAR(At(right).y, 0.0f, 0.01f);
}

TEST_F(OverlayIndicatorTest, SitsUnderTheOverlayAtItsOwnSizeUnturnedAndSwitchedOff) {
    TargetIndicator* t = Make();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->active);
    EXPECT_FALSE(t->gameObject()->activeSelf());
    t->transform()->setLocalScale({3, 3, 3});
    t->Init(Vector3{2, 0, 0});
    EXPECT_EQ(t->transform()->parent(), overlay());
    EXPECT_EQ(t->transform()->localScale(), Vector3::one());
    EXPECT_EQ(t->sizeDelta, Vector2(1080, 1920));
    EXPECT_FALSE(t->useTransform);
    EXPECT_EQ(t->targetPos, Vector3(2, 0, 0));
}

TEST_F(OverlayIndicatorTest, StaysWhereItWasWhenItsTargetIsDestroyed) {
    GameObject* target = Instantiate(MakePrefab(R"({"name": "Target", "position": [2, 1, 0]})"));
    TargetIndicator* t = Make();
    t->Init(target->transform());
    t->SetTarget(Result::Good);
    engine->Frame();
    const Vector2 before = At(t);
    EXPECT_GT(before.x, 100.0f);
    Object::Destroy(target);
    engine->Frame();
    camera->transform()->setPosition({5, -3, -10});
    engine->RunFrames(3);
    EXPECT_EQ(At(t), before);
}

TEST_F(OverlayIndicatorTest, FollowsItsTargetAndAFixedPointStaysOnItsWorldPointAsTheCameraMoves) {
    GameObject* target = Instantiate(MakePrefab(R"({"name": "Target", "position": [1, 0, 0]})"));
    TargetIndicator* follow = Make();
    follow->Init(target->transform());
    follow->SetTarget(Result::Ok);
    TargetIndicator* fixed = MarkPoint({1, 0, 0});
    EXPECT_NEAR(At(follow).x, At(fixed).x, 1e-3f);

    target->transform()->setPosition({-1, 0, 0});
    camera->transform()->setPosition({1, 0, -10});  // the fixed point is now straight ahead
    engine->Frame();
    EXPECT_NEAR(At(fixed).x, 0.0f, 1e-3f);
    const Vector3 vp = Camera::main()->WorldToViewportPoint({-1, 0, 0});
    EXPECT_NEAR(At(follow).x, (vp.x - 0.5f) * 1080.0f, 1e-2f);
    EXPECT_LT(At(follow).x, -200.0f);
}

// From a quarter of its size, bouncing to full over half a second of 60 frames; the
// frame that reaches half a second applies no scale of its own.
TEST_F(OverlayIndicatorTest, PopsInWithABounceThatEndsJustShortOfFullSize) {
    TargetIndicator* t = Make();
    t->Init(Vector3::zero());
    t->SetTarget(Result::Perfect);
    struct Step {
        int frames;
        float scale;
    } steps[] = {{0, 0.25f}, {15, 0.82421875f}, {22, 0.99396f}, {29, 0.98911f}, {30, 0.98911f}, {45, 0.98911f}};
    int done = 0;
    for (const Step& s : steps) {
        engine->RunFrames(s.frames - done);
        done = s.frames;
        EXPECT_NEAR(t->transform()->localScale().x, s.scale, 2e-4f) << "after " << s.frames << " frames";
    }
    // Show(true) starts it again; Show(false) leaves it alone.
    t->Show(false);
    EXPECT_NEAR(t->transform()->localScale().x, 0.98911f, 2e-4f);
    t->Show(true);
    EXPECT_NEAR(t->transform()->localScale().x, 0.25f, 1e-6f);
}

TEST_F(OverlayIndicatorTest, SetTargetShowsEachRatingsTextAndColourAndRefusesOthers) {
    struct Case {
        Result result;
        const char* text;
        Color color;
    } cases[] = {
        {Result::Ok, "OK", Color::FromBytes(0xFF, 0xFF, 0xFF)},
        {Result::Good, "GOOD!", Color::FromBytes(0x9B, 0xF2, 0x5A)},
        {Result::Perfect, "PERFECT!", Color::FromBytes(0xFF, 0xD2, 0x3F)},
    };
    for (const Case& c : cases) {
        TargetIndicator* t = Make();
        t->Init(Vector3::zero());
        t->SetTarget(c.result);
        EXPECT_EQ(t->_tmpText->text, c.text);
        EXPECT_EQ(t->_tmpText->color, c.color) << c.text;
        EXPECT_TRUE(t->active);
        EXPECT_TRUE(t->gameObject()->activeInHierarchy());
    }
    TargetIndicator* t = Make();
    t->Init(Vector3::zero());
    try {
        t->SetTarget(static_cast<Result>(3));
        ADD_FAILURE() << "a fourth rating was taken";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "targetResult");
    }
    EXPECT_FALSE(t->active);
    EXPECT_FALSE(t->gameObject()->activeSelf());
}

TEST_F(OverlayIndicatorTest, HidingTheGameScreenDestroysEveryIndicator) {
    MarkPoint({1000, 0, 0});
    MarkPoint({0, 0, 0});
    ASSERT_EQ(overlay()->childCount(), 2);
    GameScreen::view->Hide();
    engine->Frame();
    EXPECT_EQ(overlay()->childCount(), 0);
}

// A scene without a game screen has nowhere to mark: the indicator says so and stays
// where it was made.
TEST_F(OverlayIndicatorTest, WithoutAGameScreenItSaysSoAndStaysPut) {
    Object::Destroy(canvas);
    engine->Frame();
    ASSERT_FALSE(GameScreen::view.present());
    TargetIndicator* t = Make();
    t->Init(Vector3{1000, 0, 0});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no game screen"));
    EXPECT_EQ(t->transform()->parent(), nullptr);
    t->SetTarget(Result::Good);
    engine->RunFrames(2);
    EXPECT_EQ(At(t), Vector2(0, 0));
}

// Pictures for people to judge, drawn for real offscreen: indicators at every edge and
// in the middle, and the three ratings over the sky and over the tower's wood.
TEST_F(OverlayIndicatorTest, PicturesOfTheEdgesTheMiddleAndTheThreeRatings) {
    Instantiate(MakePrefab(
        R"({"name": "Sun", "rotation": [50, 35, 0], "components": [{"type": "Light", "lightType": "Directional"}]})"));
    Instantiate(MakePrefab(R"({"name": "Tower", "position": [0, -3.5, 2], "scale": [8, 6, 1],
      "components": [{"type": "MeshFilter", "primitive": "Cube"}, {"type": "MeshRenderer", "materials": ["Materials/Tower/Wood"]}]})"));
    // Screen pixels of a point on the canvas (its middle is the pivot), rows from the top.
    auto pixel = [](Vector2 canvas) { return Vector2{540 + canvas.x, 1920 - 1 - (960 + canvas.y)}; };
    auto gold = [&](const Bitmap& b, Vector2 canvas) {
        const Vector2 p = pixel(canvas);
        const Color c = b.Average(int(p.x) - 2, int(p.y) - 2, 5, 5);
        return c.r > 0.8f && c.g > 0.55f && c.b < 0.45f;
    };
    std::vector<TargetIndicator*> edges = {MarkPoint({1000, 0, 0}, Result::Ok), MarkPoint({-1000, 0, 0}, Result::Good),
                                           MarkPoint({0, 1000, 0}, Result::Perfect),
                                           MarkPoint({0, -1000, 0}, Result::Ok), MarkPoint({0, 0, 0}, Result::Good)};
    engine->RunFrames(40);
    const Bitmap atEdges = test::CaptureFrame(*engine, data.path(), "indicators_edges_and_middle");
    ASSERT_EQ(atEdges.width(), 1080);
    for (TargetIndicator* t : edges) EXPECT_TRUE(gold(atEdges, At(t))) << At(t).x << ", " << At(t).y;

    for (TargetIndicator* t : edges) Object::Destroy(t->gameObject());
    std::vector<TargetIndicator*> ratings;
    for (float y : {3.0f, -3.0f})
        for (Result r : {Result::Ok, Result::Good, Result::Perfect})
            ratings.push_back(MarkPoint({-2.0f + 2.0f * static_cast<int>(r), y, 0}, r));
    engine->RunFrames(40);
    const Bitmap rated = test::CaptureFrame(*engine, data.path(), "indicators_ratings_on_sky_and_tower");
    // Each rating's letters, in its colour, under its icon.
    for (TargetIndicator* t : ratings) {
        const Vector2 p = pixel(At(t) + Vector2{0, -35});
        int inColour = 0;
        for (int y = int(p.y) - 12; y < int(p.y) + 12; ++y)
            for (int x = int(p.x) - 70; x < int(p.x) + 70; ++x)
                inColour += test::ByteDistance(rated.GetPixel(x, y), t->_tmpText->color) < 30;
        EXPECT_GT(inColour, 40) << t->_tmpText->text << " at " << At(t).y;
    }
}

}  // namespace
}  // namespace tb::game
