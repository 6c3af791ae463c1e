#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// Keeps its object on another object's position, once per frame.
class FollowScript : public Component {
public:
    Ref<Transform> target;

    void Update() override {
        if (target) transform()->setPosition(target->position());
    }

    static void Reflect(TypeBuilder<FollowScript>& t) { t.Field("target", &FollowScript::target); }
};

}  // namespace tb::game
