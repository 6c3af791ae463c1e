#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/render/ParticleEmitter.h"

namespace tb {

template <class T>
class TypeBuilder;
template <class V>
class StructBuilder;

// Particles in the world: bursts emitted on request (Emit(n) at the object's place)
// and, while playing, a burst at the start and a steady rate. The settings are this
// component's own fields (startColor, startLifetime, startSpeed, startSize,
// gravityModifier, ...), so `system->startColor = c; system->Play();` plays in that
// colour. Particles move in world space: moving the object moves where new ones start.
// They are simulated once per frame after LateUpdate (headless too) and drawn as
// quads facing the camera with `material` (a soft round spot when none is set).
//   OnEnable:  plays when playOnAwake is set.
//   OnDisable: stops and clears; a disabled system shows nothing.
class ParticleSystem : public Component, public ParticleSettings {
public:
    bool playOnAwake = false;
    Material* material = nullptr;
    int sortingOrder = 0;

    void Emit(int count);
    void Play();
    void Stop(bool clear = false);
    void Clear();
    bool isPlaying() const { return emitter_.isPlaying(); }
    bool IsAlive() const { return emitter_.alive(); }
    int particleCount() const { return emitter_.particleCount(); }
    ParticleSettings& main() { return *this; }
    const ParticleEmitter& emitter() const { return emitter_; }

    // Render module side.
    static const std::vector<ParticleSystem*>& all();
    void Simulate(float dt);
    void Submit(RenderFrame& frame, Vector3 cameraRight, Vector3 cameraUp) const;
    // The look of particles without a material: soft spots, blended.
    static const Material& DefaultMaterial();

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<ParticleSystem>& b);

private:
    static uint32_t NextSeed();
    ParticleEmitter emitter_{NextSeed()};
};

}  // namespace tb

TB_ENUM_NAMES(tb::EmitShape, "Sphere", "Hemisphere", "Cone");
