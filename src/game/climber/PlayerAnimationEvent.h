#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// Receives the shoot animation's release-frame event on the animated object and passes
// it on to the operations bound in the template.
class PlayerAnimationEvent : public Component {
public:
    // One bound operation: a component type on an object of the template, by name.
    struct Binding {
        Ref<GameObject> target;
        std::string component;
        std::string operation;
        static void Reflect(StructBuilder<Binding>& b);
    };
    std::vector<Binding> shootEvent;

    void OnShootEvent();

    static void Reflect(TypeBuilder<PlayerAnimationEvent>& t);
};

}  // namespace tb::game
