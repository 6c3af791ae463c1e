#include "game/look/StandardBendShaderExample.h"

#include "game/core/KelLerp.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/render/Material.h"

namespace tb::game {

void StandardBendShaderExample::Reflect(TypeBuilder<StandardBendShaderExample>& t) { (void)t; }

void StandardBendShaderExample::Start() {
    thisRenderer = GetComponent<Renderer>();
    thisCollider = GetComponent<CapsuleCollider>();
    bendAmountId_ = Shader::PropertyToID("_BendAmount");
    if (!thisRenderer) return;
    // The renderers of the object's children lean with it, so a piece of several parts
    // (a signpost's board on its post) moves as one.
    std::vector<Renderer*> renderers;
    gameObject()->GetComponentsInChildren<Renderer>(renderers, true);
    for (Renderer* r : renderers)
        for (Material* m : r->materials()) materials_.push_back(m);
    const Vector4 origin(transform()->position(), 0.0f);
    const float height = thisCollider ? thisCollider->height() : 0.0f;
    for (Material* m : materials_) {
        m->SetVector("_BendOrigin", origin);
        m->SetFloat("_BendHeight", height);
    }
}

void StandardBendShaderExample::OnCollisionEnter(const Collision& collision) {
    if (collision.contactCount() == 0) return;
    const Vector3 push = collision.GetContact(0).normal * collision.relativeVelocity.magnitude();
    StartCoroutine(Shake_CR(push));
}

// Out with an ease-out cubic, back with a bounce. The routine's last step puts the
// object upright again: the bounce's final frame would otherwise leave it a little
// leaning for good.
Routine StandardBendShaderExample::Shake_CR(Vector3 startBend) {
    float elapsed = 0.0f;
    while (elapsed < kPushSeconds) {
        SetBend(KelLerp::EaseOutCubic(Vector3::zero(), startBend, elapsed, kPushSeconds));
        co_await EndOfFrame{};
        elapsed = Mathf::Min(elapsed + Time::deltaTime(), kPushSeconds);
    }
    elapsed = 0.0f;
    while (elapsed < kBackSeconds) {
        SetBend(KelLerp::EaseOutBounce(startBend, Vector3::zero(), elapsed, kBackSeconds));
        co_await EndOfFrame{};
        elapsed = Mathf::Min(elapsed + Time::deltaTime(), kBackSeconds);
    }
    SetBend(Vector3::zero());
}

void StandardBendShaderExample::SetBend(Vector3 bend) {
    if (!thisRenderer) return;  // its copies went with it
    for (Material* m : materials_) m->SetVector(bendAmountId_, Vector4(bend, 0.0f));
}

TB_REGISTER_COMPONENT(StandardBendShaderExample);

}  // namespace tb::game
