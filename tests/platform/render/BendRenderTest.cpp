// The bending shader ("Standard Bend"): at rest it draws exactly as "Standard"; the
// world bend moves its vertices by amount * d^power past the falloff, less the centre's
// move; a material of its own leans in proportion to the height over its origin; and
// the shadows it casts bend as it does. The plain shader never bends.
#include "RenderFixture.h"

#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"

namespace tb {
namespace {

class BendRenderTest : public test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        frame.environment.ambientSky = frame.environment.ambientGround = Color::white();
        red.color = plainRed.color = Color::FromBytes(250, 60, 60);
    }
    // Boxes on a platform under a sun with shadows: enough of the lit shader to see any
    // difference in light, shadow or placement.
    void Stage(const Material& m) {
        frame.Clear();
        frame.camera.clear = ClearMode::Gradient;
        frame.camera.gradientTop = Color::FromBytes(96, 170, 245);
        frame.camera.gradientBottom = Color::FromBytes(250, 226, 190);
        frame.sun.enabled = true;
        frame.sun.shadows = LightShadows::Hard;
        frame.sun.direction = Vector3(0.4f, -1.0f, 0.5f).normalized();
        frame.environment.ambientSky = Color::FromBytes(120, 140, 170);
        frame.environment.ambientGround = Color::FromBytes(90, 80, 70);
        frame.Add(*box, m, TRS({0, -0.25f, 1}, {}, {7, 0.5f, 7}));
        frame.Add(*box, m, TRS({-1, 1.2f, 1}, Quaternion::Euler(0, 20, 0), {1.2f, 2.4f, 1.2f}));
        frame.Add(*sphere, m, TRS({1.6f, 0.6f, 2.6f}, {}, Vector3::one() * 1.2f));
    }
    bool RedAt(const Bitmap& b, Vector3 p) const { return At(b, p).r > 0.6f && At(b, p).g < 0.5f; }

    std::unique_ptr<Mesh> box = MeshFactory::Box(), sphere = MeshFactory::Sphere();
    const Shader* bend = Shader::Find("Standard Bend");
    Material red{bend}, plainRed;
};

