#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb {
class ParticleSystem;
}

namespace tb::game {

class EnemyScript;

// Which way an arena enemy goes: a jelly strong enough to split bursts its skin when it
// splits, and the small ones it splits into (and any enemy too weak to split) melt where
// they fall. The template gives every enemy its skin particles; at its start an enemy
// that will never split lets go of them, so that its death takes the melt. A death that
// is no split throws a small splat of jelly where the blow landed, so that the kill
// reads before the body is flung out of sight.
class EnemySkin : public Component {
public:
    Ref<ParticleSystem> splat;
    int splatCount = 24;

    void Start() override;
    void Update() override;

    static void Reflect(TypeBuilder<EnemySkin>& t);

private:
    Ref<EnemyScript> enemy_;
    bool splatted_ = false;
};

}  // namespace tb::game
