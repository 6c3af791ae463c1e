/*
 * Drives ParticleEmitter and TrailRibbon directly, with no engine and no graphics device: each
 * test fills in settings, emits particles or lays points, steps time itself and reads back counts,
 * positions or vertices. The emitter takes its settings with each call and moves by a time step,
 * while the ribbon takes the absolute time, so the trail loops carry a running clock. Both append
 * their geometry to a RenderFrame, which can be checked on the CPU.
 */
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/TrailRibbon.h"

namespace tb {
namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(ParticleEmitter, EmitsAtItsPlaceAndDiesAfterItsLifetime) {
    ParticleSettings s;
    s.startLifetime = {0.5f, 0.5f};
    s.shapeRadius = 0.0f;
    ParticleEmitter e;
    e.Emit(s, 12, {1, 2, 3});
    ASSERT_EQ(e.particleCount(), 12);
    for (const auto& p : e.particles()) EXPECT_EQ(p.position, Vector3(1, 2, 3));
    // 29 steps are 0.483 s, just short of the lifetime; the double step below reaches 0.517 s.
    // Neither check rests on rounding at exactly 0.5 s.
    for (int i = 0; i < 29; ++i) e.Simulate(s, kDt, {});
    EXPECT_EQ(e.particleCount(), 12);
    e.Simulate(s, 2 * kDt, {});
    EXPECT_EQ(e.particleCount(), 0);
    EXPECT_FALSE(e.alive());
}

TEST(ParticleEmitter, NeverHoldsMoreThanItsMaximum) {
    ParticleSettings s;
    s.maxParticles = 20;
    ParticleEmitter e;
    e.Emit(s, 15, {});
    // The two bursts ask for 30 together, so the count has to stop at the maximum.
    e.Emit(s, 15, {});
    EXPECT_EQ(e.particleCount(), 20);
}

TEST(ParticleEmitter, GravityPullsTheBurstDown) {
    ParticleSettings s;
    s.startSpeed = 0.0f;
    s.drag = 0.0f;
    s.startLifetime = 5.0f;
    ParticleEmitter e;
    e.Emit(s, 5, {0, 10, 0});
    // Sixty steps add up to g * (60 * 61 / 2) / 3600, a fall of about 4.99 against the exact
    // 4.905. That gap of 0.08 is why the tolerance is 0.1.
    for (int i = 0; i < 60; ++i) e.Simulate(s, kDt, {});
    // Semi-implicit Euler over one second: close to g / 2.
    for (const auto& p : e.particles()) EXPECT_NEAR(p.position.y, 10.0f - 9.81f * 0.5f, 0.1f);
}

TEST(ParticleEmitter, ConeShapeSendsParticlesAlongItsForward) {
    ParticleSettings s;
    s.shape = EmitShape::Cone;
    s.coneAngle = 10.0f;
    ParticleEmitter e;
    e.Emit(s, 50, {}, Quaternion::Euler(0, 90, 0));  // forward is +x
    for (const auto& p : e.particles())
        EXPECT_LT(Vector3::Angle(p.velocity, Vector3::right()), 10.01f);
}

TEST(ParticleEmitter, SameSeedSameBurst) {
    const ParticleSettings s;
    ParticleEmitter a(42), b(42), c(43);
    a.Emit(s, 8, {}), b.Emit(s, 8, {}), c.Emit(s, 8, {});
    // Particle 7 is the last of the eight, so equal seeds must still agree at the end of the
    // burst.
    EXPECT_EQ(a.particles()[7].velocity, b.particles()[7].velocity);
    EXPECT_NE(a.particles()[7].velocity, c.particles()[7].velocity);
}

TEST(ParticleEmitter, PlayEmitsItsBurstAndTheRateUntilTheDurationEnds) {
    ParticleSettings s;
    s.burstCount = 10;
    s.rateOverTime = 60.0f;
    s.duration = 0.5f;
    s.startLifetime = 10.0f;
    ParticleEmitter e;
    e.Play(s, {});
    EXPECT_EQ(e.particleCount(), 10);
    // One second is twice the duration: 60 a second for 0.5 s adds 30 to the burst of 10, and the
    // long lifetime keeps them all counted.
    for (int i = 0; i < 60; ++i) e.Simulate(s, kDt, {});
    EXPECT_FALSE(e.isPlaying());
    EXPECT_NEAR(e.particleCount(), 10 + 30, 1);
}

TEST(ParticleEmitter, QuadsCarryTheStartColourTimesColourOverLife) {
    ParticleSettings s;
    s.startColor = Color(1, 0, 0, 1);
    s.colorOverLifetime = ColorGradient::Constant(Color(1, 1, 1, 0.5f));
    ParticleEmitter e;
    e.Emit(s, 3, {});
    RenderFrame frame;
    Material m(Shader::Find("Particles"));
    e.AppendTo(s, frame, m, Vector3::right(), Vector3::up());
    ASSERT_EQ(frame.dynamicDraws.size(), 1u);
    // Three quads of two triangles each give 18 indices over 12 shared corners.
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
    // Each step of 0.2 exceeds minVertexDistance, and the last point is laid at 0.483 s, before
    // the first one is due to go.
    for (int i = 0; i < 30; ++i, now += kDt) trail.Advance({i * 0.2f, 0, 0}, now);  // 12 units/s
    EXPECT_GE(trail.pointCount(), 28);
    // It stops: the laid points fade out after half a second, the head stays.
    for (int i = 0; i < 40; ++i, now += kDt) trail.Advance({6, 0, 0}, now);
    EXPECT_LE(trail.pointCount(), 2);
}

TEST(TrailRibbon, ShorterTimeShortensTheTrailAtOnce) {
    TrailRibbon trail;
    trail.time = 0.4f;
    float now = 0.0f;
    for (int i = 0; i < 20; ++i, now += kDt) trail.Advance({i * 0.2f, 0, 0}, now);
    const int longTrail = trail.pointCount();
    trail.time = 0.1f;  // the bird clings again
    // At 60 points a second, 0.1 s holds about six of the twenty or so laid.
    trail.Advance({4, 0, 0}, now);
    EXPECT_LT(trail.pointCount(), longTrail / 2);
}

TEST(TrailRibbon, RibbonIsTwoVerticesAPointAndFacesTheCamera) {
    TrailRibbon trail;
    // Equal widths rule out a taper, so the width measured at the first point is exact.
    trail.startWidth = trail.endWidth = 1.0f;
    trail.Advance({0, 0, 0}, 0.0f);
    trail.Advance({1, 0, 0}, 0.01f);
    trail.Advance({2, 0, 0}, 0.02f);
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
