#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/render/ColorGradient.h"

namespace tb {

class Material;
struct RenderFrame;

// A value drawn evenly between two bounds for every new particle.
struct MinMax {
    float min = 0.0f, max = 0.0f;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}
    MinMax(float lo, float hi) : min(lo), max(hi) {}
};

enum class EmitShape {
    Sphere,      // every way from a ball of shapeRadius
    Hemisphere,  // the forward half (the emitter's +z)
    Cone,        // within coneAngle of the emitter's forward
};

// What every particle of a system starts with and how it ages.
struct ParticleSettings {
    // Full colour for most of the life, then fading out: bursts read as solid pops.
    static ColorGradient FadeOut() {
        ColorGradient g(Color::white(), Color(1, 1, 1, 0));
        g.keys[2] = g.keys[1];
        g.keys[1] = {0.6f, Color::white()};
        g.keyCount = 3;
        return g;
    }

    MinMax startLifetime{0.5f, 0.9f};  // seconds
    MinMax startSpeed{2.0f, 4.0f};     // units per second
    MinMax startSize{0.15f, 0.3f};     // units across
    MinMax startRotation{0.0f, 360.0f};
    Color startColor = Color::white();
    float gravityModifier = 1.0f;      // times 9.81 units/s^2 down
    float drag = 1.0f;                 // speed lost per second, as a fraction
    EmitShape shape = EmitShape::Sphere;
    float shapeRadius = 0.1f;
    float coneAngle = 25.0f;           // degrees
    ColorGradient colorOverLifetime = FadeOut();  // times startColor
    float endSize = 0.4f;              // size at death, as a fraction of the start size
    int maxParticles = 1000;
    // While playing.
    float duration = 1.0f;
    bool looping = false;
    float rateOverTime = 0.0f;         // particles per second
    int burstCount = 0;                // emitted when play starts
};

// The particles of one system, simulated on the CPU in world space and drawn as quads
// that face the camera. Knows nothing of scene objects: the component feeds it its
// settings and transform. Emitting past maxParticles drops the newest. Deterministic
// per seed.
class ParticleEmitter {
public:
    struct Particle {
        Vector3 position, velocity;
        float age, lifetime, size, rotation;
        Color color;
    };

    explicit ParticleEmitter(uint32_t seed = 1u);

    // `count` particles at once, at `position`, shaped by `rotation`'s forward.
    void Emit(const ParticleSettings& s, int count, Vector3 position, Quaternion rotation = Quaternion::identity());
    // Play emits burstCount at the placement given and rateOverTime while it plays.
    void Play(const ParticleSettings& s, Vector3 position, Quaternion rotation = Quaternion::identity());
    void Stop(bool clear = false);
    bool isPlaying() const { return playing_; }
    // Ages, moves and removes particles; emits while playing, at the given placement.
    void Simulate(const ParticleSettings& s, float dt, Vector3 position, Quaternion rotation = Quaternion::identity());
    void Clear() { particles_.clear(); }

    int particleCount() const { return static_cast<int>(particles_.size()); }
    bool alive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Quads facing the camera (its right and up vectors), appended to the frame.
    void AppendTo(const ParticleSettings& s, RenderFrame& frame, const Material& material, Vector3 cameraRight,
                  Vector3 cameraUp, int sortingOrder = 0) const;

private:
    float Random01();
    float Range(MinMax m) { return m.min + (m.max - m.min) * Random01(); }
    Vector3 Direction(const ParticleSettings& s, Quaternion rotation);

    std::vector<Particle> particles_;
    uint32_t state_;
    bool playing_ = false;
    float playTime_ = 0.0f, emitDebt_ = 0.0f;
};

}  // namespace tb
