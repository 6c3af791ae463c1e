#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Renderer.h"

namespace tb::game {

// Makes one object of the bending shader wobble when something bumps it. Nothing below
// the object's position moves; above it, the object (with the renderers of its
// children) leans by "_BendAmount" times the height over the capsule's height. On a
// contact the amount jumps towards the push (the contact normal times the speed of the
// hit) over 0.15 s and bounces back to upright over 0.3 s. Every contact starts a
// wobble of its own; when they overlap, the one that writes last in a frame is seen.
class StandardBendShaderExample : public Component {
public:
    // The object's renderer and its capsule (the capsule's height is the lean's height).
    Ref<Renderer> thisRenderer;
    Ref<CapsuleCollider> thisCollider;

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;

    static void Reflect(TypeBuilder<StandardBendShaderExample>& t);

    static constexpr float kPushSeconds = 0.15f, kBackSeconds = 0.3f;

private:
    Routine Shake_CR(Vector3 startBend);
    void SetBend(Vector3 bend);

    // The renderer's own copies, taken at the start: a wobble's frames look nothing up.
    std::vector<Material*> materials_;
    int bendAmountId_ = 0;
};

}  // namespace tb::game
