/*
 * Ties trails into the component and rendering systems. Enabling a trail puts it on a shared list
 * that all() exposes, and disabling takes it off. Follow feeds the object's current position and
 * the time to Advance, and Submit hands the trail to the frame through AppendTo, with a shared
 * material when none is set.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"
#include "platform/render/EnabledList.h"
#include "platform/render/Material.h"

namespace tb {
namespace {

// A local static is built at first use, so the list exists however early a trail is enabled.
EnabledList<TrailRenderer>& Trails() {
    static EnabledList<TrailRenderer> list;
    return list;
}

}  // namespace

TB_REGISTER_COMPONENT(TrailRenderer);

void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& b) {
    using T = TrailRenderer;
    b.Base<Renderer>()
        .Field<float>("time", &T::time)
        .Field<float>("minVertexDistance", &T::minVertexDistance)
        .Field<float>("startWidth", &T::startWidth)
        .Field<float>("endWidth", &T::endWidth)
        .Field<Color>("startColor", &T::startColor)
        .Field<Color>("endColor", &T::endColor)
        .Field<bool>("emitting", &T::emitting)
        .Method("Clear", &T::Clear);
}

const std::vector<TrailRenderer*>& TrailRenderer::all() { return Trails().items(); }

void TrailRenderer::Follow(float now) { Advance(transform()->position(), now); }

Bounds TrailRenderer::bounds() const {
    Bounds b(transform()->position(), Vector3::zero());
    b.extents = Vector3::one() * (startWidth * 0.5f);
    return b;
}

void TrailRenderer::Submit(RenderFrame& frame, Vector3 cameraPosition, float now) const {
    const Material* m = sharedMaterial();
    AppendTo(frame, m ? *m : DefaultMaterial(), cameraPosition, now, sortingOrder);
}

const Material& TrailRenderer::DefaultMaterial() {
    // Made once, on the first call, and never deleted, so the returned reference stays good until
    // the program ends.
    static const Material* m = [] {
        auto* d = new Material(Shader::Find("Particles"));
        d->setName("Default-Trail");
        d->blendMode = BlendMode::Transparent;
        return d;
    }();
    return *m;
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    Trails().Add(this);
}

// Mirrors OnEnable: without the removal, the list would keep a pointer to a trail that may since
// have been destroyed.
void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    Trails().Remove(this);
}

}  // namespace tb
