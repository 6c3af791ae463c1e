/*
 * Runs the rendering components inside a headless engine, from JSON templates and asset files to
 * finished pixels. The fixture writes small materials, a picture and a mesh into a temporary
 * folder, starts the engine on it and adds the render module; tests then build objects from JSON,
 * step frames and look at the components, at a RenderFrame built by hand, or at a screenshot.
 * Asset files must exist before they are loaded, and objects must be placed before the frame that
 * is to see them. Screen size, quality level and loaded resources are shared by the whole process,
 * so they are put back afterwards.
 */
#include <gtest/gtest.h>

#include "support/Pictures.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/GeometryUtility.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/SystemInfo.h"
#include "platform/render/TrailRenderer.h"
#include "RenderFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tb {
namespace {

using test::ByteDistance;
using test::Luminance;

// The engine as the game runs it headless, with the render module and an assets
// folder holding material files, a picture and a mesh.
class RenderComponents : public testing::Test {
protected:
    void SetUp() override {
        const auto& a = assets.path();
        std::filesystem::create_directories(a / "Materials");
        std::filesystem::create_directories(a / "Textures");
        std::filesystem::create_directories(a / "Meshes");
        std::ofstream(a / "Materials" / "Ground.json") << R"({"type": "Material", "color": "#F0EBE1"})";
        std::ofstream(a / "Materials" / "Red.json") << R"({"type": "Material", "color": [0.92, 0.33, 0.29, 1]})";
        // Bark sets each field the loader test reads back, and names its picture without an
        // extension; the file written below is Bark.png.
        std::ofstream(a / "Materials" / "Bark.json") << R"({"type": "Material", "shader": "Unlit",
            "mainTexture": "Textures/Bark", "mainTextureScale": [2, 3], "emission": true,
            "emissionColor": "#204060", "blendMode": "Transparent"})";
        // No shader has this name, so loading Toon has to fail; the loader test relies on that.
        std::ofstream(a / "Materials" / "Toon.json") << R"({"type": "Material", "shader": "Custom/Toon"})";
        Bitmap(4, 4, Color::FromBytes(120, 80, 40)).WritePng(a / "Textures" / "Bark.png");
        std::ofstream(a / "Meshes" / "Tri.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
        EngineOptions o;
        o.headless = true;
        o.assetsPath = a;
        o.dataPath = data.path();
        o.syncStoreWrites = false;
        engine = std::make_unique<Engine>(o);
        // The engine takes ownership of the module, and the fixture keeps a plain pointer to read
        // its device, frame count and statistics.
        module = static_cast<RenderModule*>(engine->AddModule(std::make_unique<RenderModule>(true)));
    }
    // Order matters: the engine goes first, taking its scene objects with it, and the resources
    // those objects point at are unloaded after. The quality level is static, so it is set back to
    // 0 for the next test.
    void TearDown() override {
        engine.reset();
        Resources::UnloadAll();
        QualitySettings::SetQualityLevel(0);
    }
    // The prefab is stored in the fixture before it is instantiated, so it outlives the objects
    // made from it. Tests check the result for null and print the last log line, which tells why a
    // template was refused.
    GameObject* Build(const std::string& json) {
        prefabs.push_back(std::make_unique<Prefab>(nlohmann::json::parse(json), "test-template.json"));
        return Instantiate(prefabs.back().get());
    }
    Bitmap Screenshot(const std::string& name) {
        return test::CaptureFrame(*engine, data.path(), name);
    }
    // Averages a square of 2r + 1 pixels around a world point. Screen y counts from the bottom and
    // bitmap rows from the top, hence the flip: with height 960 and s.y 700 the centre row is 959
    // - 700 = 259, and r = 2 reads rows 257 to 261.
    Color At(const Bitmap& b, const Camera& cam, Vector3 world, int r = 2) {
        const Vector3 s = cam.WorldToScreenPoint(world);
        return b.Average(int(s.x) - r, b.height() - 1 - int(s.y) - r, 2 * r + 1, 2 * r + 1);
    }

