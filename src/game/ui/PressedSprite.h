#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace tb::game {

// Shows a button's pressed art while it is held: bind Pressed and Released to the
// button's pointer-down and pointer-up events, beside the ButtonScript that lowers the
// label with the face.
class PressedSprite : public Component {
public:
    // The image on this object unless set.
    Ref<Image> image;
    Sprite* pressedSprite = nullptr;

    void Awake() override;
    void Pressed();
    void Released();

    static void Reflect(TypeBuilder<PressedSprite>& t);

private:
    Sprite* normalSprite_ = nullptr;
};

}  // namespace tb::game
