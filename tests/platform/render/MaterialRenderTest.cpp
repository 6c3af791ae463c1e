#include "RenderFixture.h"

#include "platform/render/ColorSpace.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"

namespace tb {
namespace {

using test::ByteDistance;
using test::Luminance;

class MaterialRenderTest : public test::RenderFixture {
protected:
    // A unit quad seen face on, filling the middle of the view.
    void AddQuadFacingCamera(const Material& m, float size = 4.0f) {
        frame.Add(*quad, m, TRS({0, 0, 0}, {}, {size, size, 1}));
    }
    std::unique_ptr<Mesh> quad = MeshFactory::Quad(), box = MeshFactory::Box();
    Material unlit{Shader::Find("Unlit")};
};

// Colours picked on screen must come back as picked: clear colour, unlit colour and a
// white surface under white ambient light all go through linear light and back.
TEST_F(MaterialRenderTest, ColoursComeOutAsAuthored) {
    frame.camera.background = Color::FromBytes(128, 128, 128);
    unlit.color = Color::FromBytes(200, 100, 50);
    AddQuadFacingCamera(unlit, 2.0f);
    const Bitmap picture = Render();
    EXPECT_LE(ByteDistance(picture.Average(4, 4, 20, 20), Color::FromBytes(128, 128, 128)), 1);
    EXPECT_LE(ByteDistance(At(picture, {0, 0, 0}), Color::FromBytes(200, 100, 50)), 1);

    Material lit;
    lit.color = Color::white();
    frame.Clear();
    frame.environment.ambientSky = frame.environment.ambientGround = Color::FromBytes(128, 128, 128);
    frame.environment.rimStrength = 0.0f;
    AddQuadFacingCamera(lit, 2.0f);
    EXPECT_LE(ByteDistance(At(Render(), {0, 0, 0}), Color::FromBytes(128, 128, 128)), 1);
}

// A 2 x 2 picture (red top left, green top right, blue bottom left, white bottom
// right) on a quad: it must appear upright, and tiling repeats it.
TEST_F(MaterialRenderTest, MainTextureIsUprightAndTiles) {
    Bitmap checker(2, 2);
    checker.SetPixel(0, 0, Color::red());
    checker.SetPixel(1, 0, Color::green());
    checker.SetPixel(0, 1, Color::blue());
    checker.SetPixel(1, 1, Color::white());
    const auto texture = Texture2D::FromBitmap(checker);
    texture->filterMode = FilterMode::Point;
    unlit.mainTexture = texture.get();
    AddQuadFacingCamera(unlit, 4.0f);

    Bitmap picture = Render();
    EXPECT_LE(ByteDistance(At(picture, {-1, 1, 0}), Color::red()), 2);
    EXPECT_LE(ByteDistance(At(picture, {1, 1, 0}), Color::green()), 2);
    EXPECT_LE(ByteDistance(At(picture, {-1, -1, 0}), Color::blue()), 2);
    EXPECT_LE(ByteDistance(At(picture, {1, -1, 0}), Color::white()), 2);

    // Tiling 2 and an offset of half a tile: the quarter at (-1.5, 1.5) shows blue now.
    unlit.mainTextureScale = {2, 2};
    unlit.mainTextureOffset = {0.5f, 0.0f};
    picture = Render();
    EXPECT_LE(ByteDistance(At(picture, {-1.5f, 1.5f, 0}), Color::green()), 2);
    EXPECT_LE(ByteDistance(At(picture, {-0.5f, 1.5f, 0}), Color::red()), 2);
    EXPECT_LE(ByteDistance(At(picture, {-0.5f, 0.5f, 0}), Color::blue()), 2);
}

// A black and white checker tiled small enough that each pixel covers many texels: the
// mipmaps (made on the CPU) show its mean, half the light, sRGB 188, at every spot; a
// missing level would leave the texture incomplete, and black. Mipmapping switched on
// after a first plain draw uploads the smaller levels then.
TEST_F(MaterialRenderTest, MipmappedPictureSeenSmallShowsItsMeanInLinearLight) {
    Bitmap checker(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) checker.SetPixel(x, y, (x + y) % 2 ? Color::white() : Color::black());
    const auto texture = Texture2D::FromBitmap(checker);
    texture->filterMode = FilterMode::Bilinear;
    unlit.mainTexture = texture.get();
    unlit.mainTextureScale = {32, 32};
    AddQuadFacingCamera(unlit, 4.0f);
    Render();
    texture->filterMode = FilterMode::Trilinear;
    const Bitmap picture = Render();
    for (Vector3 spot : {Vector3{0, 0, 0}, Vector3{-1.3f, 0.7f, 0}, Vector3{1.1f, -1.2f, 0}}) {
        const Color c = At(picture, spot, 0);
        EXPECT_LE(ByteDistance(c, Color::FromBytes(188, 188, 188)), 3) << c.r * 255 << " at " << spot.x << ", " << spot.y;
    }
}

TEST_F(MaterialRenderTest, EmissionLightsASurfaceInTheDark) {
    frame.camera.background = Color::black();
    frame.environment.ambientSky = frame.environment.ambientGround = Color::black();
    Material m;
    m.color = Color::FromBytes(128, 128, 128);
    m.SetColor("_EmissionColor", Color(0.5f, 0.46078432f, 0.007843138f, 0.5f));
    AddQuadFacingCamera(m);
    EXPECT_LE(ByteDistance(At(Render(), {0, 0, 0}), Color::black()), 1);  // keyword off
    m.EnableKeyword("_EMISSION");
    EXPECT_LE(ByteDistance(At(Render(), {0, 0, 0}), Color(0.5f, 0.46078432f, 0.007843138f)), 1);
}

TEST_F(MaterialRenderTest, SpotLightLightsItsConeOnly) {
    frame.camera.background = Color::black();
    frame.environment.ambientSky = frame.environment.ambientGround = Color::black();
    frame.environment.rimStrength = 0.0f;
    Material m;
    frame.Add(*quad, m, TRS({0, 0, 0}, {}, {10, 10, 1}));
    SpotLightFrame spot;
    spot.position = {0, 0, -4};
    spot.direction = Vector3::forward();
    spot.range = 10.0f;
    spot.spotAngle = 30.0f;
    spot.intensity = 2.0f;
    frame.spots.push_back(spot);
    const Bitmap picture = Render();
    // The cone meets the quad 4 away: a circle of radius about 4 * tan(15 degrees).
    EXPECT_GT(Luminance(At(picture, {0, 0, 0})), 0.5f);
    EXPECT_LT(Luminance(At(picture, {2.5f, 0, 0})), 0.02f);
    EXPECT_LT(Luminance(At(picture, {0, -2.5f, 0})), 0.02f);
}

TEST_F(MaterialRenderTest, FiveHundredBoxesOfFiveMaterialsTakeFiveDraws) {
    LookAt({0, 30, -45}, {0, 0, 0});
    frame.sun.enabled = true;
    frame.sun.shadows = LightShadows::Hard;
    std::vector<Material> materials(5);
    for (int i = 0; i < 5; ++i) materials[size_t(i)].color = Color::FromBytes(uint8_t(60 + 40 * i), 140, 200);
    for (int i = 0; i < 500; ++i)
        frame.Add(*box, materials[size_t(i % 5)], TRS({float(i % 25) - 12.0f, 0.5f, float(i / 25) - 10.0f}, {}, Vector3::one() * 0.8f));
    const Bitmap picture = Render();
    Save(picture, "boxes");
    const RenderStats& s = renderer->stats();
    EXPECT_EQ(s.batches, 5);
    EXPECT_EQ(s.instances, 500);
    EXPECT_EQ(s.shadowDrawCalls, 5);
    EXPECT_EQ(s.drawCalls, 5 + 5 + 1);  // camera, shadow, the copy into the picture
}

// Assets outlive devices: a mesh and texture drawn on one device draw again on the next.
TEST_F(MaterialRenderTest, AssetsDrawAgainOnANewDevice) {
    const auto texture = Texture2D::FromBitmap(Bitmap(2, 2, Color::FromBytes(30, 200, 90)));
    unlit.mainTexture = texture.get();
    AddQuadFacingCamera(unlit);
    EXPECT_LE(ByteDistance(At(Render(), {0, 0, 0}), Color::FromBytes(30, 200, 90)), 1);
    renderer.reset();
    device.reset();
    std::string error;
    device = GraphicsDevice::CreateOffscreen(kWidth, kHeight, &error);
    ASSERT_TRUE(device) << error;
    renderer = std::make_unique<ForwardRenderer>(*device);
    EXPECT_LE(ByteDistance(At(Render(), {0, 0, 0}), Color::FromBytes(30, 200, 90)), 1);
}

TEST_F(MaterialRenderTest, SecondCameraDrawsOnlyIntoItsRectangle) {
    frame.camera.background = Color::FromBytes(0, 0, 255);
    renderer->BeginFrame();
    renderer->RenderCamera(frame);
    // A picture-in-picture camera in the lower left quarter, clearing to red.
    RenderFrame inset;
    inset.camera.view = ViewProjection::Perspective({0, 0, -10}, {}, 60, 0.3f, 100, {0, 0, kWidth / 2, kHeight / 2});
    inset.camera.background = Color::FromBytes(255, 0, 0);
    renderer->RenderCamera(inset);
    renderer->EndFrame();
    const Bitmap picture = device->ReadPixels();
    EXPECT_LE(ByteDistance(picture.GetPixel(10, kHeight - 10), Color::red()), 1);
    EXPECT_LE(ByteDistance(picture.GetPixel(kWidth - 10, 10), Color::blue()), 1);
    EXPECT_LE(ByteDistance(picture.GetPixel(kWidth - 10, kHeight - 10), Color::blue()), 1);
}

TEST_F(MaterialRenderTest, ObjectsBehindTheCameraAreNotDrawn) {
    Material m;
    frame.Add(*box, m, TRS({0, 0, 5}));
    frame.Add(*box, m, TRS({0, 0, -20}));
    Render();
    EXPECT_EQ(renderer->stats().instances, 1);
    EXPECT_EQ(renderer->stats().culled, 1);
}

}  // namespace
}  // namespace tb
