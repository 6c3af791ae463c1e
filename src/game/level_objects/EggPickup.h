#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

class EggFollower;

// An egg waiting in the level: the bird that flies through it takes the egg into its
// tail, and the pickup goes. The egg itself (`eggFollower`) leaves the pickup for the
// tail, so it outlives the pickup's object.
class EggPickup : public Component {
public:
    Ref<EggFollower> eggFollower;

    void OnTriggerEnter(Collider* other) override;

    static void Reflect(TypeBuilder<EggPickup>& t) { t.Field("eggFollower", &EggPickup::eggFollower); }
};

}  // namespace tb::game
