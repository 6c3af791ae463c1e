#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb {
class Collider;
class MeshRenderer;
class Rigidbody;
struct Collision;
}  // namespace tb

namespace tb::game {

class SoundEffect;

// A cracked wall that bursts when the bird flies into it: the intact wall goes, its
// pieces fly apart and shrink away, and the bird flies on through the gap. Intact until
// the first hit by the bird, broken for good after it.
class DestructibleWall : public Component {
public:
    Ref<Collider> _collider;
    // The pieces: separate objects with rigid bodies, hidden until the burst.
    std::vector<Ref<Rigidbody>> _rigidbodies;
    Ref<MeshRenderer> model;
    bool isBroken = false;
    SoundEffect* breakableSfx = nullptr;

    // The burst strength for a bird at this speed.
    static float BurstStrength(float speed);

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;

    static void Reflect(TypeBuilder<DestructibleWall>& t);

private:
    void Burst(Vector3 centre, float strength, Vector3 birdPosition);
};

}  // namespace tb::game