    test::LogCapture log;
    test::TempDir assets, data;
    std::unique_ptr<Engine> engine;
    // Valid only while the engine lives; TearDown destroys the module together with it.
    RenderModule* module = nullptr;
    std::vector<std::unique_ptr<Prefab>> prefabs;
};

TEST_F(RenderComponents, HeadlessFramesDrawOnlyWhenAScreenshotIsAsked) {
    Build(R"({"name": "Cam", "tag": "MainCamera", "components": [
        {"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#336699"}]})");
    engine->RunFrames(5);
    // The device is made lazily, so five frames without a screenshot must leave it null. An eager
    // start would make headless runs need a graphics driver.
    EXPECT_EQ(module->device(), nullptr);  // no GL at all so far
    EXPECT_EQ(module->framesDrawn(), 0);
    EXPECT_EQ(SystemInfo::graphicsDeviceType(), GraphicsDeviceType::Null);

    const Bitmap picture = Screenshot("solid");
    EXPECT_EQ(picture.width(), Screen::width());
    EXPECT_EQ(picture.height(), Screen::height());
    EXPECT_LE(ByteDistance(picture.GetPixel(10, 10), Color::FromBytes(0x33, 0x66, 0x99)), 1);
    // The request is used up by the frame that serves it. Were it left pending, the three frames
    // below would draw too and the count would pass 1.
    EXPECT_TRUE(engine->pendingScreenshot().empty());
    engine->RunFrames(3);
    EXPECT_EQ(module->framesDrawn(), 1);
}

// The look of a level built from templates: a camera, a sun with hard shadows, boxes
// with material files, a burst from a particle system and a moving trail.
TEST_F(RenderComponents, TemplateSceneDrawsThroughTheComponents) {
    GameObject* root = Build(R"({"name": "Level", "children": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 6, -11], "rotation": [25, 0, 0],
       "components": [{"type": "Camera", "clearFlags": "Gradient",
                       "gradientTop": "#60AAF5", "gradientBottom": "#FAE2BE"}]},
      {"name": "Directional Light", "rotation": [50, 38.66, 0],
       "components": [{"type": "Light", "lightType": "Directional", "shadows": "Hard"}]},
      {"name": "Platform", "position": [0, -0.25, 1], "scale": [7, 0.5, 7],
       "components": [{"type": "MeshFilter", "primitive": "Cube"},
                      {"type": "MeshRenderer", "materials": ["Materials/Ground"]}]},
      {"name": "Tower", "position": [-1.2, 1.2, 0.6], "scale": [1.2, 2.4, 1.2],
       "components": [{"type": "MeshFilter", "primitive": "Cube"},
                      {"type": "MeshRenderer", "materials": ["Materials/Red"]}]},
      {"name": "Burst", "position": [0.9, 3.6, -1.5],
       "components": [{"type": "ParticleSystem", "startColor": "#FF26BF", "startSize": {"min": 0.25, "max": 0.4},
                       "startLifetime": 1}]},
      {"name": "Bird", "position": [-3, 4.2, 0.5],
       "components": [{"type": "TrailRenderer", "time": 0.7, "startWidth": 0.35, "startColor": [1, 1, 1, 0.95]}]}
    ]})");
    ASSERT_NE(root, nullptr) << log.lines().back().text;
    Transform* bird = root->transform()->Find("Bird");
    // The burst goes off before the 31 frames of flight, a little over half a second at 60 frames
    // a second, so its one-second lifetime has not run out when the picture is taken.
    root->transform()->Find("Burst")->gameObject()->GetComponent<ParticleSystem>()->Emit(60);
    for (int i = 0; i <= 30; ++i) {
        // The bird moves before each frame so that the trail picks up the new place. It goes from
        // x = -3 to x = 1.5 in steps of 0.15, on a sine that keeps it within 0.5 of y = 4.2.
        bird->setPosition({-3.0f + i * 0.15f, 4.2f + 0.5f * Mathf::Sin(i * 0.15f), 0.5f});
        engine->Frame();
    }
    const Bitmap picture = Screenshot("components");
    const Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);

    // Bitmap rows start at the top, so rows 0 to 3 hold the gradient's top colour and the last
    // four its bottom colour.
    EXPECT_LE(ByteDistance(picture.Average(0, 0, picture.width(), 4), cam->gradientTop), 3);
    EXPECT_LE(ByteDistance(picture.Average(0, picture.height() - 4, picture.width(), 4), cam->gradientBottom), 3);
    // The sun's forward: Euler(50, 38.66, 0) points down and to +x, +z.
    const Vector3 sun = Quaternion::Euler(50, 38.66f, 0) * Vector3::forward();
    // A point on the tower's vertical axis, 1.8 above the platform, whose top lies at y = -0.25 +
    // 0.25 = 0. The tower is 2.4 high, so the point is inside it and surely blocks the sun.
    const Vector3 axis(-1.2f, 1.8f, 0.6f);
    // Follows the sunlight from that point down to y = 0. The sun is about (0.40, -0.77, 0.50), so
    // the factor is 1.8 / 0.77, about 2.35, and the spot lands near (-0.26, 0, 1.78): on the
    // platform, clear of the tower's own footprint.
    const Vector3 shadowSpot = axis + sun * (axis.y / -sun.y);
    // The open spot lies on the side the light comes from, where the tower's shadow cannot fall;
    // both spots share the Ground material, so only the light differs.
    const Color shadowed = At(picture, *cam, shadowSpot), open = At(picture, *cam, {-2.2f, 0, -1.2f});
    EXPECT_GT(Luminance(open), Luminance(shadowed) + 0.12f) << open << " vs " << shadowed;
    int burst = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Color c = picture.GetPixel(x, y);
            // Picks out the pink of the burst, #FF26BF or about (1, 0.15, 0.75). The tower's
            // authored red has too little blue (0.29), while the platform and both ends of the sky
            // gradient have too much green (0.67 and up).
            burst += c.r > 0.7f && c.g < 0.55f && c.b > 0.5f;
        }
    EXPECT_GT(burst, 150);
    // The flight runs towards +x, so 0.3 to the left is where the bird was two steps earlier, and
    // the nearly opaque white trail should cover it.
    EXPECT_GT(At(picture, *cam, bird->position() - Vector3(0.3f, 0, 0), 1).r, 0.75f);  // just behind the bird
    EXPECT_GE(module->stats().batches, 2);
}

