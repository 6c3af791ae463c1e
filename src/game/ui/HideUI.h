#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/CanvasGroup.h"

namespace tb::game {

// Hides the interface group on its object: with the debug key I at any time (for
// clean captures of the game), and at start when the administrator's interface
// setting asks for it.
class HideUI : public Component {
public:
    // The group on this object, taken at start.
    Ref<CanvasGroup> canvasGroup;

    void Start() override;
    void Update() override;

    static void Reflect(TypeBuilder<HideUI>&) {}
};

}  // namespace tb::game
