#include "RenderFixture.h"

#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/TrailRibbon.h"

namespace tb {
namespace {

using test::ByteDistance;
using test::Luminance;

// The whole look in one picture: a gradient sky, lit boxes on a platform under a sun
// with hard shadows, a particle burst and a trail, drawn headless through EGL.
class SceneRenderTest : public test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        LookAt({0, 6, -11}, {0, 0.5f, 1});
        frame.camera.clear = ClearMode::Gradient;
        frame.camera.gradientTop = Color::FromBytes(96, 170, 245);
        frame.camera.gradientBottom = Color::FromBytes(250, 226, 190);
        frame.sun.enabled = true;
        frame.sun.shadows = LightShadows::Hard;
        frame.sun.direction = kSun;
        platformMat.color = Color::FromBytes(240, 235, 225);
        red.color = Color::FromBytes(235, 85, 75);
        teal.color = Color::FromBytes(60, 190, 180);
        frame.Add(*box, platformMat, TRS({0, -0.25f, 1}, {}, {7, 0.5f, 7}));
        frame.Add(*box, red, TRS(kTallBox, Quaternion::Euler(0, 20, 0), {1.2f, 2.4f, 1.2f}));
        frame.Add(*box, teal, TRS({1.8f, 0.5f, -0.5f}, Quaternion::Euler(0, -15, 0), Vector3::one()));
        frame.Add(*sphere, teal, TRS({1.6f, 0.6f, 2.6f}, {}, Vector3::one() * 1.2f));

        particles.blendMode = BlendMode::Transparent;
        particles.mainTexture = Texture2D::softCircle();
        burstSettings.startColor = kBurstColor;
        burstSettings.startSize = {0.25f, 0.4f};
        burst.Emit(burstSettings, 60, kBurstAt);
        for (int i = 0; i < 12; ++i) burst.Simulate(burstSettings, 1.0f / 60.0f, kBurstAt);
        const Quaternion cam = Quaternion::LookRotation(Vector3(0, 0.5f, 1) - Vector3(0, 6, -11));
        burst.AppendTo(burstSettings, frame, particles, cam * Vector3::right(), cam * Vector3::up());

        trailMat.blendMode = BlendMode::Transparent;
        trail.time = 0.7f;
        trail.startWidth = 0.35f;
        trail.startColor = Color(1, 1, 1, 0.95f);
        for (int i = 0; i <= 40; ++i) trail.Advance(TrailPoint(i / 60.0f), i / 60.0f);
        trail.AppendTo(frame, trailMat, {0, 6, -11}, 40 / 60.0f);
    }
    static Vector3 TrailPoint(float t) { return {-3.0f + t * 7.0f, 4.2f + 0.6f * Mathf::Sin(t * 7.0f), 0.5f}; }
    // On the platform's top, along the sun from the tall box's axis 1.8 up: in its shadow.
    static Vector3 ShadowPoint() {
        const Vector3 axis = kTallBox + Vector3(0, 0.6f, 0);
        return axis + kSun * (axis.y / -kSun.y);
    }
    static constexpr Vector3 kOpenPoint{-2.2f, 0.0f, -1.2f};  // lit platform, left front

    // The sun comes from the left, above and behind the camera: its shadows fall to
    // the right, towards the camera, where the camera sees them.
    static constexpr Vector3 kSun{0.8f, -1.0f, -0.3f};
    static constexpr Vector3 kTallBox{-1.2f, 1.2f, 0.6f};
    static constexpr Vector3 kBurstAt{0.9f, 3.6f, -1.5f};
    static constexpr Color kBurstColor{1.0f, 0.15f, 0.75f, 1.0f};

    std::unique_ptr<Mesh> box = MeshFactory::Box(), sphere = MeshFactory::Sphere();
    Material platformMat, red, teal;
    Material particles{Shader::Find("Particles")}, trailMat{Shader::Find("Particles")};
    ParticleSettings burstSettings;
    ParticleEmitter burst{3};
    TrailRibbon trail;
};

TEST_F(SceneRenderTest, PictureShowsSkyShadowsBurstAndTrail) {
    const Bitmap picture = Render();
    Save(picture, "scene");
    ASSERT_EQ(picture.width(), kWidth);
    ASSERT_EQ(picture.height(), kHeight);

    // The sky runs from its top colour to its bottom colour behind everything.
    EXPECT_LE(ByteDistance(picture.Average(0, 0, kWidth, 4), frame.camera.gradientTop), 3);
    EXPECT_LE(ByteDistance(picture.Average(0, kHeight - 4, kWidth, 4), frame.camera.gradientBottom), 3);

    // On the platform: sunlit in the open, darker where the tall box keeps the sun off.
    const Color open = At(picture, kOpenPoint);
    const Color shadowed = At(picture, ShadowPoint());
    EXPECT_GT(Luminance(open), Luminance(shadowed) + 0.15f) << open << " vs " << shadowed;
    // The red box's top faces the sun, its front (seen by the camera) is turned away.
    const Color top = At(picture, kTallBox + Vector3(0, 1.2f, 0));
    const Color front = At(picture, kTallBox + Quaternion::Euler(0, 20, 0) * Vector3(0, 0, -0.6f));
    EXPECT_GT(Luminance(top), Luminance(front) + 0.05f) << top << " vs " << front;
    EXPECT_GT(top.r, top.g + 0.3f);  // and both stay red

    // The burst's colour is there, around where it went off.
    const Vector3 s = frame.camera.view.WorldToScreenPoint(kBurstAt);
    int burstPixels = 0;
    for (int y = -80; y <= 80; ++y)
        for (int x = -80; x <= 80; ++x) {
            const Color c = picture.GetPixel(int(s.x) + x, kHeight - 1 - int(s.y) + y);
            burstPixels += c.r > 0.7f && c.g < 0.55f && c.b > 0.5f;
        }
    EXPECT_GT(burstPixels, 150);

    // The trail's middle is pale against the blue sky.
    const Color trailMiddle = At(picture, TrailPoint(0.4f), 1);
    EXPECT_GT(trailMiddle.r, 0.75f) << trailMiddle;
}

// Shadows need both a light that casts hard shadows and a quality preset that draws
// them; then the shadowed spot is darker than in a picture without any.
TEST_F(SceneRenderTest, ShadowsFollowTheLightAndTheQualityPreset) {
    frame.sun.shadows = LightShadows::None;
    const Color reference = At(Render(), ShadowPoint());
    struct Case {
        int quality;
        LightShadows shadows;
        bool darker;
    };
    const Case cases[] = {
        {0, LightShadows::Hard, true},
        {1, LightShadows::Hard, true},
        {2, LightShadows::Hard, false},  // Low: no shadows at all, the scene at 3/4 size
        {0, LightShadows::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "quality " << c.quality);
        QualitySettings::SetQualityLevel(c.quality);
        frame.sun.shadows = c.shadows;
        const Bitmap picture = Render();
        EXPECT_EQ(picture.width(), kWidth);
        EXPECT_EQ(picture.height(), kHeight);
        const Color spot = At(picture, ShadowPoint());
        EXPECT_EQ(renderer->stats().shadowDrawCalls > 0, c.darker);
        if (c.darker) EXPECT_GT(Luminance(reference), Luminance(spot) + 0.15f) << reference << " vs " << spot;
        else EXPECT_LE(ByteDistance(reference, spot), 5) << reference << " vs " << spot;
        if (c.quality == 2) Save(picture, "scene_low");
    }
}

}  // namespace
}  // namespace tb
