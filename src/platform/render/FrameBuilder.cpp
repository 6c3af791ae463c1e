/*
 * Fills a frame for one camera by walking the lists of lights, renderers and particle systems and
 * letting each add its own data. The frame is cleared first, so one object can serve camera after
 * camera. The camera's layer mask limits renderers and particle systems but not lights.
 */
#include "platform/render/FrameBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"

namespace tb {
namespace {

// Bit n of the mask admits layer n: a mask of 5 draws layers 0 and 2.
bool Draws(const Camera& camera, const Component* c) {
    return c->isActiveAndEnabled() && ((camera.cullingMask >> c->gameObject()->layer()) & 1u);
}

void AddLights(RenderFrame& frame) {
    for (const Light* light : Light::all()) {
        if (!light->isActiveAndEnabled() || light->intensity <= 0.0f) continue;
        if (light->lightType == LightType::Directional) {
            if (!frame.sun.enabled) light->Describe(frame.sun);
        } else if (frame.spots.size() < 4) {
            frame.spots.emplace_back();
            light->Describe(frame.spots.back());
        }
    }
}

}  // namespace

void FrameBuilder::Build(const Camera& camera, float now, RenderFrame& frame) {
    frame.Clear();
    camera.Describe(frame.camera);
    // AddLights takes a directional light only while the sun is not enabled, so it must start from
    // the default.
    frame.sun = DirectionalLightFrame();
    AddLights(frame);
    frame.environment = RenderSettings::environment();
    const Vector3 eye = camera.transform()->position();
    for (const Renderer* r : Renderer::all())
        if (Draws(camera, r)) r->Submit(frame, eye, now);
    const Quaternion rotation = camera.transform()->rotation();
    const Vector3 right = rotation * Vector3::right(), up = rotation * Vector3::up();
    for (const ParticleSystem* p : ParticleSystem::all())
        if (Draws(camera, p) && p->particleCount() > 0) p->Submit(frame, right, up);
}

}  // namespace tb
