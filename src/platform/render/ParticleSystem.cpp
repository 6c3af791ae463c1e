/*
 * Joins a particle emitter to a scene object. The component passes itself as the settings and its
 * transform as the placement on every call, so changes to either take effect at the next one.
 * Enabled systems stand in a shared list, from which other code can reach them to simulate and
 * submit. Settings can be read from JSON, where a range has its own codec.
 */
#include "platform/render/ParticleSystem.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"
#include "platform/render/EnabledList.h"
#include "platform/render/Material.h"

namespace tb {

// {"min": 0.5, "max": 0.9}, or one number for both.
template <>
struct FieldCodec<MinMax> {
    // A plain 0.5 sets both bounds to 0.5. Anything else that does not match reports an error and
    // leaves `v` as it was.
    static bool Read(const nlohmann::json& j, MinMax& v, LoadContext& ctx) {
        if (j.is_number()) return v = MinMax(j.get<float>()), true;
        if (j.is_object() && j.contains("min") && j.contains("max") && j["min"].is_number() && j["max"].is_number())
            return v = MinMax(j["min"].get<float>(), j["max"].get<float>()), true;
        ctx.Error(std::string("expected a number or {\"min\": a, \"max\": b}, found ") + codec::KindOf(j));
        return false;
    }
};

namespace {

// Created on first use, so it does not depend on the order of static initialization.
EnabledList<ParticleSystem>& Systems() {
    static EnabledList<ParticleSystem> list;
    return list;
}

}  // namespace

TB_REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& b) {
    using S = ParticleSystem;
    b.Field<MinMax>("startLifetime", &S::startLifetime)
        .Field<MinMax>("startSpeed", &S::startSpeed)
        .Field<MinMax>("startSize", &S::startSize)
        .Field<MinMax>("startRotation", &S::startRotation)
        .Field<Color>("startColor", &S::startColor)
        .Field<float>("gravityModifier", &S::gravityModifier)
        .Field<float>("drag", &S::drag)
        .Field<EmitShape>("shape", &S::shape)
        .Field<float>("shapeRadius", &S::shapeRadius)
        .Field<float>("coneAngle", &S::coneAngle)
        .Field<float>("endSize", &S::endSize)
        .Field<int>("maxParticles", &S::maxParticles)
        .Field<float>("duration", &S::duration)
        .Field<bool>("looping", &S::looping)
        .Field<float>("rateOverTime", &S::rateOverTime)
        .Field<int>("burstCount", &S::burstCount)
        .Field("playOnAwake", &S::playOnAwake)
        .Field("material", &S::material)
        .Field("sortingOrder", &S::sortingOrder)
        .Method("Play", &S::Play)
        .Method("Emit", &S::Emit);
}

const std::vector<ParticleSystem*>& ParticleSystem::all() { return Systems().items(); }

void ParticleSystem::Emit(int count) {
    const Transform* t = transform();
    emitter_.Emit(*this, count, t->position(), t->rotation());
}

void ParticleSystem::Play() {
    const Transform* t = transform();
    emitter_.Play(*this, t->position(), t->rotation());
}

void ParticleSystem::Stop(bool clear) { emitter_.Stop(clear); }
void ParticleSystem::Clear() { emitter_.Clear(); }

void ParticleSystem::Simulate(float dt) {
    // A stopped system with no particles left costs nothing, not even a transform lookup.
    if (!emitter_.alive()) return;
    const Transform* t = transform();
    emitter_.Simulate(*this, dt, t->position(), t->rotation());
}

void ParticleSystem::Submit(RenderFrame& frame, Vector3 cameraRight, Vector3 cameraUp) const {
    // The default material stands in when none is set.
    emitter_.AppendTo(*this, frame, material ? *material : DefaultMaterial(), cameraRight, cameraUp, sortingOrder);
}

const Material& ParticleSystem::DefaultMaterial() {
    // Built once, on the first call that needs it, and kept until the program ends; all systems
    // without a material share it.
    static const Material* m = [] {
        auto* d = new Material(Shader::Find("Particles"));
        d->setName("Default-Particle");
        d->blendMode = BlendMode::Transparent;
        d->mainTexture = Texture2D::softCircle();
        return d;
    }();
    return *m;
}

uint32_t ParticleSystem::NextSeed() {
    // Systems made in the same order burst the same way in every run.
    static uint32_t seed = 0x9E3779B9u;
    // Unsigned arithmetic wraps, and the step is odd, so every 32-bit value comes up once before
    // any repeats. Zero is among them, which the emitter's constructor turns into 1.
    return seed += 0x6D2B79F5u;
}

void ParticleSystem::OnEnable() {
    Systems().Add(this);
    // Runs on every enable, so switching the object off and on plays it again.
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Systems().Remove(this);
    // Clearing as well as stopping means that a system enabled again starts without old particles
    // hanging where they were.
    emitter_.Stop(true);
}

}  // namespace tb