TEST_F(RenderComponents, MaterialFilesNameShadersTexturesAndModes) {
    const Material* bark = Resources::Load<Material>("Materials/Bark");
    ASSERT_NE(bark, nullptr) << log.lines().back().text;
    EXPECT_EQ(bark->shader, Shader::Find("Unlit"));
    ASSERT_NE(bark->mainTexture, nullptr);
    EXPECT_EQ(bark->mainTexture->width(), 4);
    EXPECT_EQ(bark->mainTextureScale, Vector2(2, 3));
    EXPECT_TRUE(bark->emissionEnabled);
    EXPECT_EQ(bark->emissionColor, Color::FromBytes(0x20, 0x40, 0x60));
    EXPECT_EQ(bark->blendMode, BlendMode::Transparent);
    // The file is there and parses, but its shader is unknown: the load gives null instead of a
    // material with a substitute shader, and the log names both the file and the shader.
    EXPECT_EQ(Resources::Load<Material>("Materials/Toon"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Toon.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Custom/Toon"));

    GameObject* tri = Build(R"({"name": "Tri", "components": [{"type": "MeshFilter", "mesh": "Meshes/Tri"},
                                                            {"type": "MeshRenderer", "materials": ["Materials/Red"]}]})");
    ASSERT_NE(tri, nullptr) << log.lines().back().text;
    const MeshFilter* filter = tri->GetComponent<MeshFilter>();
    ASSERT_NE(filter->mesh, nullptr);
    EXPECT_EQ(filter->sharedMesh()->indexCount(), 3);
    // Bounds come from the mesh file through the filter: the triangle spans one unit in x, and an
    // import that mirrors x leaves that size unchanged.
    EXPECT_NEAR(tri->GetComponent<MeshRenderer>()->bounds().size().x, 1.0f, 1e-5f);
}

