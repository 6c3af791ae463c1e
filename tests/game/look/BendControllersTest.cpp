// The world bend controller and the wobbling decoration, on the game's modules headless
// (60 frames a second): the values they hand the bending shader, frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "LookFixture.h"
#include "game/look/CurveController.h"
#include "game/look/StandardBendShaderExample.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"

namespace tb::game {
namespace {

class BendControllersTest : public LookFixture {
protected:
    void TearDown() override {
        LookFixture::TearDown();
        Shader::ClearGlobals();
    }

    // One reed of the level decorations, standing at `at`.
    StandardBendShaderExample* Reed(Vector3 at) {
        GameObject* clump = Instantiate(Resources::Load<Prefab>("Levels/Parts/Reeds"));
        EXPECT_NE(clump, nullptr) << log.lines().back().text;
        clump->transform()->setPosition(at);
        engine->Frame();
        return clump->transform()->Find("Reed0")->GetComponent<StandardBendShaderExample>();
    }
    static Vector3 Bend(StandardBendShaderExample* s) {
        return s->thisRenderer->materials()[0]->GetVector("_BendAmount").xyz();
    }
    // A contact as the physics module reports it: one point with its normal.
    static void Bump(StandardBendShaderExample* s, Vector3 normal, Vector3 relativeVelocity) {
        ContactPoint point;
        point.normal = normal;
        Collision c;
        c.relativeVelocity = relativeVelocity;
        c.contacts = std::span<const ContactPoint>(&point, 1);
        s->OnCollisionEnter(c);
    }
};

TEST_F(BendControllersTest, TheGlobalValuesFollowTheControllerEveryFrame) {
    GameObject* go = Instantiate(MakePrefab(R"({"name": "Bend", "position": [1, 2, 3],
      "components": [{"type": "CurveController", "x": 0.5, "y": -0.01, "z": 0.25, "falloff": 4, "power": 2, "center": "Centre"}],
      "children": [{"name": "Centre", "position": [0, 0, 10]}]})"));
    engine->Frame();
    EXPECT_EQ(Shader::GetGlobalVector("_BendAmount"), Vector4(0.5f, -0.01f, 0.25f, 0));
    EXPECT_EQ(Shader::GetGlobalVector("_BendOrigin"), Vector4(1, 2, 3, 0));
    EXPECT_EQ(Shader::GetGlobalVector("_Center"), Vector4(1, 2, 13, 0));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_BendFalloff"), 4.0f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_Power"), 2.0f);

    auto* c = go->GetComponent<CurveController>();
    for (int frame = 1; frame <= 5; ++frame) {
        c->x = 0.1f * frame;
        c->power = 1.0f + frame;
        go->transform()->setPosition({0, float(frame), 0});
        engine->Frame();
        EXPECT_EQ(Shader::GetGlobalVector("_BendAmount"), Vector4(0.1f * frame, -0.01f, 0.25f, 0)) << frame;
        EXPECT_EQ(c->bendAmount, Vector3(0.1f * frame, -0.01f, 0.25f));
        EXPECT_EQ(Shader::GetGlobalVector("_BendOrigin"), Vector4(0, float(frame), 0, 0));
        EXPECT_EQ(Shader::GetGlobalVector("_Center"), Vector4(0, float(frame), 10, 0));
        EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_Power"), 1.0f + frame);
    }
    // Something else writing the values in the frame is overruled after the updates.
    Shader::SetGlobalVector("_BendAmount", Vector4::zero());
    engine->Frame();
    EXPECT_EQ(Shader::GetGlobalVector("_BendAmount"), Vector4(0.5f, -0.01f, 0.25f, 0));
}

