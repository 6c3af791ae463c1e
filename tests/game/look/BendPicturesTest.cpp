// Pictures of the bend for people to judge, drawn for real offscreen (llvmpipe) into the
// build folder's pictures: the showcase scene and a reed and a signpost wobbling at
// their peak. The checks catch a bend that does not draw or moves the wrong thing.
#include <gtest/gtest.h>

#include "support/Pictures.h"

#include <array>
#include <cmath>

#include "LookFixture.h"
#include "game/look/CurveController.h"
#include "game/look/StandardBendShaderExample.h"
#include "platform/physics/Collision.h"
#include "platform/render/Bitmap.h"
#include "platform/render/RenderFixture.h"

namespace tb::game {
namespace {

class BendPictures : public LookFixture {
protected:
    void TearDown() override {
        LookFixture::TearDown();
        Shader::ClearGlobals();
    }
    Bitmap Picture(const std::string& name) { return test::CaptureFrame(*engine, data.path(), name); }
    static int Differing(const Bitmap& a, const Bitmap& b, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test::ByteDistance(a.GetPixel(x, y), b.GetPixel(x, y)) > 24;
        return n;
    }
};

TEST_F(BendPictures, TheShowcaseShowsThreeBendsSideBySide) {
    ASSERT_TRUE(engine->LoadSceneFile("Scenes/BendShowcase")) << log.lines().back().text;
    engine->RunFrames(2);
    const Bitmap picture = Picture("bend_showcase");
    ASSERT_EQ(picture.width(), 540);
    EXPECT_LT(Shader::GetGlobalVector("_BendAmount").y, 0.0f);
    const Color top = picture.Average(260, 20, 20, 20);
    EXPECT_GT(top.b, top.r);  // sky
    // A spot of road 38 from the bend's origin, 32 past its falloff: the middle strip
    // shows it 0.0025 * 32^2 = 2.56 lower than the flat strip would; the flat strip
    // shows its own spot where it is.
    const float drop = 0.0025f * std::pow(std::sqrt(1.0f + 38.0f * 38.0f) - 6.0f, 2.0f);
    auto road = [&](Vector3 world) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        const Color c = picture.Average(int(s.x) - 2, picture.height() - 1 - int(s.y) - 2, 5, 5);
        return c.r > c.b + 0.1f;
    };
    EXPECT_TRUE(road({-6, 0, 26}));
    EXPECT_TRUE(road({-1, -drop, 26}));
    EXPECT_FALSE(road({-1, 0, 26}));
}

TEST_F(BendPictures, AReedAndASignpostAtTheirWobblesPeak) {
    Instantiate(
        MakePrefab(R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.0, -5.5], "rotation": [6, 0, 0],
      "components": [{"type": "Camera", "clearFlags": "Gradient", "gradientTop": "#5FA8F0", "gradientBottom": "#FCE4C0", "fieldOfView": 40}]})"));
    Instantiate(MakePrefab(
        R"({"name": "Sun", "rotation": [50, 35, 0], "components": [{"type": "Light", "lightType": "Directional", "shadows": "Hard"}]})"));
    Instantiate(MakePrefab(R"({"name": "Ground", "position": [0, -0.1, 2], "scale": [12, 0.2, 12],
      "components": [{"type": "MeshFilter", "primitive": "Cube"}, {"type": "MeshRenderer", "materials": ["Materials/World/Grass"]}]})"));
    GameObject* reeds = Instantiate(Resources::Load<Prefab>("Levels/Parts/Reeds"));
    reeds->transform()->setPosition({-0.4f, 0, 0});
    GameObject* behind = Instantiate(Resources::Load<Prefab>("Levels/Parts/Reeds"));
    behind->transform()->setPosition({-1.1f, 0, 0.8f});
    GameObject* sign = Instantiate(Resources::Load<Prefab>("Levels/Parts/Signpost"));
    sign->transform()->setPosition({0.6f, 0.8f, 0.3f});
    engine->Frame();
    const Bitmap still = Picture("bend_wobble_still");

    auto bump = [](GameObject* go, Vector3 normal, float speed) {
        ContactPoint point;
        point.normal = normal;
        Collision c;
        c.relativeVelocity = normal * speed;
        c.contacts = std::span<const ContactPoint>(&point, 1);
        go->GetComponent<StandardBendShaderExample>()->OnCollisionEnter(c);
    };
    bump(reeds->transform()->Find("Reed0")->gameObject(), {1, 0, 0}, 0.8f);
    bump(sign, {-1, 0, 0}, 0.6f);
    engine->RunFrames(9);  // the peak: set at the end of the ninth frame, drawn in the next
    const Bitmap peak = Picture("bend_wobble_peak");
    // The bumped reed's head and the signpost's board have moved; the reeds behind not.
    auto box = [&](Vector3 world, int half) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return std::array<int, 4>{int(s.x) - half, still.height() - 1 - int(s.y) - half, int(s.x) + half,
                                  still.height() - 1 - int(s.y) + half};
    };
    auto changed = [&](std::array<int, 4> b) { return Differing(still, peak, b[0], b[1], b[2], b[3]); };
    EXPECT_GT(changed(box(Vector3{-0.4f, 1.15f, 0}, 30)), 100);    // the bumped reed's head
    EXPECT_GT(changed(box(Vector3{0.6f, 1.62f, 0.3f}, 30)), 100);  // the signpost's top
    EXPECT_GT(changed(box(Vector3{0.15f, 1.45f, 0.2f}, 20)), 50);  // the board's corner
    EXPECT_EQ(changed(box(Vector3{-1.1f, 1.15f, 0.8f}, 12)), 0);   // the reed behind
    engine->RunFrames(18);
    const Bitmap after = Picture("bend_wobble_after");
    EXPECT_EQ(Differing(still, after, 0, 0, 540, 960), 0);
}

}  // namespace
}  // namespace tb::game
