#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// Which way an arena enemy goes: a jelly strong enough to split bursts its skin when it
// splits, and the small ones it splits into (and any enemy too weak to split) melt where
// they fall. The template gives every enemy its skin particles; at its start an enemy
// that will never split lets go of them, so that its death takes the melt.
class EnemySkin : public Component {
public:
    void Start() override;

    static void Reflect(TypeBuilder<EnemySkin>&) {}
};

}  // namespace tb::game