TEST_F(BendControllersTest, ADecorationLeansFromItsOwnPlaceAsHighAsItsCapsule) {
    StandardBendShaderExample* reed = Reed({2, 1, 0});
    ASSERT_NE(reed, nullptr);
    ASSERT_NE(reed->thisCollider, nullptr);
    const std::vector<Material*> own = reed->thisRenderer->materials();
    // Its own copy: the asset, shared by every reed, has no lean of its own.
    EXPECT_FALSE(Resources::Load<Material>("Materials/Parts/ReedBend")->HasProperty("_BendHeight"));
    EXPECT_EQ(own[0]->GetVector("_BendOrigin"), Vector4(reed->transform()->position(), 0));
    EXPECT_FLOAT_EQ(own[0]->GetFloat("_BendHeight"), reed->thisCollider->height());
    EXPECT_EQ(Bend(reed), Vector3::zero());
}

// Out over 0.15 s (9 frames) with an ease-out cubic to the push, back over 0.3 s (18
// frames) with a bounce, and upright again at 0.45 s.
TEST_F(BendControllersTest, AContactWobblesOutAndBackToNoBendAfterFortyFiveHundredths) {
    StandardBendShaderExample* reed = Reed({0, 0, 0});
    Bump(reed, {0, 0, 1}, {0, 0, -4});
    const Vector3 push{0, 0, 4};
    struct Step {
        int frames;
        float share;  // of the push
    } steps[] = {
        {0, 0.0f},                 // the first step comes at once
        {3, 1.0f - 8.0f / 27.0f},  // t = 1/3: 1 + (t - 1)^3
        {9, 1.0f},                 // the peak
        {18, 1.0f - 0.765625f},    // half way back: 1 - bounce(0.5)
        {26, 1.0f - 0.98515f},     // still a little out in the last frame of the bounce
        {27, 0.0f},                // 0.45 s: upright
        {40, 0.0f},
    };
    int done = 0;
    for (const Step& s : steps) {
        engine->RunFrames(s.frames - done);
        done = s.frames;
        EXPECT_NEAR(Bend(reed).z, push.z * s.share, 2e-3f) << "after " << s.frames << " frames";
        EXPECT_EQ(Bend(reed).x, 0.0f);
    }
    EXPECT_EQ(Bend(reed), Vector3::zero());
}

// A second contact while the first still wobbles: both run, the later one writes last
// each frame, and both end upright.
TEST_F(BendControllersTest, TwoContactsOverlapAndTheLaterWritesLast) {
    StandardBendShaderExample* reed = Reed({0, 0, 0});
    Bump(reed, {1, 0, 0}, {-3, 0, 0});
    engine->RunFrames(5);
    Bump(reed, {0, 0, -1}, {0, 0, 2});
    engine->RunFrames(5);  // the second is 5 frames out: 1 + (5/9 - 1)^3 of its push
    const float t = 5.0f / 9.0f;
    EXPECT_NEAR(Bend(reed).z, -2.0f * (1.0f + (t - 1) * (t - 1) * (t - 1)), 1e-3f);
    EXPECT_EQ(Bend(reed).x, 0.0f);
    engine->RunFrames(17);  // the first has ended; the second still bounces
    EXPECT_NE(Bend(reed).z, 0.0f);
    engine->RunFrames(5);
    EXPECT_EQ(Bend(reed), Vector3::zero());
}

// A real bump: a ball thrown at the reed through the physics module.
TEST_F(BendControllersTest, ABallFlownIntoAReedMakesItLeanAway) {
    StandardBendShaderExample* reed = Reed({0, 0, 0});
    GameObject* ball = Instantiate(MakePrefab(R"({"name": "Ball", "position": [0, 0.9, -1.5],
      "components": [{"type": "SphereCollider", "radius": 0.2}, {"type": "Rigidbody", "useGravity": false}]})"));
    ball->GetComponent<Rigidbody>()->velocity = {0, 0, 6};
    float furthest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        engine->Frame();
        furthest = Mathf::Max(furthest, Bend(reed).z);
    }
    EXPECT_GT(furthest, 1.0f);  // away from the ball, along +z
    engine->RunFrames(30);
    EXPECT_EQ(Bend(reed), Vector3::zero());
}

}  // namespace
}  // namespace tb::game