TEST_F(BendRenderTest, AtZeroBendTheBendingShaderDrawsPixelForPixelAsThePlainOne) {
    ASSERT_NE(bend, nullptr);
    LookAt({2, 5, -8}, {0, 0.5f, 1});
    Stage(plainRed);
    const Bitmap plain = Render();
    Save(plain, "bend_zero_plain");
    // No bend values at all, the world's values with no amount, and a material that
    // leans on its own at rest.
    Stage(red);
    const Bitmap unset = Render();
    Shader::SetGlobalVector("_BendAmount", Vector4::zero());
    Shader::SetGlobalVector("_BendOrigin", Vector4(0, 0, -10, 0));
    Shader::SetGlobalFloat("_Power", 2.0f);
    const Bitmap globalZero = Render();
    Material leaning{red};
    leaning.SetVector("_BendOrigin", Vector4(0, 0, 0, 0));
    leaning.SetFloat("_BendHeight", 2.0f);
    Stage(leaning);
    const Bitmap leaningAtRest = Render();
    Save(leaningAtRest, "bend_zero_bending");
    for (const Bitmap* b : {&unset, &globalZero, &leaningAtRest}) {
        ASSERT_EQ(b->width(), plain.width());
        int differing = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) differing += b->GetPixel(x, y) != plain.GetPixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

// The box 16 from the origin, 6 past the falloff, with power 2 and -0.05 a unit: it drops
// by 0.05 * 6^2 = 1.8 and the centre, 2 from the origin, within the falloff, stays. The
// plain shader, given the same values, leaves it where it is.
TEST_F(BendRenderTest, TheWorldBendMovesAVertexWhereTheFormulaSays) {
    LookAt({0, 0, -10}, {0, 0, 0});
    Shader::SetGlobalVector("_BendAmount", Vector4(0, -0.05f, 0, 0));
    Shader::SetGlobalVector("_BendOrigin", Vector4(0, 0, -10, 0));
    Shader::SetGlobalVector("_Center", Vector4(0, 0, -8, 0));
    Shader::SetGlobalFloat("_BendFalloff", 10.0f);
    Shader::SetGlobalFloat("_Power", 2.0f);
    // A box 0.2 across, its near face's middle 16 from the origin.
    frame.Add(*box, red, TRS({0, 0, 6.1f}, {}, Vector3::one() * 0.2f));
    Bitmap picture = Render();
    EXPECT_FALSE(RedAt(picture, {0, 0, 6}));
    EXPECT_TRUE(RedAt(picture, {0, -1.8f, 6}));
    frame.Clear();
    frame.Add(*box, plainRed, TRS({0, 0, 6.1f}, {}, Vector3::one() * 0.2f));
    picture = Render();
    EXPECT_TRUE(RedAt(picture, {0, 0, 6}));
    EXPECT_FALSE(RedAt(picture, {0, -1.8f, 6}));
}

// A post 4 high standing on its origin, leaning 1.2 to the right: the top moves by the
// whole amount, the middle by half, the base not at all. The world's bend does not reach
// a material that leans on its own.
TEST_F(BendRenderTest, AMaterialOfItsOwnLeansInProportionToTheHeight) {
    LookAt({0, 2, -10}, {0, 2, 0});
    Shader::SetGlobalVector("_BendAmount", Vector4(0, -5, 0, 0));
    Material post{red};
    post.SetVector("_BendOrigin", Vector4(0, 0, 0, 0));
    post.SetFloat("_BendHeight", 4.0f);
    post.SetVector("_BendAmount", Vector4(1.2f, 0, 0, 0));
    frame.Add(*box, post, TRS({0, 2, 0}, {}, {0.2f, 4, 0.2f}));
    const Bitmap picture = Render();
    Save(picture, "bend_lean");
    EXPECT_TRUE(RedAt(picture, {0.0f, 0.1f, -0.1f}));
    EXPECT_TRUE(RedAt(picture, {0.6f, 2.0f, -0.1f}));
    EXPECT_FALSE(RedAt(picture, {0.0f, 2.0f, -0.1f}));
    EXPECT_TRUE(RedAt(picture, {1.2f * 3.8f / 4.0f, 3.8f, -0.1f}));
    EXPECT_FALSE(RedAt(picture, {0.0f, 3.8f, -0.1f}));
}

// The sun straight above a post that leans 2 to the right: its shadow on the ground
// leans with it.
TEST_F(BendRenderTest, ShadowsBendWithTheObjects) {
    LookAt({0, 8, -6}, {0, 0, 0});
    frame.sun.enabled = true;
    frame.sun.shadows = LightShadows::Hard;
    frame.sun.direction = Vector3(0.0f, -1.0f, 0.001f).normalized();
    frame.sun.shadowStrength = 1.0f;
    frame.environment.ambientSky = frame.environment.ambientGround = Color::FromBytes(60, 60, 60);
    Material ground;
    ground.color = Color::white();
    Material post{bend};
    post.color = Color::FromBytes(60, 60, 200);
    post.SetVector("_BendOrigin", Vector4(0, 0, 0, 0));
    post.SetFloat("_BendHeight", 3.0f);
    frame.Add(*box, ground, TRS({0, -0.1f, 0}, {}, {10, 0.2f, 10}));
    frame.Add(*box, post, TRS({0, 1.5f, 0}, {}, {0.6f, 3, 0.6f}));
    const Vector3 underTheTop{2.0f, 0.0f, 0.0f};
    const Bitmap upright = Render();
    post.SetVector("_BendAmount", Vector4(2, 0, 0, 0));
    const Bitmap leaning = Render();
    Save(leaning, "bend_shadow");
    // Upright, the post's shadow is a square under it; leaning, it is a band towards the
    // right whose far end lies under the top.
    EXPECT_GT(test::Luminance(At(upright, underTheTop)), 0.5f);
    EXPECT_LT(test::Luminance(At(leaning, underTheTop)), test::Luminance(At(upright, underTheTop)) - 0.2f);
}

}  // namespace
}  // namespace tb
