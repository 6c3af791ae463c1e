#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/Vector2.h"
#include "platform/ui/RectTransform.h"

namespace tb::game {

// Moves a button's face while it is held down. Bind Pressed and Released to the
// button's pointer-down and pointer-up events; the face rests at local (0, 0).
class ButtonScript : public Component {
public:
    Vector2 offset;
    Ref<RectTransform> rTRN;

    void Pressed();
    void Released();

    static void Reflect(TypeBuilder<ButtonScript>& t);
};

}  // namespace tb::game