// Asking for material() puts a private copy in the renderer's slot, so sharedMaterial() returns
// that copy from then on. The material loaded from the file, which other renderers may use, keeps
// its colour.
TEST_F(RenderComponents, OwnMaterialCopiesLeaveTheSharedOneAlone) {
    GameObject* a = Build(R"({"name": "A", "components": [{"type": "MeshFilter", "primitive": "Sphere"},
                                                          {"type": "MeshRenderer", "materials": ["Materials/Red"]}]})");
    MeshRenderer* r = a->GetComponent<MeshRenderer>();
    Material* shared = r->sharedMaterial();
    Material* own = r->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(r->material(), own);  // made once
    own->color = Color::blue();
    EXPECT_NE(shared->color, Color::blue());
    EXPECT_EQ(r->sharedMaterial(), own);

    // A copy of the live object gets copies of its own, which outlive the original.
    GameObject* b = Instantiate(a);
    MeshRenderer* copy = b->GetComponent<MeshRenderer>();
    EXPECT_NE(copy->sharedMaterial(), own);
    EXPECT_EQ(copy->sharedMaterial()->color, Color::blue());
    Object::Destroy(a);
    // Destroy is followed by a frame so that the removal is carried out before the copy is read; a
    // clone still pointing at the original's material would now read freed memory.
    engine->Frame();
    EXPECT_EQ(copy->material()->color, Color::blue());
}

TEST_F(RenderComponents, MainCameraConvertsAgainstTheScreen) {
    // The untagged camera comes first and has the greater depth, so picking Main proves that the
    // tag decides, not the order or the depth.
    GameObject* cams = Build(R"({"name": "Cams", "children": [
        {"name": "Other", "components": [{"type": "Camera", "depth": 1}]},
        {"name": "Main", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]}]})");
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->gameObject()->name(), "Main");
    const Vector3 v = main->WorldToViewportPoint({0, 0, 5});
    EXPECT_NEAR(v.x, 0.5f, 1e-4f);
    EXPECT_NEAR(v.y, 0.5f, 1e-4f);
    // Viewport z is the distance in front of the camera in world units: from z = -10 to z = 5 is
    // 15.
    EXPECT_NEAR(v.z, 15.0f, 1e-3f);
    const Vector3 s = main->WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(s.x, Screen::width() * 0.5f, 0.01f);
    EXPECT_NEAR(main->aspect(), 540.0f / 960.0f, 1e-4f);
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(GeometryUtility::CalculateFrustumPlanes(*main), Bounds({0, 0, 5}, Vector3::one())));
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(GeometryUtility::CalculateFrustumPlanes(*main), Bounds({0, 0, -20}, Vector3::one())));
    main->rect = Rect(0, 0.5f, 1, 0.5f);
    // The rectangle is in fractions of the screen with y from the bottom, so on 540 x 960 the
    // upper half starts at pixel 480 and is 480 high.
    EXPECT_EQ(main->pixelRect(), (PixelRect{0, 480, 540, 480}));
    main->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    (void)cams;
}

