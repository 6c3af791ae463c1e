#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace tb {

// A pressable element. `onClick` runs when the pointer is released over the button it
// went down on, without a drag; `onPointerDown` and `onPointerUp` run when it is
// pressed and released (a face that moves while held). Nothing runs while it is not
// interactable. In a template:
//   {"type": "Button", "onClick": {"target": "Managers", "component": "KelGameManager",
//                                  "operation": "RestartLevel"}}
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    UIEvent<> onPointerDown;
    UIEvent<> onPointerUp;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace tb
