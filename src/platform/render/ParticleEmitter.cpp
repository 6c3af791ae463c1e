/*
 * Simulates particles and writes them out as camera-facing quads. Play resets the clock and emits
 * the burst; each Simulate call ages and moves the living particles, removes the dead and then
 * emits what the rate has earned. Emit is the one place where particles are made, so the limit
 * holds for bursts and steady emission alike. The random values come from one state, so the number
 * and order of draws decide what a seed produces.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>

#include "platform/render/ColorSpace.h"
#include "platform/render/RenderFrame.h"

namespace tb {
namespace {

constexpr float kGravity = 9.81f;

}  // namespace

// Xorshift never leaves zero, so a zero seed is replaced by 1.
ParticleEmitter::ParticleEmitter(uint32_t seed) : state_(seed ? seed : 1u) {}

float ParticleEmitter::Random01() {
    // xorshift32: cheap, and the same burst for the same seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits divided by 2^24 fit a float exactly and stay below 1.
    return float(state_ >> 8) * (1.0f / 16777216.0f);
}

Vector3 ParticleEmitter::Direction(const ParticleSettings& settings, Quaternion rotation) {
    // A uniform direction on the sphere, then folded or narrowed for the shape.
    const float z = Random01() * 2.0f - 1.0f, a = Random01() * 2.0f * Mathf::PI;
    // Rounding could push the difference just below zero, hence the clamp before the root.
    const float r = Mathf::Sqrt(std::max(0.0f, 1.0f - z * z));
    Vector3 d(r * Mathf::Cos(a), r * Mathf::Sin(a), z);
    if (settings.shape == EmitShape::Hemisphere) d.z = Mathf::Abs(d.z);
    if (settings.shape == EmitShape::Cone) {
        const float cosMax = Mathf::Cos(settings.coneAngle * Mathf::Deg2Rad);
        // An even draw of the height between cosMax and 1 spreads directions evenly over the cap.
        // At 25 degrees cosMax is about 0.906. The angle `a` is used again.
        const float cz = 1.0f - Random01() * (1.0f - cosMax), cr = Mathf::Sqrt(std::max(0.0f, 1.0f - cz * cz));
        d = {cr * Mathf::Cos(a), cr * Mathf::Sin(a), cz};
    }
    return rotation * d;
}

void ParticleEmitter::Emit(const ParticleSettings& settings, int count, Vector3 position, Quaternion rotation) {
    // Lowering maxParticles under the current count leaves no room but removes nothing.
    const int room = std::max(0, settings.maxParticles - particleCount());
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        const Vector3 dir = Direction(settings, rotation);
        Particle p;
        p.position = position + dir * (settings.shapeRadius * Random01());
        p.velocity = dir * Range(settings.startSpeed);
        p.age = 0.0f;
        // The floor keeps age / lifetime in AppendTo from dividing by zero.
        p.lifetime = std::max(Range(settings.startLifetime), 1e-3f);
        p.size = Range(settings.startSize);
        p.rotation = Range(settings.startRotation) * Mathf::Deg2Rad;
        p.color = settings.startColor;
        particles_.push_back(p);
    }
}

void ParticleEmitter::Play(const ParticleSettings& settings, Vector3 position, Quaternion rotation) {
    playing_ = true;
    playTime_ = 0.0f;
    emitDebt_ = 0.0f;
    if (settings.burstCount > 0) Emit(settings, settings.burstCount, position, rotation);
}

void ParticleEmitter::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleEmitter::Simulate(const ParticleSettings& settings, float dt, Vector3 position, Quaternion rotation) {
    // Dividing instead of subtracting keeps large steps from reversing the velocity: drag 1 and dt
    // 0.1 give about 0.909, drag 1 and dt 2 give 0.333.
    const float damping = 1.0f / (1.0f + settings.drag * dt);
    const Vector3 gravity = Vector3::down() * (kGravity * settings.gravityModifier * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity) * damping;
        p.position += p.velocity * dt;
    }
    // Removal comes before emission, so the dead free their room and new particles start at age 0.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    playTime_ += dt;
    emitDebt_ += settings.rateOverTime * dt;
    // Whole particles are emitted and the fraction is carried over: 50 per second at dt 0.03 earns
    // 1.5, so 1 now and 0.5 kept for the next step.
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= float(due);
    if (due > 0) Emit(settings, due, position, rotation);
    if (playTime_ >= settings.duration) {
        // Subtracting rather than zeroing keeps the time that ran past the end.
        if (settings.looping) playTime_ -= settings.duration;
        else playing_ = false;
    }
}

void ParticleEmitter::AppendTo(const ParticleSettings& settings, RenderFrame& frame, const Material& material,
                               Vector3 right, Vector3 up, int sortingOrder) const {
    // This also protects the division by the particle count at the end.
    if (particles_.empty()) return;
    const uint32_t firstIndex = static_cast<uint32_t>(frame.dynamicIndices.size());
    Vector3 center;
    for (const Particle& p : particles_) {
        const float t = p.age / p.lifetime;
        const float half = p.size * Mathf::LerpUnclamped(1.0f, settings.endSize, t) * 0.5f;
        const Color c = ColorSpace::ToLinear(p.color * settings.colorOverLifetime.Evaluate(t));
        const float cs = Mathf::Cos(p.rotation) * half, sn = Mathf::Sin(p.rotation) * half;
        // The camera's axes turned by the particle's rotation and scaled to half its size, so the
        // corners are the centre plus or minus both.
        const Vector3 ax = right * cs + up * sn, ay = up * cs - right * sn;
        const uint32_t base = frame.BeginDynamic();
        const Vector3 corners[4] = {p.position - ax - ay, p.position - ax + ay, p.position + ax + ay,
                                    p.position + ax - ay};
        const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int k = 0; k < 4; ++k)
            frame.dynamicVertices.push_back({{corners[k].x, corners[k].y, corners[k].z},
                                             {uvs[k][0], uvs[k][1]},
                                             {c.r, c.g, c.b, c.a}});
        frame.dynamicIndices.insert(frame.dynamicIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        center += p.position;
    }
    frame.EndDynamic(material, firstIndex, sortingOrder, center / float(particles_.size()));
}

}  // namespace tb
