#pragma once
#include "platform/core/GameObject.h"

namespace tb::game {

// A spiked trigger volume: any bird that enters dies, active or not.
class DeadlyBox : public Component {
public:
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace tb::game
