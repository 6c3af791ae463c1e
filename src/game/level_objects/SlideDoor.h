#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// A door that collapses flat along its local z axis and is then switched off. Nothing
// in code opens it: levels wire OpenDoor to an event such as a poke button's.
class SlideDoor : public Component {
public:
    static constexpr float kOpenTime = 0.4f;

    // Calling it again while the door collapses starts a second, identical collapse.
    void OpenDoor();

    static void Reflect(TypeBuilder<SlideDoor>& t) { t.Method("OpenDoor", &SlideDoor::OpenDoor); }
};

}  // namespace tb::game
