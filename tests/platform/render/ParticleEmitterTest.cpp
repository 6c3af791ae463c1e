#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/TrailRibbon.h"

namespace tb {
namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(ParticleEmitter, EmitsAtItsPlaceAndDiesAfterItsLifetime) {
    ParticleEmitter e;
    e.settings.startLifetime = {0.5f, 0.5f};
    e.settings.shapeRadius = 0.0f;
    e.Emit(12, {1, 2, 3});
    ASSERT_EQ(e.particleCount(), 12);
    for (const auto& p : e.particles()) EXPECT_EQ(p.position, Vector3(1, 2, 3));
    for (int i = 0; i < 29; ++i) e.Simulate(kDt, {});
    EXPECT_EQ(e.particleCount(), 12);
    e.Simulate(2 * kDt, {});
    EXPECT_EQ(e.particleCount(), 0);
    EXPECT_FALSE(e.alive());
}

TEST(ParticleEmitter, NeverHoldsMoreThanItsMaximum) {
    ParticleEmitter e;
    e.settings.maxParticles = 20;
    e.Emit(15, {});
    e.Emit(15, {});
    EXPECT_EQ(e.particleCount(), 20);
}

TEST(ParticleEmitter, GravityPullsTheBurstDown) {
    ParticleEmitter e;
    e.settings.startSpeed = 0.0f;
    e.settings.drag = 0.0f;
    e.settings.startLifetime = 5.0f;
    e.Emit(5, {0, 10, 0});
    for (int i = 0; i < 60; ++i) e.Simulate(kDt, {});
    // Semi-implicit Euler over one second: close to g / 2.
    for (const auto& p : e.particles()) EXPECT_NEAR(p.position.y, 10.0f - 9.81f * 0.5f, 0.1f);
}

TEST(ParticleEmitter, ConeShapeSendsParticlesAlongItsForward) {
    ParticleEmitter e;
    e.settings.shape = EmitShape::Cone;
    e.settings.coneAngle = 10.0f;
    e.Emit(50, {}, Quaternion::Euler(0, 90, 0));  // forward is +x
    for (const auto& p : e.particles())
        EXPECT_LT(Vector3::Angle(p.velocity, Vector3::right()), 10.01f);
}

TEST(ParticleEmitter, SameSeedSameBurst) {
    ParticleEmitter a(42), b(42), c(43);
    a.Emit(8, {}), b.Emit(8, {}), c.Emit(8, {});
    EXPECT_EQ(a.particles()[7].velocity, b.particles()[7].velocity);
    EXPECT_NE(a.particles()[7].velocity, c.particles()[7].velocity);
}

TEST(ParticleEmitter, PlayEmitsItsBurstAndTheRateUntilTheDurationEnds) {
    ParticleEmitter e;
    e.settings.burstCount = 10;
    e.settings.rateOverTime = 60.0f;
    e.settings.duration = 0.5f;
    e.settings.startLifetime = 10.0f;
    e.Play();
    EXPECT_EQ(e.particleCount(), 10);
    for (int i = 0; i < 60; ++i) e.Simulate(kDt, {});
    EXPECT_FALSE(e.isPlaying());
    EXPECT_NEAR(e.particleCount(), 10 + 30, 1);
}

TEST(ParticleEmitter, QuadsCarryTheStartColourTimesColourOverLife) {
    ParticleEmitter e;
    e.settings.startColor = Color(1, 0, 0, 1);
    e.settings.colorOverLifetime = ColorGradient::Constant(Color(1, 1, 1, 0.5f));
    e.Emit(3, {});
    RenderFrame frame;
    Material m(Shader::Find("Particles"));
    e.AppendTo(frame, m, Vector3::right(), Vector3::up());
    ASSERT_EQ(frame.dynamicDraws.size(), 1u);
    EXPECT_EQ(frame.dynamicDraws[0].indexCount, 18u);
    EXPECT_EQ(frame.dynamicVertices.size(), 12u);
    EXPECT_FLOAT_EQ(frame.dynamicVertices[0].color[0], 1.0f);
    EXPECT_FLOAT_EQ(frame.dynamicVertices[0].color[1], 0.0f);
    EXPECT_FLOAT_EQ(frame.dynamicVertices[0].color[3], 0.5f);
}

TEST(TrailRibbon, LaysPointsAsItMovesAndDropsThemAfterItsTime) {
    TrailRibbon trail;
    trail.time = 0.5f;
    trail.minVertexDistance = 0.1f;
    float now = 0.0f;
    for (int i = 0; i < 30; ++i, now += kDt) trail.Update({i * 0.2f, 0, 0}, now);  // 12 units/s
    EXPECT_GE(trail.pointCount(), 28);
    // It stops: the laid points fade out after half a second, the head stays.
    for (int i = 0; i < 40; ++i, now += kDt) trail.Update({6, 0, 0}, now);
    EXPECT_LE(trail.pointCount(), 2);
}

TEST(TrailRibbon, ShorterTimeShortensTheTrailAtOnce) {
    TrailRibbon trail;
    trail.time = 0.4f;
    float now = 0.0f;
    for (int i = 0; i < 20; ++i, now += kDt) trail.Update({i * 0.2f, 0, 0}, now);
    const int longTrail = trail.pointCount();
    trail.time = 0.1f;  // the bird clings again
    trail.Update({4, 0, 0}, now);
    EXPECT_LT(trail.pointCount(), longTrail / 2);
}

TEST(TrailRibbon, RibbonIsTwoVerticesAPointAndFacesTheCamera) {
    TrailRibbon trail;
    trail.startWidth = trail.endWidth = 1.0f;
    trail.Update({0, 0, 0}, 0.0f);
    trail.Update({1, 0, 0}, 0.01f);
    trail.Update({2, 0, 0}, 0.02f);
    RenderFrame frame;
    Material m(Shader::Find("Particles"));
    trail.AppendTo(frame, m, {1, 0, -10}, 0.02f);  // camera looking along +z
    const int points = trail.pointCount();
    ASSERT_EQ(frame.dynamicVertices.size(), size_t(points) * 2);
    EXPECT_EQ(frame.dynamicDraws[0].indexCount, uint32_t(points - 1) * 6);
    // Seen from -z the ribbon spreads along y, one unit wide.
    const auto& a = frame.dynamicVertices[0].position;
    const auto& b = frame.dynamicVertices[1].position;
    EXPECT_NEAR(std::abs(a[1] - b[1]), 1.0f, 1e-4f);
    EXPECT_NEAR(a[2] - b[2], 0.0f, 1e-4f);
}

}  // namespace
}  // namespace tb
