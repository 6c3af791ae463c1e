#pragma once
#include "platform/ui/UIBehaviour.h"

namespace tb {

// Clips what is drawn below it to its own rectangle (its screen bounds when turned),
// and the pointer with it: a part of a button cut off by the mask is not hit either.
// Its own graphic is not clipped.
class RectMask2D : public UIBehaviour {
public:
    RectMask2D() : UIBehaviour(Role::RectMask) {}
};

}  // namespace tb