// The camera keeps its lens between asks; every change of what the lens is made of must
// reach the next ask, which must give what a lens made afresh gives, to the bit.
TEST_F(RenderComponents, ACameraFollowsEveryChangeOfItsLensAndPlace) {
    Build(R"({"name": "Main", "tag": "MainCamera", "position": [1, 2, -10], "components": [{"type": "Camera"}]})");
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const int width = Screen::width(), height = Screen::height();
    // The changes add up, since each case starts from the camera the last one left. So the order
    // counts: the field of view is tried while the camera is still in perspective, and the
    // orthographic size after the switch, when each really shapes the lens.
    struct Case {
        const char* name;
        std::function<void(Camera&)> change;
    } cases[] = {
        {"field of view", [](Camera& c) { c.fieldOfView = 35.0f; }},
        {"near plane", [](Camera& c) { c.nearClipPlane = 0.05f; }},
        {"far plane", [](Camera& c) { c.farClipPlane = 80.0f; }},
        {"rectangle", [](Camera& c) { c.rect = Rect(0.25f, 0, 0.5f, 1); }},
        {"screen size", [](Camera&) { Screen::SetSize(800, 600); }},
        {"orthographic", [](Camera& c) { c.orthographic = true; }},
        {"orthographic size", [](Camera& c) { c.orthographicSize = 2.5f; }},
        {"place", [](Camera& c) { c.transform()->SetPositionAndRotation({3, 4, 5}, Quaternion::Euler(10, 20, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)cam->viewProjection();
        // The call above makes the camera keep a lens for the old values. Without it the change
        // might meet no kept lens, and a stale one would go unnoticed.
        c.change(*cam);
        const ViewProjection got = cam->viewProjection();
        const Vector3 p = cam->transform()->position();
        const Quaternion q = cam->transform()->rotation();
        const float w = float(Screen::width()), h = float(Screen::height());
        // The expected pixels, worked out apart from the camera's own code with each edge and size
        // rounded to the nearest. Rect(0.25, 0, 0.5, 1) gives 135, 0, 270, 960 on a 540 x 960
        // screen and 200, 0, 400, 600 once it is 800 x 600.
        const PixelRect r{int(std::lround(cam->rect.xMin() * w)), int(std::lround(cam->rect.yMin() * h)),
                          int(std::lround(cam->rect.width * w)), int(std::lround(cam->rect.height * h))};
        const ViewProjection fresh =
            cam->orthographic
                ? ViewProjection::Orthographic(p, q, cam->orthographicSize, cam->nearClipPlane, cam->farClipPlane, r)
                : ViewProjection::Perspective(p, q, cam->fieldOfView, cam->nearClipPlane, cam->farClipPlane, r);
        EXPECT_EQ(got.pixelRect, fresh.pixelRect);
        EXPECT_EQ(cam->pixelRect(), fresh.pixelRect);
        // Bytes are compared because == on floats would let 0 and -0 pass as equal.
        EXPECT_EQ(std::memcmp(&got.projection, &fresh.projection, sizeof fresh.projection), 0);
        EXPECT_EQ(std::memcmp(&got.worldToCamera, &fresh.worldToCamera, sizeof fresh.worldToCamera), 0);
        EXPECT_EQ(got.nearClip, cam->nearClipPlane);
        EXPECT_EQ(got.farClip, cam->farClipPlane);
    }
    // The size is static and would otherwise stay at 800 x 600 for later tests, which count on 540
    // x 960.
    Screen::SetSize(width, height);
}

TEST_F(RenderComponents, FrameHoldsWhatTheCameraDrawsAndNothingElse) {
    // The mask 4294967263 is all 32 bits less 32, the bit of layer 5, so the cube on that layer
    // must be left out. Sun and Moon name no light type and count as directional; the brighter Sun
    // comes first, which lets its 1.5 show which one was taken.
    GameObject* root = Build(R"({"name": "Root", "children": [
      {"name": "Cam", "components": [{"type": "Camera", "cullingMask": 4294967263}]},
      {"name": "Sun", "components": [{"type": "Light", "intensity": 1.5}]},
      {"name": "Moon", "components": [{"type": "Light"}]},
      {"name": "Drawn", "position": [0, 0, 5], "components": [{"type": "MeshFilter", "primitive": "Cube"},
          {"type": "MeshRenderer", "materials": ["Materials/Red", "Materials/Ground"]}]},
      {"name": "OnLayer5", "layer": 5, "position": [0, 0, 5], "components": [{"type": "MeshFilter", "primitive": "Cube"},
          {"type": "MeshRenderer", "materials": ["Materials/Red"]}]},
      {"name": "Hidden", "active": false, "components": [{"type": "MeshFilter", "primitive": "Cube"},
          {"type": "MeshRenderer", "materials": ["Materials/Red"]}]},
      {"name": "Sparks", "components": [{"type": "ParticleSystem"}]}
    ]})");
    ASSERT_NE(root, nullptr) << log.lines().back().text;
    // Five spot lights, one more than the frame takes, so the count of 4 below shows the limit at
    // work.
    for (int i = 0; i < 5; ++i) {
        GameObject* spot = GameObject::Create("Spot", root->transform());
        spot->AddComponent<Light>()->lightType = LightType::Spot;
    }
    const Camera* cam = root->transform()->Find("Cam")->gameObject()->GetComponent<Camera>();
    RenderFrame frame;
    FrameBuilder::Build(*cam, 0.0f, frame);
    ASSERT_EQ(frame.items.size(), 2u);  // both materials of "Drawn", nothing of the others
    EXPECT_EQ(frame.items[1].subMesh, 0);  // a second material on a one-part mesh draws it again
    EXPECT_TRUE(frame.sun.enabled);
    EXPECT_FLOAT_EQ(frame.sun.intensity, 1.5f);  // the first directional light
    EXPECT_EQ(frame.spots.size(), 4u);
    EXPECT_TRUE(frame.dynamicDraws.empty());  // no particles yet
    root->transform()->Find("Sparks")->gameObject()->GetComponent<ParticleSystem>()->Emit(5);
    // The same frame is filled again, so Build has to clear what the last call left; otherwise the
    // items would still be there after the renderer is switched off below. The five particles make
    // one dynamic draw together.
    FrameBuilder::Build(*cam, 0.0f, frame);
    EXPECT_EQ(frame.dynamicDraws.size(), 1u);
    root->transform()->Find("Drawn")->gameObject()->GetComponent<MeshRenderer>()->setEnabled(false);
    FrameBuilder::Build(*cam, 0.0f, frame);
    EXPECT_TRUE(frame.items.empty());
}

// No speed, radius or drag: the twelve particles start exactly at (3, 5, 0) and only gravity moves
// them. That makes x a strict test of world space, since particles tied to the system would jump
// to x = 0 with it.
TEST_F(RenderComponents, ParticlesLiveInTheWorldAndDieWithTheirSystem) {
    GameObject* go = Build(R"({"name": "Fx", "position": [3, 5, 0], "components": [
        {"type": "ParticleSystem", "playOnAwake": true, "burstCount": 12, "startLifetime": 2,
         "startSpeed": 0, "shapeRadius": 0, "drag": 0}]})");
    ASSERT_NE(go, nullptr) << log.lines().back().text;
    ParticleSystem* ps = go->GetComponent<ParticleSystem>();
    // The burst is out as soon as the object is built, before any frame has run.
    EXPECT_EQ(ps->particleCount(), 12);
    go->transform()->setPosition({0, 0, 0});  // moving the system leaves the particles where they are
    engine->RunFrames(30);
    // The lifetime of 2 seconds outlasts the 30 frames, so there are still particles to look at,
    // and each must have dropped more than 1 unit from y = 5.
    for (const auto& p : ps->emitter().particles()) {
        EXPECT_NEAR(p.position.x, 3.0f, 1e-4f);
        EXPECT_LT(p.position.y, 4.0f);  // half a second of gravity
    }
    go->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(RenderComponents, TrailFollowsItsObjectAndShortensWithItsTime) {
    GameObject* go = Build(R"({"name": "Bird", "components": [{"type": "TrailRenderer", "time": 0.4}]})");
    ASSERT_NE(go, nullptr) << log.lines().back().text;
    TrailRenderer* trail = go->GetComponent<TrailRenderer>();
    for (int i = 0; i < 20; ++i) {
        go->transform()->setPosition({i * 0.3f, 0, 0});
        engine->Frame();
    }
    const int flying = trail->pointCount();
    // At 60 frames a second a time of 0.4 keeps about 24 frames of points, so none of these 20 has
    // aged out yet; 15 leaves some slack.
    EXPECT_GE(flying, 15);
    trail->time = 0.1f;  // the bird clings: a short trail
    go->transform()->setPosition({6.3f, 0, 0});
    engine->Frame();
    // The shorter time applies to points already laid: 0.1 second is about 6 frames, so the older
    // ones go within this single frame.
    EXPECT_LE(trail->pointCount(), 8);
    trail->setEnabled(false);
    const int frozen = trail->pointCount();
    go->transform()->setPosition({9, 0, 0});
    engine->Frame();
    // A disabled trail neither adds a point for the jump to x = 9 nor drops old ones, so the count
    // stands still.
    EXPECT_EQ(trail->pointCount(), frozen);
}

}  // namespace
}  // namespace tb
